// Pins down how both programs read "config.ini" and when and what they write
// back: defaults, missing or non-decimal keys, kept groups, the updater's path.
#include "DeviceIdentification.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(IdentificationWrite)

namespace {

// Truncates, so a row's text replaces anything written earlier at the same path.
void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// An absent or unopenable file reads as an empty array, which is what the rows with no content
// expect to see.
QByteArray readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opens a fresh QSettings on each call, so the value comes from the file on disk and not from a
// cached object. A missing key gives an invalid QVariant, and toInt turns that into 0.
QVariant keyIn(const QString& path, const QString& key)
{
    return QSettings(path, QSettings::IniFormat).value(key);
}

}  // namespace

class TestDeviceIdentification : public QObject
{
    Q_OBJECT

private slots:
    void workbench_data();
    void workbench();
    void workbenchFreshFileText();
    void emptyPathMeansConfigIniInWorkingDir();
    void updater_data();
    void updater();
    void updaterWriteRoundTrip();
    void unwritableFileReportsFailure();
};

// Rows trace the fallback rule. A VID that is absent or not decimal becomes 22102 but never forces
// a write. A PID that is absent, empty, zero or not decimal becomes 4097 and the file is written.
// For example, "PID in hex" gives 0x1001, which is not read as decimal. It falls back to 4097, the
// same number, and the file is still written. In "VID in hex", VID falls back while PID 5 is
// valid, so the file is kept.
void TestDeviceIdentification::workbench_data()
{
    QTest::addColumn<QByteArray>("content");  // empty: no file
    QTest::addColumn<int>("vid");
    QTest::addColumn<int>("pid");
    QTest::addColumn<IdentificationWrite>("write");

    const auto written = IdentificationWrite::Written;
    const auto kept = IdentificationWrite::NotNeeded;
    QTest::newRow("no file") << QByteArray() << 22102 << 4097 << written;
    QTest::newRow("both set") << QByteArray("[PIDVID]\nVID=1155\nPID=22336\n") << 1155 << 22336 << kept;
    QTest::newRow("only VID") << QByteArray("[PIDVID]\nVID=1234\n") << 1234 << 4097 << written;
    QTest::newRow("only PID") << QByteArray("[PIDVID]\nPID=77\n") << 22102 << 77 << kept;
    QTest::newRow("PID in hex") << QByteArray("[PIDVID]\nVID=1\nPID=0x1001\n") << 1 << 4097 << written;
    QTest::newRow("VID in hex") << QByteArray("[PIDVID]\nVID=0x5656\nPID=5\n") << 22102 << 5 << kept;
    QTest::newRow("empty values") << QByteArray("[PIDVID]\nVID=\nPID=\n") << 22102 << 4097 << written;
    QTest::newRow("PID zero") << QByteArray("[PIDVID]\nVID=9\nPID=0\n") << 9 << 4097 << written;
    QTest::newRow("other group only") << QByteArray("[lastpath]\npath=/fw/a.bin\n") << 22102 << 4097 << written;
    QTest::newRow("not an ini file") << QByteArray("\x01\x02garbage\n") << 22102 << 4097 << written;
}

void TestDeviceIdentification::workbench()
{
    QFETCH(QByteArray, content);
    QFETCH(int, vid);
    QFETCH(int, pid);
    QFETCH(IdentificationWrite, write);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    // An empty content means no file is created at all, so no row here covers a zero-byte file.
    if (!content.isEmpty())
        writeText(path, content);

    // Preset to Failed so the comparison proves the call itself set the outcome.
    IdentificationWrite done = IdentificationWrite::Failed;
    const DeviceIds ids = readWorkbenchIdentification(path, kWorkbenchDeviceIds, &done);
    QCOMPARE(ids.vendorId, vid);
    QCOMPARE(ids.productId, pid);
    QCOMPARE(done, write);

    // A kept file must be byte-identical, not just equal in value.
    if (write == IdentificationWrite::NotNeeded) {
        QCOMPARE(readText(path), content);
    } else {
        // Written rows are checked through QSettings rather than as text, so the layout of the
        // rewritten file is left free here.
        QCOMPARE(keyIn(path, QStringLiteral("PIDVID/VID")).toInt(), vid);
        QCOMPARE(keyIn(path, QStringLiteral("PIDVID/PID")).toInt(), pid);
        // The next start reads what was written and leaves the file alone.
        const QByteArray after = readText(path);
        const DeviceIds again = readWorkbenchIdentification(path, kWorkbenchDeviceIds, &done);
        QCOMPARE(done, IdentificationWrite::NotNeeded);
        QVERIFY(again == ids);
        QCOMPARE(readText(path), after);
    }
    // Only the "other group only" row has this group. Its key must survive the rewrite of PIDVID.
    if (content.contains("lastpath"))
        QCOMPARE(keyIn(path, QStringLiteral("lastpath/path")).toString(), QStringLiteral("/fw/a.bin"));
}

// Uses the default arguments on a missing file. It pins the literal lines, so the group header and
// decimal values must appear as plain text and not only be readable through QSettings.
void TestDeviceIdentification::workbenchFreshFileText()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    readWorkbenchIdentification(path);
    const QByteArray text = readText(path);
    QVERIFY2(text.contains("[PIDVID]\n") && text.contains("\nVID=22102\n") && text.contains("\nPID=4097\n"),
             text.constData());
}

void TestDeviceIdentification::emptyPathMeansConfigIniInWorkingDir()
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    // The cwd is restored before any QCOMPARE. A failing comparison returns at once and would
    // otherwise leave the process inside a temporary folder that is about to be deleted.
    QVERIFY(QDir::setCurrent(dir.path()));
    writeText(QStringLiteral("config.ini"), "[PIDVID]\nVID=11\nPID=12\n");
    const DeviceIds ids = readWorkbenchIdentification(QString());
    QDir::setCurrent(before);
    QCOMPARE(ids.vendorId, 11);
    QCOMPARE(ids.productId, 12);
}

// The updater's defaults are 1155/22336, not the workbench's. heldPath is the caller's current
// path. It is returned when the file has no lastpath group ("ids only"), and a path in the file
// wins over it ("complete"). A missing lastpath group alone does not cause a write. "path and VID"
// lacks PID, so it is written with VID 8 from the file and the default PID 22336.
void TestDeviceIdentification::updater_data()
{
    QTest::addColumn<QByteArray>("content");  // empty: no file
    QTest::addColumn<QString>("heldPath");
    QTest::addColumn<int>("vid");
    QTest::addColumn<int>("pid");
    QTest::addColumn<QString>("lastPath");
    QTest::addColumn<IdentificationWrite>("write");

    const auto written = IdentificationWrite::Written;
    const auto kept = IdentificationWrite::NotNeeded;
    QTest::newRow("no file") << QByteArray() << QString() << 1155 << 22336 << QString() << written;
    QTest::newRow("no file, path held") << QByteArray() << QStringLiteral("/fw/old.bin") << 1155 << 22336
                                        << QStringLiteral("/fw/old.bin") << written;
    QTest::newRow("complete") << QByteArray("[PIDVID]\nVID=22102\nPID=4097\n[lastpath]\npath=/fw/b.bin\n")
                              << QStringLiteral("/fw/old.bin") << 22102 << 4097 << QStringLiteral("/fw/b.bin") << kept;
    QTest::newRow("ids only") << QByteArray("[PIDVID]\nVID=2\nPID=3\n") << QStringLiteral("/fw/old.bin") << 2 << 3
                              << QStringLiteral("/fw/old.bin") << kept;
    QTest::newRow("path and VID") << QByteArray("[lastpath]\npath=/fw/c.bin\n[PIDVID]\nVID=8\n") << QString() << 8
                                  << 22336 << QStringLiteral("/fw/c.bin") << written;
}

void TestDeviceIdentification::updater()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, heldPath);
    QFETCH(int, vid);
    QFETCH(int, pid);
    QFETCH(QString, lastPath);
    QFETCH(IdentificationWrite, write);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    if (!content.isEmpty())
        writeText(path, content);

    UpdaterIdentification held;
    held.lastPath = heldPath;
    // Preset to Failed so the call must overwrite it.
    IdentificationWrite done = IdentificationWrite::Failed;
    const UpdaterIdentification read = readUpdaterIdentification(path, held, &done);
    QCOMPARE(read.ids.vendorId, vid);
    QCOMPARE(read.ids.productId, pid);
    QCOMPARE(read.lastPath, lastPath);
    QCOMPARE(done, write);
    // A write must put all three keys on disk, including the held or read path. Otherwise the
    // bytes must be untouched.
    if (write == IdentificationWrite::Written) {
        QCOMPARE(keyIn(path, QStringLiteral("lastpath/path")).toString(), lastPath);
        QCOMPARE(keyIn(path, QStringLiteral("PIDVID/VID")).toInt(), vid);
        QCOMPARE(keyIn(path, QStringLiteral("PIDVID/PID")).toInt(), pid);
    } else {
        QCOMPARE(readText(path), content);
    }
}

void TestDeviceIdentification::updaterWriteRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    writeText(path, "[PIDVID]\nVID=5\nPID=6\n[other]\nkey=kept\n");

    // The path mixes non-ASCII text, a space, ';' and '='. All of these must survive INI storage,
    // and the "other" group must survive the rewrite.
    UpdaterIdentification held;
    held.ids = {5, 6};
    held.lastPath = QStringLiteral("/home/用户/固件 v1.2;x=1.bin");
    QVERIFY(writeUpdaterIdentification(path, held));

    // Reads with an empty held value, so lastPath can only come from the file.
    const UpdaterIdentification read = readUpdaterIdentification(path, UpdaterIdentification());
    QCOMPARE(read.lastPath, held.lastPath);
    QVERIFY(read.ids == held.ids);
    QCOMPARE(keyIn(path, QStringLiteral("other/key")).toString(), QStringLiteral("kept"));
    // The workbench reads the identifiers the updater wrote.
    QVERIFY(readWorkbenchIdentification(path) == held.ids);
}

void TestDeviceIdentification::unwritableFileReportsFailure()
{
    QTemporaryDir dir;
    // A folder in place of the file cannot be written, whoever runs the test.
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    // A folder named config.ini cannot be opened as a file under any permissions, root included.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("config.ini")));

    // Preset to NotNeeded so Failed must come from the call.
    IdentificationWrite done = IdentificationWrite::NotNeeded;
    const DeviceIds ids = readWorkbenchIdentification(path, kWorkbenchDeviceIds, &done);
    QCOMPARE(done, IdentificationWrite::Failed);
    // When the write fails, the returned ids are still the defaults.
    QVERIFY(ids == kWorkbenchDeviceIds);

    UpdaterIdentification held;
    held.lastPath = QStringLiteral("/fw/x.bin");
    QVERIFY(!writeUpdaterIdentification(path, held));
    // The unreadable file yields the held path, and the attempted write is reported as Failed.
    QCOMPARE(readUpdaterIdentification(path, held, &done).lastPath, held.lastPath);
    QCOMPARE(done, IdentificationWrite::Failed);
}

QTEST_GUILESS_MAIN(TestDeviceIdentification)
#include "tst_deviceidentification.moc"
