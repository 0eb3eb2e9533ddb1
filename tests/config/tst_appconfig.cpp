// Pins down the byte form of the workbench's configuration record and how
// "config.cfg" is read and written, including damaged and unwritable files and
// a folder where only the file itself may be written.
#include "AppConfig.h"

#include <QDataStream>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(ConfigFileStatus)

namespace {

AppConfig fullRecord()
{
    AppConfig config;
    config.logo = QImage(40, 20, QImage::Format_ARGB32);
    config.logo.fill(QColor(251, 127, 30));
    QPainter(&config.logo).fillRect(0, 0, 10, 10, Qt::blue);
    config.testerName = QStringLiteral("张三 tester");
    config.companyName = QString();
    config.dataFolder = QStringLiteral("/home/用户/测量 数据/");
    config.chartsChoice = 2;
    config.language = 1;
    config.pictureChoice = 1;
    return config;
}

QByteArray fileBytes(const QByteArray& blob)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    out << blob;
    return bytes;
}

void writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

}  // namespace

class TestAppConfig : public QObject
{
    Q_OBJECT

private slots:
    void blobLayout();
    void blobRoundTrip();
    void damagedBlobGivesNothing();
    void fileRoundTrip();
    void readProblemFiles_data();
    void readProblemFiles();
    void truncatedFileAtEveryLength();
    void unwritablePathsFail();
    void writtenInPlaceWhereOnlyTheFileIsWritable();
    void defaultsUnderApplicationDir();
};

void TestAppConfig::blobLayout()
{
    AppConfig config;
    config.testerName = QStringLiteral("T");
    config.companyName = QStringLiteral("");
    config.dataFolder = QString();
    config.chartsChoice = 3;
    config.language = 1;
    config.pictureChoice = 0;
    const QByteArray expected = QByteArray::fromHex(
        "00000000"  // null logo marker
        "00000002"
        "0054"      // "T" as UTF-16, big-endian
        "00000000"  // empty string
        "ffffffff"  // null string
        "00000003"
        "00000001"
        "00000000");
    QCOMPARE(appConfigToBlob(config).toHex(), expected.toHex());
}

void TestAppConfig::blobRoundTrip()
{
    const AppConfig config = fullRecord();
    std::optional<AppConfig> back = appConfigFromBlob(appConfigToBlob(config));
    QVERIFY(back);
    QVERIFY(*back == config);
    QVERIFY(back->companyName.isNull());

    AppConfig noLogo = config;
    noLogo.logo = QImage();
    back = appConfigFromBlob(appConfigToBlob(noLogo));
    QVERIFY(back);
    QVERIFY(back->logo.isNull());
    QVERIFY(*back == noLogo);
}

void TestAppConfig::damagedBlobGivesNothing()
{
    const QByteArray blob = appConfigToBlob(fullRecord());
    QVERIFY(!appConfigFromBlob(QByteArray()));
    for (int cut = 1; cut < blob.size(); ++cut)
        QVERIFY2(!appConfigFromBlob(blob.left(cut)), qPrintable(QString::number(cut)));
    // A logo marker promising a picture that is not a PNG.
    QByteArray garbled = blob;
    garbled[5] = 'X';
    QVERIFY(!appConfigFromBlob(garbled));
}

void TestAppConfig::fileRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.cfg"));
    const AppConfig config = fullRecord();
    QString error;
    QVERIFY2(writeConfigFile(path, config, &error), qPrintable(error));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), fileBytes(appConfigToBlob(config)));
    file.close();

    ConfigFileRead read = readConfigFile(path);
    QCOMPARE(read.status, ConfigFileStatus::Loaded);
    QVERIFY(read.config == config);

    // Writing again replaces the whole file.
    AppConfig other;
    other.language = 2;
    QVERIFY(writeConfigFile(path, other));
    read = readConfigFile(path);
    QCOMPARE(read.status, ConfigFileStatus::Loaded);
    QCOMPARE(read.config.language, 2);
    QVERIFY(read.config.logo.isNull());
}

void TestAppConfig::readProblemFiles_data()
{
    QTest::addColumn<bool>("create");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<ConfigFileStatus>("status");

    QTest::newRow("absent") << false << QByteArray() << ConfigFileStatus::NotOpened;
    QTest::newRow("zero bytes") << true << QByteArray() << ConfigFileStatus::Empty;
    QTest::newRow("empty outer array") << true << QByteArray::fromHex("00000000") << ConfigFileStatus::Empty;
    QTest::newRow("null outer array") << true << QByteArray::fromHex("ffffffff") << ConfigFileStatus::Empty;
    QTest::newRow("length beyond the file") << true << QByteArray::fromHex("7fffffff0000") << ConfigFileStatus::Damaged;
    QTest::newRow("blob of garbage") << true << fileBytes("garbage!") << ConfigFileStatus::Damaged;
}

void TestAppConfig::readProblemFiles()
{
    QFETCH(bool, create);
    QFETCH(QByteArray, bytes);
    QFETCH(ConfigFileStatus, status);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.cfg"));
    if (create)
        writeRaw(path, bytes);
    QCOMPARE(readConfigFile(path).status, status);
}

void TestAppConfig::truncatedFileAtEveryLength()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.cfg"));
    const QByteArray whole = fileBytes(appConfigToBlob(fullRecord()));
    for (int cut = 1; cut < whole.size(); ++cut) {
        writeRaw(path, whole.left(cut));
        QVERIFY2(readConfigFile(path).status == ConfigFileStatus::Damaged, qPrintable(QString::number(cut)));
    }
}

void TestAppConfig::unwritablePathsFail()
{
    QTemporaryDir dir;
    // A path that names a folder cannot be written, whoever runs the test.
    QString error;
    QVERIFY(!writeConfigFile(dir.path(), fullRecord(), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!writeConfigFile(dir.filePath(QStringLiteral("missing/config.cfg")), fullRecord()));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing"))));
}

namespace {

ino_t inodeOf(const QString& path)
{
    struct stat st {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// While it lives, this process may write `file` but make nothing new in its
// folder, as a user in a shared folder that is not theirs. Folder modes do
// not stop root, so as root the file goes to nobody and the process's
// effective user becomes nobody; otherwise the folder loses its write bits.
class OnlyTheFileWritable
{
public:
    OnlyTheFileWritable(const QString& folder, const QString& file) : m_folder(QFile::encodeName(folder))
    {
        if (::geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            m_ok = ::chmod(m_folder.constData(), 0755) == 0 &&
                   ::chown(QFile::encodeName(file).constData(), kNobody, gid_t(-1)) == 0 && ::seteuid(kNobody) == 0;
            m_userDropped = m_ok;
        } else {
            m_ok = ::chmod(m_folder.constData(), 0555) == 0;
        }
    }
    ~OnlyTheFileWritable()
    {
        if (m_userDropped && ::seteuid(0) != 0)
            qFatal("cannot become root again");
        ::chmod(m_folder.constData(), 0700);
    }
    bool ok() const { return m_ok; }

private:
    QByteArray m_folder;
    bool m_ok = false;
    bool m_userDropped = false;
};

}  // namespace

void TestAppConfig::writtenInPlaceWhereOnlyTheFileIsWritable()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.cfg"));
    QVERIFY(writeConfigFile(path, AppConfig()));
    // Where a new file can be made, the file is replaced whole by one written
    // beside it (a new inode): a failed write never leaves half a record.
    const ino_t first = inodeOf(path);
    QVERIFY(writeConfigFile(path, AppConfig()));
    QVERIFY(inodeOf(path) != first);

    const ino_t before = inodeOf(path);
    const AppConfig config = fullRecord();
    {
        OnlyTheFileWritable only(dir.path(), path);
        QVERIFY(only.ok());
        QFile probe(dir.filePath(QStringLiteral("probe")));
        QVERIFY2(!probe.open(QIODevice::WriteOnly), "the folder still takes new files");
        QString error;
        QVERIFY2(writeConfigFile(path, config, &error), qPrintable(error));
    }
    QCOMPARE(inodeOf(path), before);
    const ConfigFileRead read = readConfigFile(path);
    QCOMPARE(read.status, ConfigFileStatus::Loaded);
    QVERIFY(read.config == config);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("config.cfg")});
}

void TestAppConfig::defaultsUnderApplicationDir()
{
    // An application directory the user can write to (the data-folder rule
    // has its own tests in tst_programfolders).
    const AppConfig config = AppConfig::defaults(QStringLiteral("/opt/qh77"), [](const QString&) { return true; });
    QCOMPARE(config.dataFolder, QStringLiteral("/opt/qh77/data/"));
    QCOMPARE(config.testerName, QStringLiteral("Nolvar tester"));
    QCOMPARE(config.companyName, QStringLiteral("Nolvar"));
    QCOMPARE(config.chartsChoice, 3);
    QCOMPARE(config.language, 0);
    QCOMPARE(config.pictureChoice, 0);
}

QTEST_GUILESS_MAIN(TestAppConfig)
#include "tst_appconfig.moc"
