// The tool windows' dialog templates.
#include "ToolTemplates.h"

#include <array>

namespace {

using K = ControlKind;

// Static labels carry id -1, since nothing looks them up; FindControl with -1 would return only
// the first, "Density value". Each label sits on the row of the edit to its right, its 8-unit text
// at most three units below the 14-unit edit's top.
constexpr std::array<ControlTemplate, 24> TuneControls = {{
    {-1, K::Text, "Density value", {4, 5, 120, 8}},
    {IDC_TUNE_DENSITY, K::Edit, "", {133, 3, 54, 14}},
    {-1, K::Text, "Refract Coefficient", {4, 23, 120, 8}},
    {IDC_TUNE_REFRACTION, K::Edit, "", {133, 20, 54, 14}},
    {-1, K::Text, "Broken value (part of cut width)", {4, 39, 120, 8}},
    {IDC_TUNE_BROKEN_VALUE, K::Edit, "", {133, 38, 54, 14}},
    {IDC_TUNE_SCREEN_COLOR, K::PushButton, "Screen Color", {19, 57, 50, 14}},
    {IDC_TUNE_LINE_COLOR, K::PushButton, "Line Color", {74, 58, 50, 14}},
    {IDC_TUNE_TEXT_COLOR, K::PushButton, "Text Color", {129, 58, 50, 14}},
    {IDC_TUNE_INDEX_ALL_COLOR, K::PushButton, "Ind.All Color", {18, 74, 50, 14}},
    {IDC_TUNE_INDEX_PC_COLOR, K::PushButton, "Ind.P/C Color", {74, 74, 50, 14}},
    {IDC_TUNE_INDEX_GD_COLOR, K::PushButton, "Ind.Gd Color", {128, 74, 50, 14}},
    {IDC_TUNE_RESET_COLORS, K::PushButton, "Reset line, screen, text color", {55, 92, 99, 14}},
    {-1, K::GroupBox, "", {4, 109, 183, 22}},
    {IDC_TUNE_COLOR_CUT1, K::RadioButton, "Color Cut 1", {12, 118, 52, 10}},
    // The second button's caption repeats the first's; it selects the second colour list.
    {IDC_TUNE_COLOR_CUT2, K::RadioButton, "Color Cut 1", {67, 118, 52, 10}},
    {IDC_TUNE_COLOR_CUT3, K::RadioButton, "Color Cut 3", {130, 118, 52, 10}},
    {-1, K::Text, "Line width ( 1 ... 6 )", {4, 137, 80, 8}},
    {IDC_TUNE_LINE_WIDTH, K::Edit, "", {86, 134, 40, 14}},
    {-1, K::Text, "Button Repeat number", {4, 154, 80, 8}},
    {IDC_TUNE_REPEAT_NUMBER, K::Edit, "", {87, 151, 40, 14}},
    {IDC_TUNE_CLOCKWISE, K::CheckBox, "Clockwise move", {4, 172, 82, 10}},
    {IDC_TUNE_OK, K::DefaultPushButton, "OK", {31, 196, 50, 14}},
    {IDC_TUNE_CANCEL, K::PushButton, "Cancel", {109, 196, 50, 14}},
}};

// OK and Cancel take the literal ids 1 and 2, the same values as IDC_TUNE_OK and IDC_TUNE_CANCEL.
// IDC_VERTEX_RESET_COLOR shares 1017 with IDC_TUNE_SCREEN_COLOR; a lookup searches one template
// only, so the two never meet.
constexpr std::array<ControlTemplate, 4> VertexControls = {{
    {IDC_VERTEX_LIST, K::ReportList, "", {7, 7, 227, 405}},
    {1, K::DefaultPushButton, "OK", {20, 422, 50, 14}},
    {IDC_VERTEX_RESET_COLOR, K::PushButton, "Reset color", {95, 422, 50, 14}},
    {2, K::PushButton, "Cancel", {170, 422, 50, 14}},
}};

constexpr std::array<ControlTemplate, 3> PlanesControls = {{
    {IDC_PLANES_LIST, K::ReportList, "", {7, 7, 722, 245}},
    {1, K::DefaultPushButton, "OK", {67, 259, 50, 14}},
    {2, K::PushButton, "Cancel", {619, 259, 50, 14}},
}};

// The rich edit takes the whole width but a unit (378 of 379) and stops above the buttons, which
// end at 360 + 14 = 374.
constexpr std::array<ControlTemplate, 3> CutHelpControls = {{
    {IDC_CUT_HELP_EDIT, K::RichEdit, "", {0, 1, 378, 354}},
    {1, K::DefaultPushButton, "OK", {243, 360, 50, 14}},
    {2, K::PushButton, "Cancel", {328, 360, 50, 14}},
}};

constexpr std::array<ControlTemplate, 3> HelpControls = {{
    {IDC_HELP_EDIT, K::RichEdit, "", {0, 0, 398, 396}},
    {1, K::DefaultPushButton, "OK", {205, 399, 50, 14}},
    {2, K::PushButton, "Cancel", {348, 399, 50, 14}},
}};

// CodeText and QuorvexText both use IDC_TEXT_EDIT; each is a separate template, so the shared id
// resolves within its own window.
constexpr std::array<ControlTemplate, 3> CodeTextControls = {{
    {IDC_TEXT_EDIT, K::RichEdit, "", {1, 7, 434, 459}},
    {1, K::DefaultPushButton, "OK", {283, 468, 50, 14}},
    {2, K::PushButton, "Cancel", {136, 468, 50, 14}},
}};

constexpr std::array<ControlTemplate, 3> QuorvexTextControls = {{
    {IDC_TEXT_EDIT, K::RichEdit, "", {7, 7, 495, 461}},
    {1, K::DefaultPushButton, "OK", {205, 469, 50, 14}},
    {2, K::PushButton, "Cancel", {410, 469, 50, 14}},
}};

// Each window's size leaves a margin past its controls: Tune's widest edge is 133 + 54 = 187 of
// 195, and its lowest is 196 + 14 = 210 of 217.
constexpr DialogTemplate Tune = {"Tune Parameters", "MS Shell Dlg", 8, 195, 217, TuneControls};
constexpr DialogTemplate Vertex = {"Vertex", "MS Shell Dlg", 8, 241, 446, VertexControls};
// The list's right edge 7 + 722 = 729 and the buttons' bottom 259 + 14 = 273 fall inside 736 x
// 279.
constexpr DialogTemplate Planes = {"Planes", "MS Shell Dlg", 8, 736, 279, PlanesControls};
constexpr DialogTemplate CutHelp = {"Documentation Cut", "MS Shell Dlg", 8, 379, 381, CutHelpControls};
constexpr DialogTemplate Help = {"Help", "MS Shell Dlg", 8, 400, 413, HelpControls};
constexpr DialogTemplate CodeText = {"Dialog", "MS Shell Dlg", 8, 439, 484, CodeTextControls};
constexpr DialogTemplate QuorvexText = {"Quorvex text", "MS Shell Dlg", 8, 509, 490, QuorvexTextControls};

}  // namespace

// Each accessor returns a reference to a constexpr object of static storage, valid for the whole
// run.
const DialogTemplate& TuneDialogTemplate() { return Tune; }
const DialogTemplate& VertexDialogTemplate() { return Vertex; }
const DialogTemplate& PlanesDialogTemplate() { return Planes; }
const DialogTemplate& CutHelpDialogTemplate() { return CutHelp; }
const DialogTemplate& HelpDialogTemplate() { return Help; }
const DialogTemplate& CodeTextDialogTemplate() { return CodeText; }
const DialogTemplate& QuorvexTextDialogTemplate() { return QuorvexText; }
