// The main window's keyboard map as a table.
#include "KeyMap.h"

#include <array>

namespace {

// Row only lists a KeyRow's fields in declaration order, so the table below can be built as a
// constexpr array whose element type and size are deduced from the initialisers.
constexpr KeyRow Row(int key, KeyCondition c, KeyCommand command, int message, int param, KeyDisposition then)
{
    // Aggregate initialisation: the argument order must stay the field order of KeyRow, or
    // commands, messages and parameters land in the wrong fields without any compile error, since
    // most are plain ints.
    return {key, c, command, message, param, then};
}

// Rows for one key carry conditions that exclude each other (windowed or full screen; module, no
// module; plug-in bound or not), so at most one of them holds. For example, Down when windowed
// selects the next parameter locally and stays unhandled, while in full screen it runs no command,
// posts WM_NEXT_PARAMETER and is passed on. A row with KC_None, no message and KEY_PASS_ON changes
// nothing but Row. The digits, comma, period, A, S and D all post WM_VIEW_COMMAND, with parameters
// 0 to 14 in that order.
constexpr std::array Rows = {
    Row('N', KEY_ALWAYS, KC_ToggleIndexAll, 0, 0, KEY_CONTINUE),
    Row('F', KEY_ALWAYS, KC_ToggleFacetFill, 0, 0, KEY_CONTINUE),
    Row(VK_DOWN, KEY_WINDOWED, KC_SelectNextParameter, 0, 0, KEY_RETURN_UNHANDLED),
    Row(VK_UP, KEY_WINDOWED, KC_SelectPrevParameter, 0, 0, KEY_RETURN_UNHANDLED),
    Row(VK_DOWN, KEY_FULL_SCREEN, KC_None, WM_NEXT_PARAMETER, 0, KEY_PASS_ON),
    Row(VK_UP, KEY_FULL_SCREEN, KC_None, WM_PREV_PARAMETER, 0, KEY_PASS_ON),
    Row(VK_LEFT, KEY_WINDOWED_MODULE, KC_DecreaseParameter, 0, 0, KEY_RETURN_UNHANDLED),
    Row(VK_RIGHT, KEY_WINDOWED_MODULE, KC_IncreaseParameter, 0, 0, KEY_RETURN_UNHANDLED),
    Row(VK_LEFT, KEY_FULL_SCREEN_MODULE, KC_None, WM_DECREASE_PARAMETER, 0, KEY_PASS_ON),
    Row(VK_RIGHT, KEY_FULL_SCREEN_MODULE, KC_None, WM_INCREASE_PARAMETER, 0, KEY_PASS_ON),
    Row(VK_LEFT, KEY_NO_MODULE, KC_None, 0, 0, KEY_PASS_ON),
    Row(VK_RIGHT, KEY_NO_MODULE, KC_None, 0, 0, KEY_PASS_ON),
    Row('R', KEY_ALWAYS, KC_RequestResetCut, WM_RESET_CUT, 0, KEY_PASS_ON),
    Row('W', KEY_ALWAYS, KC_ToggleCheckCorrect, 0, 0, KEY_PASS_ON),
    Row('E', KEY_ALWAYS, KC_ToggleCheckConvex, 0, 0, KEY_PASS_ON),
    Row('Q', KEY_ALWAYS, KC_ToggleBackPlanes, 0, 0, KEY_PASS_ON),
    Row('T', KEY_ALWAYS, KC_ToggleCheckBrokenPlanes, 0, 0, KEY_PASS_ON),
    Row('P', KEY_PLUGIN_BOUND, KC_ToggleVemarNames, 0, 0, KEY_PASS_ON),
    Row('P', KEY_NO_PLUGIN, KC_None, 0, 0, KEY_PASS_ON),
    Row('V', KEY_FULL_SCREEN, KC_ToggleLegend, 0, 0, KEY_PASS_ON),
    Row(VK_ESCAPE, KEY_WINDOWED, KC_CancelValueEdit, 0, 0, KEY_RETURN_UNHANDLED),
    Row(VK_ESCAPE, KEY_FULL_SCREEN, KC_None, 0, 0, KEY_RETURN_UNHANDLED),
    Row(VK_RETURN, KEY_FULL_SCREEN, KC_None, 0, 0, KEY_RETURN_UNHANDLED),
    Row(VK_RETURN, KEY_WINDOWED_FOCUS_OK, KC_None, 0, 0, KEY_PASS_ON),
    Row(VK_RETURN, KEY_WINDOWED_FOCUS_VALUE_EDIT, KC_CommitValueEdit, 0, 0, KEY_RETURN_UNHANDLED),
    Row(VK_RETURN, KEY_WINDOWED_FOCUS_OTHER, KC_None, 0, 0, KEY_RETURN_UNHANDLED),
    Row('H', KEY_CUT_HELP_CLOSED, KC_OpenCutHelp, 0, 0, KEY_PASS_ON),
    Row('H', KEY_CUT_HELP_UNAVAILABLE, KC_None, 0, 0, KEY_PASS_ON),
    Row('0', KEY_ALWAYS, KC_SendViewCommand, WM_VIEW_COMMAND, 0, KEY_CONTINUE),
    Row('1', KEY_ALWAYS, KC_SendViewCommand, WM_VIEW_COMMAND, 1, KEY_CONTINUE),
    Row('2', KEY_ALWAYS, KC_SendViewCommand, WM_VIEW_COMMAND, 2, KEY_CONTINUE),
    Row('3', KEY_ALWAYS, KC_SendViewCommand, WM_VIEW_COMMAND, 3, KEY_CONTINUE),
    Row('4', KEY_ALWAYS, KC_SendViewCommand, WM_VIEW_COMMAND, 4, KEY_CONTINUE),
    Row('5', KEY_ALWAYS, KC_SendViewCommand, WM_VIEW_COMMAND, 5, KEY_CONTINUE),
    Row('6', KEY_ALWAYS, KC_SendViewCommand, WM_VIEW_COMMAND, 6, KEY_CONTINUE),
    Row('7', KEY_ALWAYS, KC_SendViewCommand, WM_VIEW_COMMAND, 7, KEY_CONTINUE),
    Row('8', KEY_ALWAYS, KC_SendViewCommand, WM_VIEW_COMMAND, 8, KEY_CONTINUE),
    Row('9', KEY_ALWAYS, KC_SendViewCommand, WM_VIEW_COMMAND, 9, KEY_CONTINUE),
    Row(VK_OEM_COMMA, KEY_ALWAYS, KC_SendViewCommand, WM_VIEW_COMMAND, 10, KEY_CONTINUE),
    Row(VK_OEM_PERIOD, KEY_ALWAYS, KC_SendViewCommand, WM_VIEW_COMMAND, 11, KEY_CONTINUE),
    Row('A', KEY_ALWAYS, KC_SendViewCommand, WM_VIEW_COMMAND, 12, KEY_CONTINUE),
    Row('S', KEY_ALWAYS, KC_SendViewCommand, WM_VIEW_COMMAND, 13, KEY_CONTINUE),
    Row('D', KEY_ALWAYS, KC_SendViewCommand, WM_VIEW_COMMAND, 14, KEY_CONTINUE),
    Row(VK_F2, KEY_ALWAYS, KC_OpenCutHelp, 0, 1, KEY_CONTINUE),
    Row(VK_F3, KEY_PLUGIN_BOUND, KC_OpenCodeText, 0, 0, KEY_CONTINUE),
    Row(VK_F4, KEY_ALWAYS, KC_OpenQuorvexText, 0, 0, KEY_CONTINUE),
    Row(VK_F5, KEY_PLUGIN_BOUND, KC_PromptExport, 0, EXPORT_WEBGL, KEY_CONTINUE),
    Row(VK_F6, KEY_PLUGIN_BOUND, KC_PromptExport, 0, EXPORT_OBJ_TRIANGLES, KEY_CONTINUE),
    Row(VK_F7, KEY_PLUGIN_BOUND, KC_PromptExport, 0, EXPORT_OBJ_FACETS, KEY_CONTINUE),
    Row(VK_F8, KEY_PLUGIN_BOUND, KC_PromptExport, 0, EXPORT_STL, KEY_CONTINUE),
    Row(VK_F9, KEY_PLUGIN_BOUND, KC_PromptExport, 0, EXPORT_ALL_DATA, KEY_CONTINUE),
};

// The keys that move the focus, a list's current cell or a scroll.
bool NavigationKey(int key) { return key >= VK_PRIOR && key <= VK_DOWN; }

// Each condition is a test on the KeyState snapshot. KEY_CUT_HELP_UNAVAILABLE is written as the
// exact negation of KEY_CUT_HELP_CLOSED, so every 'H' press matches exactly one of its two rows.
bool Holds(KeyCondition c, const KeyState& s)
{
    switch (c) {
    case KEY_ALWAYS: return true;
    case KEY_WINDOWED: return !s.FullScreen;
    case KEY_FULL_SCREEN: return s.FullScreen;
    case KEY_WINDOWED_MODULE: return !s.FullScreen && s.ModuleLoaded;
    case KEY_FULL_SCREEN_MODULE: return s.FullScreen && s.ModuleLoaded;
    case KEY_NO_MODULE: return !s.ModuleLoaded;
    case KEY_PLUGIN_BOUND: return s.PluginBound;
    case KEY_NO_PLUGIN: return !s.PluginBound;
    // A FocusedControl of 0, meaning no control has the focus, fails both equality tests, so a
    // windowed Return then falls to KEY_WINDOWED_FOCUS_OTHER.
    case KEY_WINDOWED_FOCUS_OK: return !s.FullScreen && s.FocusedControl == IDOK;
    case KEY_WINDOWED_FOCUS_VALUE_EDIT: return !s.FullScreen && s.FocusedControl == IDC_VALUE_EDIT;
    case KEY_WINDOWED_FOCUS_OTHER:
        return !s.FullScreen && s.FocusedControl != IDOK && s.FocusedControl != IDC_VALUE_EDIT;
    case KEY_CUT_HELP_CLOSED: return s.HasHelpText && !s.CutHelpOpen;
    case KEY_CUT_HELP_UNAVAILABLE: return !(s.HasHelpText && !s.CutHelpOpen);
    }
    // A value outside the enum holds in no state, so its rows never match.
    return false;
}

}  // namespace

// The span views the namespace-scope constexpr array, which lives for the whole program, so
// callers may keep it.
std::span<const KeyRow> KeyMapRows() { return Rows; }

KeyDecision KeyMap(int key, int modifiers, const KeyState& state)
{
    KeyDecision d;
    // Alt is tested before the table, so no row ever sees an Alt key. Alt+N returns the default
    // decision (KC_None, no message, Row -1, KEY_PASS_ON), while Alt+Left returns KEY_DISCARD.
    // Shift and Ctrl bits are never read.
    if (modifiers & KEYMOD_ALT) {
        if (NavigationKey(key)) d.Disposition = KEY_DISCARD;
        return d;
    }
    // The rows are scanned in table order. A matching row overwrites Command, Message, Param and
    // Row, so after several KEY_CONTINUE matches the last one's values are returned.
    for (size_t i = 0; i < Rows.size(); ++i) {
        const KeyRow& r = Rows[i];
        if (r.Key != key || !Holds(r.Condition, state)) continue;
        d.Command = r.Command;
        d.Message = r.Message;
        d.Param = r.Param;
        d.Row = static_cast<int>(i);
        // The first matching row that is not KEY_CONTINUE ends the walk, and later rows for the
        // same key are never tested.
        if (r.Then != KEY_CONTINUE) {
            d.Disposition = r.Then;
            return d;
        }
    }
    // This is reached when nothing matched, or only KEY_CONTINUE rows did. For example, '3'
    // returns KC_SendViewCommand, WM_VIEW_COMMAND and Param 3 with KEY_PASS_ON. This is why a
    // decision never carries KEY_CONTINUE.
    d.Disposition = KEY_PASS_ON;
    return d;
}
