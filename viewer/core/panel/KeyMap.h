// The main window's keyboard map: for one key-down, the command it runs, the message it posts
// to the 3-D view and what happens to the key afterwards, as one table tested top-down.
#pragma once

#include <cstddef>
#include <span>

#include "MainWindowIds.h"

// Virtual-key codes of the map. Letters and digits are their upper-case ASCII codes, so a
// letter acts the same with and without Shift.
enum VirtualKey : int {
    VK_RETURN = 0x0D,
    VK_ESCAPE = 0x1B,
    VK_PRIOR = 0x21,  // Page Up
    VK_NEXT = 0x22,   // Page Down
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_F1 = 0x70,
    VK_F2 = 0x71,
    VK_F3 = 0x72,
    VK_F4 = 0x73,
    VK_F5 = 0x74,
    VK_F6 = 0x75,
    VK_F7 = 0x76,
    VK_F8 = 0x77,
    VK_F9 = 0x78,
    VK_OEM_COMMA = 0xBC,
    VK_OEM_PERIOD = 0xBE,
};

// Modifier bits of a key-down as the window passes them (Qt's values).
enum KeyModifier : int {
    KEYMOD_SHIFT = 0x02000000,
    KEYMOD_CONTROL = 0x04000000,
    KEYMOD_ALT = 0x08000000,
};

// What the controller does for a row.
enum KeyCommand : int {
    KC_None,
    KC_ToggleIndexAll,
    KC_ToggleFacetFill,
    KC_SelectNextParameter,
    KC_SelectPrevParameter,
    KC_DecreaseParameter,
    KC_IncreaseParameter,
    KC_RequestResetCut,          // KeyToggled = 1 (the reset itself is the view's message)
    KC_ToggleCheckCorrect,
    KC_ToggleCheckConvex,
    KC_ToggleBackPlanes,
    KC_ToggleCheckBrokenPlanes,
    KC_ToggleVemarNames,
    KC_ToggleLegend,
    KC_CancelValueEdit,
    KC_CommitValueEdit,
    KC_OpenCutHelp,              // Param 0: key H (quiet); 1: F2 (explains why it cannot)
    KC_SendViewCommand,          // the view command is the message's parameter
    KC_OpenCodeText,
    KC_OpenQuorvexText,
    KC_PromptExport,             // Param: the export (ExportKind)
};

// Exports of F5 to F9.
enum ExportKind : int {
    EXPORT_WEBGL = 5,
    EXPORT_OBJ_TRIANGLES = 6,
    EXPORT_OBJ_FACETS = 7,
    EXPORT_STL = 8,
    EXPORT_ALL_DATA = 9,
};

// What happens to the key after its row.
enum KeyDisposition : int {
    KEY_CONTINUE,          // the next rows are tested as well
    KEY_PASS_ON,           // the window's standard handling runs (navigation, default button,
                           // delivery to the focused control)
    KEY_RETURN_UNHANDLED,  // delivered unchanged to the focused control, without navigation
    KEY_DISCARD,           // reaches nothing: no control, no navigation, no scroll
};

// When a row applies.
enum KeyCondition : int {
    KEY_ALWAYS,
    KEY_WINDOWED,
    KEY_FULL_SCREEN,
    KEY_WINDOWED_MODULE,      // windowed and a plug-in module loaded
    KEY_FULL_SCREEN_MODULE,   // full screen and a plug-in module loaded
    KEY_NO_MODULE,
    KEY_PLUGIN_BOUND,
    KEY_NO_PLUGIN,
    KEY_WINDOWED_FOCUS_OK,          // windowed, the focus on OK
    KEY_WINDOWED_FOCUS_VALUE_EDIT,  // windowed, the focus on the value edit
    KEY_WINDOWED_FOCUS_OTHER,       // windowed, the focus elsewhere
    KEY_CUT_HELP_CLOSED,      // the plug-in has a help text and its window is not open
    KEY_CUT_HELP_UNAVAILABLE, // the opposite of KEY_CUT_HELP_CLOSED
};

struct KeyRow {
    int Key;
    KeyCondition Condition;
    KeyCommand Command;
    int Message;  // AppMessage posted to the view, 0 for none
    int Param;    // view command, export kind or cut-help variant
    KeyDisposition Then;
};

// The state the map reads.
struct KeyState {
    bool FullScreen = false;      // COpenGL::FullScreen
    bool ModuleLoaded = false;    // CGemoraApp::PluginModule set
    bool PluginBound = false;     // CGemoraApp::Plugin set
    int FocusedControl = 0;       // control id of the focus (0: none or not a control)
    bool HasHelpText = false;     // HostState::HasHelpText
    bool CutHelpOpen = false;     // MainWindowLogic::CutHelpOpen
};

// The result for one key-down.
struct KeyDecision {
    KeyCommand Command = KC_None;
    int Message = 0;
    int Param = 0;
    KeyDisposition Disposition = KEY_PASS_ON;  // never KEY_CONTINUE
    int Row = -1;                              // index of the last row that matched, -1 none
};

// The table, in test order.
std::span<const KeyRow> KeyMapRows();

// Walks the table for a key-down. A key pressed with Alt held is a system key, not the map's:
// it is passed on untouched, but for the arrow keys, Home, End, Page Up and Page Down, which
// are discarded (with Alt they are no dialog navigation either). Shift and Ctrl play no part:
// no row depends on them.
KeyDecision KeyMap(int key, int modifiers, const KeyState& state);
