// The viewer's entry point: checks for a display, starts Qt and runs the main window.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "GemoraApp.h"
#include "Startup.h"
#include "ViewerTools.h"

int main(int argc, char** argv)
{
    const std::string problem = DisplayProblem(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"),
                                               std::getenv("WAYLAND_DISPLAY"), PlatformArgument(argc, argv));
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    QApplication application(argc, argv);
    UseCNumericLocale();
    ViewerTools tools(GemoraApp());
    return InitInstance(GemoraApp(), &tools);
}
