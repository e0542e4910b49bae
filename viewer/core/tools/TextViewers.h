// The four text viewers: the cut's source, the cut's documentation, the interface header and
// the built-in help, each with its title, comment marker and style and keyword lists.
#pragma once

#include <string>

#include "DialogTemplate.h"
#include "TextColoring.h"

enum class TextViewerKind { CodeText, CutHelp, QuorvexText, Help };

// Where a viewer's text comes from.
enum class TextSource {
    PluginCode,      // CGemoraApp::CodeText (code page 1251)
    PluginHelp,      // CGemoraApp::HelpText (code page 1251)
    InterfaceHeader, // interface/Quorvex.h, compiled into the program (UTF-8)
    BuiltInHelp,     // the help text compiled into the program (UTF-8)
};

struct TextViewerRow {
    TextViewerKind Kind;
    const DialogTemplate& (*Template)();
    const char* TitlePrefix;  // followed by the cut's name; the whole title when CutNamed is false
    bool CutNamed;
    TextSource Source;
    TextSyntax Syntax;
};

// The row of a viewer.
const TextViewerRow& TextViewer(TextViewerKind kind);

// The keyword lists, each with a blank before the first word and after the last.
namespace KeywordLists {
const std::string& CA();
const std::string& CB();
const std::string& CC();
const std::string& CD();
const std::string& CE();
const std::string& HA();
const std::string& HB();
const std::string& HD();
const std::string& HE();
const std::string& DA();
const std::string& DB();
const std::string& DE();
const std::string& PB();
const std::string& PC();
const std::string& PD();
}  // namespace KeywordLists
