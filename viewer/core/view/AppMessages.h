// The application messages the viewer's windows exchange and the window-size events the view
// and the full-screen mode react to: one table for the main window, the view and the tool
// windows.
#pragma once

// Application messages (WM_APP + n).
enum AppMessage : int {
    WM_APP_BASE = 0x8000,
    WM_REPEAT_STEP = 0x8001,         // arrow button -> main window: wParam 1006/1007, lParam pass
    WM_NEXT_PARAMETER = 0x8002,      // Down in full screen -> view
    WM_PREV_PARAMETER = 0x8003,      // Up in full screen -> view
    WM_DECREASE_PARAMETER = 0x8004,  // Left in full screen with a module -> view
    WM_INCREASE_PARAMETER = 0x8005,  // Right in full screen with a module -> view
    WM_RESET_CUT = 0x8007,           // key R -> view, which calls ResetCut
    WM_REFRESH_TABLE = 0x8008,       // main window -> vertex and planes tables
    WM_SELECT_FACET = 0x8009,        // view <-> vertex and planes tables: wParam facet or -1
    WM_VIEW_COMMAND = 0x800A,        // keys 0-9 , . a s d -> view: wParam view command 0..14
};

// Size events delivered to the main window and passed on to the view.
enum SizeType : int {
    SIZE_RESTORED = 0,
    SIZE_MINIMIZED = 1,
    SIZE_MAXIMIZED = 2,
};
