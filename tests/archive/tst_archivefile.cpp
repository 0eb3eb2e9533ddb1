// Pins down saving and opening data files on disk: what a saved file starts
// with, that a failed save (missing folder, full disk) keeps the old file and
// reports it, that unreadable or damaged files are reported, and the proposed
// file name.
#include "ArchiveCodec.h"
#include "ArchiveFile.h"
#include "ArchiveFixtures.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>
#include <thread>

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

// Makes writes beyond `bytes` fail, as on a full disk, while it lives.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};

}  // namespace

class TestArchiveFile : public QObject
{
    Q_OBJECT

private slots:
    void defaultStoreRoundTrip();
    void saveReplacesTheOldFile();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void openFailures_data();
    void openFailures();
    void opensFromAPipe();
    void proposedName_data();
    void proposedName();

private:
    QTemporaryDir m_dir;
};

void TestArchiveFile::defaultStoreRoundTrip()
{
    Archive archive;
    archive.measurements.append(Measurement());
    const QString path = m_dir.filePath(QStringLiteral("default.dat"));
    QString error;
    QVERIFY2(saveArchiveFile(path, {archive}, &error), qPrintable(error));
    // A saved file begins with the Archive count as four big-endian bytes, here one, as the
    // framing of the damaged-file tests also shows.
    QVERIFY(readFile(path).startsWith(QByteArray::fromHex("00000001")));

    const auto opened = openArchiveFile(path, &error);
    QVERIFY2(opened, qPrintable(error));
    compareStores(*opened, {archive});
    // The default names of a new Archive and a new Measurement come back unchanged after the round
    // trip.
    QCOMPARE(opened->first().name, QStringLiteral("新建档案"));
    QCOMPARE(opened->first().measurements.first().name, QStringLiteral("新建测量"));
    QVERIFY(opened->first().measurements.first().readings.isEmpty());
    QVERIFY(opened->first().measurements.first().picture.isNull());
}

void TestArchiveFile::saveReplacesTheOldFile()
{
    const QString path = m_dir.filePath(QStringLiteral("replace.dat"));
    // The old file is 5000 bytes, so a save that wrote over it in place without shortening it
    // would leave a tail behind and fail the comparison.
    writeFile(path, QByteArray(5000, 'x'));
    const QList<Archive> store = richStore();
    QVERIFY(saveArchiveFile(path, store));
    QCOMPARE(readFile(path), archivesToBytes(store));
    // An empty store saves as a zero count alone, four bytes, so none of the longer old content
    // may remain.
    QVERIFY(saveArchiveFile(path, {}));
    QCOMPARE(readFile(path), QByteArray::fromHex("00000000"));
}

void TestArchiveFile::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("folder missing") << QStringLiteral("no such folder/old.dat") << false;
    QTest::newRow("disk full") << QStringLiteral("old.dat") << true;
}

void TestArchiveFile::failedSaveKeepsTheOldFile()
{
    QFETCH(QString, name);
    QFETCH(bool, diskFull);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    const QByteArray old = archivesToBytes(richStore());
    // The missing-folder row needs no old file: the folder itself is absent, so the save cannot
    // create its target.
    if (!diskFull)
        QVERIFY(!QFileInfo::exists(path));
    else
        writeFile(path, old);

    // Large enough that the writes run past the limit.
    QList<Archive> big = richStore();
    // Copies the first reading 5000 times so the encoded store runs well past the 64 KiB cap set
    // below.
    for (int i = 0; i < 5000; ++i)
        big[0].measurements[0].readings.append(big[0].measurements[0].readings.first());

    QString error;
    bool saved;
    {
        // The cap is lifted when limit leaves scope at the closing brace, before any check reads
        // files back; the missing-folder row asks for RLIM_INFINITY, meaning no cap.
        FileSizeLimit limit(diskFull ? 64 * 1024 : RLIM_INFINITY);
        saved = saveArchiveFile(path, big, &error);
    }
    QVERIFY(!saved);
    QVERIFY(!error.isEmpty());
    // The message must name the file, so the user can tell which save failed.
    QVERIFY2(error.contains(path), qPrintable(error));
    if (diskFull) {
        QCOMPARE(readFile(path), old);
        // Listing hidden files too shows that the failed save left nothing beside the old file,
        // such as a partly written copy.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.dat")});
    } else {
        QVERIFY(!QFileInfo::exists(path));
    }
}

void TestArchiveFile::openFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");  // null: do not create
    QTest::addColumn<QString>("says");

    const QString unreadable = QStringLiteral("无法读取文件");
    const QString damaged = QStringLiteral("已损坏或不是数据文件");
    const QByteArray file = archivesToBytes(richStore());
    // The missing and folder rows pass a null array, so no file is written; the empty row passes a
    // non-null empty array, which writes a zero-byte file.
    QTest::newRow("missing") << QStringLiteral("missing.dat") << QByteArray() << unreadable;
    QTest::newRow("a folder") << QStringLiteral("folder.dat") << QByteArray() << unreadable;
    QTest::newRow("empty") << QStringLiteral("empty.dat") << QByteArray("") << damaged;
    QTest::newRow("text") << QStringLiteral("notes.dat") << QByteArray("hello, this is no data file\n") << damaged;
    QTest::newRow("truncated") << QStringLiteral("cut.dat") << file.left(file.size() / 2) << damaged;
}

void TestArchiveFile::openFailures()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, says);
    const QString path = m_dir.filePath(name);
    // The folder row makes a directory at the path, so it exists but cannot be read as a file.
    if (name == QLatin1String("folder.dat"))
        QVERIFY(QDir().mkpath(path));
    else if (!content.isNull())
        writeFile(path, content);
    QString error;
    QVERIFY(!openArchiveFile(path, &error));
    QVERIFY2(error.contains(says), qPrintable(error));
    QVERIFY2(error.contains(path), qPrintable(error));
    // The whole message, path included, must fit on one line.
    QVERIFY(!error.contains(QLatin1Char('\n')));
}

void TestArchiveFile::opensFromAPipe()
{
    const QString fifo = m_dir.filePath(QStringLiteral("pipe"));
    // A named pipe cannot be seeked and has no size until its writer closes, so this checks that
    // opening reads the stream to its end.
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QList<Archive> store = richStore();
    const QByteArray bytes = archivesToBytes(store);
    // Opening a FIFO for writing waits until a reader opens it, so the write runs on its own
    // thread while openArchiveFile opens the read end; f closes at the end of the lambda, which
    // ends the stream for the reader.
    std::thread writer([&] {
        QFile f(fifo);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    });
    QString error;
    const auto opened = openArchiveFile(fifo, &error);
    // Joined before any QVERIFY can return from the function, so the thread is not destroyed while
    // still joinable.
    writer.join();
    QVERIFY2(opened, qPrintable(error));
    compareStores(*opened, store);
}

void TestArchiveFile::proposedName_data()
{
    QTest::addColumn<QString>("archiveName");
    QTest::addColumn<QString>("expected");  // empty: only check the length
    // The tail that the fixed time in proposedName formats to; it is 28 characters long, the count
    // proposedName strips to get the part taken from the archive name.
    const QString tail = QStringLiteral("_2024_01_02 03_04_05_006.dat");
    QTest::newRow("plain") << QStringLiteral("新建档案") << QStringLiteral("新建档案") + tail;
    // An empty archive name leaves only the tail, starting with its underscore.
    QTest::newRow("empty") << QString() << tail;
    QTest::newRow("separators and controls")
        << QStringLiteral("a/b\\c:d*e?f\"g<h>i|j\tk") << QStringLiteral("a_b_c_d_e_f_g_h_i_j_k") + tail;
    // Each of these 300 characters takes three bytes in UTF-8, 900 in all, far past the limit.
    QTest::newRow("overlong") << QString(300, QChar(0x6863)) << QString();
    // 75 three-byte characters give 225 bytes and the tail 28, 253 in all; the next character
    // needs four bytes and two UTF-16 units, so it cannot fit and the cut must fall before it, not
    // between its two units.
    QTest::newRow("overlong with a surrogate pair at the cut")
        << QString(75, QChar(0x6863)) + QString::fromUcs4(U"\U0001F600\U0001F600\U0001F600") << QString();
}

void TestArchiveFile::proposedName()
{
    QFETCH(QString, archiveName);
    QFETCH(QString, expected);
    const QDateTime now(QDate(2024, 1, 2), QTime(3, 4, 5, 6));
    const QString name = proposedDataFileName(archiveName, now);
    if (!expected.isEmpty()) {
        QCOMPARE(name, expected);
        return;
    }
    // Cut to whole characters just under the 255-byte limit of a file name.
    const int utf8 = name.toUtf8().size();
    // A cut at whole characters leaves the name short of 255 by less than one four-byte character,
    // so the length must be above 250.
    QVERIFY(utf8 <= 255 && utf8 > 250);
    // A lone surrogate does not survive the UTF-8 round trip, so equality shows that no half pair
    // was left.
    QCOMPARE(QString::fromUtf8(name.toUtf8()), name);  // no half of a surrogate pair
    QVERIFY(name.endsWith(QStringLiteral("_2024_01_02 03_04_05_006.dat")));
    // Everything before the 28-character tail must be a prefix of the archive name: the name is
    // only cut, not rewritten.
    QVERIFY(archiveName.startsWith(name.left(name.size() - 28)));
}

QTEST_GUILESS_MAIN(TestArchiveFile)
#include "tst_archivefile.moc"
