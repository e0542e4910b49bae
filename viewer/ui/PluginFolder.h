// The folder the plug-in file dialog opens first: the build's plug-in folder.
#pragma once

#include <QString>

// <build>/plugins found two levels above the executable (the viewer in <build>/viewer/ui,
// tests in <build>/tests/ui), else the folder named at build time, else the current folder.
QString PluginFolder();
