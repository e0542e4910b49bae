// Dialog templates: the controls of a window with their kinds, captions, positions and sizes
// in dialog units, and the template of the viewer's main window.
#pragma once

#include <span>

#include "DialogUnits.h"

enum class ControlKind {
    PushButton,
    DefaultPushButton,  // the button Enter presses
    OwnerDrawButton,    // a button that draws itself (the repeat arrows)
    Text,               // left-aligned static text
    CentredText,        // centred static text
    Placeholder,        // a hidden static whose rectangle another window takes
    CheckBox,           // automatic check box
    GroupBox,
    Edit,               // single-line edit
    ReportList,         // list in report view with its header
    Trackbar,
    UpDown,             // up-down control with arrow keys, automatic buddy, integer buddy text
    RadioButton,        // radio button whose checks the window sets itself
    RichEdit,           // multi-line text editor of a text viewer
};

struct ControlTemplate {
    int Id;
    ControlKind Kind;
    const char* Caption;  // code page 1251; empty for none
    DialogRect Rect;
};

struct DialogTemplate {
    const char* Caption;
    const char* FontFace;
    int FontPoints;
    int Width;   // dialog units
    int Height;  // dialog units
    std::span<const ControlTemplate> Controls;
};

// Template 102, the main window: 674 x 422 dialog units in "MS Shell Dlg" 8.
const DialogTemplate& MainDialogTemplate();

// The control of a template with id; null when it has none.
const ControlTemplate* FindControl(const DialogTemplate& dialog, int id);
