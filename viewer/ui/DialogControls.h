// Widgets for the controls of a dialog template, placed by dialog units converted from the
// dialog font's metrics.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include "DialogTemplate.h"

class QWidget;

// The template's font ("MS Shell Dlg" 8 resolves through fontconfig).
QFont DialogFont(const DialogTemplate& dialog);
// The font's base units: its average character width over the letters, and its height.
DialogBaseUnits BaseUnitsOf(const QFont& font);
QRect ToQRect(const PixelRect& r);

// The text of a static, edit, button or group box; other widgets have none.
void SetControlText(QWidget* control, const QString& text);
QString ControlText(const QWidget* control);

// A widget for a control of a standard kind (buttons, texts, check boxes, group boxes,
// edits, trackbars, radio buttons), with its caption; null for the kinds a window makes itself
// (owner-drawn buttons, report lists, up-down controls, text editors).
QWidget* CreateStandardControl(const ControlTemplate& control, QWidget* parent);
