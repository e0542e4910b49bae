// Tool windows from their templates.
#include "TemplateDialog.h"

#include "DialogControls.h"
#include "Text1251.h"

std::map<int, QWidget*> BuildFromTemplate(QDialog& dialog, const DialogTemplate& dialogTemplate,
                                          const std::function<QWidget*(const ControlTemplate&)>& make)
{
    // The font is set first because the base units, and so every pixel size below, are measured
    // from it.
    dialog.setFont(DialogFont(dialogTemplate));
    dialog.setWindowTitle(FromCp1251(dialogTemplate.Caption));
    const DialogBaseUnits units = BaseUnitsOf(dialog.font());
    // The template's width and height are dialog units, converted with the font's base units.
    dialog.resize(ToQRect(DialogRectToPixels({0, 0, dialogTemplate.Width, dialogTemplate.Height}, units)).size());

    std::map<int, QWidget*> controls;
    for (const ControlTemplate& control : dialogTemplate.Controls) {
        // Standard kinds come first. make is asked only when CreateStandardControl returns null,
        // and a control that neither makes is skipped.
        QWidget* widget = CreateStandardControl(control, &dialog);
        if (widget == nullptr && make) widget = make(control);
        if (widget == nullptr) continue;
        widget->setGeometry(ToQRect(DialogRectToPixels(control.Rect, units)));
        // Group boxes go to the bottom, so controls inside their frame stay on top of them.
        if (control.Kind == ControlKind::GroupBox) widget->lower();
        // Controls with id 0 or below are made and placed but left out of the map. For a repeated
        // id the later widget wins.
        if (control.Id > 0) controls[control.Id] = widget;
    }
    return controls;
}
