// Control identifiers of the main window and the controls its full-screen mode hides. The
// application messages and size events are in AppMessages.h.
#pragma once

#include <array>

#include "AppMessages.h"

// Controls of the main window (dialog template 102).
enum ControlId : int {
    IDOK = 1,                       // "OK": unload the plug-in and close
    IDC_VIEW_PLACE = 1000,          // hidden place holder of the 3-D view
    IDC_LOAD_DLL_CUT = 1001,        // "Load  Dll  Cut"
    IDC_CUT_NAME = 1002,            // cut name, red while the model is invalid
    IDC_BACK_PLANES = 1004,         // "Back planes are visible (key 'q')"
    IDC_PARAMETER_PANEL = 1005,     // the parameter list
    IDC_STEP_DOWN = 1006,           // "<" repeat button
    IDC_STEP_UP = 1007,             // ">" repeat button
    IDC_VALUE_EDIT = 1008,          // in-place value editor
    IDC_CLASS_ID = 1009,            // class identifier of the cut
    IDC_CHECK_CONVEX = 1010,        // "Is Convex (key 'e')"
    IDC_CHECK_BROKEN_PLANES = 1011, // "Is Broken Planes (key 't')"
    IDC_SYMMETRY = 1012,            // symmetry coefficient
    IDC_SYMMETRY_LABEL = 1013,      // "Symmetry Coefficient"
    IDC_CHECK_CORRECT = 1014,       // "Is Correct (key 'w')"
    IDC_VEMAR_NAMES = 1015,         // "Vemar parameters (key 'p')"
    IDC_FACET_LINE = 1016,          // line of text about the picked facet (written by the view)
    IDC_RESET_CUT = 1017,           // "Reset  Cut  (key 'r')"
    IDC_STEP_SLIDER = 1018,         // step size, positions 0..4
    IDC_STEP_FRAME = 1019,          // frame of the step slider
    IDC_STEP_LABEL = 1020,          // "Step"
    IDC_ADDITIONAL_TEST = 1021,     // "Additional test"
    IDC_FULL_SCREEN = 1022,         // "Full Screen"
    IDC_CARAT_WEIGHT = 1023,        // carat weight, red while the model is invalid
    IDC_CARAT_LABEL = 1024,         // "Carat weight"
    IDC_CUT_NUMBER_SPIN = 1025,     // cut index spin
    IDC_CUT_NUMBER = 1026,          // cut index as text
    IDC_TUNE = 1027,                // "Tune"
    IDC_ADDITIONAL_PARS = 1031,     // "Additional pars."
    IDC_SAVE_PARS = 1032,           // "Save pars."
    IDC_LOAD_PARS = 1033,           // "Load pars."
    IDC_FACET_FILL = 1034,          // "Facet Fill"
    IDC_VERTEX = 1045,              // "Vertex"
    IDC_PLANES = 1047,              // "Planes"
    IDC_INDEX_SELECTED = 1049,      // "Selected"
    IDC_FACET_EDGE = 1050,          // "Facet edge"
    IDC_FACET_FRAME = 1051,         // "Facet" group
    IDC_INDEX_ALL = 1052,           // "All"
    IDC_INDEX_FRAME = 1053,         // "Vertex index" group
    IDC_CR_GD_PAV = 1054,           // "Cr-Gd-Pav"
    IDC_HELP_CUT = 1056,            // "Help cut"
    IDC_HELP = 1061,                // "Help"
    IDC_SHOW_AXES = 1062,           // "Axes"
    IDC_FACET_LABELS = 1063,        // "Facet label"
    IDC_STATUS_BAR = 101,           // the three-part status bar
};

// Every control that full-screen mode hides, leaving only the view. Restoring shows them
// again, except the two arrow buttons and the value edit.
inline constexpr std::array<int, 44> FullScreenControls = {
    IDOK, IDC_LOAD_DLL_CUT, IDC_CUT_NAME, IDC_BACK_PLANES, IDC_CLASS_ID, IDC_CHECK_CONVEX,
    IDC_CHECK_BROKEN_PLANES, IDC_SYMMETRY, IDC_SYMMETRY_LABEL, IDC_CHECK_CORRECT, IDC_VEMAR_NAMES,
    IDC_RESET_CUT, IDC_STEP_FRAME, IDC_STEP_LABEL, IDC_ADDITIONAL_TEST, IDC_FULL_SCREEN,
    IDC_CARAT_WEIGHT, IDC_CARAT_LABEL, IDC_TUNE, IDC_ADDITIONAL_PARS, IDC_SAVE_PARS, IDC_LOAD_PARS,
    IDC_FACET_FILL, IDC_VERTEX, IDC_PLANES, IDC_INDEX_SELECTED, IDC_FACET_EDGE, IDC_FACET_FRAME,
    IDC_INDEX_ALL, IDC_INDEX_FRAME, IDC_CR_GD_PAV, IDC_HELP_CUT, IDC_HELP, IDC_SHOW_AXES,
    IDC_FACET_LABELS, IDC_STATUS_BAR, IDC_PARAMETER_PANEL, IDC_VALUE_EDIT, IDC_STEP_DOWN,
    IDC_STEP_UP, IDC_FACET_LINE, IDC_STEP_SLIDER, IDC_CUT_NUMBER_SPIN, IDC_CUT_NUMBER,
};
