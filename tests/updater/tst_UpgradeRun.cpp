// Pins down how an upgrade's sent bytes are counted: each image byte written
// to the link once, however often and in whatever block size the loader asks
// for it, and which end a closed link gives the upgrade.
#include "UpgradeRun.h"

#include <QPoint>
#include <QtTest>

class tst_UpgradeRun : public QObject
{
    Q_OBJECT

private slots:
    void sentBytes_data();
    void sentBytes();
};

void tst_UpgradeRun::sentBytes_data()
{
    QTest::addColumn<QList<QPoint>>("answers");  // (offset, count) of each answer written, 1000-byte image
    QTest::addColumn<int>("sent");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("complete");  // when the link closes then

    using A = QList<QPoint>;
    QTest::newRow("nothing") << A{} << 0 << 0 << false;
    QTest::newRow("every block") << A{{0, 256}, {256, 256}, {512, 256}, {768, 232}} << 1000 << 100 << true;
    // Complete by the last block, whatever came before it.
    QTest::newRow("last block only") << A{{768, 232}} << 232 << 23 << true;
    QTest::newRow("a block twice") << A{{0, 256}, {0, 256}} << 256 << 25 << false;
    QTest::newRow("out of order, the middle joining both sides")
        << A{{512, 256}, {0, 256}, {256, 256}} << 768 << 76 << false;
    QTest::newRow("past the end only") << A{{1000, 0}} << 0 << 0 << false;
    QTest::newRow("block size changed, overlapping") << A{{0, 256}, {200, 300}, {900, 100}} << 600 << 60 << true;
    QTest::newRow("inside a range sent") << A{{0, 512}, {100, 50}} << 512 << 51 << false;
    QTest::newRow("covering several ranges") << A{{0, 10}, {20, 10}, {40, 10}, {0, 100}} << 100 << 10 << false;
    QTest::newRow("touching ranges") << A{{10, 10}, {0, 10}, {20, 10}} << 30 << 3 << false;
    QTest::newRow("gap kept") << A{{0, 10}, {11, 10}} << 20 << 2 << false;
}

void tst_UpgradeRun::sentBytes()
{
    QFETCH(QList<QPoint>, answers);
    QFETCH(int, sent);
    QFETCH(int, percent);
    QFETCH(bool, complete);

    UpgradeRun run;
    // The second upgrade over the same run object starts from nothing.
    for (int round = 0; round < 2; ++round) {
        run.start(1000);
        for (const QPoint& a : answers)
            run.blockAnswered(a.x(), a.y());
        QCOMPARE(run.sent(), qint64(sent));
        QCOMPARE(run.percent(), percent);
        QCOMPARE(run.size(), qint64(1000));
        QCOMPARE(run.blocksFlowed(), !answers.isEmpty());
        QCOMPARE(run.linkClosed(), complete ? UpgradeRun::End::Complete : UpgradeRun::End::Interrupted);
        QVERIFY(!run.active());
    }
}

QTEST_GUILESS_MAIN(tst_UpgradeRun)
#include "tst_UpgradeRun.moc"
