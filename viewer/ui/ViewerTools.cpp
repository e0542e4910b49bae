// The main window's tools.
#include "ViewerTools.h"

#include "CGemoraDlg.h"

ViewerTools::ViewerTools(CGemoraApp& app) : Files(app) {}

void ViewerTools::Attach(CGemoraDlg& window) { Files.Attach(window, window.Logic(), *this); }
