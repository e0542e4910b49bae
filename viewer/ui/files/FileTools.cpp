// File dialogs and questions of the main window's file commands.
#include "FileTools.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

#include "GemoraApp.h"
#include "Text1251.h"

namespace {

// Each filter label becomes one dialog name filter. A label without '(' gets its pattern added in
// parentheses, so "Text files" with "*.txt" becomes "Text files (*.txt)". A label that already has
// one is kept as it is. Names keep the order of filters, so an index picks the same entry in both.
QStringList FilterNames(std::span<const FileFilter> filters)
{
    QStringList names;
    for (const FileFilter& f : filters) {
        const QString label = FromCp1251(f.Label);
        names << (label.contains(QLatin1Char('(')) ? label : label + " (" + FromCp1251(f.Pattern) + ")");
    }
    return names;
}

// Runs a file dialog set up by the caller: the first chosen path, in the file system's
// encoding, or nothing.
std::optional<std::string> RunFileDialog(QFileDialog& dialog, std::span<const FileFilter> filters, int selectedFilter)
{
    const QStringList names = FilterNames(filters);
    dialog.setNameFilters(names);
    // An index outside the list, such as -1, leaves the dialog's default filter selected.
    if (selectedFilter >= 0 && selectedFilter < names.size()) dialog.selectNameFilter(names[selectedFilter]);
    // Cancelling, or accepting with no file, yields nothing. Of several selected files only the
    // first is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // encodeName turns the Qt string into the file system's 8-bit bytes, so callers can open the
    // path as a std::string.
    return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

}  // namespace

std::optional<std::string> OpenExistingFile(QWidget* parent, const std::string& title, const QString& folder,
                                            std::span<const FileFilter> filters, int selectedFilter)
{
    // The title arrives as code page 1251 text, like the program's other strings; folder is where
    // browsing starts.
    QFileDialog dialog(parent, FromCp1251(title), folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile makes the dialog refuse a name that does not exist.
    dialog.setFileMode(QFileDialog::ExistingFile);
    return RunFileDialog(dialog, filters, selectedFilter);
}

bool AskYesNo(QWidget* parent, const CGemoraApp& app, const std::string& text)
{
    // The title is the application's message title, the same one the Tune dialog's messages use.
    QMessageBox box(QMessageBox::Question, FromCp1251(app.MessageTitle()), FromCp1251(text),
                    QMessageBox::Yes | QMessageBox::No, parent);
    // Anything other than Yes, including closing the box, gives false.
    return box.exec() == QMessageBox::Yes;
}

// Files gets this object as its FileDialogs, so its commands reach the user only through the
// overrides below. App is declared before Files and so is set first.
FileTools::FileTools(CGemoraApp& app) : App(app), Files(app, *this) {}

void FileTools::Attach(QWidget& window, ParameterPanel& panel, MainWindowTools& tools)
{
    // Window stays null until Attach, so dialogs opened before then have no parent.
    Window = &window;
    Files.Attach(panel, tools);
}

std::optional<std::string> FileTools::SaveFileDialog(const std::string& title, const std::string& initialName,
                                                     std::span<const FileFilter> filters, int selectedFilter)
{
    // Starts in the process's current folder, not in one remembered from an earlier dialog.
    QFileDialog dialog(Window, FromCp1251(title), QDir::currentPath());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The files written are NAME.txt and NAME.pars, not the name typed: the command asks
    // about those itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Puts the suggested name into the name field.
    dialog.selectFile(FromCp1251(initialName));
    return RunFileDialog(dialog, filters, selectedFilter);
}

std::optional<std::string> FileTools::OpenFileDialog(const std::string& title, std::span<const FileFilter> filters,
                                                     int selectedFilter)
{
    // The same open dialog as the free function, parented to the attached window.
    return OpenExistingFile(Window, title, QDir::currentPath(), filters, selectedFilter);
}

// The :: calls the free AskYesNo; without it this member would call itself.
bool FileTools::AskYesNo(const std::string& text) { return ::AskYesNo(Window, App, text); }
