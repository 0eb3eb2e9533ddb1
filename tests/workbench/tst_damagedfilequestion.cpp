// Pins down the Open command's question about a damaged data file: nothing is
// asked when nothing is damaged; otherwise one box names the damaged places
// (a long list is cut with a count of the rest) and adds nothing unless the
// user says Yes.
#include "DamagedFileQuestion.h"
#include "ScriptedPrompts.h"

#include <QtTest>

namespace {

ReadReport damageAt(int measurements)
{
    ReadReport report;
    for (int i = 0; i < measurements; ++i) {
        ReadDamage d;
        d.archive = 0;
        d.measurement = i;
        d.offset = 100 + i;
        d.reason = QStringLiteral("数据提前结束");
        d.archiveName = QStringLiteral("甲");
        d.measurementName = QStringLiteral("第%1组").arg(i + 1);
        report.damage.append(d);
    }
    return report;
}

}  // namespace

class TestDamagedFileQuestion : public QObject
{
    Q_OBJECT

private slots:
    void noDamageAsksNothing();
    void answers_data();
    void answers();
    void longListsAreCut();
};

void TestDamagedFileQuestion::noDamageAsksNothing()
{
    ScriptedPrompts prompts;
    ReadReport report;
    report.ignoredTrailingBytes = 3;  // not damage: nothing is lost
    QVERIFY(acceptDamagedFile(prompts, QStringLiteral("/data/a.dat"), report));
    QVERIFY(prompts.questions.isEmpty());
    QVERIFY(prompts.messages.isEmpty());
}

void TestDamagedFileQuestion::answers_data()
{
    QTest::addColumn<QList<bool>>("script");  // empty: the user takes the default
    QTest::addColumn<bool>("accepted");
    QTest::newRow("yes adds what could be read") << QList<bool>{true} << true;
    QTest::newRow("no adds nothing") << QList<bool>{false} << false;
    QTest::newRow("the default adds nothing") << QList<bool>{} << false;
}

void TestDamagedFileQuestion::answers()
{
    QFETCH(QList<bool>, script);
    QFETCH(bool, accepted);
    ScriptedPrompts prompts;
    for (bool answer : script)
        prompts.answers.enqueue(answer);
    QCOMPARE(acceptDamagedFile(prompts, QStringLiteral("/data/a.dat"), damageAt(2)), accepted);
    QCOMPARE(prompts.questions.size(), 1);
    const QString text = prompts.questions.first();
    QVERIFY2(text.contains(QStringLiteral("/data/a.dat")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("档案 1“甲” / 测量 1“第1组”，第 100 字节：数据提前结束")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("档案 1“甲” / 测量 2“第2组”，第 101 字节")), qPrintable(text));
}

void TestDamagedFileQuestion::longListsAreCut()
{
    const QString text = damagedFileQuestion(QStringLiteral("a.dat"), damageAt(kMaxShownDamage + 5));
    QVERIFY2(text.contains(QStringLiteral("测量 %1“").arg(kMaxShownDamage)), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("测量 %1“").arg(kMaxShownDamage + 1)), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("另有 5 处损坏")), qPrintable(text));
}

QTEST_GUILESS_MAIN(TestDamagedFileQuestion)
#include "tst_damagedfilequestion.moc"
