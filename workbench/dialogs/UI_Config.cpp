// The settings dialog.
#include "UI_Config.h"

#include "NavButton.h"
#include "ProgramFolders.h"
#include "UserPrompts.h"
#include "ui_UI_Config.h"

#include <QComboBox>
#include <QDate>
#include <QDebug>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

UI_Config::UI_Config(UserPrompts& userPrompts, const QString& appDir, QWidget* parent)
    : QWidget(parent),
      ui(new Ui::UI_Config),
      prompts(userPrompts),
      applicationDir(appDir),
      laboratoryPath(QString::fromLatin1(kLaboratoryFileName))
{
    ui->setupUi(this);
    setWindowTitle(tr("设置"));
    setFont(QFont(QStringLiteral("Consolas"), 12));
    // If the style sheet does not open, the dialog gets an empty sheet and keeps the default look.
    QFile style(locateProgramFile(QStringLiteral("widget.qss")));
    setStyleSheet(style.open(QIODevice::ReadOnly) ? QString::fromUtf8(style.readAll()) : QString());
    // The laboratory page is built before setupButtons so its NavButton is among the children
    // styled there.
    setupLaboratoryPage();
    setupButtons();
    // The dialog always opens on the system page, whatever page the designer form was saved on.
    ui->stackedWidget->setCurrentIndex(0);
    // Both buttons show content fitted to their width, so their resizes are watched in
    // eventFilter.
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
    // Every NavButton child gets this styling, including the laboratory button added at runtime:
    // white background in every state and orange text on hover and check.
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
    // A blob that does not read returns early: edited and every control keep their current values.
    const std::optional<AppConfig> read = appConfigFromBlob(blob);
    if (!read) {
        qDebug() << "UI_Config: the settings record does not read; the dialog keeps its values";
        return;
    }
    edited = *read;
    // Filling the combos fires their change slots; with loading set, those slots do not write the
    // values back into edited while it is being shown.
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
    // Example: with applicationDir "/opt/qh77" and dataFolder "/opt/qh77/data/", the button shows
    // "./data/".
    QString shown = edited.dataFolder;
    // Only a folder inside the application folder: "/opt/qh77-data" is not
    // inside "/opt/qh77".
    if (!applicationDir.isEmpty() && shown.startsWith(applicationDir) &&
        (shown.size() == applicationDir.size() || shown.at(applicationDir.size()) == QLatin1Char('/')))
        shown = QLatin1Char('.') + shown.mid(applicationDir.size());
    // A long folder does not fit on the button: it is shortened in the middle
    // (its start and its last folder stay), and the whole of it shows on hover.
    const int room = ui->PB_path2->width() - 2 * ui->PB_path2->fontMetrics().averageCharWidth();
    // The room is the button's width less two average character widths of margin; a folder longer
    // than that keeps its start and end, with an ellipsis in the middle.
    ui->PB_path2->setText(ui->PB_path2->fontMetrics().elidedText(shown, Qt::ElideMiddle, room));
    // The tooltip shows the full, unshortened folder with the platform's separators.
    ui->PB_path2->setToolTip(QDir::toNativeSeparators(edited.dataFolder));
}

void UI_Config::showLogo()
{
    logoPicture = QPixmap::fromImage(edited.logo);
    // Only the height is limited here. KeepAspectRatioByExpanding makes the smaller side 50, so a
    // 200x100 logo becomes 100x50. Width is left to fitLogo.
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
    // The room is at least 1 px, so a button narrower than 8 px still yields a positive scaling
    // width.
    const int room = std::max(1, b->width() - 8);
    if (shown.width() > room)
        shown = shown.scaledToWidth(room, Qt::SmoothTransformation);
    // Example: a 160x50 logo on a 120 px button has room 112, so it is scaled to 112x35 and the
    // icon space is (120-112)/2 = 4. On a 300 px button a 100 px logo gives 100, clamped to 40.
    b->setIconSpace(std::clamp((b->width() - shown.width()) / 2, 0, 40));
    // A logo that did not load is a null pixmap, and the icon is hidden rather than drawn empty.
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
    // Only resize events are handled. The base filter still runs, so the resize itself goes
    // through.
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
    // Index 0 is the system page and 1 is the report page. The laboratory page is appended later
    // and is reached by its widget.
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
    // A cancelled folder choice returns an empty string and leaves the data folder unchanged.
    if (folder.isEmpty())
        return;
    // The folder is stored with a trailing slash, for example "/home/u/data" becomes
    // "/home/u/data/".
    edited.dataFolder = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    showDataFolder();
}

void UI_Config::on_PB_pdf_logo_2_clicked()
{
    // The picker starts from the last chosen logo, or the application folder on first use.
    const QString file =
        prompts.openFileName(this, tr("打开图像文件."), lastLogoPath.isEmpty() ? applicationDir : lastLogoPath,
                             tr("Image Files") + QStringLiteral(" (*.jpg *.png)"));
    if (file.isEmpty())
        return;
    lastLogoPath = file;
    // An image that fails to load is a null QImage; showLogo then hides the logo icon.
    edited.logo = QImage(file);
    showLogo();
}

void UI_Config::on_comboBox_lange_currentIndexChanged(int index)
{
    // Index -1, which a combo reports when it has no current item, is never stored.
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

// The tester and company combos are editable, so their typed text is tracked rather than their
// index.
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

void UI_Config::setupLaboratoryPage()
{
    // The laboratory button joins the designer's navigation row next to the system and report
    // buttons.
    auto* nav = new NavButton(ui->widget_2);
    nav->setObjectName(QStringLiteral("PB_lab_set"));
    nav->setMinimumSize(0, 40);
    nav->setText(tr("实验室"));
    ui->horizontalLayout_2->addWidget(nav);

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page_laboratory"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    // The form sits in a resizable scroll area, so its many rows can scroll in a small dialog.
    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    pageLayout->addWidget(scroll);
    auto* form = new QWidget;
    auto* fields = new QFormLayout(form);
    // Labels above their fields: the dialog is narrow, and a long label
    // beside its field would leave the field no room.
    fields->setRowWrapPolicy(QFormLayout::WrapAllRows);
    scroll->setWidget(form);
    ui->stackedWidget->addWidget(page);
    // The page is shown by widget because its index depends on how many pages the designer form
    // holds.
    connect(nav, &QPushButton::clicked, this, [this, page] { ui->stackedWidget->setCurrentWidget(page); });

    QString error;
    // On failure the optional is empty and error holds the reason that the label below shows.
    laboratoryLoaded = readLaboratorySettings(laboratoryPath, &error);
    if (!laboratoryLoaded) {
        // Nothing here may overwrite what the user has in the file.
        auto* damaged = new QLabel(error + QLatin1Char(' ') + tr("请修复或删除该文件后再设置。"), form);
        damaged->setObjectName(QStringLiteral("label_lab_damaged"));
        damaged->setWordWrap(true);
        damaged->setStyleSheet(QStringLiteral("color: #c00000;"));
        fields->addRow(damaged);
    }
    // A damaged file still yields a full page, filled with default values, which is disabled at
    // the end.
    const LaboratorySettings shown = laboratoryLoaded.value_or(LaboratorySettings());
    auto line = [&](const char* name, const QString& label, const QString& value) {
        auto* edit = new QLineEdit(value, form);
        edit->setObjectName(QLatin1String(name));
        fields->addRow(label, edit);
        return edit;
    };
    labName = line("lineEdit_lab_name", tr("实验室名称"), shown.name);
    labAddress = new QPlainTextEdit(shown.address, form);
    labAddress->setObjectName(QStringLiteral("plainTextEdit_lab_address"));
    // The address box is three text lines high plus 12 px for its frame and margins.
    labAddress->setFixedHeight(labAddress->fontMetrics().lineSpacing() * 3 + 12);
    // Tab moves to the next field instead of typing a tab into the address.
    labAddress->setTabChangesFocus(true);
    fields->addRow(tr("地址"), labAddress);
    labAccreditation = line("lineEdit_lab_accreditation", tr("认可编号（可选）"), shown.accreditation);
    labPrefix = line("lineEdit_lab_prefix", tr("报告编号前缀"), shown.reportPrefix);
    labNextNumber = new QLabel(form);
    labNextNumber->setObjectName(QStringLiteral("label_lab_next_number"));
    // The row has no label; showNextReportNumber fills its text as a preview.
    fields->addRow(QString(), labNextNumber);
    labSignatory = line("lineEdit_lab_signatory", tr("授权签字人"), shown.signatory);

    labRule = new QComboBox(form);
    labRule->setObjectName(QStringLiteral("comboBox_lab_rule"));
    labRule->addItems({tr("简单接受"), tr("保护带")});
    // The rule is not stored on its own: a guard band above zero means the guard band rule.
    labRule->setCurrentIndex(shown.guardBand > 0 ? 1 : 0);
    labRule->setToolTip(tr("简单接受：限值之内的数值合格，不考虑测量不确定度。\n"
                           "保护带：限值每侧收窄保护带宽度后再判定。"));
    fields->addRow(tr("判定规则"), labRule);
    labGuardBand = new QDoubleSpinBox(form);
    labGuardBand->setObjectName(QStringLiteral("doubleSpinBox_lab_guard_band"));
    labGuardBand->setRange(0, 1000);
    labGuardBand->setDecimals(1);
    labGuardBand->setValue(shown.guardBand);
    // The width can be edited only under the guard band rule; simple acceptance saves 0 in
    // editedLaboratory.
    labGuardBand->setEnabled(shown.guardBand > 0);
    fields->addRow(tr("保护带宽度"), labGuardBand);
    connect(labRule, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        labGuardBand->setEnabled(index == 1);
        // A width of 0 would be read back as simple acceptance, so choosing the guard band rule
        // with no width sets 1.
        if (index == 1 && labGuardBand->value() <= 0)
            labGuardBand->setValue(1);
    });

    labBasis = new QComboBox(form);
    labBasis->setObjectName(QStringLiteral("comboBox_lab_basis"));
    labBasis->addItems({tr("平均值"), tr("每个读数")});
    labBasis->setCurrentIndex(shown.conformity == ConformityBasis::EveryReading ? 1 : 0);
    fields->addRow(tr("符合性判定依据"), labBasis);
    labTemplate = new QComboBox(form);
    labTemplate->setObjectName(QStringLiteral("comboBox_lab_template"));
    labTemplate->addItems({tr("标准"), tr("实验室")});
    labTemplate->setCurrentIndex(shown.reportTemplate == ReportTemplate::Laboratory ? 1 : 0);
    fields->addRow(tr("报告模板"), labTemplate);

    labImpacts = new QSpinBox(form);
    labImpacts->setObjectName(QStringLiteral("spinBox_lab_impacts"));
    // QSpinBox clamps a stored count outside 1..100 into that range when it is shown.
    labImpacts->setRange(1, 100);
    labImpacts->setValue(shown.verificationImpacts);
    fields->addRow(tr("核查冲击次数"), labImpacts);
    labMaxAge = new QDoubleSpinBox(form);
    labMaxAge->setObjectName(QStringLiteral("doubleSpinBox_lab_max_age"));
    labMaxAge->setRange(0, 100000);
    labMaxAge->setDecimals(1);
    labMaxAge->setSuffix(tr(" 小时"));
    labMaxAge->setValue(shown.verificationMaxAgeHours);
    fields->addRow(tr("核查有效期"), labMaxAge);

    // The preview follows the prefix as it is typed.
    connect(labPrefix, &QLineEdit::textChanged, this, &UI_Config::showNextReportNumber);
    showNextReportNumber();
    // With a damaged file, every field is disabled and only the message stays enabled. Confirm
    // also skips the file, since laboratoryLoaded is empty.
    if (!laboratoryLoaded)
        for (QWidget* w : form->findChildren<QWidget*>())
            if (w->objectName() != QLatin1String("label_lab_damaged"))
                w->setEnabled(false);
}

void UI_Config::showNextReportNumber()
{
    // The preview number is the file's last sequence plus one with today's date, for example last
    // 41 gives 42. It is only shown; nothing is reserved.
    const qint64 next = laboratoryLoaded.value_or(LaboratorySettings()).lastReportSequence + 1;
    labNextNumber->setText(
        tr("下一个报告编号：%1").arg(reportNumber(labPrefix->text(), QDate::currentDate(), next)));
}

LaboratorySettings UI_Config::editedLaboratory() const
{
    // Starting from the loaded record carries over fields the page does not edit, such as
    // lastReportSequence, so comparing and writing keeps them.
    LaboratorySettings s = laboratoryLoaded.value_or(LaboratorySettings());
    s.name = labName->text().trimmed();
    s.address = labAddress->toPlainText().trimmed();
    s.accreditation = labAccreditation->text().trimmed();
    s.reportPrefix = labPrefix->text().trimmed();
    s.signatory = labSignatory->text().trimmed();
    // Under simple acceptance the width is saved as 0 whatever the disabled box shows.
    s.guardBand = labRule->currentIndex() == 1 ? labGuardBand->value() : 0;
    s.conformity = labBasis->currentIndex() == 1 ? ConformityBasis::EveryReading : ConformityBasis::Mean;
    s.reportTemplate = labTemplate->currentIndex() == 1 ? ReportTemplate::Laboratory : ReportTemplate::Standard;
    s.verificationImpacts = labImpacts->value();
    s.verificationMaxAgeHours = labMaxAge->value();
    return s;
}

void UI_Config::on_pushButton_confirm_clicked()
{
    // The laboratory file is written only when its page changed, so a
    // settings dialog confirmed for the language never touches it.
    const LaboratorySettings laboratory = editedLaboratory();
    if (laboratoryLoaded && laboratory != *laboratoryLoaded) {
        QString error;
        // A failed laboratory write shows the error and returns: the dialog stays open and the
        // config is neither emitted nor written.
        if (!writeLaboratorySettings(laboratoryPath, laboratory, &error)) {
            qDebug() << "laboratory settings not written:" << error;
            prompts.inform(error);
            return;
        }
    }
    const QByteArray blob = appConfigToBlob(edited);
    qDebug() << "save" << edited.language << edited.dataFolder;
    // The window gets the blob before config.cfg is written, so a failed file write still leaves
    // the new settings in use for this session.
    emit handleSettingConfig(blob);
    QString error;
    if (!writeConfigFile(QString::fromLatin1(kConfigFileName), edited, &error)) {
        qDebug() << "config.cfg not written:" << error;
        prompts.inform(tr("无法创建文件，请使用管理员权限运行程序。"));
    }
    // The dialog closes even after a failed config write, once the user has seen the message.
    close();
}
