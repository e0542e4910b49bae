// The folder the plug-in file dialog opens first: the build's plug-in folder.
#pragma once

#include <QString>

// The build's plug-in folder (<build>/cuts) found two levels above the executable (the viewer
// in <build>/viewer/ui, tests in <build>/tests/ui), so that a build tree moved elsewhere still
// opens there; else the folder named at build time; else the current folder.
QString PluginFolder();
