// The main window's dialog template.
#include "DialogTemplate.h"

#include <array>

#include "MainWindowIds.h"

namespace {

using K = ControlKind;

// Forty-four entries, listed in no order of id; the count in the std::array type must equal the
// number of initialisers, since any missing ones would be value-initialised to id 0 with a null
// caption. Every layout pass walks all of them: the lowest bottom edge is 411 units (the parameter
// panel at 0 + 411 and the Facet group at 356 + 55), and the rightmost edge is the panel's 282 +
// 382 = 664.
constexpr std::array<ControlTemplate, 44> MainControls = {{
    {IDOK, K::DefaultPushButton, "OK", {173, 385, 32, 21}},
    {IDC_VIEW_PLACE, K::Placeholder, "", {6, 2, 270, 240}},
    {IDC_LOAD_DLL_CUT, K::PushButton, "Load  Dll  Cut", {192, 245, 74, 13}},
    {IDC_CUT_NAME, K::CentredText, "", {6, 259, 176, 12}},
    {IDC_BACK_PLANES, K::CheckBox, "Back planes are visible (key 'q')", {6, 318, 111, 10}},
    {IDC_PARAMETER_PANEL, K::ReportList, "", {282, 0, 382, 411}},
    {IDC_STEP_DOWN, K::OwnerDrawButton, "<", {376, 171, 24, 14}},
    {IDC_STEP_UP, K::OwnerDrawButton, ">", {319, 171, 24, 14}},
    {IDC_VALUE_EDIT, K::Edit, "", {357, 220, 40, 14}},
    {IDC_CLASS_ID, K::CentredText, "", {6, 273, 176, 12}},
    {IDC_CHECK_CONVEX, K::CheckBox, "Is Convex (key 'e')", {6, 330, 78, 10}},
    {IDC_CHECK_BROKEN_PLANES, K::CheckBox, "Is Broken Planes (key 't')", {121, 330, 99, 10}},
    {IDC_SYMMETRY, K::CentredText, "", {81, 288, 100, 12}},
    {IDC_SYMMETRY_LABEL, K::Text, "Symmetry Coefficient", {6, 290, 70, 8}},
    {IDC_CHECK_CORRECT, K::CheckBox, "Is Correct (key 'w')", {121, 318, 73, 10}},
    {IDC_VEMAR_NAMES, K::CheckBox, "Vemar parameters (key 'p')", {6, 354, 100, 10}},
    {IDC_FACET_LINE, K::CentredText, "", {6, 245, 176, 12}},
    {IDC_RESET_CUT, K::PushButton, "Reset  Cut  (key 'r')", {192, 259, 74, 13}},
    {IDC_STEP_SLIDER, K::Trackbar, "", {35, 386, 81, 21}},
    {IDC_STEP_FRAME, K::GroupBox, "", {6, 379, 128, 29}},
    {IDC_STEP_LABEL, K::CentredText, "Step", {6, 388, 25, 8}},
    {IDC_ADDITIONAL_TEST, K::CheckBox, "Additional test", {6, 342, 59, 10}},
    {IDC_FULL_SCREEN, K::PushButton, "Full Screen", {192, 273, 74, 13}},
    {IDC_CARAT_WEIGHT, K::CentredText, "", {81, 302, 100, 12}},
    {IDC_CARAT_LABEL, K::Text, "Carat weight", {6, 304, 44, 8}},
    {IDC_CUT_NUMBER_SPIN, K::UpDown, "", {214, 288, 11, 14}},
    {IDC_CUT_NUMBER, K::Edit, "", {192, 288, 22, 14}},
    {IDC_TUNE, K::PushButton, "Tune", {233, 288, 32, 14}},
    {IDC_ADDITIONAL_PARS, K::CheckBox, "Additional pars.", {121, 342, 63, 10}},
    {IDC_SAVE_PARS, K::PushButton, "Save pars.", {6, 365, 48, 14}},
    {IDC_LOAD_PARS, K::PushButton, "Load pars.", {55, 365, 48, 14}},
    {IDC_FACET_FILL, K::CheckBox, "Facet Fill", {218, 367, 44, 10}},
    {IDC_VERTEX, K::PushButton, "Vertex", {110, 365, 48, 14}},
    {IDC_PLANES, K::PushButton, "Planes", {159, 365, 48, 14}},
    {IDC_INDEX_SELECTED, K::CheckBox, "Selected", {221, 316, 43, 10}},
    {IDC_FACET_EDGE, K::CheckBox, "Facet edge", {218, 382, 52, 10}},
    {IDC_FACET_FRAME, K::GroupBox, "Facet", {211, 356, 62, 55}},
    {IDC_INDEX_ALL, K::CheckBox, "All", {221, 329, 23, 10}},
    {IDC_INDEX_FRAME, K::GroupBox, "Vertex index", {213, 305, 60, 52}},
    {IDC_CR_GD_PAV, K::CheckBox, "Cr-Gd-Pav", {221, 343, 49, 10}},
    {IDC_HELP_CUT, K::PushButton, "Help cut", {136, 398, 33, 12}},
    {IDC_HELP, K::PushButton, "Help", {135, 383, 33, 12}},
    {IDC_SHOW_AXES, K::CheckBox, "Axes", {121, 354, 32, 10}},
    {IDC_FACET_LABELS, K::CheckBox, "Facet label", {218, 397, 53, 10}},
}};

// At 674 x 422 units, the 11 units below the controls' lowest edge at 411 are the strip
// StatusBarHeight gives the bar. With a CharHeight of 16 that is 844 - 822 = 22 pixels, unless
// leastHeight is larger.
constexpr DialogTemplate Main = {"Gemora", "MS Shell Dlg", 8, 674, 422, MainControls};

}  // namespace

// A reference to a constexpr object of static storage, so it stays valid for the whole run.
const DialogTemplate& MainDialogTemplate() { return Main; }

const ControlTemplate* FindControl(const DialogTemplate& dialog, int id)
{
    // A linear scan in template order; with a repeated id the earlier entry wins, and an empty
    // template or an absent id gives null.
    for (const ControlTemplate& control : dialog.Controls) {
        if (control.Id == id) return &control;
    }
    return nullptr;
}
