// The settings dialog: language and data folder on the system page; picture
// choice, report logo, tester and company names and report charts on the
// report page; the laboratory's facts, decision rule, report template and
// verification rules on the laboratory page. Confirming hands the edited
// record to the window as a config blob and writes it to "config.cfg", and
// writes the laboratory page to its own file beside it; closing it any other
// way discards both.
#pragma once

#include "AppConfig.h"
#include "LaboratorySettings.h"

#include <QByteArray>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace Ui {
class UI_Config;
}

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class UserPrompts;

class UI_Config : public QWidget
{
    Q_OBJECT

public:
    // Folder and file choices and the message go through prompts;
    // applicationDir is what the data folder is shown relative to.
    explicit UI_Config(UserPrompts& prompts, const QString& applicationDir, QWidget* parent = nullptr);
    ~UI_Config() override;

    // Fills the dialog from a config blob; a blob that does not read leaves it as it is.
    void loadConfig(const QByteArray& blob);
    // The record as edited so far.
    const AppConfig& editedConfig() const { return edited; }
    // The laboratory page as edited so far.
    LaboratorySettings editedLaboratory() const;

signals:
    void handleSettingConfig(QByteArray setting);

private slots:
    void on_PB_sys_set_clicked();
    void on_PB_pdf_set_clicked();
    void on_PB_path2_clicked();
    void on_PB_pdf_logo_2_clicked();
    void on_comboBox_lange_currentIndexChanged(int index);
    void on_comboBox_log_pic_currentIndexChanged(int index);
    void on_comboBox_chart_currentIndexChanged(int index);
    void on_comboBox_tester_editTextChanged(const QString& text);
    void on_comboBox_com_name_editTextChanged(const QString& text);
    void on_pushButton_confirm_clicked();

private:
    void setupButtons();
    // Builds the laboratory page from the file at laboratoryPath.
    void setupLaboratoryPage();
    void showNextReportNumber();
    void showDataFolder();
    void showLogo();
    // Fits the shown logo to the button's current width (see showLogo).
    void fitLogo();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Ui::UI_Config* ui;
    UserPrompts& prompts;
    AppConfig edited;
    QString lastLogoPath;
    QPixmap logoPicture;  // the logo as the button shows it, before fitting to the button
    QString applicationDir;
    // Loading sets the controls; their change slots must not count as edits then.
    bool loading = false;

    QString laboratoryPath;
    // As read from the file; nothing when it is damaged (the page then
    // says so, its fields are read-only and the file is left as it is).
    std::optional<LaboratorySettings> laboratoryLoaded;
    QLineEdit* labName = nullptr;
    QPlainTextEdit* labAddress = nullptr;
    QLineEdit* labAccreditation = nullptr;
    QLineEdit* labPrefix = nullptr;
    QLabel* labNextNumber = nullptr;
    QLineEdit* labSignatory = nullptr;
    QComboBox* labRule = nullptr;
    QDoubleSpinBox* labGuardBand = nullptr;
    QComboBox* labBasis = nullptr;
    QComboBox* labTemplate = nullptr;
    QSpinBox* labImpacts = nullptr;
    QDoubleSpinBox* labMaxAge = nullptr;
};
