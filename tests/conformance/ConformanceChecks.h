// The conformance cases every plug-in runs through, each loading the plug-in through the
// viewer's own host (CGemoraApp::LoadPlugin, CDiamondDLL::Attach). A case has a stable
// name, one line saying what it checks, and on failure a message saying what the plug-in
// probably does wrong.
#pragma once

#include <span>
#include <string>

#include "Expectations.h"

struct CheckResult {
    bool passed = true;
    std::string message;  // on failure: what was found and the plug-in's probable fault
};

struct ConformanceCase {
    const char* name;
    const char* checks;
    // Runs the case on the plug-in file at path against its row (null when it has none).
    CheckResult (*run)(const std::string& path, const PluginExpectation* row);
};

std::span<const ConformanceCase> ConformanceCases();

const ConformanceCase* FindConformanceCase(const std::string& name);
