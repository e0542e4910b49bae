// The main window's logic with no toolkit: loading, resetting and unloading the cut plug-in,
// the option check boxes, the cut number, full-screen mode, the keyboard map's commands and
// the hooks of the tool windows. It owns the parameter table (ParameterPanel), which it
// rebuilds after every load and reset and hands the table's keys to.
//
// Contract: the window forwards its events to the On... handlers (the parameter table's own
// events go to Panel()) and shows what the logic sets through MainWindowControls; the 3-D
// view is reached through ViewLink, the tool windows and file commands through
// MainWindowTools. After a refused load or reset no plug-in is bound and nothing of an
// earlier cut is shown. Control writes made here do not run the change handlers here.
#pragma once

#include <string>
#include <vector>

#include "KeyMap.h"
#include "MainWindowControls.h"
#include "MainWindowIds.h"
#include "MainWindowTools.h"
#include "ParameterPanel.h"
#include "ViewLink.h"

class CGemoraApp;

class MainWindowLogic {
public:
    MainWindowLogic(CGemoraApp& app, MainWindowControls& controls, ViewLink& view, MainWindowTools& tools);
    MainWindowLogic(const MainWindowLogic&) = delete;
    MainWindowLogic& operator=(const MainWindowLogic&) = delete;

    ParameterPanel& Panel() { return Parameters; }
    const ParameterPanel& Panel() const { return Parameters; }

    // ---- Window events -------------------------------------------------------------
    // Dialog initialisation, exePath being the program's full path. Returns true.
    bool OnInitDialog(const std::string& exePath);
    void OnBnClickedOk();
    void OnClose();
    void OnBnClickedLoadDllCut();
    void OnBnClickedResetCut();
    void OnBnClickedFullScreen();
    void OnBnClickedTune();
    void OnBnClickedSavePars();
    void OnBnClickedLoadPars();
    void OnBnClickedVertex();
    void OnBnClickedPlanes();
    void OnBnClickedHelpCut();
    void OnBnClickedHelp();
    bool OnHelpInfo();
    void OnAboutBox();
    // A click on a check box (its ControlId): toggles its flag and runs its extra effect.
    void OnCheckBoxClicked(int id);
    // The spin of the cut number moved to position.
    void OnVScroll(int position);
    // The user changed the text of the cut-number edit.
    void OnEnChangeCutNumber(const std::string& text);
    // The window's size changed (SizeType, client size).
    void OnSize(int type, int cx, int cy);

    // ---- Keys ------------------------------------------------------------------------------
    // One key-down (VirtualKey code) through the keyboard map; what the window does with it then.
    KeyDisposition PreTranslateKeyDown(int key, int modifiers);

    // ---- Operations ---------------------------------------------------------------------
    bool LoadCutPlugin();
    void UnloadCutPlugin();
    // Loads the plug-in of PluginPath again (at CGemoraApp::CutIndex) and rebuilds the table,
    // keeping the selected row. 1 when the model is sound, else 0 (also for no path or a
    // refused load).
    int ResetCut();

    // ---- Members -------------------------------------------------------------------------
    std::string PluginPath;
    // Open flags of the tool windows; a window clears its own flag when it closes.
    bool VertexOpen = false;
    bool PlanesOpen = false;
    bool HelpOpen = false;
    bool CutHelpOpen = false;
    bool ShowAxes = true;
    bool ShowFacetLabels = false;

private:
    void RunKeyCommand(const KeyDecision& d);
    void PromptExport(int kind);
    void OpenCutHelpFromKey(bool explain);
    // Opens a window that has an open flag, or brings it to the front when it is open.
    void ShowSecondaryWindow(SecondaryWindow window, bool& open, void (MainWindowTools::*openHook)());

    // One option check box: the flag it shows, the key command that toggles it too, and
    // what else follows a change. Clicks and keys run the same row (OptionBoxes).
    enum class OptionEffect {
        None,
        RetestWhenOn,   // the facets are tested again when the test is switched on
        RefillTable,    // the parameter table is filled again
        InternalNames,  // the internal-name column is written again
        FillColors,     // screen and line colours follow the facet fill
        IndexColors,    // the screen colour follows the all-index option
    };
    struct OptionBox {
        int control;
        KeyCommand key;  // KC_None: no key toggles it
        bool& (*flag)(MainWindowLogic& w);
        OptionEffect effect;
        bool keyMarksToggled;  // the key sets ParameterPanel::KeyToggled (its letter may reach the value edit)
        bool boxChecksItself;  // a click leaves the check mark to the box
    };
    static const std::vector<OptionBox>& OptionBoxes();
    void ToggleOption(const OptionBox& box, bool byKey);

    // After a refused load or reset no plug-in is bound and nothing of an earlier cut is
    // shown: no table, arrow buttons, value edit, model, name, identifiers, weight or path.
    void ShowNoPlugin();
    void ShowPluginTexts();
    // The documentation and source viewers show one cut's texts: a load, another cut of the
    // plug-in or a refused reset closes them.
    void CloseCutTexts();
    // Shows cut n of the loaded plug-in, the one the spin box or the cut number asks for.
    void SwitchToCut(int n);
    void GreyFacetsWithoutColors();

    // Control writes that may make a toolkit report a change: the change handlers ignore
    // every call made while one of these runs.
    void SetText(int id, const std::string& text);
    void SetCheck(int id, bool checked);
    void SetSpinPosition(int position);
    void SetSpinRange(int low, int high);

    CGemoraApp& App;
    MainWindowControls& Controls;
    ViewLink& View;
    MainWindowTools& Tools;
    ParameterPanel Parameters;
    int ProgramWrites = 0;  // control writes in progress
};
