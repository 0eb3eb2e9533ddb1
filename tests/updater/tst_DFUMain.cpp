// Pins down the updater window's states and workflow offscreen: finding and
// connecting the instrument, its version and identifier, opening an image,
// the upgrade with its progress, which end it had (complete, interrupted,
// failed check) and the bytes sent by then, a loader gone silent before or
// during the transfer and an upgrade never sent twice, and the return to the
// disconnected state, with the test playing the loader on a pseudo-terminal;
// which commands are enabled, and look so, in each state; why a port did not
// open, on the window's message line; and its font; and that a run through
// all of it, in Chinese and in English, shows every one of the updater's
// texts and none of the other language.
#include "DFUMain.h"
#include "DeniedAccess.h"
#include "DevicePorts.h"
#include "FontStandIns.h"
#include "LanguageCheck.h"
#include "LoaderFrames.h"
#include "NavButton.h"
#include "PortAccess.h"
#include "PseudoTerminal.h"
#include "ScriptedPrompts.h"
#include "Serial.h"
#include "UpdateProtocol.h"
#include "UpdaterLanguage.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QProgressBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QStringList kMainButtons{"PB_openfile", "PB_connect", "PB_downlaod", "PB_backgrade"};
// Disconnected, only what needs no link.
const QStringList kWithoutLink{"PB_openfile", "PB_connect"};

class FixedPorts : public PortSource
{
public:
    QList<PortDescription> ports;
    QList<PortDescription> availablePorts() const override { return ports; }
};

// A window given a pseudo-terminal's slave as its port (as with --port); the
// test plays the loader on the master.
struct Rig {
    std::unique_ptr<PseudoTerminal> pty = std::make_unique<PseudoTerminal>();
    ScriptedPrompts prompts;
    FixedPorts ports;
    std::unique_ptr<DFUMain> window;  // last: it goes before what it refers to
};

}  // namespace

class tst_DFUMain : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void startWithoutInstrument();
    void portThatDoesNotOpen_data();
    void portThatDoesNotOpen();
    void consolasEverywhere();
    void portSelection_data();
    void portSelection();
    void versionAndIdentifier();
    void upgradeNeedsFirmware_data();
    void upgradeNeedsFirmware();
    void openFile();
    void everyLineInView();
    void upgradeAndFailedCheck();
    void backgradeAndDisconnect();
    void instrumentLeavesTheLink();
    void blockTooLargeForAFrame();
    void upgradeNeverAnswered();
    void upgradeEnds_data();
    void upgradeEnds();
    void silenceDuringTransfer();
    void secondUpgradePress();
    void buttonsFollowTheState_data();
    void buttonsFollowTheState();
    void everyTextInEachLanguage_data();
    void everyTextInEachLanguage();

private:
    // What the updater sent, cut into payloads (either frame form); keeps the
    // event loop running while it waits.
    QList<QByteArray> takePayloads(PseudoTerminal& pty, int count, int timeoutMs = 5000);
    // Opens the rig's window, which connects at once, and takes the two
    // queries that follow the connect.
    bool openOnTerminal(Rig& rig);
    template<typename T>
    static T* child(QWidget& w, const char* name)
    {
        return w.findChild<T*>(QLatin1String(name));
    }
    static QString status(QWidget& w) { return child<QLabel>(w, "label_4")->text(); }
    // The message line; empty while it is hidden.
    static QString message(QWidget& w)
    {
        QLabel* line = child<QLabel>(w, "label_message");
        return line->isVisible() ? line->text() : QString();
    }
    static bool mainButtonsEnabled(QWidget& w, bool enabled);
    // The main buttons that are enabled, in kMainButtons' order.
    static QStringList enabledButtons(QWidget& w);
    QString writeImage(const QByteArray& bytes);
    // A 1000-byte image of varied bytes, opened in the rig's window, and the
    // upgrade started: returns the image, or an empty array when the upgrade
    // command did not go out.
    QByteArray startUpgrade(Rig& rig, char seed = 5);
    // The loader asks for block `block` of 256 bytes; returns the answer.
    QByteArray requestBlock(Rig& rig, int block);

    QByteArray m_pending;
    QTemporaryDir m_dir;
};

void tst_DFUMain::initTestCase()
{
    NavButton::setDefaultVariant(NavButton::Variant_Updater);
    QVERIFY(m_dir.isValid());
    // As flavet does: why a port did not open is told in English.
    static const std::unique_ptr<QTranslator> english =
        portAccessTranslator(QStringLiteral("EN"), qEnvironmentVariable("QH_BIN_DIR"));
    QVERIFY(english);
    QCoreApplication::installTranslator(english.get());
}

void tst_DFUMain::init()
{
    m_pending.clear();
    QFile::remove("config.ini");
}

QList<QByteArray> tst_DFUMain::takePayloads(PseudoTerminal& pty, int count, int timeoutMs)
{
    QList<QByteArray> payloads;
    QElapsedTimer timer;
    timer.start();
    while (payloads.size() < count && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        m_pending += pty.read(1, 5);
        payloads += takeUpdaterPayloads(m_pending);
    }
    return payloads;
}

bool tst_DFUMain::openOnTerminal(Rig& rig)
{
    if (!rig.pty->isValid())
        return false;
    rig.window = std::make_unique<DFUMain>(rig.prompts, rig.ports, rig.pty->slavePath());
    rig.window->show();
    return takePayloads(*rig.pty, 2).size() == 2;
}

QStringList tst_DFUMain::enabledButtons(QWidget& w)
{
    QStringList enabled;
    for (const QString& name : kMainButtons) {
        if (w.findChild<NavButton*>(name)->isEnabled())
            enabled << name;
    }
    return enabled;
}

bool tst_DFUMain::mainButtonsEnabled(QWidget& w, bool enabled)
{
    return enabledButtons(w) == (enabled ? kMainButtons : QStringList());
}

QString tst_DFUMain::writeImage(const QByteArray& bytes)
{
    static int n = 0;
    const QString path = m_dir.filePath(QString("fw%1.bin").arg(++n));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

void tst_DFUMain::startWithoutInstrument()
{
    ScriptedPrompts prompts;
    FixedPorts ports;
    DFUMain w(prompts, ports);
    w.show();
    QCOMPARE(w.windowTitle(), QString("QH77 Device Firmware Upgrade tool"));
    QTRY_COMPARE(status(w), QString("device disconnected No Firmware file"));
    QVERIFY(child<NavButton>(w, "PB_refresh")->isVisible());
    QVERIFY(!child<QComboBox>(w, "comboBox")->isVisible());
    QVERIFY(!child<QProgressBar>(w, "progressBar")->isVisible());
    // The first status tick hides the version line too.
    QVERIFY(!child<QLabel>(w, "label_2")->isVisible());
    QTRY_VERIFY(!child<QLabel>(w, "label_3")->isVisible());
    QCOMPARE(child<NavButton>(w, "PB_connect")->text(), QString("Connect Device"));
    QCOMPARE(enabledButtons(w), kWithoutLink);

    // No box: the message line says what is missing and what to do.
    const QString noInstrument("No instrument found (USB ID 0483:5740). Plug it in, then press refresh.");
    QCOMPARE(message(w), noInstrument);

    // Connecting with no port found stays disconnected and says so again.
    child<QLabel>(w, "label_message")->clear();
    child<NavButton>(w, "PB_connect")->click();
    QTest::qWait(50);
    QCOMPARE(status(w), QString("device disconnected No Firmware file"));
    QCOMPARE(message(w), noInstrument);
    QVERIFY(prompts.messages.isEmpty());
}

void tst_DFUMain::portThatDoesNotOpen_data()
{
    QTest::addColumn<QString>("why");
    QTest::addColumn<QStringList>("said");  // <port> stands for the port's path
    QTest::newRow("no such device") << "gone" << QStringList{"Cannot open <port>", "no such device"};
    QTest::newRow("busy") << "busy" << QStringList{"Cannot open <port>", "busy"};
    QTest::newRow("permission denied") << "denied"
                                       << QStringList{"Cannot open <port>", "permission denied", "70-qh77.rules"};
}

// A port named on the command line that does not open, at start and on the
// connect button: the window stays disconnected without a box, and its
// message line says why until a connection succeeds.
void tst_DFUMain::portThatDoesNotOpen()
{
    QFETCH(QString, why);
    QFETCH(QStringList, said);
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    const QString port = why == "gone" ? m_dir.filePath(QStringLiteral("no-such-tty")) : pty.slavePath();
    std::unique_ptr<serial::Serial> otherProgram;
    if (why == "busy")
        otherProgram = std::make_unique<serial::Serial>(port.toStdString(), 256000);
    ScriptedPrompts prompts;
    FixedPorts ports;
    std::unique_ptr<DFUMain> w;
    {
        std::unique_ptr<DeniedAccess> denied;
        if (why == "denied") {
            denied = std::make_unique<DeniedAccess>(port);
            QVERIFY2(denied->isActive(), qPrintable(denied->problem()));
        }
        w = std::make_unique<DFUMain>(prompts, ports, port);  // connects at once
    }
    w->show();
    QTest::qWait(50);
    QCOMPARE(status(*w), QString("device disconnected No Firmware file"));
    QCOMPARE(child<NavButton>(*w, "PB_connect")->text(), QString("Connect Device"));
    QVERIFY(prompts.messages.isEmpty());
    const QString text = message(*w);
    for (QString part : said) {
        part.replace(QStringLiteral("<port>"), port);
        QVERIFY2(text.contains(part), qPrintable(text + QStringLiteral(" lacks ") + part));
    }

    // The same again on the connect button.
    child<QLabel>(*w, "label_message")->clear();
    if (why != "denied") {
        child<NavButton>(*w, "PB_connect")->click();
        QCOMPARE(message(*w), text);
    }

    // Once the port is free and allowed, connecting clears the line.
    if (why == "gone")
        return;
    otherProgram.reset();
    child<NavButton>(*w, "PB_connect")->click();
    QTRY_COMPARE(child<NavButton>(*w, "PB_connect")->text(), QString("Disconnect"));
    QCOMPARE(message(*w), QString());
    QVERIFY(prompts.messages.isEmpty());
}

// flavet's texts are drawn in "Consolas" (its stand-ins on Linux) as the
// workbench's are: every child of the window, the port list's popup and the
// boxes, although the window's style sheet hands its children only the size
// of the window's own font.
void tst_DFUMain::consolasEverywhere()
{
    installConsolasApplicationFont(12);  // what flavet's main() does
    const QStringList standIns = consolasStandIns();
    ScriptedPrompts prompts;
    FixedPorts ports;
    DFUMain w(prompts, ports);
    w.show();
    QList<QWidget*> widgets = w.findChildren<QWidget*>();
    widgets << child<QComboBox>(w, "comboBox")->view();
    QMessageBox box(QMessageBox::Information, QString(), QStringLiteral("text"), QMessageBox::Ok);
    widgets << &box;
    for (QWidget* widget : widgets) {
        const QString name = widget->objectName() + QLatin1Char(' ') + widget->metaObject()->className();
        QVERIFY2(standIns.contains(QFontInfo(widget->font()).family()),
                 qPrintable(name + QStringLiteral(": ") + QFontInfo(widget->font()).family()));
        QVERIFY2(widget->font().pointSize() == 12, qPrintable(name));
    }
}

void tst_DFUMain::portSelection_data()
{
    QTest::addColumn<bool>("hasIds");
    QTest::addColumn<int>("vid");
    QTest::addColumn<int>("pid");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("connects");
    QTest::newRow("the instrument") << true << 0x0483 << 0x5740 << false << true;
    QTest::newRow("busy") << true << 0x0483 << 0x5740 << true << false;
    QTest::newRow("other product") << true << 0x0483 << 0x5741 << false << false;
    QTest::newRow("other vendor") << true << 0x5656 << 0x5740 << false << false;
    QTest::newRow("no USB identifiers") << false << 0 << 0 << false << false;
}

void tst_DFUMain::portSelection()
{
    QFETCH(bool, hasIds);
    QFETCH(int, vid);
    QFETCH(int, pid);
    QFETCH(bool, busy);
    QFETCH(bool, connects);

    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    ScriptedPrompts prompts;
    FixedPorts ports;
    ports.ports << PortDescription{pty.slavePath(), hasIds, quint16(vid), hasIds, quint16(pid), busy, QString()};
    DFUMain w(prompts, ports);
    w.show();
    if (connects) {
        QTRY_COMPARE(child<NavButton>(w, "PB_connect")->text(), QString("Disconnect"));
        QCOMPARE(status(w), QString("No Firmware file"));
        QVERIFY(!child<NavButton>(w, "PB_refresh")->isVisible());
        QVERIFY(!child<QComboBox>(w, "comboBox")->isVisible());
        // The two queries follow the connect.
        QCOMPARE(takePayloads(pty, 2),
                 QList<QByteArray>({QByteArray::fromHex("371401"), QByteArray::fromHex("371201")}));
    } else {
        QTest::qWait(50);
        QCOMPARE(status(w), QString("device disconnected No Firmware file"));
        QVERIFY(takePayloads(pty, 1, 800).isEmpty());
    }
}

void tst_DFUMain::versionAndIdentifier()
{
    Rig rig;
    QVERIFY(openOnTerminal(rig));
    DFUMain& w = *rig.window;
    // The answers may come in either order, and in one burst.
    rig.pty->write(testFrame(QByteArray::fromHex("3713204E0000")) +
                   testFrame(QByteArray::fromHex("37150102030405060708090A0B0C")));
    QTRY_COMPARE(child<QLabel>(w, "label_3")->text(), QString("Device Current Version 20000"));
    QTRY_COMPARE(child<QLabel>(w, "label_2")->text(), QString("Device UUID 0102030405060708090A0B0C"));
    QVERIFY(child<QLabel>(w, "label_3")->isVisible());
    QVERIFY(child<QLabel>(w, "label_2")->isVisible());
}

void tst_DFUMain::upgradeNeedsFirmware_data()
{
    QTest::addColumn<bool>("openEmptyFile");
    QTest::newRow("no file opened") << false;
    QTest::newRow("empty file") << true;
}

void tst_DFUMain::upgradeNeedsFirmware()
{
    // An empty file is no firmware: the note, nothing sent, nothing locked.
    QFETCH(bool, openEmptyFile);
    Rig rig;
    QVERIFY(openOnTerminal(rig));
    DFUMain& w = *rig.window;
    if (openEmptyFile) {
        rig.prompts.fileNames.enqueue(writeImage(QByteArray()));
        child<NavButton>(w, "PB_openfile")->click();
        QVERIFY(child<QLabel>(w, "label")->text().contains("len 0 Bytes"));
    }
    QCOMPARE(status(w), QString("No Firmware file"));

    child<NavButton>(w, "PB_downlaod")->click();
    QCOMPARE(rig.prompts.messages.size(), 1);
    QCOMPARE(rig.prompts.messages.at(0).title, QString("Note"));
    QCOMPARE(rig.prompts.messages.at(0).text, QString("Please open upgrade Firmware file before upgrade"));
    QVERIFY(mainButtonsEnabled(w, true));
    QVERIFY(takePayloads(*rig.pty, 1, 300).isEmpty());
    QCOMPARE(child<NavButton>(w, "PB_connect")->text(), QString("Disconnect"));
}

void tst_DFUMain::openFile()
{
    ScriptedPrompts prompts;
    FixedPorts ports;
    DFUMain w(prompts, ports);
    w.show();
    const QString path = writeImage("123456789");
    prompts.fileNames.enqueue(path);
    child<NavButton>(w, "PB_openfile")->click();
    QCOMPARE(prompts.dialogCaptions, QStringList({"open hex File"}));
    const QStringList lines = child<QLabel>(w, "label")->text().split('\n');
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.at(0), "fileName " + path);
    QCOMPARE(lines.at(3), QString("len 9 Bytes"));
    QCOMPARE(lines.at(4), QString("CRC 0xCBF43926"));
    QCOMPARE(w.image().imageCrc, quint32(0xCBF43926));
    QCOMPARE(status(w), QString("device disconnected "));
    {
        QSettings ini("config.ini", QSettings::IniFormat);
        QCOMPARE(ini.value("lastpath/path").toString(), path);
        QCOMPARE(ini.value("PIDVID/VID").toInt(), 0x0483);
        QCOMPARE(ini.value("PIDVID/PID").toInt(), 0x5740);
    }

    // Cancelling keeps the image, its text and the remembered path.
    const QString before = child<QLabel>(w, "label")->text();
    child<NavButton>(w, "PB_openfile")->click();
    QCOMPARE(child<QLabel>(w, "label")->text(), before);
    QCOMPARE(w.image().imageData, QByteArray("123456789"));
    QCOMPARE(w.image().lastPath, path);
}

// At the window's own size every information line shows whole: the wrapped
// message, identifier, version and the image's lines down to its CRC, none
// cut off at the bottom or over another.
void tst_DFUMain::everyLineInView()
{
    ScriptedPrompts prompts;
    FixedPorts ports;
    DFUMain w(prompts, ports);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(!message(w).isEmpty());
    // A firmware file deep in folders: its name wraps.
    const QString folder = m_dir.filePath(QStringLiteral("firmware/QH77/releases/2026/december/for-the-service-bench"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/QH77-firmware-2.01.bin");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("123456789") == 9);
    }
    prompts.fileNames.enqueue(path);
    child<NavButton>(w, "PB_openfile")->click();
    w.deviceInfo(UpdateProtocol::Identifier, 0, QStringLiteral("0123456789ABCDEF01234567"));
    w.deviceInfo(UpdateProtocol::Version, 0, QStringLiteral("2.01"));
    // A shown window's new size comes back from the platform as an event of
    // its own: wait until the window holds its layout.
    QTRY_VERIFY(w.height() >= w.layout()->totalHeightForWidth(w.width()));

    QList<QLabel*> shown;
    for (const char* name : {"label_2", "label_3", "label_message", "label", "label_4"}) {
        QLabel* line = child<QLabel>(w, name);
        if (!line->isVisible())
            continue;
        const QRect box(line->mapTo(&w, QPoint(0, 0)), line->size());
        QVERIFY2(w.rect().contains(box), name);
        if (line->wordWrap())
            QVERIFY2(line->height() >= line->heightForWidth(line->width()), name);
        for (QLabel* other : shown)
            QVERIFY2(!box.intersects(QRect(other->mapTo(&w, QPoint(0, 0)), other->size())), name);
        shown.append(line);
    }
    // Disconnected, the status tick hides identifier and version again; the
    // message, the image's lines and the status line are always there.
    for (const char* name : {"label_message", "label", "label_4"})
        QVERIFY2(shown.contains(child<QLabel>(w, name)), name);
    QVERIFY(child<QLabel>(w, "label")->text().endsWith(QStringLiteral("CRC 0xCBF43926")));
}

void tst_DFUMain::upgradeAndFailedCheck()
{
    Rig rig;
    QVERIFY(openOnTerminal(rig));
    DFUMain& w = *rig.window;

    QByteArray image(1000, Qt::Uninitialized);
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 13 + 5);
    rig.prompts.fileNames.enqueue(writeImage(image));
    child<NavButton>(w, "PB_openfile")->click();
    QCOMPARE(status(w), QString("Ready"));

    child<NavButton>(w, "PB_downlaod")->click();
    QVERIFY(mainButtonsEnabled(w, false));
    const QList<QByteArray> upgrade = takePayloads(*rig.pty, 1);
    QCOMPARE(upgrade.size(), 1);
    QCOMPARE(upgrade.at(0).left(6), QByteArray::fromHex("3720E8030000"));  // length 1000
    QCOMPARE(upgrade.at(0).size(), 15);
    QCOMPARE(quint32(qFromLittleEndian<quint32>(upgrade.at(0).constData() + 6)), w.image().imageCrc);
    QCOMPARE(qFromLittleEndian<qint32>(upgrade.at(0).constData() + 11), w.image().imageVersion);

    // Block 3 of 256 bytes: the last 232 bytes, in the long frame form.
    rig.pty->write(testFrame(QByteArray::fromHex("373103000001")));
    const QList<QByteArray> block = takePayloads(*rig.pty, 1);
    QCOMPARE(block.size(), 1);
    QCOMPARE(block.at(0), QByteArray::fromHex("37300300") + image.mid(768));
    QTRY_VERIFY(child<QProgressBar>(w, "progressBar")->isVisible());
    QCOMPARE(child<QProgressBar>(w, "progressBar")->value(), 77);
    QVERIFY(mainButtonsEnabled(w, false));

    // Status 3 shows the loader's text and frees the buttons.
    rig.pty->write(testFrame(QByteArray::fromHex("371103") + "ERR001"));
    QTRY_COMPARE(rig.prompts.messages.size(), 1);
    QCOMPARE(rig.prompts.messages.at(0).severity, UserPrompts::Severity::Warning);
    QCOMPARE(rig.prompts.messages.at(0).title, QString("错误"));
    QCOMPARE(rig.prompts.messages.at(0).text, QString("ERR001固件校验错误"));
    QVERIFY(mainButtonsEnabled(w, true));
    QCOMPARE(child<QProgressBar>(w, "progressBar")->value(), 0);
    QCOMPARE(status(w), QString("Ready"));
}

void tst_DFUMain::backgradeAndDisconnect()
{
    Rig rig;
    QVERIFY(openOnTerminal(rig));
    DFUMain& w = *rig.window;
    QTRY_COMPARE(child<NavButton>(w, "PB_connect")->text(), QString("Disconnect"));

    child<NavButton>(w, "PB_backgrade")->click();
    QCOMPARE(takePayloads(*rig.pty, 1), QList<QByteArray>({QByteArray::fromHex("37100100")}));

    child<NavButton>(w, "PB_connect")->click();
    QTRY_COMPARE(child<NavButton>(w, "PB_connect")->text(), QString("Connect Device"));
    QCOMPARE(status(w), QString("device disconnected No Firmware file"));
    QVERIFY(!child<NavButton>(w, "PB_backgrade")->isEnabled());  // it could send nothing
    child<NavButton>(w, "PB_backgrade")->click();
    QVERIFY(takePayloads(*rig.pty, 1, 300).isEmpty());

    // Connecting again takes the same port and queries again.
    child<NavButton>(w, "PB_connect")->click();
    QTRY_COMPARE(child<NavButton>(w, "PB_connect")->text(), QString("Disconnect"));
    QCOMPARE(takePayloads(*rig.pty, 2).size(), 2);
}

void tst_DFUMain::instrumentLeavesTheLink()
{
    Rig rig;
    QVERIFY(openOnTerminal(rig));
    DFUMain& w = *rig.window;
    rig.pty->write(testFrame(QByteArray::fromHex("3713204E0000")));
    QTRY_COMPARE(child<QLabel>(w, "label_3")->text(), QString("Device Current Version 20000"));
    rig.prompts.fileNames.enqueue(writeImage("firmware"));
    child<NavButton>(w, "PB_openfile")->click();
    child<NavButton>(w, "PB_downlaod")->click();
    QVERIFY(mainButtonsEnabled(w, false));

    rig.pty.reset();  // the loader restarts: the link goes
    QTRY_COMPARE(status(w), QString("device disconnected "));
    QCOMPARE(enabledButtons(w), kWithoutLink);
    QVERIFY(!child<QLabel>(w, "label_3")->isVisible());
    QVERIFY(!child<QProgressBar>(w, "progressBar")->isVisible());
    QVERIFY(child<NavButton>(w, "PB_refresh")->isVisible());
    QCOMPARE(child<NavButton>(w, "PB_connect")->text(), QString("Connect Device"));
}

void tst_DFUMain::blockTooLargeForAFrame()
{
    Rig rig;
    QVERIFY(openOnTerminal(rig));
    DFUMain& w = *rig.window;
    rig.prompts.fileNames.enqueue(writeImage(QByteArray(70000, 'x')));
    child<NavButton>(w, "PB_openfile")->click();
    child<NavButton>(w, "PB_downlaod")->click();
    QCOMPARE(takePayloads(*rig.pty, 1).size(), 1);  // the upgrade command

    // Block 0 of 65,530 bytes: its frame's length would wrap.
    rig.pty->write(testFrame(QByteArray::fromHex("37310000FAFF")));
    QTRY_COMPARE(rig.prompts.messages.size(), 1);
    QCOMPARE(rig.prompts.messages.at(0).severity, UserPrompts::Severity::Warning);
    QVERIFY2(rig.prompts.messages.at(0).text.contains("65530"), qPrintable(rig.prompts.messages.at(0).text));
    QVERIFY(takePayloads(*rig.pty, 1, 300).isEmpty());
    QVERIFY(mainButtonsEnabled(w, true));
    QCOMPARE(child<QProgressBar>(w, "progressBar")->value(), 0);
}

void tst_DFUMain::upgradeNeverAnswered()
{
    Rig rig;
    QVERIFY(openOnTerminal(rig));
    DFUMain& w = *rig.window;
    w.setUpgradeWait(300);
    rig.prompts.fileNames.enqueue(writeImage(QByteArray(1000, 'x')));
    child<NavButton>(w, "PB_openfile")->click();
    child<NavButton>(w, "PB_downlaod")->click();
    QVERIFY(mainButtonsEnabled(w, false));
    QCOMPARE(takePayloads(*rig.pty, 1).size(), 1);

    // The loader never asks for a block: the wait ends with a warning on the
    // message line and the buttons come back while the port stays open.
    QTRY_VERIFY2(message(w).contains("no firmware block for 0.3 seconds"), qPrintable(message(w)));
    QVERIFY(mainButtonsEnabled(w, true));
    QCOMPARE(status(w), QString("No block requested"));
    QVERIFY(rig.prompts.messages.isEmpty());
    QCOMPARE(child<NavButton>(w, "PB_connect")->text(), QString("Disconnect"));

    // Giving up ends the upgrade: one box, nothing was sent.
    child<NavButton>(w, "PB_connect")->click();
    QTRY_COMPARE(child<NavButton>(w, "PB_connect")->text(), QString("Connect Device"));
    QCOMPARE(rig.prompts.messages.size(), 1);
    QCOMPARE(rig.prompts.messages.at(0).severity, UserPrompts::Severity::Warning);
    QVERIFY2(rig.prompts.messages.at(0).text.contains("after 0% of the firmware was sent (0 of 1000 bytes)"),
             qPrintable(rig.prompts.messages.at(0).text));
    QCOMPARE(message(w), QString());
    QTest::qWait(50);
    QCOMPARE(rig.prompts.messages.size(), 1);
}

QByteArray tst_DFUMain::startUpgrade(Rig& rig, char seed)
{
    QByteArray image(1000, Qt::Uninitialized);
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 13 + seed);
    rig.prompts.fileNames.enqueue(writeImage(image));
    child<NavButton>(*rig.window, "PB_openfile")->click();
    child<NavButton>(*rig.window, "PB_downlaod")->click();
    const QList<QByteArray> sent = takePayloads(*rig.pty, 1);
    if (sent.size() != 1 || !sent.at(0).startsWith(QByteArray::fromHex("3720E8030000")))
        return QByteArray();
    return image;
}

QByteArray tst_DFUMain::requestBlock(Rig& rig, int block)
{
    QByteArray request = QByteArray::fromHex("3731");
    request.append(char(block & 0xFF)).append(char(block >> 8)).append(QByteArray::fromHex("0001"));
    rig.pty->write(testFrame(request));
    const QList<QByteArray> answer = takePayloads(*rig.pty, 1);
    return answer.isEmpty() ? QByteArray() : answer.at(0);
}

void tst_DFUMain::upgradeEnds_data()
{
    QTest::addColumn<QList<int>>("blocks");  // requested in this order, 256 bytes each of 1000
    QTest::addColumn<QStringList>("ends");   // then, in order: "status 0", "status 3", "close"
    QTest::addColumn<int>("severity");       // of the one box shown; -1 none
    QTest::addColumn<QString>("text");       // that box's text

    const int information = int(UserPrompts::Severity::Information);
    const int warning = int(UserPrompts::Severity::Warning);
    const QString complete("Upgrade finished: all 1000 bytes sent; the instrument left the link.");
    QTest::newRow("every block, link closes")
        << QList<int>{0, 1, 2, 3} << QStringList{"close"} << information << complete;
    // The count is of the bytes that went over the link, each once, not the image's size.
    QTest::newRow("a block asked again, link closes")
        << QList<int>{0, 1, 1, 2, 3} << QStringList{"close"} << information << complete;
    QTest::newRow("last block only, link closes")
        << QList<int>{3} << QStringList{"close"} << information
        << "Upgrade finished: 232 of 1000 bytes sent; the instrument left the link.";
    QTest::newRow("every block, status 0, link closes")
        << QList<int>{0, 1, 2, 3} << QStringList{"status 0", "close"} << information
        << "Upgrade finished: all 1000 bytes sent; the instrument reported the end of the upgrade (status 0).";
    QTest::newRow("last two blocks, status 0, link closes")
        << QList<int>{2, 3} << QStringList{"status 0", "close"} << information
        << "Upgrade finished: 488 of 1000 bytes sent; the instrument reported the end of the upgrade (status 0).";
    const QString interrupted(
        "The upgrade was interrupted: the link closed after %1% of the firmware was sent "
        "(%2 of 1000 bytes). Start the instrument's loader again, connect, and repeat the "
        "upgrade.");
    QTest::newRow("two blocks, link closes")
        << QList<int>{0, 1} << QStringList{"close"} << warning << interrupted.arg(51).arg(512);
    QTest::newRow("blocks 0 and 2, link closes")
        << QList<int>{0, 2} << QStringList{"close"} << warning << interrupted.arg(51).arg(512);
    QTest::newRow("no block, link closes")
        << QList<int>{} << QStringList{"close"} << warning << interrupted.arg(0).arg(0);
    QTest::newRow("past the end only, link closes")
        << QList<int>{4} << QStringList{"close"} << warning << interrupted.arg(0).arg(0);
    // Status 0 before the last block changes nothing: the loader asks on.
    QTest::newRow("two blocks, status 0, link closes")
        << QList<int>{0, 1} << QStringList{"status 0", "close"} << warning << interrupted.arg(51).arg(512);
    // After the failed check's box the link's close adds nothing.
    QTest::newRow("every block, status 3, link closes")
        << QList<int>{0, 1, 2, 3} << QStringList{"status 3", "close"} << warning << "ERR001固件校验错误";
    QTest::newRow("two blocks, status 3, link closes")
        << QList<int>{0, 1} << QStringList{"status 3", "close"} << warning << "ERR001固件校验错误";
}

// Which end an upgrade had, said once in a box: complete only once the block
// holding the image's last byte went out; the status line follows the transfer.
void tst_DFUMain::upgradeEnds()
{
    QFETCH(QList<int>, blocks);
    QFETCH(QStringList, ends);
    QFETCH(int, severity);
    QFETCH(QString, text);

    Rig rig;
    QVERIFY(openOnTerminal(rig));
    DFUMain& w = *rig.window;
    const QByteArray image = startUpgrade(rig);
    QVERIFY(!image.isEmpty());
    QCOMPARE(status(w), QString("Waiting for the instrument"));
    for (int block : blocks) {
        QCOMPARE(requestBlock(rig, block),
                 QByteArray::fromHex("3730") + char(block) + '\0' + image.mid(block * 256, 256));
        QTRY_COMPARE(status(w), QString("Sending firmware"));
        QVERIFY(mainButtonsEnabled(w, false));
    }
    for (const QString& end : ends) {
        if (end == "close") {
            rig.pty.reset();  // the loader leaves the link
            QTRY_COMPARE(status(w), QString("device disconnected "));
        } else {
            const QByteArray result =
                end == "status 0" ? QByteArray::fromHex("371100") + "OK0000" : QByteArray::fromHex("371103") + "ERR001";
            rig.pty->write(testFrame(result));
            QTest::qWait(100);
            if (rig.prompts.messages.isEmpty()) {  // nothing ended: still sending
                QCOMPARE(status(w), QString("Sending firmware"));
                QVERIFY(mainButtonsEnabled(w, false));
            } else {
                QCOMPARE(status(w), QString("Ready"));
                QVERIFY(mainButtonsEnabled(w, true));
            }
        }
    }
    QTest::qWait(50);  // more status ticks on the closed port add nothing
    QCOMPARE(rig.prompts.messages.size(), 1);
    QCOMPARE(int(rig.prompts.messages.at(0).severity), severity);
    QCOMPARE(rig.prompts.messages.at(0).text, text);
    QCOMPARE(enabledButtons(w), kWithoutLink);  // every row ends with the link closed
    QCOMPARE(message(w), QString());
}

// The wait for the next block request starts again with each block answered;
// a silence in mid-transfer leaves only Disconnect usable, and the next
// request locks the buttons again.
void tst_DFUMain::silenceDuringTransfer()
{
    Rig rig;
    QVERIFY(openOnTerminal(rig));
    DFUMain& w = *rig.window;
    w.setUpgradeWait(600);
    const QByteArray image = startUpgrade(rig);
    QVERIFY(!image.isEmpty());

    // Three blocks 250 ms apart: longer in all than the wait, each gap shorter.
    for (int block = 0; block < 3; ++block) {
        QCOMPARE(requestBlock(rig, block).mid(4), image.mid(block * 256, 256));
        QTest::qWait(250);
        QVERIFY2(message(w).isEmpty(), qPrintable(message(w)));
        QCOMPARE(status(w), QString("Sending firmware"));
        QVERIFY(mainButtonsEnabled(w, false));
    }

    QTRY_VERIFY2(message(w).contains("no firmware block for 0.6 seconds (76% sent)"), qPrintable(message(w)));
    QCOMPARE(status(w), QString("Sending stalled"));
    QVERIFY(child<NavButton>(w, "PB_connect")->isEnabled());
    for (const char* name : {"PB_openfile", "PB_downlaod", "PB_backgrade"})
        QVERIFY2(!child<NavButton>(w, name)->isEnabled(), name);
    QVERIFY(rig.prompts.messages.isEmpty());
    // Not even the slot itself starts another upgrade.
    w.on_PB_downlaod_clicked();
    QVERIFY(takePayloads(*rig.pty, 1, 300).isEmpty());
    QCOMPARE(rig.prompts.messages.size(), 1);
    QVERIFY(rig.prompts.messages.at(0).text.startsWith("An upgrade is already under way"));
    rig.prompts.messages.clear();

    // The loader asks again: locked, warning gone, and the last block completes it.
    QCOMPARE(requestBlock(rig, 3).mid(4), image.mid(768));
    QTRY_COMPARE(status(w), QString("Sending firmware"));
    QVERIFY(mainButtonsEnabled(w, false));
    QCOMPARE(message(w), QString());
    rig.pty.reset();
    QTRY_COMPARE(rig.prompts.messages.size(), 1);
    QCOMPARE(rig.prompts.messages.at(0).text,
             QString("Upgrade finished: all 1000 bytes sent; the instrument left the link."));
}

// A loader that erases its memory longer than the wait before asking for
// block 0: the buttons come back, but a second Upgrade press sends nothing,
// and the blocks it asks for later come from the image announced to it, even
// if another file was opened meanwhile.
void tst_DFUMain::secondUpgradePress()
{
    Rig rig;
    QVERIFY(openOnTerminal(rig));
    DFUMain& w = *rig.window;
    w.setUpgradeWait(300);
    const QByteArray image = startUpgrade(rig);
    QVERIFY(!image.isEmpty());
    QTRY_COMPARE(status(w), QString("No block requested"));
    QVERIFY(mainButtonsEnabled(w, true));

    QByteArray other(2000, 'o');
    rig.prompts.fileNames.enqueue(writeImage(other));
    child<NavButton>(w, "PB_openfile")->click();
    QVERIFY(child<QLabel>(w, "label")->text().contains("len 2000 Bytes"));
    child<NavButton>(w, "PB_downlaod")->click();
    QCOMPARE(rig.prompts.messages.size(), 1);
    QCOMPARE(rig.prompts.messages.at(0).severity, UserPrompts::Severity::Information);
    QVERIFY2(rig.prompts.messages.at(0).text.contains("disconnect, start the instrument's loader again"),
             qPrintable(rig.prompts.messages.at(0).text));
    QVERIFY(takePayloads(*rig.pty, 1, 300).isEmpty());
    rig.prompts.messages.clear();

    // Block 0 at last: locked again, answered from the image announced.
    QCOMPARE(requestBlock(rig, 0), QByteArray::fromHex("37300000") + image.left(256));
    QTRY_COMPARE(status(w), QString("Sending firmware"));
    QVERIFY(mainButtonsEnabled(w, false));
    QCOMPARE(message(w), QString());
    for (int block = 1; block < 4; ++block)
        QCOMPARE(requestBlock(rig, block).mid(4), image.mid(block * 256, 256));
    rig.pty->write(testFrame(QByteArray::fromHex("371100") + "OK0000"));
    QTRY_COMPARE(rig.prompts.messages.size(), 1);
    QVERIFY(rig.prompts.messages.at(0).text.startsWith("Upgrade finished: all 1000 bytes sent"));
    QVERIFY(mainButtonsEnabled(w, true));

    // Over: the image opened since is the one the next upgrade announces and sends.
    child<NavButton>(w, "PB_downlaod")->click();
    const QList<QByteArray> next = takePayloads(*rig.pty, 1);
    QCOMPARE(next.size(), 1);
    QVERIFY(next.at(0).startsWith(QByteArray::fromHex("3720D0070000")));  // 2000 bytes
    QCOMPARE(requestBlock(rig, 7).mid(4), other.mid(1792));
}

void tst_DFUMain::buttonsFollowTheState_data()
{
    // Steps from the window connected at start: "open" (a 1000-byte image),
    // "open empty", "upgrade", "block N", "silence" (the wait for a block
    // request runs out), "status 3", "disconnect" (the user), "leave" (the
    // loader leaves the link).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("enabled");

    const QStringList none;
    QTest::newRow("connected, no file") << QStringList{} << kMainButtons;
    // Upgrade without firmware says to open a file first.
    QTest::newRow("connected, empty file") << QStringList{"open empty"} << kMainButtons;
    QTest::newRow("connected, firmware") << QStringList{"open"} << kMainButtons;
    QTest::newRow("disconnected") << QStringList{"disconnect"} << kWithoutLink;
    QTest::newRow("disconnected, firmware") << QStringList{"open", "disconnect"} << kWithoutLink;
    QTest::newRow("upgrade sent") << QStringList{"open", "upgrade"} << none;
    QTest::newRow("blocks flowing") << QStringList{"open", "upgrade", "block 0"} << none;
    // Upgrade then says an upgrade is under way; Back-grade still sends.
    QTest::newRow("silent before the first block") << QStringList{"open", "upgrade", "silence"} << kMainButtons;
    QTest::newRow("silent mid-transfer") << QStringList{"open", "upgrade", "block 0", "silence"}
                                         << QStringList{"PB_connect"};
    QTest::newRow("blocks again after a silence")
        << QStringList{"open", "upgrade", "block 0", "silence", "block 1"} << none;
    QTest::newRow("failed check") << QStringList{"open", "upgrade", "block 0", "status 3"} << kMainButtons;
    QTest::newRow("loader left mid-transfer") << QStringList{"open", "upgrade", "block 0", "leave"} << kWithoutLink;
    QTest::newRow("disconnected during a silence")
        << QStringList{"open", "upgrade", "block 0", "silence", "disconnect"} << kWithoutLink;
}

// In each state exactly the commands that can act are enabled, and the others
// are painted disabled: no black in their text, where an enabled one has it.
void tst_DFUMain::buttonsFollowTheState()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, enabled);

    Rig rig;
    QVERIFY(openOnTerminal(rig));
    DFUMain& w = *rig.window;
    w.setUpgradeWait(300);
    QTRY_COMPARE(child<NavButton>(w, "PB_connect")->text(), QString("Disconnect"));
    for (const QString& step : steps) {
        if (step == "open" || step == "open empty") {
            rig.prompts.fileNames.enqueue(writeImage(step == "open" ? QByteArray(1000, 'x') : QByteArray()));
            child<NavButton>(w, "PB_openfile")->click();
        } else if (step == "upgrade") {
            child<NavButton>(w, "PB_downlaod")->click();
            QCOMPARE(takePayloads(*rig.pty, 1).size(), 1);
        } else if (step.startsWith("block ")) {
            QVERIFY(!requestBlock(rig, step.mid(6).toInt()).isEmpty());
            QTRY_COMPARE(status(w), QString("Sending firmware"));
        } else if (step == "silence") {
            QTRY_VERIFY(status(w) == "No block requested" || status(w) == "Sending stalled");
        } else if (step == "status 3") {
            rig.pty->write(testFrame(QByteArray::fromHex("371103") + "ERR001"));
            QTRY_COMPARE(rig.prompts.messages.size(), 1);
        } else if (step == "disconnect") {
            child<NavButton>(w, "PB_connect")->click();
            QTRY_COMPARE(child<NavButton>(w, "PB_connect")->text(), QString("Connect Device"));
        } else if (step == "leave") {
            rig.pty.reset();
            QTRY_COMPARE(child<NavButton>(w, "PB_connect")->text(), QString("Connect Device"));
        } else {
            QFAIL(qPrintable("unknown step " + step));
        }
    }
    QTest::qWait(20);  // status ticks in the state reached change nothing
    QCOMPARE(enabledButtons(w), enabled);

    for (const QString& name : kMainButtons) {
        // The look of the state, not of a hover: on a display the pointer
        // may rest on the window wherever it happened to open.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(w.findChild<NavButton*>(name), &leave);
        const QImage face = w.findChild<NavButton*>(name)->grab().toImage();
        int darkest = 255;
        for (int y = 0; y < face.height(); ++y) {
            for (int x = 0; x < face.width(); ++x)
                darkest = qMin(darkest, qGray(face.pixel(x, y)));
        }
        if (enabled.contains(name))
            QVERIFY2(darkest < 60, qPrintable(QStringLiteral("%1 enabled, darkest %2").arg(name).arg(darkest)));
        else
            QVERIFY2(darkest > 90, qPrintable(QStringLiteral("%1 disabled, darkest %2").arg(name).arg(darkest)));
    }
}

QTEST_MAIN(tst_DFUMain)
#include "tst_DFUMain.moc"

void tst_DFUMain::everyTextInEachLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("displayName");
    QTest::newRow("Chinese") << 0 << QStringLiteral("QH77 固件升级");
    QTest::newRow("English") << 1 << QStringLiteral("QH77 Firmware Upgrade");
}

// Every window state, box and dialog of the updater in one language: each
// text shown is of that language, and each of the updater's texts was shown.
void tst_DFUMain::everyTextInEachLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, displayName);
    const auto translators = installUpdaterTranslations(language);
    setUpdaterDisplayName();
    LanguageWalk walk(language);
    walk.add(QStringLiteral("display name"), QGuiApplication::applicationDisplayName());
    QCOMPARE(QGuiApplication::applicationDisplayName(), displayName);
    // Qt's own texts of the boxes' buttons and of the file dialog.
    walk.add(QStringLiteral("standard button"), QCoreApplication::translate("QPlatformTheme", "OK"));
    walk.add(QStringLiteral("standard button"), QCoreApplication::translate("QPlatformTheme", "Cancel"));
    walk.add(QStringLiteral("file dialog"), QCoreApplication::translate("QFileDialog", "&Open"));
    walk.add(QStringLiteral("file dialog"), QCoreApplication::translate("QFileDialog", "Files of type:"));

    // No instrument: the search's message, the disconnected status, the note
    // that an upgrade needs a file.
    {
        Rig rig;
        rig.window = std::make_unique<DFUMain>(rig.prompts, rig.ports);
        rig.window->show();
        rig.window->on_PB_downlaod_clicked();
        walk.walkWindows();
        walk.addPrompts(rig.prompts);
    }
    // Connected: version and identifier, the file dialog and the image's
    // lines, each stage of an upgrade, a second press, the silences, a
    // failed check.
    {
        Rig rig;
        QVERIFY(openOnTerminal(rig));
        DFUMain& w = *rig.window;
        rig.pty->write(testFrame(QByteArray::fromHex("3713204E0000")) +
                       testFrame(QByteArray::fromHex("37150102030405060708090A0B0C")));
        QTRY_VERIFY(child<QLabel>(w, "label_2")->isVisible() && child<QLabel>(w, "label_3")->isVisible());
        walk.walkWindows();
        w.setUpgradeWait(200);
        QVERIFY(!startUpgrade(rig).isEmpty());
        walk.walkWindows();
        w.on_PB_downlaod_clicked();
        QTRY_VERIFY(!message(w).isEmpty());  // silent before the first block
        walk.walkWindows();
        QVERIFY(!requestBlock(rig, 0).isEmpty());
        QTRY_VERIFY(message(w).isEmpty());
        walk.walkWindows();
        QTRY_VERIFY(!message(w).isEmpty());  // silent after it
        walk.walkWindows();
        rig.pty->write(testFrame(QByteArray::fromHex("371103") + "ERR001"));
        QTRY_VERIFY(!rig.prompts.messages.isEmpty() && rig.prompts.messages.last().text.startsWith("ERR001"));
        walk.walkWindows();
        walk.addPrompts(rig.prompts);
    }
    // The ends of an upgrade, each said in a box.
    const struct {
        QList<int> blocks;
        const char* end;  // "close" or "status 0"
    } ends[] = {{{0, 1, 2, 3}, "close"}, {{0, 1, 2, 3}, "status 0"}, {{3}, "close"}, {{2, 3}, "status 0"},
                {{0}, "close"}};
    for (const auto& end : ends) {
        Rig rig;
        QVERIFY(openOnTerminal(rig));
        QVERIFY(!startUpgrade(rig).isEmpty());
        for (int block : end.blocks)
            QVERIFY(!requestBlock(rig, block).isEmpty());
        if (qstrcmp(end.end, "close") == 0)
            rig.pty.reset();
        else
            rig.pty->write(testFrame(QByteArray::fromHex("371100") + "OK0000"));
        QTRY_COMPARE(rig.prompts.messages.size(), 1);
        walk.walkWindows();
        walk.addPrompts(rig.prompts);
    }
    // A block too large for a frame.
    {
        Rig rig;
        QVERIFY(openOnTerminal(rig));
        rig.prompts.fileNames.enqueue(writeImage(QByteArray(70000, 'x')));
        child<NavButton>(*rig.window, "PB_openfile")->click();
        child<NavButton>(*rig.window, "PB_downlaod")->click();
        QCOMPARE(takePayloads(*rig.pty, 1).size(), 1);
        rig.pty->write(testFrame(QByteArray::fromHex("37310000FAFF")));
        QTRY_COMPARE(rig.prompts.messages.size(), 1);
        walk.addPrompts(rig.prompts);
    }

    QVERIFY2(walk.foreign().isEmpty(), qPrintable(walk.foreign().join(QLatin1Char('\n'))));
    const QString translations = qEnvironmentVariable("QH_SOURCE_DIR") + QStringLiteral("/updater/translations/");
    const QStringList notVisited = walk.notVisited(tsEntries(translations + QStringLiteral("flavet_ZH.ts")));
    QVERIFY2(notVisited.isEmpty(), qPrintable(QStringLiteral("not visited:\n") + notVisited.join(QLatin1Char('\n'))));
}
