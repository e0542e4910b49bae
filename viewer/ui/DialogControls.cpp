// Standard controls of dialog templates.
#include "DialogControls.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "Text1251.h"

// The style hint lets font matching fall back to a sans-serif family when the template's face is
// not installed.
QFont DialogFont(const DialogTemplate& dialog)
{
    QFont font(QString::fromLatin1(dialog.FontFace), dialog.FontPoints);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// The width is the advance of the whole DialogUnitAlphabet string, handed to
// AverageCharWidthOfAlphabet to get a per-character figure. The height is the font's line height,
// so ascent plus descent.
DialogBaseUnits BaseUnitsOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    return {AverageCharWidthOfAlphabet(metrics.horizontalAdvance(QLatin1String(DialogUnitAlphabet))), metrics.height()};
}

QRect ToQRect(const PixelRect& r) { return QRect(r.x, r.y, r.width, r.height); }

// The casts are tried in turn and the four classes are disjoint, so at most one branch applies.
// Any other widget, a slider or the table say, is left unchanged.
void SetControlText(QWidget* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* frame = qobject_cast<QGroupBox*>(control))
        frame->setTitle(text);
}

// Returns an empty string for a widget of any other class, the same classes SetControlText
// ignores.
QString ControlText(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(control)) return frame->title();
    return {};
}

// Captions come from the template in CP1251 and are converted once, before the switch. The kinds
// that have no caption ignore the converted text.
QWidget* CreateStandardControl(const ControlTemplate& control, QWidget* parent)
{
    const QString caption = FromCp1251(control.Caption);
    switch (control.Kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton: {
        auto* button = new QPushButton(caption, parent);
        // Enter presses only the default button, and only through the keyboard map.
        button->setAutoDefault(false);
        // With autoDefault off, a button does not become the default when it gets the focus. So
        // only a DefaultPushButton is ever the dialog's default.
        button->setDefault(control.Kind == ControlKind::DefaultPushButton);
        return button;
    }
    case ControlKind::Text:
    case ControlKind::CentredText:
    case ControlKind::Placeholder: {
        auto* text = new QLabel(caption, parent);
        // Plain text shows a caption with markup-like characters as written, not as rich text.
        text->setTextFormat(Qt::PlainText);
        text->setAlignment(control.Kind == ControlKind::CentredText ? Qt::AlignHCenter | Qt::AlignTop
                                                                    : Qt::AlignLeft | Qt::AlignTop);
        // A placeholder only marks a place in the template, so it is created hidden.
        if (control.Kind == ControlKind::Placeholder) text->hide();
        return text;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(caption, parent);
    case ControlKind::GroupBox: {
        auto* frame = new QGroupBox(caption, parent);
        // A frame only: the controls it surrounds take the clicks.
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        // NoFocus also takes the frame out of the Tab order.
        frame->setFocusPolicy(Qt::NoFocus);
        return frame;
    }
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(parent);
        // Without a context menu, a right click on the edit does nothing.
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        return edit;
    }
    case ControlKind::Trackbar: {
        auto* slider = new QSlider(Qt::Horizontal, parent);
        // A tick for every value, and a page step of 1, so a click in the groove or
        // PageUp/PageDown moves exactly one position.
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(1);
        slider->setPageStep(1);
        return slider;
    }
    case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(caption, parent);
        // The window unchecks the others itself: a disabled button may stay checked.
        radio->setAutoExclusive(false);
        return radio;
    }
    // These kinds are built by the owning window itself; null tells the caller to do so.
    case ControlKind::OwnerDrawButton:
    case ControlKind::ReportList:
    case ControlKind::RichEdit:
    case ControlKind::UpDown:
        return nullptr;
    }
    // Reached only for a Kind value that is none of the enumerators.
    return nullptr;
}
