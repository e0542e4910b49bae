// The main window's tools.
#include "ViewerTools.h"

#include "CGemoraDlg.h"

// Both tools are built before the main window exists; Attach links them to it later.
ViewerTools::ViewerTools(CGemoraApp& app) : Windows(app), Files(app) {}

void ViewerTools::Attach(CGemoraDlg& main)
{
    Windows.Attach(main);
    // The file commands also get the main window's panel and these tools.
    Files.Attach(main, main.Logic().Panel(), *this);
}
