// Start-up of the viewer: the display check made before Qt starts, the C locale for numbers,
// and the run of the main window.
#pragma once

#include <string>

class CGemoraApp;

// Why no window can be shown, or empty when one can: a platform given on the command line
// or in QT_QPA_PLATFORM that needs no display server is enough; otherwise X11 needs DISPLAY
// and Wayland WAYLAND_DISPLAY. Arguments are the environment values (null when unset) and
// the value of a "-platform" argument (null when none).
std::string DisplayProblem(const char* qpaPlatform, const char* display, const char* waylandDisplay,
                           const char* platformArgument);

// The "-platform" argument of a command line, or null.
const char* PlatformArgument(int argc, char** argv);

// Numbers print and parse in the C locale whatever the user's: Qt applies the environment's
// locale when it starts, so this runs after the QApplication is made.
void UseCNumericLocale();

// Runs the main window modally on the application object, with its secondary windows and
// commands (ViewerTools); returns when it closes, with the plug-in unloaded.
int InitInstance(CGemoraApp& app);
