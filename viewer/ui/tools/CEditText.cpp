// The colouring editor.
#include "CEditText.h"

#include <QKeyEvent>

#include "Colors.h"

namespace {

constexpr double TabStopInches = 0.2;

}  // namespace

TextColorer::TextColorer(QTextDocument* document, const TextSyntax& syntax)
    : QSyntaxHighlighter(document), Syntax(syntax)
{
}

void TextColorer::highlightBlock(const QString& text)
{
    // The view borrows the QString's UTF-16 buffer without copying. It is valid only during this
    // call.
    const std::u16string_view line(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
    for (const TextSpan& span : ColorLine(line, Syntax)) {
        const TextStyle style = StyleOf(span.Kind, Syntax);
        QTextCharFormat format;
        format.setForeground(FromColorRef(style.Color));
        format.setFontWeight(style.Bold ? QFont::Bold : QFont::Normal);
        // Span starts and lengths count UTF-16 units from the block start, the same units
        // setFormat takes.
        setFormat(span.Start, span.Length, format);
    }
}

CEditText::CEditText(const TextSyntax& syntax, QWidget* parent) : QPlainTextEdit(parent)
{
    QFont font(QStringLiteral("Courier New"), 10);
    font.setStyleHint(QFont::Monospace);
    setFont(font);
    setTabStopDistance(TabStopInches * logicalDpiX());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // With this off, Tab reaches keyPressEvent instead of moving focus.
    setTabChangesFocus(false);
    // The highlighter's parent is the document; Colorer only keeps a handle to it.
    Colorer = new TextColorer(document(), syntax);
}

void CEditText::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Tab is passed on to the base editor.
    if (event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ControlModifier)) {
        insertPlainText(QStringLiteral("\t"));
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
