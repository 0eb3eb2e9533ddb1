// Pins down `tesmara --dump FILE`: a data file written by Qt's own stream
// operators comes out as the documented JSON on standard output; damaged or
// missing files give one line on standard error and a non-zero exit.
#include "ArchiveFixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run tesmara(const QStringList& arguments)
{
    QProcess p;
    p.start(qEnvironmentVariable("QH_BIN_DIR") + QStringLiteral("/tesmara"), arguments);
    Run run;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = p.exitCode();
    run.out = p.readAllStandardOutput();
    run.err = p.readAllStandardError();
    return run;
}

QString localText(const QDateTime& dt)
{
    return dt.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

}  // namespace

class TestDump : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void dumpsTheStore();
    void failures_data();
    void failures();
    void helpListsDump();

private:
    QTemporaryDir m_dir;
    QString m_fixture;
};

void TestDump::initTestCase()
{
    QVERIFY(QFileInfo(qEnvironmentVariable("QH_BIN_DIR") + QStringLiteral("/tesmara")).isExecutable());
    m_fixture = m_dir.filePath(QStringLiteral("fixture.dat"));
    QFile f(m_fixture);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(qtStreamDataFile(richStore()));
}

void TestDump::dumpsTheStore()
{
    const Run run = tesmara({QStringLiteral("--dump"), m_fixture});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.isEmpty());
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(run.out, &parseError);
    QVERIFY2(parseError.error == QJsonParseError::NoError, qPrintable(parseError.errorString()));
    const QList<Archive> store = richStore();
    const QJsonArray archives = doc.object().value("archives").toArray();
    QCOMPARE(archives.size(), 2);

    // The documented key order, and one reading per line.
    const QString text = QString::fromUtf8(run.out);
    const int name = text.indexOf(QLatin1String("\"name\""));
    QVERIFY(name < text.indexOf(QLatin1String("\"createTime\"")));
    QVERIFY(text.indexOf(QLatin1String("\"createTime\"")) < text.indexOf(QLatin1String("\"measurements\"")));
    QVERIFY(text.contains(QStringLiteral("\n            {\"value\": 100.5, \"time\": \"2024-01-02T03:04:05.006\", "
                                         "\"isNumber\": true, \"isDashed\": false, \"unit\": 0, \"text\": \"100.5\"},\n")));

    const QJsonObject a = archives[0].toObject();
    QCOMPARE(a.value("name").toString(), store[0].name);
    QCOMPARE(a.value("createTime").toString(), QStringLiteral("2024-01-02T03:04:05.006"));
    const QJsonArray measurements = a.value("measurements").toArray();
    QCOMPARE(measurements.size(), 2);

    const QJsonObject m = measurements[0].toObject();
    QCOMPARE(m.value("name").toString(), QStringLiteral("钢板测试 №1"));
    QCOMPARE(m.value("picture").toObject(), (QJsonObject{{"width", 7}, {"height", 5}}));
    QCOMPARE(m.value("material").toInt(), 9);
    QCOMPARE(m.value("scale").toInt(), 1);
    QCOMPARE(m.value("impactDevice").toInt(), 6);
    QCOMPARE(m.value("impactDirection").toInt(), 5);
    QCOMPARE(m.value("unit").toInt(), 5);
    QCOMPARE(m.value("upperLimit").toDouble(), 651.25);
    QCOMPARE(m.value("lowerLimit").toDouble(), 140.5);
    const QJsonObject stats = m.value("statistics").toObject();
    QCOMPARE(stats.value("readingCount").toInt(), 11);
    QCOMPARE(stats.value("maxValue").toDouble(), 107.5);
    QCOMPARE(stats.value("minValue").toDouble(), 1.1);  // the float written by its shortest digits
    QVERIFY(stats.value("sDev").toDouble() > 0);

    const QJsonArray readings = m.value("readings").toArray();
    QCOMPARE(readings.size(), 11);
    QCOMPARE(readings[0].toObject(), (QJsonObject{{"value", 100.5},
                                                  {"time", "2024-01-02T03:04:05.006"},
                                                  {"isNumber", true},
                                                  {"isDashed", false},
                                                  {"unit", 0},
                                                  {"text", "100.5"}}));
    QCOMPARE(readings[7].toObject().value("unit").toInt(), 7);
    QCOMPARE(readings[8].toObject().value("text").toString(), store[0].measurements[0].readings[8].text);
    QCOMPARE(readings[9].toObject().value("isDashed").toBool(), true);
    QCOMPARE(readings[9].toObject().value("isNumber").toBool(), false);
    QCOMPARE(readings[9].toObject().value("text").toString(), QStringLiteral("------"));
    QVERIFY(readings[10].toObject().value("time").isNull());
    QVERIFY(readings[10].toObject().value("text").isNull());
    QCOMPARE(readings[10].toObject().value("value").toDouble(), 1.1);

    const QJsonObject empty = measurements[1].toObject();
    QCOMPARE(empty.value("name"), QJsonValue(QString("")));
    QVERIFY(empty.value("picture").isNull());
    QCOMPARE(empty.value("statistics").toObject().value("readingCount").toInt(), 0);
    QVERIFY(empty.value("readings").toArray().isEmpty());

    const QJsonObject b = archives[1].toObject();
    QVERIFY(b.value("name").isNull());
    QCOMPARE(b.value("createTime").toString(), localText(store[1].createTime));
    const QJsonObject nullName = b.value("measurements").toArray()[0].toObject();
    QVERIFY(nullName.value("name").isNull());
    QVERIFY(nullName.value("time").isNull());
    QCOMPARE(nullName.value("material").toInt(), 255);
}

void TestDump::failures_data()
{
    QTest::addColumn<QByteArray>("content");  // null: no file
    QFile f(m_fixture);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("truncated") << good.left(good.size() - 3);
    QTest::newRow("not a data file") << QByteArray("{\"archives\": []}\n");
    // libpng's own complaint must not add a second line.
    QByteArray badPicture = good;
    const int idat = badPicture.indexOf("IDAT");
    for (int i = idat + 4; i < idat + 12; ++i)
        badPicture[i] = char(0xA5);
    QTest::newRow("picture that does not decode") << badPicture;
}

void TestDump::failures()
{
    QFETCH(QByteArray, content);
    const QString path = m_dir.filePath(QStringLiteral("bad %1.dat").arg(QTest::currentDataTag()));
    if (!content.isNull()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    const Run run = tesmara({QStringLiteral("--dump"), path});
    QVERIFY(run.exitCode > 0);
    QVERIFY(run.out.isEmpty());
    QVERIFY2(run.err.count('\n') == 1, run.err.constData());
    QVERIFY(run.err.endsWith('\n'));
    QVERIFY2(QString::fromUtf8(run.err).contains(path), run.err.constData());
}

void TestDump::helpListsDump()
{
    const Run run = tesmara({QStringLiteral("--help")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.contains("--dump <FILE>"), run.out.constData());
}

QTEST_GUILESS_MAIN(TestDump)
#include "tst_dump.moc"
