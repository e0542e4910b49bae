// Display check, numeric locale and the run of the main window.
#include "Startup.h"

#include <algorithm>
#include <clocale>
#include <cstring>

#include "CGemoraDlg.h"
#include "GemoraApp.h"
#include "ViewerTools.h"

namespace {

bool Set(const char* value) { return value != nullptr && value[0] != '\0'; }

// Whether one platform of a QT_QPA_PLATFORM list ("name" or "name:options") can show windows.
bool PlatformUsable(const std::string& entry, const char* display, const char* waylandDisplay)
{
    const std::string name = entry.substr(0, entry.find(':'));
    if (name == "xcb") return Set(display);
    if (name.rfind("wayland", 0) == 0) return Set(waylandDisplay);
    return !name.empty();  // offscreen, vnc, eglfs, linuxfb, ... need no display server
}

}  // namespace

std::string DisplayProblem(const char* qpaPlatform, const char* display, const char* waylandDisplay,
                           const char* platformArgument)
{
    const char* chosen = Set(platformArgument) ? platformArgument : qpaPlatform;
    if (!Set(chosen)) {
        if (Set(display) || Set(waylandDisplay))
            return {};
        return "Gemora needs a graphical display: neither DISPLAY nor WAYLAND_DISPLAY is set. Start it "
               "inside a desktop session, or under xvfb-run, or with QT_QPA_PLATFORM=offscreen.";
    }
    // A list such as "wayland;xcb" is tried in order: one usable entry is enough.
    const std::string list(chosen);
    for (size_t start = 0; start <= list.size();) {
        const size_t end = std::min(list.find(';', start), list.size());
        if (PlatformUsable(list.substr(start, end - start), display, waylandDisplay))
            return {};
        start = end + 1;
    }
    return "Gemora needs a graphical display: the platform \"" + list +
           "\" has no display server to connect to (DISPLAY or WAYLAND_DISPLAY is not set).";
}

const char* PlatformArgument(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return argv[i + 1];
    }
    return nullptr;
}

void UseCNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }

int InitInstance(CGemoraApp& app, ViewerTools* tools)
{
    CGemoraDlg dialog(app, tools);
    if (tools != nullptr) tools->Attach(dialog);
    dialog.exec();
    return 0;
}
