// The settings dialog.
#include "UI_Config.h"

#include "NavButton.h"
#include "ProgramFolders.h"
#include "UserPrompts.h"
#include "ui_UI_Config.h"

#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFile>

#include <algorithm>

UI_Config::UI_Config(UserPrompts& userPrompts, const QString& appDir, QWidget* parent)
    : QWidget(parent),
      ui(new Ui::UI_Config),
      prompts(userPrompts),
      applicationDir(appDir)
{
    ui->setupUi(this);
    setWindowTitle(tr("设置"));
    setFont(QFont(QStringLiteral("Consolas"), 12));
    QFile style(locateProgramFile(QStringLiteral("widget.qss")));
    setStyleSheet(style.open(QIODevice::ReadOnly) ? QString::fromUtf8(style.readAll()) : QString());
    setupButtons();
    ui->stackedWidget->setCurrentIndex(0);
    ui->PB_pdf_logo_2->installEventFilter(this);
    ui->PB_path2->installEventFilter(this);
}

UI_Config::~UI_Config()
{
    delete ui;
}

void UI_Config::setupButtons()
{
    const QColor white(255, 255, 255);
    const QColor orange(255, 106, 20);
    for (NavButton* b : findChildren<NavButton*>()) {
        b->setCheckable(false);
        b->setIconAlign(NavButton::IconPosition_mid);
        b->setIconSpace(40);
        b->setNormalBgColor(white);
        b->setHoverBgColor(white);
        b->setCheckBgColor(white);
        b->setHoverTextColor(orange);
        b->setCheckTextColor(orange);
    }
}

void UI_Config::loadConfig(const QByteArray& blob)
{
    const std::optional<AppConfig> read = appConfigFromBlob(blob);
    if (!read) {
        qDebug() << "UI_Config: the settings record does not read; the dialog keeps its values";
        return;
    }
    edited = *read;
    loading = true;
    showDataFolder();
    showLogo();
    ui->comboBox_chart->setCurrentIndex(edited.chartsChoice);
    ui->comboBox_tester->setEditText(edited.testerName);
    ui->comboBox_com_name->setEditText(edited.companyName);
    ui->comboBox_log_pic->setCurrentIndex(edited.pictureChoice);
    ui->comboBox_lange->setCurrentIndex(edited.language);
    loading = false;
}

void UI_Config::showDataFolder()
{
    QString shown = edited.dataFolder;
    // Only a folder inside the application folder: "/opt/qh77-data" is not
    // inside "/opt/qh77".
    if (!applicationDir.isEmpty() && shown.startsWith(applicationDir) &&
        (shown.size() == applicationDir.size() || shown.at(applicationDir.size()) == QLatin1Char('/')))
        shown = QLatin1Char('.') + shown.mid(applicationDir.size());
    // A long folder does not fit on the button: it is shortened in the middle
    // (its start and its last folder stay), and the whole of it shows on hover.
    const int room = ui->PB_path2->width() - 2 * ui->PB_path2->fontMetrics().averageCharWidth();
    ui->PB_path2->setText(ui->PB_path2->fontMetrics().elidedText(shown, Qt::ElideMiddle, room));
    ui->PB_path2->setToolTip(QDir::toNativeSeparators(edited.dataFolder));
}

void UI_Config::showLogo()
{
    logoPicture = QPixmap::fromImage(edited.logo);
    if (logoPicture.height() > 50)
        logoPicture = logoPicture.scaled(50, 50, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    fitLogo();
}

void UI_Config::fitLogo()
{
    // A logo wider than its button (the built-in one is 160 px, a user's may
    // be any width) is shown narrower, and it moves no further left of the
    // middle than keeps it whole on the button.
    NavButton* b = ui->PB_pdf_logo_2;
    QPixmap shown = logoPicture;
    const int room = std::max(1, b->width() - 8);
    if (shown.width() > room)
        shown = shown.scaledToWidth(room, Qt::SmoothTransformation);
    b->setIconSpace(std::clamp((b->width() - shown.width()) / 2, 0, 40));
    b->setShowIcon(!shown.isNull());
    b->setIconSize(shown.size());
    b->setIconNormal(shown);
    b->setIconHover(shown);
    b->setIconCheck(shown);
    b->update();
}

// The two buttons whose content depends on their width follow it.
bool UI_Config::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == ui->PB_pdf_logo_2)
            fitLogo();
        else if (watched == ui->PB_path2)
            showDataFolder();
    }
    return QWidget::eventFilter(watched, event);
}

void UI_Config::on_PB_sys_set_clicked()
{
    ui->stackedWidget->setCurrentIndex(0);
}

void UI_Config::on_PB_pdf_set_clicked()
{
    ui->stackedWidget->setCurrentIndex(1);
}

void UI_Config::on_PB_path2_clicked()
{
    const QString folder =
        prompts.existingDirectory(this, tr("选择保存的文件路径"), applicationDir + QStringLiteral("/data/"));
    if (folder.isEmpty())
        return;
    edited.dataFolder = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    showDataFolder();
}

void UI_Config::on_PB_pdf_logo_2_clicked()
{
    const QString file =
        prompts.openFileName(this, tr("打开图像文件."), lastLogoPath.isEmpty() ? applicationDir : lastLogoPath,
                             tr("Image Files") + QStringLiteral(" (*.jpg *.png)"));
    if (file.isEmpty())
        return;
    lastLogoPath = file;
    edited.logo = QImage(file);
    showLogo();
}

void UI_Config::on_comboBox_lange_currentIndexChanged(int index)
{
    if (!loading && index >= 0)
        edited.language = index;
}

void UI_Config::on_comboBox_log_pic_currentIndexChanged(int index)
{
    if (!loading && index >= 0)
        edited.pictureChoice = index;
}

void UI_Config::on_comboBox_chart_currentIndexChanged(int index)
{
    if (!loading && index >= 0)
        edited.chartsChoice = index;
}

void UI_Config::on_comboBox_tester_editTextChanged(const QString& text)
{
    if (!loading)
        edited.testerName = text;
}

void UI_Config::on_comboBox_com_name_editTextChanged(const QString& text)
{
    if (!loading)
        edited.companyName = text;
}

void UI_Config::on_pushButton_confirm_clicked()
{
    const QByteArray blob = appConfigToBlob(edited);
    qDebug() << "save" << edited.language << edited.dataFolder;
    emit handleSettingConfig(blob);
    QString error;
    if (!writeConfigFile(QString::fromLatin1(kConfigFileName), edited, &error)) {
        qDebug() << "config.cfg not written:" << error;
        prompts.inform(tr("无法创建文件，请使用管理员权限运行程序。"));
    }
    close();
}
