// Pins down the picture handling without a window: the palette fix of single
// pictures, the BMP file names and that a file never replaces another, and
// which Measurements receive which picture (plain decimal names only, lists
// of different lengths never read past either).
#include "PictureBuffer.h"
#include "TestPictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Masks off the alpha byte so only RGB is compared, and maps a null image to 0, which the data
// rows use to mean "no picture"; this works because the test pictures are coloured 1 and up.
QRgb colourOf(const QImage& image)
{
    return image.isNull() ? 0 : image.pixel(0, 0) & 0xFFFFFF;
}

// A Measurement that has only its name set, so syncInto can match it by name alone.
Measurement named(const QString& name)
{
    Measurement m;
    m.name = name;
    return m;
}

}  // namespace

class TestPictureBuffer : public QObject
{
    Q_OBJECT

private slots:
    void paletteFix();
    void fileNames();
    void filesNeverReplaceOthers();
    void unwritableFolder();
    void pictureForName_data();
    void pictureForName();
    void syncKeepsWhatDoesNotDecode();
};

// Builds a 4151-byte buffer with 256 four-byte palette entries from offset 54 to 1078, where entry
// k holds k, k+1, k+2, 0x77.
void TestPictureBuffer::paletteFix()
{
    QByteArray bmp(4151, '\0');
    for (int k = 0; k < 256; ++k) {
        const int at = 54 + 4 * k;
        bmp[at] = char(k);
        bmp[at + 1] = char(k + 1);
        bmp[at + 2] = char(k + 2);
        bmp[at + 3] = char(0x77);
    }
    // Non-zero bytes in the header and the tail mean that a change there would show in the
    // comparisons below.
    bmp[0] = 'B';
    bmp[4150] = char(0x99);
    const QByteArray fixed = pictures::fixedPalette(bmp);
    QCOMPARE(fixed.size(), bmp.size());
    // The first three bytes of each entry are expected to rotate by one and the fourth to stay.
    // For k = 0, bytes 0,1,2 become 1,2,0, and for k = 255 the char wrap gives 255,0,1 becoming
    // 0,1,255.
    for (int k : {0, 1, 128, 255}) {
        const int at = 54 + 4 * k;
        QCOMPARE(quint8(fixed.at(at)), quint8(k + 1));
        QCOMPARE(quint8(fixed.at(at + 1)), quint8(k + 2));
        QCOMPARE(quint8(fixed.at(at + 2)), quint8(k));
        QCOMPARE(quint8(fixed.at(at + 3)), quint8(0x77));
    }
    // Outside the palette nothing moves.
    QCOMPARE(fixed.left(54), bmp.left(54));
    // Everything after the 1024 palette bytes, including the 0x99 at 4150, must be identical.
    QCOMPARE(fixed.mid(54 + 1024), bmp.mid(54 + 1024));
    // Too short for a full palette: unchanged.
    QCOMPARE(pictures::fixedPalette(bmp.left(4150)), bmp.left(4150));
}

void TestPictureBuffer::fileNames()
{
    // The milliseconds (12) must appear zero-padded to three digits as 012, and the number is
    // followed by two spaces.
    const QDateTime t(QDate(2026, 3, 5), QTime(7, 8, 9, 12));
    QCOMPARE(pictures::fileName(12, t), QStringLiteral("编号 12  2026_03_05 07_08_09_012.bmp"));
}

void TestPictureBuffer::filesNeverReplaceOthers()
{
    QTemporaryDir dir;
    const QString name = QStringLiteral("编号 3  2026_03_05 07_08_09_012.bmp");
    QString error;
    // The same name is written three times into one folder, and each call returns the path it
    // actually used.
    const QString first = pictures::writeNewFile(dir.path(), name, "first", &error);
    const QString second = pictures::writeNewFile(dir.path(), name, "second", &error);
    const QString third = pictures::writeNewFile(dir.path(), name, "third", &error);
    // A name that does not clash stays as given; clashes get a suffix.
    QCOMPARE(first, dir.filePath(name));
    QCOMPARE(second, dir.filePath(QStringLiteral("编号 3  2026_03_05 07_08_09_012 (2).bmp")));
    QCOMPARE(third, dir.filePath(QStringLiteral("编号 3  2026_03_05 07_08_09_012 (3).bmp")));
    for (const auto& [path, content] :
         {std::pair<QString, QByteArray>{first, "first"}, {second, "second"}, {third, "third"}}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), content);
    }
}

void TestPictureBuffer::unwritableFolder()
{
    QTemporaryDir dir;
    QString error;
    const QString missing = dir.filePath(QStringLiteral("no/such/folder"));
    // A missing folder gives an empty path and a filled error, and the file is not created there.
    QVERIFY(pictures::writeNewFile(missing, QStringLiteral("a.bmp"), "x", &error).isEmpty());
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(QDir(missing).filePath(QStringLiteral("a.bmp"))));
}

void TestPictureBuffer::pictureForName_data()
{
    QTest::addColumn<QList<int>>("numbers");
    // Each entry in numbers is paired with the file at the same index.
    QTest::addColumn<int>("files");  // files 0 .. files-1, colour i + 1
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("colour");  // 0: no picture

    const QList<int> numbers{3, 7, 12};
    // 7 is at index 1, so file 1 is picked, which has colour 2.
    QTest::newRow("7") << numbers << 3 << "7" << 2;
    QTest::newRow("07 is not 7") << numbers << 3 << "07" << 0;
    QTest::newRow("+7 is not 7") << numbers << 3 << "+7" << 0;
    QTest::newRow(" 7 is not 7") << numbers << 3 << " 7" << 0;
    QTest::newRow("not a number") << numbers << 3 << "新建测量" << 0;
    // When a number appears twice, the first index wins: file 0, colour 1.
    QTest::newRow("first of a repeated number") << QList<int>{5, 5} << 2 << "5" << 1;
    // 12 is at index 2, but only files 0 and 1 exist, so nothing is returned and nothing is read
    // past the end.
    QTest::newRow("number without its file") << numbers << 2 << "12" << 0;
    // A file with no matching number is never reached.
    QTest::newRow("file without its number") << QList<int>{3} << 3 << "7" << 0;
    QTest::newRow("empty buffer") << QList<int>{} << 0 << "0" << 0;
}

void TestPictureBuffer::pictureForName()
{
    QFETCH(QList<int>, numbers);
    QFETCH(int, files);
    QFETCH(QString, name);
    QFETCH(int, colour);

    PictureBuffer buffer;
    buffer.numbers = numbers;
    for (int i = 0; i < files; ++i)
        buffer.files.append(bmpOf(QRgb(i + 1)));
    // pictureNamed is expected to give a null image when nothing matches, which colourOf turns
    // into 0.
    QCOMPARE(int(colourOf(buffer.pictureNamed(name))), colour);

    QList<Measurement> measurements{named(name), named(QStringLiteral("other"))};
    // syncInto returns how many Measurements got a picture. The name "other" never matches, so the
    // count is at most 1.
    QCOMPARE(pictures::syncInto(measurements, buffer), colour ? 1 : 0);
    QCOMPARE(int(colourOf(measurements.at(0).picture)), colour);
    QVERIFY(measurements.at(1).picture.isNull());
}

// File 0 cannot be decoded. The picture that Measurement "1" already has must survive, and only
// the decoded file counts toward the result.
void TestPictureBuffer::syncKeepsWhatDoesNotDecode()
{
    PictureBuffer buffer;
    buffer.numbers = {1, 2};
    buffer.files = {QByteArray("not a picture"), bmpOf(0x00ff00)};
    QList<Measurement> measurements{named(QStringLiteral("1")), named(QStringLiteral("2"))};
    QImage before(2, 2, QImage::Format_RGB32);
    before.fill(0x0000ff);
    measurements[0].picture = before;
    QCOMPARE(pictures::syncInto(measurements, buffer), 1);
    QCOMPARE(colourOf(measurements.at(0).picture), QRgb(0x0000ff));
    QCOMPARE(colourOf(measurements.at(1).picture), QRgb(0x00ff00));
}

QTEST_MAIN(TestPictureBuffer)
#include "tst_picturebuffer.moc"
