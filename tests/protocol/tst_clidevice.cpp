// Pins down tesmara's instrument command line against the simulator: records,
// ranges, settings (printed, written, round-tripped) and pictures land where
// they should, and a missing port, a silent or incomplete instrument and bad
// arguments end with one error line, a non-zero code and nothing written.
#include "ArchiveCodec.h"
#include "ArchiveFile.h"
#include "PseudoTerminal.h"
#include "Serial.h"
#include "SimFrames.h"
#include "SimProcess.h"

#include <QtTest>

namespace {

// Outcome of one tesmara run. `code` stays -1 when the process did not finish in time or did not
// exit normally, so it can never match the 0, 1 or 2 the tests expect.
struct Result {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// The binary is looked up through QH_BIN_DIR, the same variable SimProcess uses for the simulator.
// If the variable is unset, the path becomes "/tesmara".
QString tesmara()
{
    return QString::fromLocal8Bit(qgetenv("QH_BIN_DIR")) + QStringLiteral("/tesmara");
}

// Runs tesmara to the end with a 60 s limit and only then reads both output channels. On timeout
// the process is killed and reaped before returning, with `out` empty and `err` set to "did not
// finish".
Result run(const QStringList& args)
{
    QProcess p;
    p.start(tesmara(), args);
    Result r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.err = "did not finish";
        return r;
    }
    // A crash leaves exitCode without meaning, so CrashExit is mapped to -1.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// The instrument's frames, as the simulator builds them.
QByteArray frame(const QByteArray& payload)
{
    // Test frames are built by the same function as the simulator's, so their framing matches what
    // a real simulator run puts on the line.
    return sim::shortFrame(payload);
}

// True only for exactly one newline-terminated line that starts with "tesmara: ". For example,
// "tesmara: x\n" passes, while "tesmara: x\ny\n" (two newlines) and an empty buffer fail.
bool isOneErrorLine(const QByteArray& err)
{
    return err.startsWith("tesmara: ") && err.endsWith('\n') && err.count('\n') == 1;
}

// The exact stdout of --read-settings against a fresh simulator, compared byte for byte. Key
// order, spacing, the ".0" on the limits and the trailing newline are all part of what is checked.
const char kDefaultSettings[] =
    "{\"scale\": 1, \"material\": 1, \"impactDevice\": 1, \"impactDirection\": 1, "
    "\"impacts\": 5, \"unit\": 1, \"upperLimit\": 960.0, \"lowerLimit\": 170.0}\n";

}  // namespace

// Each test function gets its own simulator process and temporary folder, made in init and dropped
// in cleanup.
class tst_CliDevice : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readsAllRecords();
    void readsRecordRange();
    void readsSettings();
    void settingsRoundTrip();
    void readsPictures();
    void streamsLiveReadings();

    void unusableArguments_data();
    void unusableArguments();
    void portThatCannotBeOpened_data();
    void portThatCannotBeOpened();
    void silentInstrumentTimesOut();
    void unansweredRequestTimesOut_data();
    void unansweredRequestTimesOut();
    void unfinishedTransferWritesNothing_data();
    void unfinishedTransferWritesNothing();
    void incompletePictureWritesNothing();
    void noPicturesOnInstrument();

private:
    // Owned by the test object between init and cleanup; null outside that window.
    SimProcess* m_sim = nullptr;
    QTemporaryDir* m_dir = nullptr;
};

// Qt Test calls this before every test function. A fresh simulator per test keeps settings written
// by settingsRoundTrip from reaching readsSettings. If the readiness check fails, init returns
// before m_dir is made.
void tst_CliDevice::init()
{
    m_sim = new SimProcess;
    QVERIFY2(m_sim->isReady(), "qh77-sim did not print its device");
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
}

// Deleting SimProcess kills the simulator, and deleting QTemporaryDir removes the folder with its
// files. Deleting null is a no-op, so a half-finished init is handled.
void tst_CliDevice::cleanup()
{
    delete m_sim;
    m_sim = nullptr;
    delete m_dir;
    m_dir = nullptr;
}

// Compares raw file bytes with a one-element archive list from the same codec, so the file must
// hold exactly one archive. Nothing may be written to stderr on success.
void tst_CliDevice::readsAllRecords()
{
    const QString file = m_dir->filePath("all.dat");
    const Result r = run({"--port", m_sim->devicePath(), "--read-all", "--output", file});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err, QByteArray());
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), archivesToBytes({SimProcess::expectedArchive(SimProcess::records())}));
}

// The range is 1-based and inclusive. Records 2 to 5 are indices 1 to 4, which is mid(1, 4). The
// file is read back and re-encoded rather than compared raw.
void tst_CliDevice::readsRecordRange()
{
    const QString file = m_dir->filePath("range.dat");
    const Result r = run({"--port", m_sim->devicePath(), "--read-range", "2", "5", "--output", file});
    QCOMPARE(r.code, 0);
    const std::optional<QList<Archive>> archives = openArchiveFile(file);
    QVERIFY(archives);
    QCOMPARE(archives->size(), 1);
    QCOMPARE(archiveToBytes(archives->first()),
             archiveToBytes(SimProcess::expectedArchive(SimProcess::records().mid(1, 4))));
}

void tst_CliDevice::readsSettings()
{
    const Result r = run({"--port", m_sim->devicePath(), "--read-settings"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QByteArray(kDefaultSettings));
}

// Backs up the settings, writes changed values, and checks that the read-back text equals the
// written file exactly. It then restores the backup and checks again, so tesmara must print
// settings in the same form it accepts.
void tst_CliDevice::settingsRoundTrip()
{
    const QString port = m_sim->devicePath();
    const Result backup = run({"--port", port, "--read-settings"});
    QCOMPARE(backup.code, 0);

    const QByteArray changed =
        "{\"scale\": 2, \"material\": 8, \"impactDevice\": 1, \"impactDirection\": 3, "
        "\"impacts\": 12, \"unit\": 7, \"upperLimit\": 2500.0, \"lowerLimit\": 750.0}\n";
    QFile f(m_dir->filePath("changed.json"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(changed);
    f.close();
    QCOMPARE(run({"--port", port, "--write-settings", f.fileName()}).code, 0);
    QCOMPARE(run({"--port", port, "--read-settings"}).out, changed);

    QFile saved(m_dir->filePath("backup.json"));
    QVERIFY(saved.open(QIODevice::WriteOnly));
    saved.write(backup.out);
    saved.close();
    QCOMPARE(run({"--port", port, "--write-settings", saved.fileName()}).code, 0);
    QCOMPARE(run({"--port", port, "--read-settings"}).out, backup.out);
}

// Each file name must match the pattern. Its captured number is a 1-based index into the generated
// pictures: "编号 1 …" is checked against sent.at(0), byte for byte.
void tst_CliDevice::readsPictures()
{
    const QString dir = m_dir->filePath("pictures");
    const Result r = run({"--port", m_sim->devicePath(), "--read-pictures", dir});
    QCOMPARE(r.code, 0);
    const QStringList files = QDir(dir).entryList(QDir::Files, QDir::Name);
    const QList<sim::SimPicture> sent = SimProcess::pictures();
    QCOMPARE(files.size(), sent.size());
    const QRegularExpression name(
        QStringLiteral("^编号 (\\d+)  \\d{4}_\\d\\d_\\d\\d \\d\\d_\\d\\d_\\d\\d_\\d{3}\\.bmp$"));
    for (const QString& file : files) {
        const QRegularExpressionMatch m = name.match(file);
        QVERIFY2(m.hasMatch(), qPrintable(file));
        const int number = m.captured(1).toInt();
        QFile f(QDir(dir).filePath(file));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), sent.at(number - 1).bmp);
    }

    // A second read into the same folder keeps the first one's files.
    QCOMPARE(run({"--port", m_sim->devicePath(), "--read-pictures", dir}).code, 0);
    // File names carry a millisecond timestamp, so a second read adds new files instead of
    // replacing the old ones. With kPictures at 3, the folder ends up holding 6 files.
    QCOMPARE(QDir(dir).entryList(QDir::Files).size(), 2 * sent.size());
}

// Starts tesmara in live mode and checks its tab-separated lines, the switch to a dashed reading,
// and the error exit when the instrument leaves.
void tst_CliDevice::streamsLiveReadings()
{
    QProcess live;
    live.start(tesmara(), {"--port", m_sim->devicePath(), "--live"});
    QVERIFY(live.waitForStarted());
    // The reading is only seen once tesmara has the port open: repeat it
    // until the first line shows up.
    for (int i = 0; i < 100 && !live.canReadLine(); ++i) {
        // Resent every 200 ms for up to 100 rounds, about 20 s, because readings sent before the
        // port is open are lost.
        m_sim->command("live 452.00");
        live.waitForReadyRead(200);
    }
    QVERIFY(live.canReadLine());
    // A line has three tab-separated fields: a millisecond timestamp, the value ("452.00" is
    // printed as "452"), and a third text field.
    const QList<QByteArray> first = live.readLine().trimmed().split('\t');
    QCOMPARE(first.size(), 3);
    QVERIFY(QDateTime::fromString(QString::fromLatin1(first.at(0)), "yyyy-MM-dd hh:mm:ss.zzz").isValid());
    QCOMPARE(first.at(1), QByteArray("452"));
    QCOMPARE(first.at(2), QByteArray("HL"));

    // Earlier "452" lines may still be queued. The loop below skips them and keeps the first other
    // line, whose second field must be "------".
    m_sim->command("dashes");
    QByteArray line;
    // Stops once no data arrives for 10 s and nothing is left buffered, or as soon as a non-452
    // line has been read.
    while (live.waitForReadyRead(10000) || live.canReadLine()) {
        while (live.canReadLine()) {
            line = live.readLine().trimmed();
            if (!line.contains("\t452\t"))
                break;
        }
        if (!line.isEmpty() && !line.contains("\t452\t"))
            break;
    }
    QCOMPARE(line.split('\t').value(1), QByteArray("------"));

    // The instrument leaving ends the stream with an error.
    m_sim->command("leave");
    // The instrument leaving must end tesmara on its own with code 1 and a single error line.
    QVERIFY(live.waitForFinished(20000));
    QCOMPARE(live.exitCode(), 1);
    QVERIFY(isOneErrorLine(live.readAllStandardError()));
}

// Rows with code 2 are rejected while the arguments are checked, so port "x" is never opened. Rows
// with code 1 pass that check and fail on a missing file or folder.
void tst_CliDevice::unusableArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::newRow("no port") << QStringList{"--read-settings"} << 2;
    QTest::newRow("two actions") << QStringList{"--port", "x", "--read-settings", "--live"} << 2;
    QTest::newRow("read-all without output") << QStringList{"--port", "x", "--read-all"} << 2;
    QTest::newRow("range reversed") << QStringList{"--port", "x", "--read-range", "5", "2", "--output", "a.dat"} << 2;
    // 65535 is the highest accepted record number; one more is refused.
    QTest::newRow("range past 65535") << QStringList{"--port", "x", "--read-range", "1", "65536", "--output", "a.dat"}
                                      << 2;
    QTest::newRow("range without end") << QStringList{"--port", "x", "--read-range", "1", "--output", "a.dat"} << 2;
    QTest::newRow("timeout not a number") << QStringList{"--port", "x", "--read-settings", "--timeout", "soon"} << 2;
    QTest::newRow("output folder missing")
        << QStringList{"--port", "x", "--read-all", "--output", "/nonexistent-folder/a.dat"} << 1;
    QTest::newRow("settings file missing") << QStringList{"--port", "x", "--write-settings", "/nonexistent.json"} << 1;
}

void tst_CliDevice::unusableArguments()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    const Result r = run(args);
    QCOMPARE(r.code, code);
    QVERIFY2(isOneErrorLine(r.err), r.err.constData());
}

// One line saying what happened, in words, not the port class's errno text.
void tst_CliDevice::portThatCannotBeOpened_data()
{
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("said");
    QTest::newRow("no such device") << "missing"
                                    << "no such device";
    QTest::newRow("held by another program") << "busy"
                                             << "busy";
}

// The busy row keeps the pty open through another serial::Serial. The message must name the port
// and the reason in plain words, not the serial class's exception text, and the output file must
// not appear.
void tst_CliDevice::portThatCannotBeOpened()
{
    QFETCH(QString, why);
    QFETCH(QString, said);
    PseudoTerminal pty;
    QString port = QStringLiteral("/dev/qh77-no-such-port");
    std::unique_ptr<serial::Serial> otherProgram;
    if (why == "busy") {
        port = pty.slavePath();
        otherProgram = std::make_unique<serial::Serial>(port.toStdString(), 256000);
    }
    const QString file = m_dir->filePath("none.dat");
    const Result r = run({"--port", port, "--read-all", "--output", file});
    QCOMPARE(r.code, 1);
    QVERIFY2(isOneErrorLine(r.err), r.err.constData());
    QVERIFY2(r.err.contains(port.toUtf8()) && r.err.contains(said.toUtf8()), r.err.constData());
    QVERIFY2(!r.err.contains("Exception") && !r.err.contains("error opening"), r.err.constData());
    QVERIFY(!QFile::exists(file));

    // The picture folder is made only once the port is open.
    const QString dir = m_dir->filePath("pictures/not/made");
    // Uses the missing port in both rows, so the picture folder check does not depend on the pty.
    const Result pictures = run({"--port", "/dev/qh77-no-such-port", "--read-pictures", dir});
    QCOMPARE(pictures.code, 1);
    QVERIFY2(isOneErrorLine(pictures.err), pictures.err.constData());
    QVERIFY(!QFileInfo::exists(m_dir->filePath("pictures")));
}

// The pty never answers, so with --timeout 1 tesmara must give up with code 1 and print nothing on
// stdout.
void tst_CliDevice::silentInstrumentTimesOut()
{
    PseudoTerminal silent;
    QVERIFY(silent.isValid());
    const Result r = run({"--port", silent.slavePath(), "--read-settings", "--timeout", "1"});
    QCOMPARE(r.code, 1);
    QVERIFY2(isOneErrorLine(r.err), r.err.constData());
    QVERIFY(r.out.isEmpty());
}

void tst_CliDevice::unansweredRequestTimesOut_data()
{
    QTest::addColumn<QStringList>("action");
    QTest::addColumn<QByteArray>("chatter");  // what the line carries instead of the answer
    const QByteArray garbage = "\x01\x7F noise \xFF\x00";
    // A live-reading frame, built the way the simulator would send one, used as traffic that is
    // never the awaited answer.
    const QByteArray live = frame(QByteArray::fromHex("0100") + "452.00" + QByteArray::fromHex("00000041"));
    QTest::newRow("settings, garbage") << QStringList{"--read-settings"} << garbage;
    QTest::newRow("settings, live readings") << QStringList{"--read-settings"} << live;
    QTest::newRow("records, live readings") << QStringList{"--read-all", "--output", "records.dat"} << live;
    QTest::newRow("pictures, live readings") << QStringList{"--read-pictures", "pictures"} << live;
}

// A line that carries bytes but never the answer (another device on the port,
// an instrument that only sends live readings) fails like a silent one.
void tst_CliDevice::unansweredRequestTimesOut()
{
    QFETCH(QStringList, action);
    QFETCH(QByteArray, chatter);
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    QProcess p;
    p.setWorkingDirectory(m_dir->path());
    // The working directory is the temporary folder, so the relative "records.dat" and "pictures"
    // land where the final check looks.
    p.start(tesmara(), QStringList{"--port", pty.slavePath(), "--timeout", "1"} + action);
    // Waits up to 20 s for tesmara's request, so the chatter only starts once the port is open.
    QVERIFY(!pty.read(7, 20000).isEmpty());
    bool finished = false;
    // Chatter is written every 100 ms for up to 10 s. A timeout that restarted on any incoming
    // byte would never fire here.
    for (int i = 0; i < 100 && !finished; ++i) {
        pty.write(chatter);
        finished = p.waitForFinished(100);
    }
    if (!finished) {
        p.kill();
        p.waitForFinished();
    }
    QVERIFY2(finished, "still waiting after 10 s");
    QCOMPARE(p.exitCode(), 1);
    const QByteArray err = p.readAllStandardError();
    QVERIFY2(isOneErrorLine(err), err.constData());
    // QDir::Files leaves out folders, so only written files count, not an empty "pictures" folder.
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
}

void tst_CliDevice::unfinishedTransferWritesNothing_data()
{
    QTest::addColumn<QByteArray>("answer");
    // Builds a record header frame with the given two-hex-digit field, for example "01" for the
    // first header and "02" for the second, spliced into fixed hex.
    auto header = [](const char* current) {
        return frame(QByteArray::fromHex(QByteArray("033d00000001000200") + current + "18030108000401030001"));
    };
    // Flips the lowest bit of the last byte, so the frame fails its checksum while keeping its
    // length.
    auto damaged = [](QByteArray f) {  // a wrong checksum
        f[f.size() - 1] = char(f.back() ^ 0x01);
        return f;
    };
    const QByteArray readings = frame(QByteArray("\x04= 452.0 960.0 170.0      ", 26));
    // The explicit length keeps the embedded zero byte; without it, QByteArray would stop at the
    // NUL and hold one byte.
    const QByteArray end = frame(QByteArray("\x03\x00", 2));
    // An instrument that sends one record and then stops.
    QTest::newRow("no end frame") << header("01") + readings;
    // The end frame comes, but one record's header or readings did not.
    QTest::newRow("readings of record 2 damaged") << header("01") + readings + header("02") + damaged(readings) + end;
    QTest::newRow("header of record 2 damaged") << header("01") + readings + damaged(header("02")) + readings + end;
}

void tst_CliDevice::unfinishedTransferWritesNothing()
{
    QFETCH(QByteArray, answer);
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    const QString file = m_dir->filePath("partial.dat");
    QProcess p;
    p.start(tesmara(), {"--port", pty.slavePath(), "--read-all", "--output", file, "--timeout", "1"});
    // The answer is only sent after tesmara's request arrives as exactly these 8 bytes.
    QCOMPARE(pty.read(8, 20000).toHex(), QByteArray("aabb0531010101"
                                                    "9d"));
    QVERIFY(pty.write(answer));
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 1);
    const QByteArray err = p.readAllStandardError();
    QVERIFY2(isOneErrorLine(err), err.constData());
    // A transfer that did not finish must not leave a partial output file.
    QVERIFY(!QFile::exists(file));
}

void tst_CliDevice::incompletePictureWritesNothing()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    const QString dir = m_dir->filePath("pics");
    QProcess p;
    p.start(tesmara(), {"--port", pty.slavePath(), "--read-pictures", dir, "--timeout", "5"});
    // The picture request must arrive exactly before the frames below are sent.
    QCOMPARE(pty.read(8, 20000).toHex(), QByteArray("aabb05330101019f"));
    // Picture 4 is announced with 100 bytes; a data frame was lost on the way.
    QVERIFY(pty.write(frame(QByteArray::fromHex("331001000400000000")) +
                      frame(QByteArray::fromHex("331002000400000064")) + frame("\x33\x20" + QByteArray(50, 'x')) +
                      frame(QByteArray::fromHex("331003000400000000"))));
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 1);
    const QByteArray err = p.readAllStandardError();
    QVERIFY2(isOneErrorLine(err), err.constData());
    // The folder may be missing; entryList on a missing folder is empty, which also passes.
    QVERIFY(QDir(dir).entryList(QDir::Files).isEmpty());
}

// An instrument that reports no pictures must give exit code 0, the one message checked below, and
// no files.
void tst_CliDevice::noPicturesOnInstrument()
{
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    const QString dir = m_dir->filePath("none");
    QProcess p;
    p.start(tesmara(), {"--port", pty.slavePath(), "--read-pictures", dir});
    QCOMPARE(pty.read(8, 20000).toHex(), QByteArray("aabb05330101019f"));
    QVERIFY(pty.write(frame(QByteArray::fromHex("3310ff000000000000"))));
    QVERIFY(p.waitForFinished(20000));
    // Not a failure: the instrument answered, it just has nothing stored.
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), QStringLiteral("tesmara: 设备上没有图片！\n"));
    QVERIFY(QDir(dir).entryList(QDir::Files).isEmpty());
}

QTEST_GUILESS_MAIN(tst_CliDevice)
#include "tst_clidevice.moc"
