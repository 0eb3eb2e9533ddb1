// Renders the workbench's main window as it comes up, in Chinese and in
// English, into PNG files. Each language starts like tesmara does: from a
// fresh working directory holding the translations and a "config.cfg" with
// that language, so what the picture shows is what a user sees at start.
//
//   qh77-screenshot [OUTPUT_DIR]     writes mainwindow-zh.png and mainwindow-en.png,
//                                    mainwindow-data-zh.png / -en.png with a data file
//                                    opened (tesmara FILE.dat); with the data file also its
//                                    histogram, line chart and analysis pages (histogram-*.png,
//                                    linechart-*.png, analysis-*.png) and the report's chart pictures
//                                    (report-histogram-*.png, report-linechart-*.png), and the
//                                    analysis page of 20,000 readings within limits near them
//                                    (analysis-many-*.png) and far from them (analysis-far-*.png)
//                                    and of a Measurement without readings (analysis-empty-*.png);
//                                    mainwindow-settings-zh.png / -en.png with the settings
//                                    panel filled by an instrument's report and the pictures
//                                    page shown, and mainwindow-direction-zh.png / -en.png
//                                    the same with the impact direction's menu open;
//                                    mainwindow-nocurrent-zh.png / -en.png: no current
//                                    Measurement, the picture frame with its hint;
//                                    the settings dialog's three pages (settings-LANG-system.png,
//                                    settings-LANG-report.png, settings-LANG-laboratory.png)
//                                    the export dialog (export-LANG.png), the rename,
//                                    new-archive and read-range dialogs (rename-LANG.png,
//                                    newarchive-LANG.png, readrange-LANG.png);
//                                    mainwindow-nodevice-zh.png / -en.png: the message line
//                                    after connecting to a port that has gone;
//                                    mainwindow-permission-zh.png / -en.png: the message line
//                                    with the longest text it shows, a port this user may not
//                                    open (ttyS0, with the group that owns it on this machine);
//                                    mainwindow-transfer-zh.png / -en.png and
//                                    mainwindow-cancel-zh.png / -en.png: connected to a
//                                    pseudo-terminal playing the instrument, live readings in,
//                                    a record transfer under way and then cancelled;
//                                    with the data file also test-block verification: the
//                                    window's verification line (mainwindow-verification-*.png),
//                                    the blocks, run and log dialogs (testblocks-*.png,
//                                    verifyrun-*.png, verifyrun-judged-*.png, verificationlog-*.png)
//                                    and the window while a run is open (mainwindow-verifying-*.png)
//   flavet-screenshot [OUTPUT_DIR]   writes flavet-zh.png and flavet-en.png (its own program:
//                                    the two programs cannot be linked into one)
//
// Runs without a display (the offscreen platform is chosen unless the
// environment names another).
#include "AppConfig.h"
#include "ArchiveFile.h"
#include "ArchiveStore.h"
#include "FormExport.h"
#include "FormNewTable.h"
#include "FormReadDevData.h"
#include "FormRename.h"
#include "HiDpiPictures.h"
#include "LinkFrame.h"
#include "MainWindow.h"
#include "PortAccess.h"
#include "ProgramLanguage.h"
#include "UI_Config.h"
#include "UserPrompts.h"
#include "Verification.h"
#include "VerificationStatus.h"
#include "startup.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <cmath>
#include <cstdio>
#include <functional>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// Nobody answers boxes in a screenshot run; any box would be a fault to see.
class NoPrompts : public UserPrompts
{
public:
    void message(Severity, const QString& title, const QString& text) override
    {
        std::fprintf(stderr, "message box: %s %s\n", qPrintable(title), qPrintable(text));
    }
    bool askYesNo(const QString&, const QString& text, bool defaultYes) override
    {
        std::fprintf(stderr, "question: %s\n", qPrintable(text));
        return defaultYes;
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString existingDirectory(QWidget*, const QString&, const QString&) override { return {}; }
};

bool grabTo(QWidget& widget, const QString& file)
{
    widget.show();
    QCoreApplication::processEvents();
    return widget.grab().save(file);
}

// The workbench's dialogs, in the language whose translators are installed.
bool renderDialogs(const AppConfig& config, const QString& suffix, const QDir& outputDir)
{
    NoPrompts prompts;
    bool ok = true;
    {
        UI_Config settings(prompts, QCoreApplication::applicationDirPath());
        settings.loadConfig(appConfigToBlob(config));
        ok &= grabTo(settings, outputDir.absoluteFilePath(QStringLiteral("settings-%1-system.png").arg(suffix)));
        settings.findChild<QPushButton*>(QStringLiteral("PB_pdf_set"))->click();
        ok &= grabTo(settings, outputDir.absoluteFilePath(QStringLiteral("settings-%1-report.png").arg(suffix)));
        settings.findChild<QPushButton*>(QStringLiteral("PB_lab_set"))->click();
        ok &= grabTo(settings, outputDir.absoluteFilePath(QStringLiteral("settings-%1-laboratory.png").arg(suffix)));
    }
    {
        QDialog dialog(nullptr, Qt::Dialog | Qt::WindowCloseButtonHint);
        auto* form = new FormExport(&dialog);
        dialog.resize(form->size());
        ok &= grabTo(dialog, outputDir.absoluteFilePath(QStringLiteral("export-%1.png").arg(suffix)));
    }
    // The tree's dialogs and the range question, hosted as the window hosts them.
    QString name = QStringLiteral("Shaft A");
    int result = -1;
    const struct {
        const char* file;
        std::function<QWidget*(QWidget*)> make;
    } forms[] = {{"rename", [&](QWidget* host) { return new FormRename(&name, host); }},
                 {"newarchive", [&](QWidget* host) { return new FormNewTable(&name, &result, host); }},
                 {"readrange", [&](QWidget* host) {
                      auto* form = new FormReadDevData(host);
                      form->setRange(1, 120);
                      return form;
                  }}};
    for (const auto& f : forms) {
        QDialog dialog(nullptr, Qt::Dialog | Qt::WindowCloseButtonHint);
        auto* layout = new QVBoxLayout(&dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(f.make(&dialog));
        ok &=
            grabTo(dialog, outputDir.absoluteFilePath(QStringLiteral("%1-%2.png").arg(QLatin1String(f.file), suffix)));
    }
    return ok;
}

// Test-block verification: the blocks of a laboratory (one expired, one
// retired, one with its own tolerances) and a log of a few runs; the main
// window with its verification line, the three dialogs, and the window
// while a run takes the live readings.
bool renderVerification(MainWindow& window, const QString& stem, const QString& tag)
{
    using namespace verification;
    QList<TestBlock> blocks;
    const struct {
        const char* id;
        double certified;
        quint8 device;
        int expiresInDays;
        bool own;
        bool retired;
    } made[] = {{"HLD-760-0417", 760, 1, 300, false, false},
                {"HLD-530-0212", 530, 1, -20, false, false},
                {"HLG-570-0031", 570, 5, 500, true, false},
                {"HLD-760-0009", 762, 1, 40, false, true}};
    for (const auto& m : made) {
        TestBlock b;
        b.id = QLatin1String(m.id);
        b.certified = m.certified;
        b.device = m.device;
        b.uncertainty = 4;
        b.expires = QDate::currentDate().addDays(m.expiresInDays);
        if (m.own)
            b.tolerance = Tolerance{8, 7};
        b.retired = m.retired;
        blocks << b;
    }
    bool ok = writeBlocks(QString::fromLatin1(kBlocksFileName), blocks);
    const QDateTime start = QDateTime::currentDateTime().addDays(-6);
    const double errors[] = {1.2, -2.4, 3.8, 0.6, 7.1, -1.0};
    for (int i = 0; i < 6; ++i) {
        Run run;
        run.time = start.addDays(i).addSecs(i * 1700);
        run.operatorName = QStringLiteral("Nolvar tester");
        run.instrument = QStringLiteral("/dev/ttyACM0");
        run.block = blocks.at(0);
        for (double d : {-1.5, 0.5, 1.0, -0.5, 0.5})
            run.readings.append({760 + errors[i] + d, 1, 1, i % 2 == 1});
        run.result = evaluate(run.block, run.readings, run.time.date());
        ok &= appendRun(QString::fromLatin1(kLogFileName), run);
    }
    window.verificationStatus().reload();
    QCoreApplication::processEvents();
    ok &= window.grab().save(stem + QStringLiteral("mainwindow-verification-") + tag + ".png");

    const auto open = [&](const char* action, const char* dialog) -> QWidget* {
        window.findChild<QAction*>(QLatin1String(action))->trigger();
        QCoreApplication::processEvents();
        return window.findChild<QWidget*>(QLatin1String(dialog));
    };
    const auto grab = [&](QWidget* widget, const char* name) {
        QCoreApplication::processEvents();
        ok &= widget && widget->grab().save(stem + QLatin1String(name) + tag + ".png");
    };
    QWidget* dialog = open("action_test_blocks", "testBlocksDialog");
    grab(dialog, "testblocks-");
    delete dialog;

    dialog = open("action_verify", "verificationRunDialog");
    if (dialog) {
        dialog->findChild<QAbstractButton*>(QStringLiteral("startRunButton"))->click();
        for (const char* value : {"758", "761", "777", "759"}) {
            dialog->findChild<QLineEdit*>(QStringLiteral("typedReading"))->setText(QLatin1String(value));
            dialog->findChild<QAbstractButton*>(QStringLiteral("addTypedButton"))->click();
        }
        grab(dialog, "verifyrun-");
        dialog->findChild<QLineEdit*>(QStringLiteral("typedReading"))->setText(QStringLiteral("760"));
        dialog->findChild<QAbstractButton*>(QStringLiteral("addTypedButton"))->click();
        grab(dialog, "verifyrun-judged-");
        dialog->hide();
        grab(&window, "mainwindow-verifying-");
        // Ends the run without a question.
        delete dialog;
    }
    dialog = open("action_verification_log", "verificationLogDialog");
    grab(dialog, "verificationlog-");
    delete dialog;
    return ok;
}

// The 15 bytes of a settings report: strength system, chromium-nickel
// steel, device D, direction up, 7 impacts, σb, limits 2000 and 800.
QByteArray strengthReport()
{
    QByteArray d(15, '\0');
    d[1] = 4;
    d[2] = 1;
    d[3] = 5;
    d[4] = 7;
    d[5] = 7;
    d[6] = 2;
    d[9] = char(2000 >> 8);
    d[10] = char(2000 & 0xff);
    d[13] = char(800 >> 8);
    d[14] = char(800 & 0xff);
    return d;
}

// The first Measurement's test record, as a laboratory fills it in.
StoreRecords sampleRecords()
{
    TestRecord r;
    r.sampleId = QStringLiteral("S-2026-117");
    r.description = QStringLiteral("Drive shaft 42CrMo4");
    r.customer = QStringLiteral("Nolvar Steel");
    r.order = QStringLiteral("J-4711");
    r.place = QStringLiteral("On site, hall 3");
    r.position = QStringLiteral("Flange, 0°");
    r.operatorName = QStringLiteral("Nolvar tester");
    r.surface = QStringLiteral("Ground, Ra 1.6");
    r.standard = TestStandard::Iso16859_1;
    r.limitsSource = QStringLiteral("DWG-88 rev. C");
    r.notes = QStringLiteral("Batch7 shaft");
    return {{r}};
}

// Two Archives; the first Measurement holds numbers, a dashed reading and a
// spread around its limits, as an instrument's series does.
QList<Archive> sampleStore()
{
    Measurement m;
    m.name = QStringLiteral("M-01");
    m.time = QDateTime(QDate(2026, 12, 1), QTime(9, 30));
    m.scale = 1;
    m.material = 1;
    m.unit = 1;
    m.impactDevice = 1;
    m.impactDirection = 1;
    m.upperLimit = 600;
    m.lowerLimit = 400;
    const float values[] = {452, 498.5f, 512, 0, 605, 387, 540, 561, 476, 530};
    for (int i = 0; i < 10; ++i) {
        MeasureData_T r;
        r.value = values[i];
        r.unit = 1;
        r.time = QDateTime(QDate(2026, 12, 1), QTime(9, 30, i * 4));
        if (i == 3) {
            r.isNumber = false;
            r.isDashed = true;
            r.text = QStringLiteral("----");
        }
        m.readings.append(r);
    }
    Archive a;
    a.name = QStringLiteral("Shaft A");
    a.createTime = m.time;
    a.measurements = {m, Measurement()};
    a.measurements[1].name = QStringLiteral("M-02");
    Archive b;
    b.name = QStringLiteral("Shaft B");
    b.measurements = {Measurement()};
    b.measurements[0].name = QStringLiteral("M-03");
    return {a, b};
}

// A Measurement of n readings with one decimal, spread around 520 HL as a
// normal's are (the sum of four uniform numbers), for the analysis page at
// length; lower and upper are its limits.
Measurement manyReadings(const QString& name, int n, double lower, double upper)
{
    Measurement m;
    m.name = name;
    m.time = QDateTime(QDate(2026, 12, 2), QTime(14, 0));
    m.scale = m.material = m.unit = m.impactDevice = m.impactDirection = 1;
    m.lowerLimit = lower;
    m.upperLimit = upper;
    quint32 state = 12345;
    const auto uniform = [&state] {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    };
    m.readings.reserve(n);
    for (int i = 0; i < n; ++i) {
        MeasureData_T r;
        const double spread = uniform() + uniform() + uniform() + uniform() - 2;
        r.value = float(std::round((520 + 30 * spread) * 10) / 10);
        r.unit = 1;
        r.time = m.time.addSecs(i);
        m.readings.append(r);
    }
    return m;
}

// The link handler reports the port's state on its first timer tick: wait
// for it, so that the connection status line shows what a user sees at start.
void waitForStatusLine(const QWidget& window)
{
    const auto* status = window.findChild<QLabel*>(QStringLiteral("label_COMinfo"));
    QElapsedTimer waited;
    waited.start();
    while (status && status->text().isEmpty() && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The message line's text for a port that this user may not open.
QString permissionMessage()
{
    PortOpenFailure failure;
    failure.kind = PortOpenFailure::Kind::PermissionDenied;
    failure.port = QStringLiteral("ttyS0");
    return describeOpenFailure(failure);
}

// The window with the menu of the named button open, the menu drawn where it
// appears over the window.
bool grabWithMenu(QWidget& window, const QString& buttonName, const QString& file)
{
    auto* button = window.findChild<QPushButton*>(buttonName);
    if (!button || !button->menu())
        return false;
    QMenu* menu = button->menu();
    QPixmap picture = window.grab();
    QTimer::singleShot(0, menu, [&] {
        QPainter painter(&picture);
        painter.drawPixmap(window.mapFromGlobal(menu->pos()), menu->grab());
        painter.setPen(QColor(0, 0, 0, 90));
        painter.drawRect(QRect(window.mapFromGlobal(menu->pos()), menu->size()).adjusted(0, 0, -1, -1));
        menu->close();
    });
    button->showMenu();
    return picture.save(file);
}

// connectTo: when not empty, the connect button is pressed with this port.
// withPermission: the message line tells of a port this user may not open.
bool render(qint32 language, const QString& outputFile, bool withData, bool withSettings,
            const QString& connectTo = QString(), bool withPermission = false)
{
    QTemporaryDir workDir;
    const QString binDir = QCoreApplication::applicationDirPath();
    for (const char* name : {"ZH.qm", "EN.qm", "widgets_zh_cn.qm"}) {
        const QString from = binDir + QLatin1Char('/') + QLatin1String(name);
        if (QFile::exists(from))
            QFile::copy(from, workDir.filePath(QLatin1String(name)));
    }
    AppConfig config = AppConfig::defaults(binDir);
    config.language = language;
    if (!writeConfigFile(workDir.filePath(QString::fromLatin1(kConfigFileName)), config))
        return false;

    const QString previousDir = QDir::currentPath();
    QDir::setCurrent(workDir.path());
    bool saved = false;
    {
        const auto translators = installTranslations(startupLanguage());
        NoPrompts prompts;
        MainWindow window(prompts,
                          connectTo.isEmpty() ? MainWindow::PortFinder() : MainWindow::portFinderFor(connectTo));
        window.show();
        if (withData) {
            const QString file = workDir.filePath(QStringLiteral("sample.dat"));
            if (saveDataFile(file, sampleStore(), sampleRecords()))
                window.openDataFileAtStart(file);
            else
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        }
        if (withSettings) {
            QMetaObject::invokeMethod(&window, "handleUpdateSetting", Q_ARG(QByteArray, strengthReport()));
            QMetaObject::invokeMethod(&window, "handleReadPic", Q_ARG(int, 2));
        }
        QCoreApplication::processEvents();
        if (!connectTo.isEmpty()) {
            if (auto* connect = window.findChild<QAbstractButton*>(QStringLiteral("pushButton_connect")))
                connect->click();
            QCoreApplication::processEvents();
        }
        if (withPermission)
            QMetaObject::invokeMethod(&window, "handlePrintMsg", Q_ARG(QString, permissionMessage()));
        waitForStatusLine(window);
        QCoreApplication::processEvents();
        saved = window.grab().save(outputFile);
        if (withSettings)
            saved &=
                grabWithMenu(window, QStringLiteral("pushButton_impact_direction"),
                             QString(outputFile).replace(QStringLiteral("-settings-"), QStringLiteral("-direction-")));
        if (!withData && !withSettings && connectTo.isEmpty() && !withPermission) {
            // No current Measurement: the picture frame with its hint.
            window.store().setCurrent(-1, -1);
            QCoreApplication::processEvents();
            saved &= window.grab().save(
                QString(outputFile).replace(QStringLiteral("mainwindow-"), QStringLiteral("mainwindow-nocurrent-")));
        }
        if (!withData)
            saved &= renderDialogs(config, language == 1 ? QStringLiteral("en") : QStringLiteral("zh"),
                                   QFileInfo(outputFile).absoluteDir());

        if (withData) {
            const QString stem = outputFile.left(outputFile.lastIndexOf(QLatin1Char('/')) + 1);
            const QString tag = language == 0 ? QStringLiteral("zh") : QStringLiteral("en");
            saved &= renderVerification(window, stem, tag);
            for (const char* page : {"histogram", "linechart", "analysis"}) {
                const QByteArray slot = QByteArray("on_pushButton_") + page + "_clicked";
                QMetaObject::invokeMethod(&window, slot.constData());
                QCoreApplication::processEvents();
                saved = saved && window.grab().save(stem + QLatin1String(page) + QLatin1Char('-') + tag + ".png");
            }
            saved = saved && window.reportChartImage(1).save(stem + "report-histogram-" + tag + ".png") &&
                    window.reportChartImage(2).save(stem + "report-linechart-" + tag + ".png");
            // The analysis page at length: 20,000 readings within limits
            // near them and the same far from them; and a Measurement
            // without readings.
            Archive many;
            many.name = QStringLiteral("Shaft C");
            many.measurements = {manyReadings(QStringLiteral("M-20000"), 20000, 460, 580),
                                 manyReadings(QStringLiteral("M-far"), 20000, 100, 1500)};
            const int c = window.store().addArchive(many);
            const struct {
                int archive;
                int measurement;
                const char* name;
            } pages[] = {{c, 0, "analysis-many-"}, {c, 1, "analysis-far-"}, {0, 1, "analysis-empty-"}};
            for (const auto& page : pages) {
                window.store().setCurrent(page.archive, page.measurement);
                QCoreApplication::processEvents();
                QCoreApplication::processEvents();
                saved = saved && window.grab().save(stem + QLatin1String(page.name) + tag + ".png");
            }
        }
    }
    QDir::setCurrent(previousDir);
    return saved;
}

// Lets the window handle what arrived for a while.
void settle(int ms)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

QByteArray frame(const QByteArray& hexPayload, const QByteArray& text = QByteArray())
{
    return LinkFrame::build(QByteArray::fromHex(hexPayload) + text, LinkFlavour::Workbench);
}

QByteArray be16(int v)
{
    return QByteArray(1, char(v >> 8)) + QByteArray(1, char(v & 0xff));
}

// Record `n` of 1 .. 400, its header and its readings frame.
QByteArray record(int n)
{
    const QByteArray header = QByteArray::fromHex("03") + "=" + QByteArray::fromHex("0000") + be16(1) + be16(400) +
                              be16(n) + QByteArray::fromHex("1a0c0e0a1401010300 01");
    return LinkFrame::build(header, LinkFlavour::Workbench) +
           frame("04", "=" + QByteArray(" 52") + QByteArray::number(n % 10) + ".0" + "523.00" + "900.00" + "100.00" +
                           "000000");
}

// The window connected to a pseudo-terminal that plays the instrument: a
// settings report, live readings into the default Measurement, then a record
// transfer under way (transferFile) and the same transfer cancelled
// (cancelFile).
bool renderTransfer(qint32 language, const QString& transferFile, const QString& cancelFile)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        return false;
    const QString slave = QString::fromLocal8Bit(ptsname(master));
    const auto send = [master](const QByteArray& bytes) {
        return ::write(master, bytes.constData(), size_t(bytes.size())) == bytes.size();
    };

    QTemporaryDir workDir;
    const QString binDir = QCoreApplication::applicationDirPath();
    for (const char* name : {"ZH.qm", "EN.qm", "widgets_zh_cn.qm"}) {
        const QString from = binDir + QLatin1Char('/') + QLatin1String(name);
        if (QFile::exists(from))
            QFile::copy(from, workDir.filePath(QLatin1String(name)));
    }
    AppConfig config = AppConfig::defaults(binDir);
    config.language = language;
    bool saved = writeConfigFile(workDir.filePath(QString::fromLatin1(kConfigFileName)), config);
    const QString previousDir = QDir::currentPath();
    QDir::setCurrent(workDir.path());
    {
        const auto translators = installTranslations(startupLanguage());
        NoPrompts prompts;
        MainWindow window(prompts, MainWindow::portFinderFor(slave));
        window.show();
        if (auto* connect = window.findChild<QAbstractButton*>(QStringLiteral("pushButton_connect")))
            connect->click();
        settle(100);
        // Hardness, steel, HL, D, down, 5 impacts, 960.0 / 170.0.
        saved &= send(frame("02 00 01 01 01 05 01 01 0000 2580 0000 06a4"));
        for (const char* value : {"452.00", "448.50", "455.00"})
            saved &= send(frame("0100", QByteArray(value) + QByteArray::fromHex("00000041")));
        settle(200);
        QMetaObject::invokeMethod(&window, "handleReadData", Q_ARG(int, 0));
        QByteArray records;
        for (int n = 1; n <= 37; ++n)
            records += record(n);
        saved &= send(records);
        settle(300);
        saved = saved && window.grab().save(transferFile);
        QMetaObject::invokeMethod(&window, "handleCancelTransfer");
        records.clear();
        for (int n = 38; n <= 52; ++n)
            records += record(n);
        saved &= send(records);
        settle(300);
        saved = saved && window.grab().save(cancelFile);
    }
    ::close(master);
    QDir::setCurrent(previousDir);
    return saved;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    enableHighDpi();  // as the programs do
    QApplication app(argc, argv);
    installFontSubstitutions();
    applyApplicationFont();

    const QStringList args = QCoreApplication::arguments();
    const QDir outputDir(args.size() > 1 ? args.at(1) : QDir::currentPath());
    if (!outputDir.exists() && !QDir().mkpath(outputDir.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(outputDir.path()));
        return 1;
    }
    const QString gone = QStringLiteral("/dev/ttyQH77-unplugged");
    const struct {
        qint32 language;
        bool withData;
        const char* file;
        bool withSettings;
        QString connectTo;
        bool withPermission;
    } shots[] = {{0, false, "mainwindow-zh.png", false, QString(), false},
                 {1, false, "mainwindow-en.png", false, QString(), false},
                 {0, true, "mainwindow-data-zh.png", false, QString(), false},
                 {1, true, "mainwindow-data-en.png", false, QString(), false},
                 {0, false, "mainwindow-settings-zh.png", true, QString(), false},
                 {1, false, "mainwindow-settings-en.png", true, QString(), false},
                 {0, false, "mainwindow-nodevice-zh.png", false, gone, false},
                 {1, false, "mainwindow-nodevice-en.png", false, gone, false},
                 {0, false, "mainwindow-permission-zh.png", false, QString(), true},
                 {1, false, "mainwindow-permission-en.png", false, QString(), true}};
    for (const auto& shot : shots) {
        const QString file = outputDir.absoluteFilePath(QLatin1String(shot.file));
        if (!render(shot.language, file, shot.withData, shot.withSettings, shot.connectTo, shot.withPermission)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%s\n", qPrintable(file));
    }
    for (qint32 language : {0, 1}) {
        const QString tag = language == 0 ? QStringLiteral("zh") : QStringLiteral("en");
        const QString transfer = outputDir.absoluteFilePath(QStringLiteral("mainwindow-transfer-%1.png").arg(tag));
        const QString cancel = outputDir.absoluteFilePath(QStringLiteral("mainwindow-cancel-%1.png").arg(tag));
        if (!renderTransfer(language, transfer, cancel)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(transfer));
            return 1;
        }
        std::printf("%s\n%s\n", qPrintable(transfer), qPrintable(cancel));
    }
    return 0;
}
