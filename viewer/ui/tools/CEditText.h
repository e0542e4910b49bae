// The text viewers' editor: a plain-text editor in "Courier New" 10 pt with tab stops every
// 0.2 inch that colours each line by the viewer's syntax as it is shown and edited.
#pragma once

#include <QPlainTextEdit>
#include <QSyntaxHighlighter>

#include "TextColoring.h"

class TextColorer : public QSyntaxHighlighter {
public:
    TextColorer(QTextDocument* document, const TextSyntax& syntax);

protected:
    void highlightBlock(const QString& text) override;

private:
    const TextSyntax& Syntax;
};

class CEditText : public QPlainTextEdit {
public:
    // syntax must outlive the editor.
    CEditText(const TextSyntax& syntax, QWidget* parent);

protected:
    // Tab without Ctrl types a tab; Esc stays in the editor, so it never closes the viewer.
    void keyPressEvent(QKeyEvent* event) override;

private:
    TextColorer* Colorer;
};
