// The text viewers.
#include "TextViewerDialog.h"

#include <QPushButton>

#include "CEditText.h"
#include "TemplateDialog.h"

TextViewerDialog::TextViewerDialog(const TextViewerRow& row, const QString& title, const QString& text,
                                   QWidget* parent)
    : QDialog(parent), ViewerRow(row)
{
    // The window deletes itself on close; ToolWindows' QPointer then reads null.
    setAttribute(Qt::WA_DeleteOnClose);
    // A dialog window of the main window: the window manager keeps it above its owner.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   (row.Kind == TextViewerKind::CodeText ? Qt::WindowMinimizeButtonHint : Qt::WindowType(0)));
    // Only the rich-edit control is replaced, by the colouring editor. This sets Edit, which the
    // last line uses.
    auto controls = BuildFromTemplate(*this, row.Template(), [this, &row](const ControlTemplate& control) -> QWidget* {
        if (control.Kind != ControlKind::RichEdit) return nullptr;
        return Edit = new CEditText(row.Syntax, this);
    });
    // As in the table windows, id 2 is hidden and id 1 accepts.
    controls[2]->hide();
    connect(static_cast<QPushButton*>(controls[1]), &QPushButton::clicked, this, &QDialog::accept);
    // Accepting or rejecting ends in close, and so in deletion.
    connect(this, &QDialog::finished, this, &QWidget::close);
    // Replaces the caption BuildFromTemplate took from the template.
    setWindowTitle(title);
    Edit->setPlainText(text);
}
