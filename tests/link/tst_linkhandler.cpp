// Pins down the link handler core over pseudo-terminals for both programs:
// frames written by the instrument arrive checked once each and in order
// whatever the chunking, garbage costs only itself, frames go out in the
// flavour's form, and the port state follows opens, closes and hang-ups.
#include "FrameFixtures.h"
#include "LinkHandler.h"
#include "PseudoTerminal.h"

#include <QtTest>

Q_DECLARE_METATYPE(LinkFlavour)

namespace {

// What a program's SerialHandle sees: every dispatched frame ("P cc data")
// and every rejected one ("H|L|C frame"), in order.
class RecordingHandler : public LinkHandler
{
public:
    using LinkHandler::LinkHandler;
    QStringList seen;
    int rejectedCommand = -1;  // dispatchFrame refuses this command

protected:
    bool dispatchFrame(quint8 command, const QByteArray& data) override
    {
        seen << QStringLiteral("P %1 %2")
                    .arg(command, 2, 16, QLatin1Char('0'))
                    .arg(QString::fromLatin1(data.toHex()))
                    .toUpper();
        return command != rejectedCommand;
    }
    void frameRejected(LinkFrame::Check failure, const QByteArray& frame) override
    {
        const char* kind = failure == LinkFrame::Check::HeaderFailure   ? "H"
                           : failure == LinkFrame::Check::LengthFailure ? "L"
                                                                        : "C";
        seen << QString("%1 %2").arg(kind, QString::fromLatin1(frame.toHex().toUpper()));
        LinkHandler::frameRejected(failure, frame);
    }
};

QStringList capturedLog;
void captureMessage(QtMsgType, const QMessageLogContext&, const QString& text)
{
    capturedLog << text;
}

// The last updateCOMInfo value, -1 before the first tick.
int lastStatus(const QSignalSpy& spy)
{
    return spy.isEmpty() ? -1 : spy.last().at(0).toInt();
}

QString passed(const QByteArray& payload)
{
    return QStringLiteral("P %1 %2")
        .arg(quint8(payload.at(0)), 2, 16, QLatin1Char('0'))
        .arg(QString::fromLatin1(payload.mid(1).toHex()))
        .toUpper();
}

}  // namespace

class TestLinkHandler : public QObject
{
    Q_OBJECT
private slots:
    void receive_data();
    void receive();
    void burst_data();
    void burst();
    void rejectedByDispatch();
    void failureLog();
    void sendFrame_data();
    void sendFrame();
    void payloadTooLargeForItsFrame_data();
    void payloadTooLargeForItsFrame();
    void rawWrite();
    void portStatus();
    void farSideCloses_data();
    void farSideCloses();
    void stalledWriteGivesUp_data();
    void stalledWriteGivesUp();
    void reconnectDropsHalfFrame_data();
    void reconnectDropsHalfFrame();
    void openFailureIsLogged();
};

// Each piece is written separately with a pause longer than the reader's
// quiet time, so it reaches the handler as a chunk of its own.
void TestLinkHandler::receive_data()
{
    QTest::addColumn<LinkFlavour>("flavour");
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QStringList>("expected");

    const auto W = LinkFlavour::Workbench;
    const auto U = LinkFlavour::Updater;
    const QByteArray a = hex("AABB04304E01E7");
    const QByteArray b = hex("AABB05310101019D");
    const QByteArray inside = testFrame(hex("37150102AABB05060708090A0B0C"));
    const QByteArray big = testLongFrame(hex("32") + QByteArray(600, char(0xAA)) + hex("BB"));
    for (LinkFlavour f : {W, U}) {
        const char* who = f == W ? "workbench" : "updater";
        QTest::addRow("%s two frames in one chunk", who)
            << f << QList<QByteArray>{a + b} << QStringList{"P 30 4E", "P 31 0101"};
        QTest::addRow("%s frame cut over two chunks", who)
            << f << QList<QByteArray>{b + a.left(2), a.mid(2)} << QStringList{"P 31 0101", "P 30 4E"};
        QTest::addRow("%s noise around frames", who)
            << f << QList<QByteArray>{hex("0102AA") + a + hex("BB0203"), b} << QStringList{"P 30 4E", "P 31 0101"};
        QTest::addRow("%s AA BB inside a payload", who)
            << f << QList<QByteArray>{inside} << QStringList{"P 37 150102AABB05060708090A0B0C"};
        QTest::addRow("%s damaged frame, then a good one", who)
            << f << QList<QByteArray>{hex("AABB04304E01E8") + a} << QStringList{"C AABB04304E01E8", "P 30 4E"};
        QTest::addRow("%s command only", who)
            << f << QList<QByteArray>{hex("AABB03300198")} << QStringList{"C AABB03300198"};
        QTest::addRow("%s false header with the largest length", who)
            << f << QList<QByteArray>{hex("AABBFF"), a + b} << QStringList{"L AABBFF", "P 30 4E", "P 31 0101"};
    }
    QTest::newRow("workbench long frame in three pieces")
        << W << QList<QByteArray>{big.left(3), big.mid(3, 400), big.mid(403)}
        << QStringList{passed(big.mid(4, big.size() - 6))};
    QTest::newRow("workbench false long header with a huge length")
        << W << QList<QByteArray>{hex("AA55FFFF0000") + a, b} << QStringList{"L AA55FFFF0000", "P 30 4E", "P 31 0101"};
    QTest::newRow("updater ignores the long form")
        << U << QList<QByteArray>{testLongFrame(hex("304E")), a} << QStringList{"P 30 4E"};
}

void TestLinkHandler::receive()
{
    QFETCH(LinkFlavour, flavour);
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QStringList, expected);

    PseudoTerminal pty;
    RecordingHandler handler(flavour);
    QVERIFY(handler.openPort(pty.slavePath()));
    for (const QByteArray& piece : pieces) {
        QVERIFY(pty.write(piece));
        QTest::qWait(40);
    }
    QTRY_VERIFY(handler.seen.size() >= expected.size());
    QTest::qWait(40);
    QCOMPARE(handler.seen, expected);
}

// A burst of more than 5,000 bytes, far beyond one chunk, without a pause.
void TestLinkHandler::burst_data()
{
    QTest::addColumn<LinkFlavour>("flavour");
    QTest::newRow("workbench, short and long frames") << LinkFlavour::Workbench;
    QTest::newRow("updater, short frames") << LinkFlavour::Updater;
}

void TestLinkHandler::burst()
{
    QFETCH(LinkFlavour, flavour);
    PseudoTerminal pty;
    RecordingHandler handler(flavour);
    QVERIFY(handler.openPort(pty.slavePath()));

    QByteArray stream;
    QStringList expected;
    for (int i = 0; stream.size() < 5000; ++i) {
        QByteArray payload;
        payload.append(char(0x30 + i % 8));
        const int size = (flavour == LinkFlavour::Workbench && i % 5 == 4) ? 300 + i : 1 + (i * 37) % 200;
        for (int k = 0; k < size; ++k)
            payload.append(char((i * 31 + k * 7) & 0xFF));  // AA, BB and 55 turn up inside
        stream += payload.size() > 253 ? testLongFrame(payload) : testFrame(payload);
        expected << passed(payload);
    }
    QVERIFY(pty.write(stream));
    QTRY_COMPARE_WITH_TIMEOUT(handler.seen.size(), expected.size(), 20000);
    QCOMPARE(handler.seen, expected);
}

// A frame the program's decoder refuses is reported like a checksum failure.
void TestLinkHandler::rejectedByDispatch()
{
    RecordingHandler handler(LinkFlavour::Workbench);
    handler.rejectedCommand = 0x33;
    QTest::ignoreMessage(QtDebugMsg, "收到未通过和检验数据 AA BB 05 33 10 01 01 AE");
    QVERIFY(!handler.checkFrame(hex("AABB0533100101AE")));
    QCOMPARE(handler.seen, (QStringList{"P 33 1001", "C AABB0533100101AE"}));
    QVERIFY(handler.checkFrame(hex("AABB04304E01E7")));
}

// The workbench logs each failed frame with the check's message and the frame
// in hexadecimal, and each frame it sends; the updater logs neither.
void TestLinkHandler::failureLog()
{
    RecordingHandler workbench(LinkFlavour::Workbench);
    RecordingHandler updater(LinkFlavour::Updater);
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    capturedLog.clear();
    workbench.checkFrame(hex("ABBB04304E01E8"));
    workbench.checkFrame(hex("AABB05304E01E8"));
    workbench.checkFrame(hex("AABB04304E01E8"));
    workbench.sendFrame(hex("304E"));
    const QStringList workbenchLog = capturedLog;
    capturedLog.clear();
    updater.checkFrame(hex("ABBB04304E01E8"));
    updater.checkFrame(hex("AABB05304E01E8"));
    updater.checkFrame(hex("AABB04304E01E8"));
    updater.sendFrame(hex("304E"));
    const QStringList updaterLog = capturedLog;
    qInstallMessageHandler(previous);

    QCOMPARE(workbenchLog,
             (QStringList{"收到未通过帧头检验数据 AB BB 04 30 4E 01 E8", "收到未通过长度检验数据 AA BB 05 30 4E 01 E8",
                          "收到未通过和检验数据 AA BB 04 30 4E 01 E8", "send aabb04304e01e7"}));
    QCOMPARE(updaterLog, QStringList());
}

void TestLinkHandler::sendFrame_data()
{
    QTest::addColumn<LinkFlavour>("flavour");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("wire");
    QTest::newRow("workbench 30 4E") << LinkFlavour::Workbench << hex("304E") << hex("AABB04304E01E7");
    QTest::newRow("updater 37 14 01") << LinkFlavour::Updater << hex("371401") << hex("AABB0537140101B6");
    QTest::newRow("updater 254 bytes, long form")
        << LinkFlavour::Updater << QByteArray(254, 1) << hex("AA550001") + QByteArray(254, 1) + hex("01FE");
}

void TestLinkHandler::sendFrame()
{
    QFETCH(LinkFlavour, flavour);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, wire);

    PseudoTerminal pty;
    RecordingHandler handler(flavour);
    QVERIFY(!handler.sendFrame(payload));  // closed: nothing goes out
    QVERIFY(handler.openPort(pty.slavePath()));
    QVERIFY(handler.sendFrame(payload));
    QCOMPARE(pty.read(wire.size(), 5000).toHex(), wire.toHex());
    QCOMPARE(pty.readUntilQuiet(50, 1000), QByteArray());
}

// A payload whose length the frame's length field cannot carry is never
// sent with a wrapped length; the largest that fits fills the field exactly.
void TestLinkHandler::payloadTooLargeForItsFrame_data()
{
    QTest::addColumn<LinkFlavour>("flavour");
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("largestLength");  // length field of the largest payload that fits
    QTest::newRow("workbench 254 bytes") << LinkFlavour::Workbench << 254 << hex("FF");
    QTest::newRow("updater 65534 bytes") << LinkFlavour::Updater << 65534 << hex("FFFF");
    QTest::newRow("updater 70000 bytes") << LinkFlavour::Updater << 70000 << hex("FFFF");
}

void TestLinkHandler::payloadTooLargeForItsFrame()
{
    QFETCH(LinkFlavour, flavour);
    QFETCH(int, size);
    QFETCH(QByteArray, largestLength);

    const int largest = LinkFrame::maxPayload(flavour);
    QCOMPARE(LinkFrame::build(QByteArray(largest, 1), flavour).mid(2, largestLength.size()), largestLength);

    PseudoTerminal pty;
    RecordingHandler handler(flavour);
    QVERIFY(handler.openPort(pty.slavePath()));
    QVERIFY(!handler.sendFrame(QByteArray(size, 1)));
    QCOMPARE(pty.readUntilQuiet(50, 1000), QByteArray());
    QVERIFY(handler.isPortOpen());
}

void TestLinkHandler::rawWrite()
{
    PseudoTerminal pty;
    RecordingHandler handler(LinkFlavour::Workbench);
    handler.handleWrite_Rx("not sent");  // closed port
    QVERIFY(handler.openPort(pty.slavePath()));
    handler.handleWrite_Rx(hex("0102AABB"));
    QCOMPARE(pty.readUntilQuiet(100, 2000).toHex(), QByteArray("0102aabb"));
}

void TestLinkHandler::portStatus()
{
    PseudoTerminal pty;
    RecordingHandler handler(LinkFlavour::Workbench);
    QSignalSpy status(&handler, &LinkHandler::updateCOMInfo);
    QTRY_VERIFY(status.count() >= 2);
    QCOMPARE(lastStatus(status), 0);
    QVERIFY(!handler.isPortOpen());

    QVERIFY(handler.openPort(pty.slavePath()));
    QTRY_COMPARE(lastStatus(status), 1);
    QThread* reader = handler.serialThread();
    QVERIFY(reader->isRunning());
    handler.closePort();
    QTRY_COMPARE(lastStatus(status), 0);
    // A second connection uses the same, already running reader thread.
    QVERIFY(handler.openPort(pty.slavePath()));
    QCOMPARE(handler.serialThread(), reader);
    QTRY_COMPARE(lastStatus(status), 1);
    for (const QList<QVariant>& args : status)
        QVERIFY(args.at(0).toInt() == 0 || args.at(0).toInt() == 1);
}

void TestLinkHandler::farSideCloses_data()
{
    QTest::addColumn<LinkFlavour>("flavour");
    QTest::addColumn<bool>("sendAfterHangUp");
    QTest::newRow("workbench") << LinkFlavour::Workbench << false;
    QTest::newRow("updater") << LinkFlavour::Updater << false;
    // The cable pulled while sending: the write fails, the program goes on.
    QTest::newRow("workbench, sending into the hang-up") << LinkFlavour::Workbench << true;
    QTest::newRow("updater, sending into the hang-up") << LinkFlavour::Updater << true;
}

void TestLinkHandler::farSideCloses()
{
    QFETCH(LinkFlavour, flavour);
    QFETCH(bool, sendAfterHangUp);

    auto pty = std::make_unique<PseudoTerminal>();
    RecordingHandler handler(flavour);
    QSignalSpy status(&handler, &LinkHandler::updateCOMInfo);
    QVERIFY(handler.openPort(pty->slavePath()));
    QTRY_COMPARE(lastStatus(status), 1);

    pty->closeMaster();
    if (sendAfterHangUp) {
        QVERIFY(!handler.sendFrame(hex("304E")));
        handler.handleWrite_Rx(hex("304E"));
    }
    QTRY_VERIFY(!handler.isPortOpen());
    QTRY_COMPARE(lastStatus(status), 0);

    pty = std::make_unique<PseudoTerminal>();
    QVERIFY(handler.openPort(pty->slavePath()));
    QTRY_COMPARE(lastStatus(status), 1);
    QVERIFY(pty->write(hex("AABB04304E01E7")));
    QTRY_COMPARE(handler.seen, QStringList{"P 30 4E"});
    QVERIFY(handler.sendFrame(hex("304E")));
    QCOMPARE(pty->read(7, 5000).toHex(), QByteArray("aabb04304e01e7"));
}

void TestLinkHandler::stalledWriteGivesUp_data()
{
    QTest::addColumn<LinkFlavour>("flavour");
    QTest::newRow("workbench") << LinkFlavour::Workbench;
    QTest::newRow("updater") << LinkFlavour::Updater;
}

// A device that stops taking bytes without hanging up (here: nobody reads the
// master) must not hold the caller's thread: the write gives up after the
// write time-out, says so once, and the reader thread closes the port.
void TestLinkHandler::stalledWriteGivesUp()
{
    QFETCH(LinkFlavour, flavour);
    PseudoTerminal pty;
    ReaderTiming timing = ReaderTiming::of(flavour);
    QCOMPARE(timing.writeTimeout, 2000u);
    timing.writeTimeout = 100;
    RecordingHandler handler(flavour, timing);
    QSignalSpy status(&handler, &LinkHandler::updateCOMInfo);
    QSignalSpy timedOut(&handler, &LinkHandler::writeTimedOut);
    QVERIFY(handler.openPort(pty.slavePath()));

    handler.handleWrite_Rx(QByteArray(4 << 20, 'x'));
    QCOMPARE(timedOut.count(), 1);
    QCOMPARE(timedOut.at(0).at(0).toString(), pty.slavePath());
    QTRY_VERIFY(!handler.isPortOpen());
    QTRY_COMPARE(lastStatus(status), 0);
    QVERIFY(!handler.sendFrame(hex("304E")));

    // The next connection works as before.
    pty.readUntilQuiet(100, 20000);
    QVERIFY(handler.openPort(pty.slavePath()));
    QVERIFY(handler.sendFrame(hex("304E")));
    QCOMPARE(pty.read(7, 5000).toHex(), QByteArray("aabb04304e01e7"));
    QCOMPARE(timedOut.count(), 1);
}

void TestLinkHandler::reconnectDropsHalfFrame_data()
{
    QTest::addColumn<LinkFlavour>("flavour");
    QTest::newRow("workbench") << LinkFlavour::Workbench;
    QTest::newRow("updater") << LinkFlavour::Updater;
}

// The first half of a frame is all that came before the user disconnected:
// it must not be glued to the first bytes of the next connection.
void TestLinkHandler::reconnectDropsHalfFrame()
{
    QFETCH(LinkFlavour, flavour);
    PseudoTerminal pty;
    RecordingHandler handler(flavour);
    QSignalSpy status(&handler, &LinkHandler::updateCOMInfo);
    QSignalSpy chunks(handler.serialThread(), &SerialThread::response);
    QVERIFY(handler.openPort(pty.slavePath()));
    QVERIFY(pty.write(hex("AABB0430")));
    QTRY_COMPARE(chunks.count(), 1);
    QCoreApplication::processEvents();  // the queued chunk reaches the handler
    QCOMPARE(handler.seen, QStringList());

    handler.closePort();
    QTRY_COMPARE(lastStatus(status), 0);
    QVERIFY(handler.openPort(pty.slavePath()));
    QVERIFY(pty.write(hex("AABB04304E01E7")));
    QTRY_COMPARE(handler.seen, QStringList{"P 30 4E"});
    QTest::qWait(50);  // nothing else follows
    QCOMPARE(handler.seen, QStringList{"P 30 4E"});
}

void TestLinkHandler::openFailureIsLogged()
{
    RecordingHandler handler(LinkFlavour::Workbench);
    QTest::ignoreMessage(QtDebugMsg, "无效的参数Empty port is invalid.");
    QVERIFY(!handler.openPort(QString()));
    QVERIFY(!handler.serialThread()->isRunning());
    QTest::qWait(20);  // the error reaches the handler queued
}

QTEST_GUILESS_MAIN(TestLinkHandler)
#include "tst_linkhandler.moc"
