// Locating the plug-in folder.
#include "PluginFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// The first of three folders that exists wins: the build-time subfolder two levels above the
// executable, then the build-time folder, then the current folder.
QString PluginFolder()
{
#ifdef GEMORA_PLUGIN_SUBFOLDER
    const QString beside =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../../" GEMORA_PLUGIN_SUBFOLDER));
    // cleanPath folds the "../.." away, so the dialog shows a plain path.
    if (QFileInfo(beside).isDir()) return QDir::cleanPath(beside);
#endif
#ifdef GEMORA_PLUGIN_FOLDER
    if (QFileInfo(QStringLiteral(GEMORA_PLUGIN_FOLDER)).isDir()) return QStringLiteral(GEMORA_PLUGIN_FOLDER);
#endif
    // Reached when neither build-time folder is defined or exists.
    return QDir::currentPath();
}
