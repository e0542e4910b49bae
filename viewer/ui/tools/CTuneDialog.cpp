// The Tune dialog.
#include "CTuneDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include "Colors.h"
#include "GemoraApp.h"
#include "TemplateDialog.h"
#include "Text1251.h"
#include "ToolTemplates.h"
#include "TuneSettings.h"

namespace {

// Radio button ids by scheme number, so scheme s and SchemeButtonIds[s] match everywhere below.
constexpr int SchemeButtonIds[FacetColorSchemes] = {IDC_TUNE_COLOR_CUT1, IDC_TUNE_COLOR_CUT2, IDC_TUNE_COLOR_CUT3};

// Red goes in the low byte, green in the next and blue in the third. Pure red (255,0,0) gives
// 0x0000FF and pure blue gives 0xFF0000.
ColorRef ToColorRef(const QColor& c) { return ColorRef(c.red()) | ColorRef(c.green()) << 8 | ColorRef(c.blue()) << 16; }

}  // namespace

CTuneDialog::CTuneDialog(CGemoraApp& app, QWidget* parent) : QDialog(parent), App(app)
{
    // Controls maps template ids to widgets. Controls.at throws for an id the template lacks, so
    // every id used here must be in it.
    Controls = BuildFromTemplate(*this, TuneDialogTemplate());
    const auto button = [this](int id) { return static_cast<QAbstractButton*>(Controls.at(id)); };
    connect(button(IDC_TUNE_OK), &QAbstractButton::clicked, this, [this] { OnBnClickedOk(); });
    connect(button(IDC_TUNE_CANCEL), &QAbstractButton::clicked, this, &QDialog::reject);
    // i is captured by value, so each button edits the setting at its own index in
    // TuneColorButtons.
    for (int i = 0; i < int(TuneColorButtons.size()); ++i)
        connect(button(TuneColorButtons[size_t(i)].Id), &QAbstractButton::clicked, this, [this, i] { OnColorButton(i); });
    connect(button(IDC_TUNE_RESET_COLORS), &QAbstractButton::clicked, this, [this] { ResetTuneColors(App); });
    // The box is set from App after the flip, so box and setting stay equal. The change takes
    // effect at once and survives Cancel.
    connect(button(IDC_TUNE_CLOCKWISE), &QAbstractButton::clicked, this, [this, button] {
        App.ClockwiseMove = !App.ClockwiseMove;
        button(IDC_TUNE_CLOCKWISE)->setChecked(App.ClockwiseMove);
    });
    for (int s = 0; s < FacetColorSchemes; ++s)
        connect(button(SchemeButtonIds[s]), &QAbstractButton::clicked, this, [this, s] { OnColorScheme(s); });
    // Runs last, once every control exists, to fill them from App.
    OnInitDialog();
}

// Unlike Edit, gives null for an unknown id rather than throwing.
QWidget* CTuneDialog::Control(int id) const
{
    const auto found = Controls.find(id);
    return found == Controls.end() ? nullptr : found->second;
}

QLineEdit* CTuneDialog::Edit(int id) const { return static_cast<QLineEdit*>(Controls.at(id)); }

void CTuneDialog::OnInitDialog()
{
    // The field texts come already formatted from App's current values.
    const TuneFields fields = TuneFieldTexts(App);
    Edit(IDC_TUNE_BROKEN_VALUE)->setText(QString::fromStdString(fields.BrokenValue));
    Edit(IDC_TUNE_DENSITY)->setText(QString::fromStdString(fields.Density));
    Edit(IDC_TUNE_REFRACTION)->setText(QString::fromStdString(fields.Refraction));
    Edit(IDC_TUNE_LINE_WIDTH)->setText(QString::fromStdString(fields.LineWidth));
    Edit(IDC_TUNE_REPEAT_NUMBER)->setText(QString::fromStdString(fields.RepeatNumber));
    static_cast<QCheckBox*>(Controls.at(IDC_TUNE_CLOCKWISE))->setChecked(App.ClockwiseMove);
    const auto schemes = SchemeButtons(App);
    for (int s = 0; s < FacetColorSchemes; ++s) {
        auto* radio = static_cast<QRadioButton*>(Controls.at(SchemeButtonIds[s]));
        // Each scheme's button is enabled and checked from App, one entry per scheme.
        radio->setEnabled(schemes[size_t(s)].Enabled);
        radio->setChecked(schemes[size_t(s)].Checked);
    }
}

void CTuneDialog::OnBnClickedOk()
{
    const auto text = [this](int id) { return ToCp1251(Edit(id)->text()); };
    // ApplyTuneFields checks and stores the five texts. A non-empty result is a message for the
    // user.
    const std::string message = ApplyTuneFields(
        App, {text(IDC_TUNE_BROKEN_VALUE), text(IDC_TUNE_DENSITY), text(IDC_TUNE_REFRACTION),
              text(IDC_TUNE_LINE_WIDTH), text(IDC_TUNE_REPEAT_NUMBER)});
    if (!message.empty()) {
        QMessageBox box(QMessageBox::NoIcon, FromCp1251(App.MessageTitle()), FromCp1251(message), QMessageBox::Ok,
                        this);
        box.exec();
    }
    // accept() runs whether or not a message was shown.
    accept();
}

void CTuneDialog::OnColorButton(int index)
{
    // A pointer to member: the row names which App colour this button edits. Binding by reference
    // makes the assignment write App directly.
    ColorRef& setting = App.*TuneColorButtons[size_t(index)].Setting;
    const QColor chosen = QColorDialog::getColor(FromColorRef(setting), this);
    // A cancelled colour dialog gives an invalid colour, which leaves the setting unchanged.
    if (chosen.isValid()) setting = ToColorRef(chosen);
}

void CTuneDialog::OnColorScheme(int scheme)
{
    for (int s = 0; s < FacetColorSchemes; ++s)
        static_cast<QRadioButton*>(Controls.at(SchemeButtonIds[s]))->setChecked(s == scheme);
    // Stored at once, so Cancel does not undo it.
    App.ColorScheme = scheme;
}
