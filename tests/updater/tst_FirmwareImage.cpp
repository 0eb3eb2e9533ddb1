// Pins down the firmware image: zlib's CRC-32 as the image checksum, and what
// opening a file yields (bytes, length, CRC, version and information lines).
#include "FirmwareImage.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

// Qt Test case in which each private slot runs as one test, and crcVectors_data supplies the rows
// that crcVectors runs once each.
class tst_FirmwareImage : public QObject
{
    Q_OBJECT

private slots:
    void crcVectors_data();
    void crcVectors();
    void crcContinues();
    void crcOfRandomFileMatchesPython();
    void loadGivesInformationLines();
    void loadTakesTextFilesByteForByte();
    void loadEmptyFile();
    void loadMissingFile();
    void loadUnreadableFile();

private:
    static QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes);
};

// Writes bytes to name inside dir and returns the full path. It returns an empty string if the
// file cannot be opened or fewer bytes are written, so every caller checks isEmpty before loading.
QString tst_FirmwareImage::writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

// Each row pairs input bytes with the CRC-32 expected when starting from 0. 0xCBF43926 is the
// standard check value for "123456789", and empty input must leave the CRC at 0.
void tst_FirmwareImage::crcVectors_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<quint32>("crc");
    QTest::newRow("check value") << QByteArray("123456789") << quint32(0xCBF43926);
    QTest::newRow("no bytes") << QByteArray() << quint32(0);
    QTest::newRow("one zero byte") << QByteArray(1, '\0') << quint32(0xD202EF8D);
    QTest::newRow("a") << QByteArray("a") << quint32(0xE8B7BE43);
    QTest::newRow("fox") << QByteArray("The quick brown fox jumps over the lazy dog") << quint32(0x414FA339);
    QTest::newRow("256 x 0xFF") << QByteArray(256, char(0xFF)) << quint32(0xFEA8A821);
}

void tst_FirmwareImage::crcVectors()
{
    QFETCH(QByteArray, bytes);
    QFETCH(quint32, crc);
    // A starting value of 0 begins a fresh checksum; any other value continues an earlier one, as
    // crcContinues relies on.
    QCOMPARE(crc32Update(0, bytes), crc);
}

void tst_FirmwareImage::crcContinues()
{
    // A CRC built over pieces equals the CRC over the whole.
    const QByteArray whole("123456789");
    // cut runs from 0 to 9 inclusive, so both the empty-first-piece and empty-second-piece splits
    // are tried. For example, cut 4 checksums "1234" and then continues with "56789".
    for (int cut = 0; cut <= whole.size(); ++cut) {
        const quint32 first = crc32Update(0, whole.left(cut));
        QCOMPARE(crc32Update(first, whole.mid(cut)), quint32(0xCBF43926));
    }
}

void tst_FirmwareImage::crcOfRandomFileMatchesPython()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // An odd size filled from a fixed seed, so every run writes the same file contents.
    QByteArray bytes(123457, Qt::Uninitialized);
    QRandomGenerator rng(20211020);
    for (char& c : bytes)
        c = char(rng.bounded(256));
    const QString path = writeFile(dir, "random.bin", bytes);
    QVERIFY(!path.isEmpty());

    QProcess python;
    // Python's zlib.crc32 prints the checksum as an unsigned decimal, which toUInt parses. The
    // test needs python3 at this path and fails if it does not finish within 30 seconds.
    python.start("/usr/bin/python3",
                 {"-c", "import sys, zlib; print(zlib.crc32(open(sys.argv[1], 'rb').read()))", path});
    QVERIFY(python.waitForFinished(30000));
    QCOMPARE(python.exitCode(), 0);
    bool ok = false;
    const quint32 expected = python.readAllStandardOutput().trimmed().toUInt(&ok);
    QVERIFY(ok);

    FirmwareImage image;
    image.load(path);
    QCOMPARE(image.imageData, bytes);
    QCOMPARE(image.imageCrc, expected);
}

void tst_FirmwareImage::loadGivesInformationLines()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = writeFile(dir, "fw.bin", "123456789");
    QVERIFY(!path.isEmpty());

    FirmwareImage image;
    const QStringList lines = image.load(path);
    // The five lines come in this order: file name, creation time, version, length, CRC.
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.at(0), "fileName " + path);
    QVERIFY(lines.at(1).startsWith("creat time "));
    // mid(11) skips the 11-character "creat time " prefix, and the rest must parse back to the
    // file's metadata change time at millisecond precision.
    const QDateTime shown = QDateTime::fromString(lines.at(1).mid(11), "yyyy-MM-dd hh:mm:ss.zzz");
    QVERIFY(shown.isValid());
    QCOMPARE(shown, QFileInfo(path).metadataChangeTime());
    // The version is the yyyyMMdd digits of that time read as one integer. The lower bound rules
    // out zero or a small value.
    QCOMPARE(image.imageVersion, shown.toString("yyyyMMdd").toInt());
    QVERIFY(image.imageVersion > 20200000);
    QCOMPARE(lines.at(2), QString("version %1").arg(image.imageVersion));
    QCOMPARE(lines.at(3), QString("len 9 Bytes"));
    // The CRC is printed in uppercase hex after 0x, with no zero padding, as the empty-file case
    // "CRC 0x0" shows.
    QCOMPARE(lines.at(4), QString("CRC 0xCBF43926"));
    QCOMPARE(image.lastPath, path);

    // Opening the same file again gives the same image.
    FirmwareImage again;
    again.load(path);
    QCOMPARE(again.imageData, image.imageData);
    QCOMPARE(again.imageCrc, image.imageCrc);
}

void tst_FirmwareImage::loadTakesTextFilesByteForByte()
{
    // A .hex file is not decoded: its text is the image.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Repeated text lines are cut to exactly 1000 bytes, possibly mid-line, so the expected length
    // and CRC are fixed.
    QByteArray text;
    while (text.size() < 1000)
        text += ":10010000214601360121470136007EFE09D2190140\r\n";
    text.truncate(1000);
    const QString path = writeFile(dir, "fw.hex", text);
    QVERIFY(!path.isEmpty());

    FirmwareImage image;
    const QStringList lines = image.load(path);
    QCOMPARE(image.imageData, text);
    QVERIFY(lines.contains("len 1000 Bytes"));
    QCOMPARE(image.imageCrc, crc32Update(0, text));
}

void tst_FirmwareImage::loadEmptyFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = writeFile(dir, "empty.bin", QByteArray());
    QVERIFY(!path.isEmpty());

    FirmwareImage image;
    // Preset data shows that load replaces an earlier image instead of keeping or appending to it.
    image.imageData = "old image";
    const QStringList lines = image.load(path);
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.at(3), QString("len 0 Bytes"));
    QCOMPARE(lines.at(4), QString("CRC 0x0"));
    QVERIFY(image.imageData.isEmpty());
    QVERIFY(!image.hasFirmware());
    // The version still comes from the file's time even when the file has no bytes.
    QVERIFY(image.imageVersion != 0);
}

void tst_FirmwareImage::loadMissingFile()
{
    // A vanished file: no time or version line, the version keeps its value.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("gone.bin");

    FirmwareImage image;
    // Preset values show that a missing file leaves the version untouched while the image data is
    // still cleared.
    image.imageVersion = 20211020;
    image.imageData = "old image";
    const QStringList lines = image.load(path);
    // Only three lines appear: the time and version lines are dropped when the path does not
    // exist.
    QCOMPARE(lines, QStringList({"fileName " + path, "len 0 Bytes", "CRC 0x0"}));
    QCOMPARE(image.imageVersion, 20211020);
    QVERIFY(!image.hasFirmware());
    QCOMPARE(image.lastPath, path);
}

void tst_FirmwareImage::loadUnreadableFile()
{
    // Something that exists but cannot be read as a file (here a folder): an
    // empty image, yet the time and version lines still appear.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    FirmwareImage image;
    image.imageData = "old image";
    // A directory exists, so its time and version are reported, but reading it yields no bytes.
    const QStringList lines = image.load(dir.path());
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.at(3), QString("len 0 Bytes"));
    QCOMPARE(lines.at(4), QString("CRC 0x0"));
    QVERIFY(!image.hasFirmware());
}

QTEST_GUILESS_MAIN(tst_FirmwareImage)
#include "tst_FirmwareImage.moc"
