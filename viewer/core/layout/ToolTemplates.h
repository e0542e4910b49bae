// The templates of the tool windows: Tune (130), the vertex and planes tables (131, 132) and
// the four text viewers (133 to 136), with the ids of their controls.
#pragma once

#include "DialogTemplate.h"

// Controls of the tool windows (OK is 1, Cancel 2 in every one).
enum ToolControlId : int {
    IDC_TUNE_OK = 1,
    IDC_TUNE_CANCEL = 2,
    IDC_TUNE_CLOCKWISE = 1015,
    IDC_TUNE_SCREEN_COLOR = 1017,
    IDC_TUNE_LINE_COLOR = 1022,
    IDC_TUNE_BROKEN_VALUE = 1026,
    IDC_TUNE_DENSITY = 1028,
    IDC_TUNE_REFRACTION = 1029,
    IDC_TUNE_LINE_WIDTH = 1064,
    IDC_TUNE_REPEAT_NUMBER = 1065,
    IDC_TUNE_TEXT_COLOR = 1066,
    IDC_TUNE_INDEX_ALL_COLOR = 1067,
    IDC_TUNE_INDEX_PC_COLOR = 1068,
    IDC_TUNE_INDEX_GD_COLOR = 1069,
    IDC_TUNE_RESET_COLORS = 1071,
    IDC_TUNE_COLOR_CUT1 = 1072,
    IDC_TUNE_COLOR_CUT2 = 1073,
    IDC_TUNE_COLOR_CUT3 = 1074,

    IDC_VERTEX_RESET_COLOR = 1017,
    IDC_VERTEX_LIST = 1046,
    IDC_PLANES_LIST = 1048,

    IDC_CUT_HELP_EDIT = 1055,
    IDC_HELP_EDIT = 1060,
    IDC_TEXT_EDIT = 1070,  // source and header viewers
};

const DialogTemplate& TuneDialogTemplate();     // 130
const DialogTemplate& VertexDialogTemplate();   // 131
const DialogTemplate& PlanesDialogTemplate();   // 132
const DialogTemplate& CutHelpDialogTemplate();  // 133
const DialogTemplate& HelpDialogTemplate();     // 134
const DialogTemplate& CodeTextDialogTemplate(); // 135
const DialogTemplate& QuorvexTextDialogTemplate();  // 136
