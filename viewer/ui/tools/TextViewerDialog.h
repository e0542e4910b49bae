// One of the four text viewers: the colouring editor with the viewer's text, and OK.
#pragma once

#include <QDialog>

#include "TextViewers.h"

class CEditText;

class TextViewerDialog : public QDialog {
public:
    TextViewerDialog(const TextViewerRow& row, const QString& title, const QString& text, QWidget* parent);

    const TextViewerRow& Row() const { return ViewerRow; }
    CEditText* Editor() const { return Edit; }

private:
    const TextViewerRow& ViewerRow;
    CEditText* Edit = nullptr;
};
