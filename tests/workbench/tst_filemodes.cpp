// Pins down the mode of every kind of file the programs write: a new file gets
// 0666 less the umask (022 and 002: private to the owner's group or shared
// with it), never the owner-only mode of a temporary file, and a file that is
// written over keeps the mode it had.
#include "AppConfig.h"
#include "ArchiveFile.h"
#include "DeviceIdentification.h"
#include "PdfReport.h"
#include "PictureBuffer.h"
#include "RecoveryFile.h"
#include "XlsExport.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <functional>

namespace {

// Gives each writer fresh content: one archive "A" with one measurement "M-01" holding two equal
// readings.
QList<Archive> someArchives()
{
    Measurement m;
    m.name = QStringLiteral("M-01");
    MeasureData_T r;
    r.value = 452;
    r.unit = 1;
    m.readings = {r, r};
    Archive a;
    a.name = QStringLiteral("A");
    a.measurements = {m};
    return {a};
}

// Writes one kind of file into `dir` and returns its path (empty on failure).
using Writer = std::function<QString(const QString& dir)>;

// Returns the permission bits, including setuid, setgid and sticky (mask 07777), or -1 if stat
// fails. For example, a file created with 0666 under umask 022 gives 0644.
int modeOf(const QString& path)
{
    struct stat st {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

}  // namespace

// Registering Writer lets a std::function travel as a QTest data column.
Q_DECLARE_METATYPE(Writer)

class TestFileModes : public QObject
{
    Q_OBJECT

private slots:
    void newAndReplacedFiles_data();
    void newAndReplacedFiles();
};

// Seven kinds times two masks give fourteen rows, each tagged like "workbook, umask 022"; the test
// reads the mask back from the last three characters of the tag.
void TestFileModes::newAndReplacedFiles_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<bool>("replaces");

    // Only the BMP picture row has replaces false, so for it only the mode of a new file is
    // checked.
    const struct {
        const char* kind;
        bool replaces;
        Writer writer;
    } kinds[] = {
        {"workbook", true,
         [](const QString& dir) {
             const QString path = dir + QStringLiteral("/book.xlsx");
             return exportXls(someArchives(), path) ? path : QString();
         }},
        {"PDF report", true,
         [](const QString& dir) {
             PdfReportData data;
             data.measurement = someArchives().at(0).measurements.at(0);
             data.fileName = dir + QStringLiteral("/report.pdf");
             return exportPdf(data) ? data.fileName : QString();
         }},
        {"BMP picture", false,
         [](const QString& dir) {
             QByteArray bmp;
             QBuffer buffer(&bmp);
             QImage image(8, 8, QImage::Format_RGB32);
             image.fill(Qt::gray);
             image.save(&buffer, "BMP");
             return pictures::writeNewFile(dir, pictures::fileName(3, QDateTime::currentDateTime()), bmp);
         }},
        {"data file", true,
         [](const QString& dir) {
             const QString path = dir + QStringLiteral("/store.dat");
             return saveArchiveFile(path, someArchives()) ? path : QString();
         }},
        {"config.cfg", true,
         [](const QString& dir) {
             const QString path = dir + QStringLiteral("/config.cfg");
             return writeConfigFile(path, AppConfig()) ? path : QString();
         }},
        {"config.ini", true,
         [](const QString& dir) {
             const QString path = dir + QStringLiteral("/config.ini");
             UpdaterIdentification held;
             held.lastPath = dir + QStringLiteral("/firmware.bin");
             return writeUpdaterIdentification(path, held) ? path : QString();
         }},
        {"recovery copy", true,
         [](const QString& dir) {
             RecoveryFile recovery(dir, [] { return someArchives(); });
             // The recovery copy must be claimed before writeNow; if either call fails, the empty
             // path fails the row.
             if (!recovery.claim() || !recovery.writeNow())
                 return QString();
             return recovery.filePath();
         }},
    };
    for (const auto& k : kinds)
        for (int mask : {022, 002})
            QTest::addRow("%s, umask %03o", k.kind, mask) << k.writer << k.replaces;
}

void TestFileModes::newAndReplacedFiles()
{
    QFETCH(Writer, writer);
    QFETCH(bool, replaces);
    // The tag's last three characters are parsed as octal: "…umask 002" gives 2.
    const int mask = QString::fromLatin1(QTest::currentDataTag()).right(3).toInt(nullptr, 8);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // umask is process-wide; the scope guard restores the previous mask on every exit, including a
    // failed QVERIFY that returns early.
    const mode_t previous = ::umask(mode_t(mask));
    const auto restore = qScopeGuard([previous] { ::umask(previous); });

    const QString path = writer(dir.path());
    QVERIFY2(!path.isEmpty(), "the file was not written");
    // Both sides are compared as octal text so that a failure prints, for example, "644" against
    // "664": 0666 & ~022 is 0644 and 0666 & ~002 is 0664.
    QCOMPARE(QString::number(modeOf(path), 8), QString::number(0666 & ~mask, 8));

    if (!replaces)
        return;
    // A mode the user gave the file (here one that no umask gives) stays
    // through the next write over it.
    QVERIFY(QFile::setPermissions(
        path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadUser | QFile::WriteUser));
    // The chosen mode is read back rather than assumed; 0640 gives read and write to the owner and
    // read to the group.
    const int chosen = modeOf(path);
    QCOMPARE(QString::number(chosen, 8), QStringLiteral("640"));
    // The second write into the same folder must land on the same path, and then the mode must
    // still be the chosen one.
    QCOMPARE(writer(dir.path()), path);
    QCOMPARE(QString::number(modeOf(path), 8), QString::number(chosen, 8));
}

QTEST_MAIN(TestFileModes)
#include "tst_filemodes.moc"
