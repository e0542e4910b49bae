// The Tune dialog's field texts, check chain and colour settings.
#include "TuneSettings.h"

#include <cmath>
#include <cstdio>

#include "PanelRules.h"
#include "ToolTemplates.h"

namespace {

std::string Format(const char* format, double value)
{
    char text[400];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A number that passed IsNumberString, or nothing when its value is not finite (a text
// of hundreds of digits reads as infinity).
bool FiniteValue(const std::string& text, double& value)
{
    value = NumberStringValue(text);
    return std::isfinite(value);
}

// A field that must be a number not below 0.
std::string CheckNonNegative(const std::string& text, double& setting)
{
    if (!IsNumberString(text)) return TuneErrorInput;
    double value = 0.0;
    if (!FiniteValue(text, value)) return TuneWrongValue;
    if (value < 0.0) return TuneNegativeValue;
    setting = value;
    return {};
}

std::string CheckLineWidth(const std::string& text, float& setting)
{
    if (!IsNumberString(text)) return TuneErrorInput;
    double value = 0.0;
    if (!FiniteValue(text, value) || value < MinLineWidth || value > MaxLineWidth) return TuneWrongValue;
    setting = float(value);
    return {};
}

std::string CheckRepeatNumber(std::string text, int& setting)
{
    // "%-3d" pads with blanks: cut at the first blank after the first character.
    if (text.size() > 1) {
        const size_t blank = text.find(' ', 1);
        if (blank != std::string::npos) text.resize(blank);
    }
    if (!IsNumberString(text)) return TuneErrorInput;
    // Beyond the int range the value is clamped, so it fails the range test, not wraps into it.
    const int value = NumberStringInteger(text);
    if (value < MinRepeatNumber || value > MaxRepeatNumber) return TuneWrongValue;
    setting = value;
    return {};
}

}  // namespace

const std::array<TuneColorButton, 6> TuneColorButtons = {{
    {IDC_TUNE_SCREEN_COLOR, &CGemoraApp::ScreenColor},
    {IDC_TUNE_LINE_COLOR, &CGemoraApp::LineColor},
    {IDC_TUNE_TEXT_COLOR, &CGemoraApp::TextColor},
    {IDC_TUNE_INDEX_ALL_COLOR, &CGemoraApp::IndexAllColor},
    {IDC_TUNE_INDEX_PC_COLOR, &CGemoraApp::IndexCrownPavilionColor},
    {IDC_TUNE_INDEX_GD_COLOR, &CGemoraApp::IndexGirdleColor},
}};

TuneFields TuneFieldTexts(const CGemoraApp& app)
{
    char repeat[32];
    std::snprintf(repeat, sizeof repeat, "%-3d", app.RepeatNumber);
    return {Format("%f", app.BrokenValue), Format("%f", app.Density), Format("%f", app.RefractCoefficient),
            Format("%2.1f", double(app.LineWidth)), repeat};
}

std::string ApplyTuneFields(CGemoraApp& app, const TuneFields& fields)
{
    std::string message = CheckNonNegative(fields.BrokenValue, app.BrokenValue);
    if (message.empty()) message = CheckNonNegative(fields.Density, app.Density);
    if (message.empty()) message = CheckNonNegative(fields.Refraction, app.RefractCoefficient);
    if (message.empty()) message = CheckLineWidth(fields.LineWidth, app.LineWidth);
    if (message.empty()) message = CheckRepeatNumber(fields.RepeatNumber, app.RepeatNumber);
    return message;
}

std::array<SchemeButton, FacetColorSchemes> SchemeButtons(const CGemoraApp& app)
{
    std::array<SchemeButton, FacetColorSchemes> buttons{};
    for (int i = 0; i < FacetColorSchemes; ++i)
        buttons[size_t(i)] = {app.ColorSchemeGiven[i], app.ColorScheme == i};
    return buttons;
}

void ResetTuneColors(CGemoraApp& app)
{
    app.ScreenColor = DefaultScreenColor;
    app.LineColor = DefaultLineColor;
    app.TextColor = DefaultTextColor;
    app.IndexAllColor = DefaultIndexAllColor;
    app.IndexGirdleColor = DefaultIndexGirdleColor;
    app.IndexCrownPavilionColor = DefaultIndexCrownPavilionColor;
}
