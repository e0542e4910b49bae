// The host's share of the application state: its defaults, the slate a load starts from,
// and messages.
#include "HostState.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

void StderrMessageSink::ShowMessage(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

HostState::HostState() : Messages(&DefaultMessages)
{
    for (auto& scheme : FacetColors)
        for (auto& color : scheme)
            std::fill(std::begin(color), std::end(color), 0.8f);
}

void HostState::ClearPluginTexts()
{
    std::memset(HelpText, 0, sizeof HelpText);
    std::memset(CodeText, 0, sizeof CodeText);
    HasHelpText = false;
    for (auto& name : FacetNames)
        name.clear();
    CutVertexInfo = {-1, -1, -1, -1};
    HasCutVertex = false;
}

void HostState::ShowMessage(const std::string& text) { Messages->ShowMessage(text); }
