// The Tune dialog: tolerances, material, line width, repeat limit, colours and colour
// scheme. The numeric fields are checked and stored on OK; colours, scheme and "Clockwise
// move" take effect at once, also when the dialog is then cancelled.
#pragma once

#include <QDialog>
#include <map>

class CGemoraApp;
class QCheckBox;
class QLineEdit;

class CTuneDialog : public QDialog {
public:
    CTuneDialog(CGemoraApp& app, QWidget* parent);

    QWidget* Control(int id) const;

private:
    void OnInitDialog();
    void OnBnClickedOk();
    void OnColorButton(int index);
    void OnColorScheme(int scheme);
    QLineEdit* Edit(int id) const;

    CGemoraApp& App;
    std::map<int, QWidget*> Controls;
};
