// The Tune dialog's logic: the texts of its five fields, the chain that checks and stores
// them, the colour-scheme buttons and the colour defaults.
#pragma once

#include <array>
#include <string>

#include "GemoraApp.h"

// Messages of the check chain.
inline constexpr const char* TuneErrorInput = "Error input string!";
inline constexpr const char* TuneNegativeValue = "Negative value!";
inline constexpr const char* TuneWrongValue = "Wrong value!";

inline constexpr double MinLineWidth = 0.1;
inline constexpr double MaxLineWidth = 6.0;
inline constexpr int MinRepeatNumber = 1;
inline constexpr int MaxRepeatNumber = 500;

// The texts of the five numeric fields.
struct TuneFields {
    std::string BrokenValue;   // "%f"
    std::string Density;       // "%f"
    std::string Refraction;    // "%f"
    std::string LineWidth;     // "%2.1f"
    std::string RepeatNumber;  // "%-3d": left-aligned, padded with blanks to three characters
    bool operator==(const TuneFields&) const = default;
};

// The fields as the dialog opens with the current settings (C locale).
TuneFields TuneFieldTexts(const CGemoraApp& app);

// OK: checks the fields in order (broken value, density, refraction, line width, repeat
// number), storing each valid one; the first invalid one ends the chain, leaving the later
// settings as they were. The message to show, empty when every field was stored. Only
// finite values inside their ranges are stored.
std::string ApplyTuneFields(CGemoraApp& app, const TuneFields& fields);

// The colour-scheme radio buttons (0, 1, 2): enabled where the plug-in gave that colour list,
// checked for CGemoraApp::ColorScheme (none for -1).
struct SchemeButton {
    bool Enabled;
    bool Checked;
};
std::array<SchemeButton, FacetColorSchemes> SchemeButtons(const CGemoraApp& app);

// The colours' start values (the application object starts with the same ones).
inline constexpr ColorRef DefaultScreenColor = 0x000000;
inline constexpr ColorRef DefaultLineColor = 0xCCCC00;
inline constexpr ColorRef DefaultTextColor = 0xC8C8C8;
inline constexpr ColorRef DefaultIndexAllColor = 0x000000;
inline constexpr ColorRef DefaultIndexGirdleColor = 0xC800C8;
inline constexpr ColorRef DefaultIndexCrownPavilionColor = 0x0000C8;

// The six drawing colours back to their defaults.
void ResetTuneColors(CGemoraApp& app);

// The six colour buttons: which setting each one edits, in template order.
struct TuneColorButton {
    int Id;
    ColorRef CGemoraApp::*Setting;
};
extern const std::array<TuneColorButton, 6> TuneColorButtons;
