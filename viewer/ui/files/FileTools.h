// The Qt side of the main window's file commands: the save and open file dialogs and the
// Yes/No question, owned by the main window. What the commands do is FileCommands.
#pragma once

#include "FileCommands.h"

class CGemoraApp;
class QWidget;

class FileTools : public FileDialogs {
public:
    explicit FileTools(CGemoraApp& app);

    // The window that owns the dialogs, its logic, and the tools whose tables a load refreshes.
    void Attach(QWidget& window, MainWindowLogic& logic, MainWindowTools& tools);
    FileCommands& Commands() { return Files; }

    // FileDialogs. Both dialogs open in the current folder.
    std::optional<std::string> SaveFileDialog(const std::string& title, const std::string& initialName,
                                              std::span<const FileFilter> filters, int selectedFilter) override;
    std::optional<std::string> OpenFileDialog(const std::string& title, std::span<const FileFilter> filters,
                                              int selectedFilter) override;
    bool AskYesNo(const std::string& text) override;

private:
    CGemoraApp& App;
    QWidget* Window = nullptr;
    FileCommands Files;
};
