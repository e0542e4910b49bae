// One of the four text viewers: the colouring editor with the viewer's text, and OK.
#pragma once

#include <QDialog>

#include "TextViewers.h"

class CEditText;

class TextViewerDialog : public QDialog {
public:
    TextViewerDialog(const TextViewerSpec& spec, const QString& title, const QString& text, QWidget* parent);

    const TextViewerSpec& Spec() const { return ViewerSpec; }
    CEditText* Editor() const { return Edit; }

private:
    const TextViewerSpec& ViewerSpec;
    CEditText* Edit = nullptr;
};
