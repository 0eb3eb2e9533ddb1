// Pins down that the updater's link handler reports a block answer as sent
// only when the link took it: the window and the command line count the bytes
// sent from these reports.
#include "LoaderFrames.h"
#include "PseudoTerminal.h"
#include "SerialHandle.h"

#include <QSignalSpy>
#include <QtTest>

class tst_SerialHandle : public QObject
{
    Q_OBJECT

private slots:
    void answerCountsWhenWritten_data();
    void answerCountsWhenWritten();
};

void tst_SerialHandle::answerCountsWhenWritten_data()
{
    QTest::addColumn<bool>("open");
    QTest::newRow("port open: written") << true;
    QTest::newRow("port closed: nothing written") << false;
}

void tst_SerialHandle::answerCountsWhenWritten()
{
    QFETCH(bool, open);

    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    flavet::SerialHandle handler;
    QByteArray image(1000, Qt::Uninitialized);
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 11 + 3);
    handler.setImageData(image);
    if (open)
        QVERIFY(handler.openPort(pty.slavePath()));
    QSignalSpy answered(&handler, &flavet::SerialHandle::blockAnswered);

    // The loader asks for block 1 of 256 bytes.
    QVERIFY(handler.checkFrame(testFrame(QByteArray::fromHex("373101000001"))));
    if (!open) {
        QCOMPARE(answered.count(), 0);
        return;
    }
    QCOMPARE(answered.count(), 1);
    QCOMPARE(answered.at(0).at(0).value<qint64>(), qint64(256));
    QCOMPARE(answered.at(0).at(1).toInt(), 256);
    QByteArray received = pty.read(262, 5000);
    QCOMPARE(takeUpdaterPayloads(received), QList<QByteArray>{QByteArray::fromHex("37300100") + image.mid(256, 256)});
}

QTEST_GUILESS_MAIN(tst_SerialHandle)
#include "tst_SerialHandle.moc"
