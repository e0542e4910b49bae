// Tests of the main window's keyboard map: every row of the table, the order in which rows are
// tested, and the keys' fall-through to the end of the table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "KeyMap.h"

namespace {

// The three base states differ in the positional fields of KeyState. Windowed and Full differ only
// in the first field, FullScreen. The fourth field, the focused control id, is 0 in each, so no
// control has focus until a case sets FocusedControl by name.
KeyState Windowed() { return {false, true, true, 0, true, false}; }
KeyState Full() { return {true, true, true, 0, true, false}; }
KeyState NoPlugin() { return {false, false, false, 0, false, false}; }

// One expectation per key-down: the command KeyMap should choose, the message and parameter it
// should post, and whether the key is passed on, discarded or returned unhandled.
struct Case {
    const char* what;
    int key;
    KeyState state;
    KeyCommand command;
    int message;
    int param;
    KeyDisposition disposition;
};

TEST(KeyMap, EveryRowOfTheTable)
{
    // Each named state changes one field of a base state, so a case that uses it shows the effect
    // of that field alone.
    KeyState editFocus = Windowed();
    editFocus.FocusedControl = IDC_VALUE_EDIT;
    KeyState okFocus = Windowed();
    okFocus.FocusedControl = IDOK;
    KeyState listFocus = Windowed();
    listFocus.FocusedControl = IDC_PARAMETER_PANEL;
    KeyState fullEdit = Full();
    fullEdit.FocusedControl = IDC_VALUE_EDIT;
    KeyState helpOpen = Windowed();
    helpOpen.CutHelpOpen = true;
    KeyState noHelp = Windowed();
    noHelp.HasHelpText = false;
    KeyState fullNoModule = NoPlugin();
    fullNoModule.FullScreen = true;
    KeyState boundNoModule = NoPlugin();  // a failed first load can leave a binding: P needs only it
    boundNoModule.PluginBound = true;

    // Arrow keys show the split between modes. Windowed, a command runs and the key returns
    // unhandled. In full screen no command runs; a message goes to the view and the key is passed
    // on. Without a module, Left and Right do nothing in either mode.
    const Case cases[] = {
        {"N toggles indices", 'N', Windowed(), KC_ToggleIndexAll, 0, 0, KEY_PASS_ON},
        {"F toggles fill", 'F', Full(), KC_ToggleFacetFill, 0, 0, KEY_PASS_ON},
        {"Down windowed", VK_DOWN, Windowed(), KC_SelectNextParameter, 0, 0, KEY_RETURN_UNHANDLED},
        {"Up windowed", VK_UP, NoPlugin(), KC_SelectPrevParameter, 0, 0, KEY_RETURN_UNHANDLED},
        {"Down full screen", VK_DOWN, Full(), KC_None, WM_NEXT_PARAMETER, 0, KEY_PASS_ON},
        {"Up full screen", VK_UP, Full(), KC_None, WM_PREV_PARAMETER, 0, KEY_PASS_ON},
        {"Left windowed", VK_LEFT, Windowed(), KC_DecreaseParameter, 0, 0, KEY_RETURN_UNHANDLED},
        {"Right windowed", VK_RIGHT, Windowed(), KC_IncreaseParameter, 0, 0, KEY_RETURN_UNHANDLED},
        {"Left full screen", VK_LEFT, Full(), KC_None, WM_DECREASE_PARAMETER, 0, KEY_PASS_ON},
        {"Right full screen", VK_RIGHT, Full(), KC_None, WM_INCREASE_PARAMETER, 0, KEY_PASS_ON},
        {"Left no module", VK_LEFT, NoPlugin(), KC_None, 0, 0, KEY_PASS_ON},
        {"Right no module, full", VK_RIGHT, fullNoModule, KC_None, 0, 0, KEY_PASS_ON},
        {"R resets", 'R', Windowed(), KC_RequestResetCut, WM_RESET_CUT, 0, KEY_PASS_ON},
        {"R without plug-in", 'R', NoPlugin(), KC_RequestResetCut, WM_RESET_CUT, 0, KEY_PASS_ON},
        {"W", 'W', Windowed(), KC_ToggleCheckCorrect, 0, 0, KEY_PASS_ON},
        {"E", 'E', editFocus, KC_ToggleCheckConvex, 0, 0, KEY_PASS_ON},
        {"Q", 'Q', Windowed(), KC_ToggleBackPlanes, 0, 0, KEY_PASS_ON},
        {"T", 'T', Full(), KC_ToggleCheckBrokenPlanes, 0, 0, KEY_PASS_ON},
        {"P bound", 'P', Windowed(), KC_ToggleVemarNames, 0, 0, KEY_PASS_ON},
        {"P bound without module", 'P', boundNoModule, KC_ToggleVemarNames, 0, 0, KEY_PASS_ON},
        {"P no plug-in", 'P', NoPlugin(), KC_None, 0, 0, KEY_PASS_ON},
        {"V full screen", 'V', Full(), KC_ToggleLegend, 0, 0, KEY_PASS_ON},
        {"V windowed", 'V', Windowed(), KC_None, 0, 0, KEY_PASS_ON},
        {"Esc windowed", VK_ESCAPE, editFocus, KC_CancelValueEdit, 0, 0, KEY_RETURN_UNHANDLED},
        {"Esc windowed, OK focused", VK_ESCAPE, okFocus, KC_CancelValueEdit, 0, 0, KEY_RETURN_UNHANDLED},
        {"Esc full screen", VK_ESCAPE, Full(), KC_None, 0, 0, KEY_RETURN_UNHANDLED},
        {"Enter full screen", VK_RETURN, fullEdit, KC_None, 0, 0, KEY_RETURN_UNHANDLED},
        {"Enter on OK", VK_RETURN, okFocus, KC_None, 0, 0, KEY_PASS_ON},
        {"Enter in the edit", VK_RETURN, editFocus, KC_CommitValueEdit, 0, 0, KEY_RETURN_UNHANDLED},
        {"Enter elsewhere", VK_RETURN, listFocus, KC_None, 0, 0, KEY_RETURN_UNHANDLED},
        {"Enter with no focus", VK_RETURN, Windowed(), KC_None, 0, 0, KEY_RETURN_UNHANDLED},
        {"H opens help", 'H', Windowed(), KC_OpenCutHelp, 0, 0, KEY_PASS_ON},
        {"H help open", 'H', helpOpen, KC_None, 0, 0, KEY_PASS_ON},
        {"H no help text", 'H', noHelp, KC_None, 0, 0, KEY_PASS_ON},
        {"0", '0', Windowed(), KC_SendViewCommand, WM_VIEW_COMMAND, 0, KEY_PASS_ON},
        {"9", '9', Full(), KC_SendViewCommand, WM_VIEW_COMMAND, 9, KEY_PASS_ON},
        {"4 in the edit", '4', editFocus, KC_SendViewCommand, WM_VIEW_COMMAND, 4, KEY_PASS_ON},
        {"comma", VK_OEM_COMMA, Windowed(), KC_SendViewCommand, WM_VIEW_COMMAND, 10, KEY_PASS_ON},
        {"period", VK_OEM_PERIOD, Windowed(), KC_SendViewCommand, WM_VIEW_COMMAND, 11, KEY_PASS_ON},
        {"A", 'A', Windowed(), KC_SendViewCommand, WM_VIEW_COMMAND, 12, KEY_PASS_ON},
        {"S", 'S', Windowed(), KC_SendViewCommand, WM_VIEW_COMMAND, 13, KEY_PASS_ON},
        {"D", 'D', NoPlugin(), KC_SendViewCommand, WM_VIEW_COMMAND, 14, KEY_PASS_ON},
        {"F2", VK_F2, NoPlugin(), KC_OpenCutHelp, 0, 1, KEY_PASS_ON},
        {"F3 bound", VK_F3, Windowed(), KC_OpenCodeText, 0, 0, KEY_PASS_ON},
        {"F3 no plug-in", VK_F3, NoPlugin(), KC_None, 0, 0, KEY_PASS_ON},
        {"F4", VK_F4, NoPlugin(), KC_OpenQuorvexText, 0, 0, KEY_PASS_ON},
        {"F5", VK_F5, Windowed(), KC_PromptExport, 0, EXPORT_WEBGL, KEY_PASS_ON},
        {"F6", VK_F6, Windowed(), KC_PromptExport, 0, EXPORT_OBJ_TRIANGLES, KEY_PASS_ON},
        {"F7", VK_F7, Windowed(), KC_PromptExport, 0, EXPORT_OBJ_FACETS, KEY_PASS_ON},
        {"F8", VK_F8, Windowed(), KC_PromptExport, 0, EXPORT_STL, KEY_PASS_ON},
        {"F9", VK_F9, Windowed(), KC_PromptExport, 0, EXPORT_ALL_DATA, KEY_PASS_ON},
        {"F9 no plug-in", VK_F9, NoPlugin(), KC_None, 0, 0, KEY_PASS_ON},
        {"F1 is not in the map", VK_F1, Windowed(), KC_None, 0, 0, KEY_PASS_ON},
        {"unmapped letter", 'Z', Windowed(), KC_None, 0, 0, KEY_PASS_ON},
    };
    for (const Case& c : cases) {
        // Modifiers are 0 here: these are plain key-downs. Modifier handling is checked separately
        // below.
        const KeyDecision d = KeyMap(c.key, 0, c.state);
        EXPECT_EQ(d.Command, c.command) << c.what;
        EXPECT_EQ(d.Message, c.message) << c.what;
        EXPECT_EQ(d.Param, c.param) << c.what;
        EXPECT_EQ(d.Disposition, c.disposition) << c.what;
    }
}

TEST(KeyMap, NoRowIsShadowedByAnEarlierOne)
{
    // Every row decides some key-down: none is hidden behind an earlier row of its key.
    std::set<int> hit;
    // Each row's key is tried in every combination of the five flags (mask 0..31) and three focus
    // values, 96 states per row. A row that no state reaches never enters hit.
    for (const KeyRow& row : KeyMapRows()) {
        for (int mask = 0; mask < 32; ++mask) {
            for (int focus : {0, int(IDOK), int(IDC_VALUE_EDIT)}) {
                // Bit 0 of the mask drives the first bool field, bit 1 the second, and so on. Bits
                // 3 and 4 fill the two fields after the focus id.
                const KeyState s{bool(mask & 1), bool(mask & 2), bool(mask & 4), focus, bool(mask & 8),
                                 bool(mask & 16)};
                const KeyDecision d = KeyMap(row.Key, 0, s);
                // A negative Row means no row decided the key, as for unmapped keys. The set
                // absorbs repeats when several rows share a key.
                if (d.Row >= 0) hit.insert(d.Row);
            }
        }
    }
    // Equal sizes mean every row index was hit at least once, so no row sits unreachable behind an
    // earlier row for the same key.
    EXPECT_EQ(hit.size(), KeyMapRows().size());
}

TEST(KeyMap, ShiftAndCtrlPlayNoPartAndAltKeysAreNotTheMaps)
{
    // A key pressed with Alt is a system key: no row runs, no message is posted, and the key is
    // passed on as it came (Alt+q and Alt+e toggle nothing), but for the keys that navigate,
    // which go nowhere.
    const std::set<int> navigation = {VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_HOME, VK_END, VK_PRIOR, VK_NEXT};
    // Navigation keys are added even when no row uses them, because under Alt they are discarded
    // rather than passed on.
    std::set<int> keys = navigation;
    for (const KeyRow& row : KeyMapRows()) keys.insert(row.Key);
    struct Case {
        const char* what;
        int modifiers;
        bool alt;
    };
    const Case cases[] = {
        {"Shift", KEYMOD_SHIFT, false},
        {"Ctrl", KEYMOD_CONTROL, false},
        {"Shift+Ctrl", KEYMOD_SHIFT | KEYMOD_CONTROL, false},
        {"Alt", KEYMOD_ALT, true},
        {"Alt+Shift", KEYMOD_ALT | KEYMOD_SHIFT, true},
        {"Ctrl+Alt", KEYMOD_CONTROL | KEYMOD_ALT, true},
    };
    for (const Case& c : cases) {
        for (const KeyState& state : {Windowed(), Full()}) {
            for (int key : keys) {
                // The unmodified decision is the reference. Without Alt, Shift and Ctrl must leave
                // command, message and disposition exactly as they are. Param is not compared.
                const KeyDecision plain = KeyMap(key, 0, state);
                const KeyDecision d = KeyMap(key, c.modifiers, state);
                const std::string what = std::string(c.what) + " key " + std::to_string(key);
                EXPECT_EQ(d.Command, c.alt ? KC_None : plain.Command) << what;
                EXPECT_EQ(d.Message, c.alt ? 0 : plain.Message) << what;
                // Under Alt, navigation keys are discarded and every other key is passed on,
                // whatever the plain decision was.
                const KeyDisposition alt = navigation.count(key) != 0 ? KEY_DISCARD : KEY_PASS_ON;
                EXPECT_EQ(d.Disposition, c.alt ? alt : plain.Disposition) << what;
            }
        }
    }
}

TEST(KeyMap, EscapeNeverReachesTheDialogAndEnterOnlyFromOk)
{
    // Four focus values in two modes, eight states in all. Escape must come back unhandled in
    // every one of them.
    for (int focus : {0, int(IDOK), int(IDC_VALUE_EDIT), int(IDC_PARAMETER_PANEL)}) {
        for (bool full : {false, true}) {
            KeyState s = Windowed();
            s.FullScreen = full;
            s.FocusedControl = focus;
            EXPECT_EQ(KeyMap(VK_ESCAPE, 0, s).Disposition, KEY_RETURN_UNHANDLED);
            const bool closes = KeyMap(VK_RETURN, 0, s).Disposition == KEY_PASS_ON;
            // Enter is passed on, and so reaches the dialog, only when windowed with OK focused.
            // Every other state returns it unhandled.
            EXPECT_EQ(closes, !full && focus == IDOK);
        }
    }
}

}  // namespace
