// Pins down whole updates against the simulator's firmware loader over a
// pseudo-terminal: through the window (an image arrives byte for byte and the
// window says every byte went out and returns to disconnected; a loader that
// leaves mid-transfer is told as an interrupted upgrade; a corrupted block
// ends in the error box alone) and through flavet's command line with its exit
// codes, a loader leaving mid-transfer among them.
#include "DFUMain.h"
#include "DevicePorts.h"
#include "NavButton.h"
#include "ScriptedPrompts.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The four NavButtons, by object name, whose enabled states mainButtonsEnabled checks; as its
// default, all four are expected enabled.
const QStringList kMainButtons{"PB_openfile", "PB_connect", "PB_downlaod", "PB_backgrade"};
// Disconnected, only the buttons that need no link are enabled.
const QStringList kWithoutLink{"PB_openfile", "PB_connect"};

// A port source that lists no ports, so the window works only on the path it is handed, the
// simulator's pseudo-terminal.
class NoPorts : public PortSource
{
public:
    QList<PortDescription> availablePorts() const override { return {}; }
};

// Built tools are looked up in the directory named by QH_BIN_DIR; initTestCase stops early if
// either tool is missing.
QString binary(const char* name)
{
    return QDir(qEnvironmentVariable("QH_BIN_DIR")).filePath(QLatin1String(name));
}

}  // namespace

class tst_UpdaterEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void windowUpgrade();
    void windowUpgradeWithCorruptedBlock();
    void windowUpgradeInterrupted();
    void commandLineInterrupted();
    void commandLine_data();
    void commandLine();
    void helpWithoutDisplay_data();
    void helpWithoutDisplay();

private:
    // Starts qh77-sim with `args`; returns the device path it serves on.
    QString startSimulator(const QStringList& args);
    // Finds a widget by object name and yields null for a missing one; callers dereference the
    // result at once.
    template<typename T>
    static T* child(QWidget& w, const char* name)
    {
        return w.findChild<T*>(QLatin1String(name));
    }
    // Whether of the four main buttons exactly the ones named are enabled.
    static bool mainButtonsEnabled(QWidget& w, const QStringList& enabled = kMainButtons);
    // Starts the simulator's loader with `simArgs` and a window on its port,
    // and there the upgrade of the test image; null when it did not connect.
    std::unique_ptr<DFUMain> startWindowUpgrade(const QStringList& simArgs, ScriptedPrompts& prompts);
    bool simulatorFinished();

    // Holds firmware.bin and, per test, received.bin; QTemporaryDir removes it when the test
    // object is destroyed.
    QTemporaryDir m_dir;
    QString m_imagePath;
    QByteArray m_image;
    // The simulator of the current test; cleanup kills and releases it, so each test starts a
    // fresh one.
    std::unique_ptr<QProcess> m_sim;
};

void tst_UpdaterEndToEnd::initTestCase()
{
    NavButton::setDefaultVariant(NavButton::Variant_Updater);
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFileInfo::exists(binary("qh77-sim")), "qh77-sim is not built");
    QVERIFY2(QFileInfo::exists(binary("flavet")), "flavet is not built");
    // A 102,400-byte image of seeded random bytes, the same on each run; the window and
    // command-line messages quote this byte count.
    m_image.resize(100 * 1024);
    QRandomGenerator rng(77);
    for (char& c : m_image)
        c = char(rng.bounded(256));
    m_imagePath = m_dir.filePath("firmware.bin");
    QFile f(m_imagePath);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(m_image), qint64(m_image.size()));
}

void tst_UpdaterEndToEnd::cleanup()
{
    if (m_sim) {
        // A simulator still running is killed and waited for before being released.
        if (m_sim->state() != QProcess::NotRunning) {
            m_sim->kill();
            m_sim->waitForFinished(5000);
        }
        m_sim.reset();
    }
    // Removing the saved file keeps a later test from comparing against an image left by an
    // earlier one.
    QFile::remove(m_dir.filePath("received.bin"));
}

QString tst_UpdaterEndToEnd::startSimulator(const QStringList& args)
{
    m_sim = std::make_unique<QProcess>();
    // The device path must be the first line of standard output; keeping the channels apart stops
    // stderr lines such as "check passed" from mixing into it.
    m_sim->setProcessChannelMode(QProcess::SeparateChannels);
    m_sim->start(binary("qh77-sim"), args);
    // An empty string, or whatever line came within 10 s, is returned on failure. Callers
    // therefore check that the result starts with /dev/.
    if (!m_sim->waitForStarted(5000))
        return QString();
    QElapsedTimer timer;
    timer.start();
    // Polls in 100 ms steps so the 10 s limit holds even when no data arrives.
    while (!m_sim->canReadLine() && timer.elapsed() < 10000)
        m_sim->waitForReadyRead(100);
    return QString::fromLocal8Bit(m_sim->readLine()).trimmed();
}

bool tst_UpdaterEndToEnd::simulatorFinished()
{
    // waitForFinished() says false for a process that has already ended.
    return m_sim->state() == QProcess::NotRunning || m_sim->waitForFinished(10000);
}

bool tst_UpdaterEndToEnd::mainButtonsEnabled(QWidget& w, const QStringList& enabled)
{
    // Checks all four buttons, so a button enabled that should not be fails just as one disabled
    // that should be enabled.
    for (const QString& name : kMainButtons) {
        if (w.findChild<NavButton*>(name)->isEnabled() != enabled.contains(name))
            return false;
    }
    return true;
}

std::unique_ptr<DFUMain> tst_UpdaterEndToEnd::startWindowUpgrade(const QStringList& simArgs, ScriptedPrompts& prompts)
{
    // Returns null, letting the caller's QVERIFY fail, when no device path comes back or the
    // connect button never reads Disconnect.
    const QString port = startSimulator(simArgs);
    if (!port.startsWith("/dev/"))
        return nullptr;
    // Static, so it lives on after this call together with the window built on it and handed back.
    static NoPorts ports;
    auto w = std::make_unique<DFUMain>(prompts, ports, port);
    w->show();
    if (!QTest::qWaitFor([&] { return child<NavButton>(*w, "PB_connect")->text() == "Disconnect"; }))
        return nullptr;
    // The file prompt is answered from this queue, so the path is queued before the click. The
    // download is clicked right after, with no wait.
    prompts.fileNames.enqueue(m_imagePath);
    child<NavButton>(*w, "PB_openfile")->click();
    child<NavButton>(*w, "PB_downlaod")->click();
    return w;
}

void tst_UpdaterEndToEnd::windowUpgrade()
{
    const QString received = m_dir.filePath("received.bin");
    // The loader saves what it receives to received.bin and answers the version and identifier
    // queries with these values, which the labels must then show.
    const QString port = startSimulator(
        {"--loader", "--save", received, "--firmware-version", "20000", "--identifier", "0102030405060708090A0B0C"});
    QVERIFY(port.startsWith("/dev/"));

    ScriptedPrompts prompts;
    NoPorts ports;
    DFUMain w(prompts, ports, port);
    w.show();
    QTRY_COMPARE(child<QLabel>(w, "label_3")->text(), QString("Device Current Version 20000"));
    QTRY_COMPARE(child<QLabel>(w, "label_2")->text(), QString("Device UUID 0102030405060708090A0B0C"));

    prompts.fileNames.enqueue(m_imagePath);
    child<NavButton>(w, "PB_openfile")->click();
    // After the file is opened, the status reads Ready at once, without waiting.
    QCOMPARE(child<QLabel>(w, "label_4")->text(), QString("Ready"));
    child<NavButton>(w, "PB_downlaod")->click();

    // The loader checks the image, then leaves the link: the window is back
    // to disconnected, with every button usable that needs no link.
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(w, "label_4")->text(), QString("device disconnected "), 60000);
    // The simulator exits 0 after its check of the received image, and its stderr must say the
    // check passed.
    QVERIFY(simulatorFinished());
    QCOMPARE(m_sim->exitCode(), 0);
    QVERIFY(m_sim->readAllStandardError().contains("check passed"));
    QFile got(received);
    QVERIFY(got.open(QIODevice::ReadOnly));
    QCOMPARE(got.readAll(), m_image);
    QVERIFY(mainButtonsEnabled(w, kWithoutLink));
    // Exactly one box, an information one quoting the full byte count: a loader that leaves after
    // a finished transfer is not told as an interruption.
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.at(0).severity, UserPrompts::Severity::Information);
    QCOMPARE(prompts.messages.at(0).text,
             QString("Upgrade finished: all 102400 bytes sent; the instrument left the link."));
    // The progress bar is hidden again and the connect button offers to connect.
    QVERIFY(!child<QProgressBar>(w, "progressBar")->isVisible());
    QCOMPARE(child<NavButton>(w, "PB_connect")->text(), QString("Connect Device"));
}

void tst_UpdaterEndToEnd::windowUpgradeWithCorruptedBlock()
{
    ScriptedPrompts prompts;
    // The simulator corrupts block 17, so the loader's check fails after the transfer.
    const std::unique_ptr<DFUMain> window = startWindowUpgrade({"--loader", "--corrupt-block", "17"}, prompts);
    QVERIFY(window);
    DFUMain& w = *window;
    // Opening another file is disabled while the upgrade runs.
    QVERIFY(!child<NavButton>(w, "PB_openfile")->isEnabled());

    QTRY_COMPARE_WITH_TIMEOUT(prompts.messages.size(), 1, 60000);
    QCOMPARE(prompts.messages.at(0).severity, UserPrompts::Severity::Warning);
    QCOMPARE(prompts.messages.at(0).title, QString("错误"));
    QCOMPARE(prompts.messages.at(0).text, QString("ERR001固件校验错误"));
    // After the failed check, all four buttons are enabled again with the link still up, the bar
    // is back at 0 and the status reads Ready.
    QVERIFY(mainButtonsEnabled(w));
    QCOMPARE(child<QProgressBar>(w, "progressBar")->value(), 0);
    QCOMPARE(child<QLabel>(w, "label_4")->text(), QString("Ready"));

    // The loader leaves after its failed check: the box said it all.
    m_sim->write("leave\n");
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(w, "label_4")->text(), QString("device disconnected "), 10000);
    // The short wait lets any further box appear before counting; only the one from the failed
    // check may be there.
    QTest::qWait(50);
    QCOMPARE(prompts.messages.size(), 1);
}

void tst_UpdaterEndToEnd::windowUpgradeInterrupted()
{
    // One-byte blocks, so that the transfer is still going when the loader leaves.
    ScriptedPrompts prompts;
    const std::unique_ptr<DFUMain> window = startWindowUpgrade({"--loader", "--block-size", "1"}, prompts);
    QVERIFY(window);
    DFUMain& w = *window;
    // Waits until sending has begun and the bar shows at least 2, so the loader leaves partway
    // through.
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(w, "label_4")->text(), QString("Sending firmware"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(child<QProgressBar>(w, "progressBar")->value() >= 2, 30000);

    m_sim->write("leave\n");
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(w, "label_4")->text(), QString("device disconnected "), 10000);
    QVERIFY(simulatorFinished());
    QCOMPARE(prompts.messages.size(), 1);
    const QString text = prompts.messages.at(0).text;
    QCOMPARE(prompts.messages.at(0).severity, UserPrompts::Severity::Warning);
    const QRegularExpression said(
        "^The upgrade was interrupted: the link closed after (\\d+)% of the firmware was "
        "sent \\((\\d+) of 102400 bytes\\)\\. Start the instrument's loader again, "
        "connect, and repeat the upgrade\\.$");
    const QRegularExpressionMatch match = said.match(text);
    QVERIFY2(match.hasMatch(), qPrintable(text));
    const int sent = match.captured(2).toInt();
    // More than 1024 bytes, and less than the whole image, must have gone out when the loader
    // left.
    QVERIFY2(sent > 1024 && sent < 102400, qPrintable(text));
    // The percent is bytes sent × 100 / 102,400, rounded down: 5,000 bytes would read 4%.
    QCOMPARE(match.captured(1).toInt(), sent * 100 / 102400);
    // Back to disconnected, only opening a file and connecting are enabled.
    QVERIFY(mainButtonsEnabled(w, kWithoutLink));
}

// The command line's side of a loader leaving mid-transfer: never exit 0.
void tst_UpdaterEndToEnd::commandLineInterrupted()
{
    const QString port = startSimulator({"--loader", "--block-size", "1"});
    QVERIFY(port.startsWith("/dev/"));
    QProcess flavet;
    flavet.start(binary("flavet"), QStringList{"--port", port, "--upgrade", m_imagePath});
    QVERIFY(flavet.waitForStarted(5000));
    QString out;
    QElapsedTimer timer;
    timer.start();
    // Reads stdout until a 2% progress line appears, 30 s pass or flavet exits, whichever comes
    // first; the check below tells which.
    while (!out.contains("progress 2%") && timer.elapsed() < 30000 && flavet.state() == QProcess::Running) {
        flavet.waitForReadyRead(100);
        out += QString::fromUtf8(flavet.readAllStandardOutput());
    }
    QVERIFY2(out.contains("progress 2%"), qPrintable(out));
    m_sim->write("leave\n");
    // The leave line must reach the simulator before waiting on flavet.
    QVERIFY(m_sim->waitForBytesWritten(5000));
    QVERIFY(flavet.waitForFinished(30000));
    out += QString::fromUtf8(flavet.readAllStandardOutput());
    const QString err = QString::fromUtf8(flavet.readAllStandardError());
    // On failure the message shows the exit code, stdout and stderr together.
    QVERIFY2(flavet.exitCode() == 3, qPrintable(QString("exit %1\n%2%3").arg(flavet.exitCode()).arg(out, err)));
    QVERIFY2(err.contains("the upgrade was interrupted: the link closed after ") && err.contains(" of 102400 bytes"),
             qPrintable(err));
    // An interrupted transfer must not also claim completion.
    QVERIFY2(!out.contains("transfer complete"), qPrintable(out));
}

void tst_UpdaterEndToEnd::commandLine_data()
{
    QTest::addColumn<QStringList>("simArgs");     // empty: no simulator
    QTest::addColumn<QStringList>("flavetArgs");  // after --port PATH
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutHas");
    QTest::addColumn<QString>("stderrHas");
    QTest::addColumn<bool>("imageArrives");

    const QString image = m_dir.filePath("firmware.bin");
    // No --identifier is passed, so the identifier expected here is the simulator's own.
    QTest::newRow("info") << QStringList{"--loader", "--firmware-version", "20211020"} << QStringList{"--info"} << 0
                          << "version 20211020\nidentifier 3F0041000E51363335383731\n"
                          << "" << false;
    // Success is exit 0 with the completion line on stdout; the saved image is compared
    // afterwards.
    QTest::newRow("upgrade") << QStringList{"--loader", "--save", m_dir.filePath("received.bin")}
                             << QStringList{"--upgrade", image} << 0
                             << "transfer complete: all 102400 bytes sent; the instrument left the link"
                             << "" << true;
    // A failed check gives exit 1 with the loader's code on stderr, whether the first block or, in
    // the next row, the last one is corrupted.
    QTest::newRow("failed check") << QStringList{"--loader", "--corrupt-block", "0"} << QStringList{"--upgrade", image}
                                  << 1 << ""
                                  << "ERR001" << false;
    // 64-byte blocks make 102,400 / 64 = 1,600 blocks, so block 1,599 is the last.
    QTest::newRow("failed check, 64-byte blocks")
        << QStringList{"--loader", "--corrupt-block", "1599", "--block-size", "64"} << QStringList{"--upgrade", image}
        << 1 << ""
        << "ERR001" << false;
    // The simulator's instrument mode has no loader: nothing is ever requested.
    QTest::newRow("no loader: upgrade times out")
        << QStringList{} << QStringList{"--upgrade", image, "--timeout", "1"} << 2 << ""
        << "requested nothing" << false;
    // Both no-answer rows end with exit 2 after the one-second timeout.
    QTest::newRow("no loader: info times out") << QStringList{} << QStringList{"--info", "--timeout", "1"} << 2 << ""
                                               << "no answer" << false;
    // Each answer would need 65,530 + 4 bytes, plus 2 for the frame length, which is more than 16
    // bits hold, so flavet gives up with exit 3.
    QTest::newRow("blocks too large to frame") << QStringList{"--loader", "--block-size", "65530"}
                                               << QStringList{"--upgrade", image, "--timeout", "5"} << 3 << ""
                                               << "more than one frame can carry" << false;
    // /dev/null reads as an empty file, so there is no firmware to send.
    QTest::newRow("empty image") << QStringList{"--loader"} << QStringList{"--upgrade", "/dev/null"} << 3 << ""
                                 << "no firmware" << false;
    // A --timeout that is not a number is rejected with exit 3, and the option is named on stderr.
    QTest::newRow("bad option") << QStringList{"--loader"} << QStringList{"--info", "--timeout", "soon"} << 3 << ""
                                << "--timeout" << false;
}

void tst_UpdaterEndToEnd::commandLine()
{
    QFETCH(QStringList, simArgs);
    QFETCH(QStringList, flavetArgs);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutHas);
    QFETCH(QString, stderrHas);
    QFETCH(bool, imageArrives);

    // Every row starts the simulator, even with an empty argument list, and needs the device path
    // it prints.
    const QString port = startSimulator(simArgs);
    QVERIFY(port.startsWith("/dev/"));

    QProcess flavet;
    flavet.start(binary("flavet"), QStringList{"--port", port} + flavetArgs);
    // The longest row is a full transfer of the image, hence the two-minute limit.
    QVERIFY(flavet.waitForFinished(120000));
    const QString out = QString::fromUtf8(flavet.readAllStandardOutput());
    const QString err = QString::fromUtf8(flavet.readAllStandardError());
    // A crash shows as an abnormal exit, whatever exit code is read afterwards.
    QVERIFY2(flavet.exitStatus() == QProcess::NormalExit, qPrintable(err));
    QVERIFY2(flavet.exitCode() == exitCode, qPrintable(QString("exit %1\n%2%3").arg(flavet.exitCode()).arg(out, err)));
    QVERIFY2(out.contains(stdoutHas), qPrintable(out));
    QVERIFY2(err.contains(stderrHas), qPrintable(err));
    // Only for a full upgrade: the simulator must have exited 0 and saved exactly the image.
    if (imageArrives) {
        QVERIFY(simulatorFinished());
        QCOMPARE(m_sim->exitCode(), 0);
        QFile got(m_dir.filePath("received.bin"));
        QVERIFY(got.open(QIODevice::ReadOnly));
        QCOMPARE(got.readAll(), m_image);
    }
}

// --help and the headless actions must run on a machine without any display:
// no platform plugin may be loaded for them.
void tst_UpdaterEndToEnd::helpWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutHas");
    QTest::addColumn<QString>("stderrHas");
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "usage: flavet"
                            << "";
    QTest::newRow("-h") << QStringList{"-h"} << 0 << "usage: flavet"
                        << "";
    // Said in words, in flavet's English: "Cannot open /dev/no-such-port: no such device ..."
    QTest::newRow("--info on a missing port")
        << QStringList{"--port", "/dev/no-such-port", "--info", "--timeout", "1"} << 3 << ""
        << "/dev/no-such-port: no such device";
}

void tst_UpdaterEndToEnd::helpWithoutDisplay()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutHas);
    QFETCH(QString, stderrHas);

    // With no platform named and no display to reach, a flavet that loaded a platform plugin for
    // these actions would fail here.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    QProcess flavet;
    flavet.setProcessEnvironment(env);
    flavet.start(binary("flavet"), args);
    QVERIFY(flavet.waitForFinished(30000));
    const QString out = QString::fromUtf8(flavet.readAllStandardOutput());
    const QString err = QString::fromUtf8(flavet.readAllStandardError());
    QVERIFY2(flavet.exitStatus() == QProcess::NormalExit, qPrintable(err));
    QVERIFY2(flavet.exitCode() == exitCode, qPrintable(QString("exit %1\n%2%3").arg(flavet.exitCode()).arg(out, err)));
    QVERIFY2(out.contains(stdoutHas), qPrintable(out));
    // Stderr may hold at most one line, so the expected error alone passes and any warning printed
    // beside it fails.
    QVERIFY2(err.contains(stderrHas) && err.count('\n') <= 1, qPrintable(err));
}

// QTEST_MAIN creates a full application, which the window tests need.
QTEST_MAIN(tst_UpdaterEndToEnd)
#include "tst_UpdaterEndToEnd.moc"
