// Pins down the link frame for both programs: the bytes built around a
// payload, the checks of one frame, and how the splitter cuts a byte stream
// into frames whatever the chunk boundaries, keeping every valid frame.
#include "FrameFixtures.h"
#include "LinkFrame.h"

#include <QtTest>

Q_DECLARE_METATYPE(LinkFlavour)
Q_DECLARE_METATYPE(LinkFrame::Check)

namespace {

QByteArray repeat(char byte, int count)
{
    return QByteArray(count, byte);
}

// One splitter result in a compact, comparable form: "P cc dddd" for a
// passed frame (command, data), "H|L|C <frame>" for a failed one.
QString describe(const LinkFrame::Checked& c)
{
    switch (c.result) {
    case LinkFrame::Check::Passed:
        return QStringLiteral("P %1 %2")
            .arg(c.command, 2, 16, QLatin1Char('0'))
            .arg(QString::fromLatin1(c.data.toHex()))
            .toUpper();
    case LinkFrame::Check::HeaderFailure: return "H " + QString::fromLatin1(c.frame.toHex().toUpper());
    case LinkFrame::Check::LengthFailure: return "L " + QString::fromLatin1(c.frame.toHex().toUpper());
    case LinkFrame::Check::ChecksumFailure: return "C " + QString::fromLatin1(c.frame.toHex().toUpper());
    }
    return QString();
}

QStringList feedAll(FrameSplitter& splitter, const QList<QByteArray>& chunks)
{
    QStringList out;
    for (const QByteArray& chunk : chunks) {
        const auto frames = splitter.feed(chunk);
        for (const auto& c : frames)
            out << describe(c);
    }
    return out;
}

QStringList passedOnly(const QStringList& results)
{
    QStringList out;
    for (const QString& r : results)
        if (r.startsWith('P'))
            out << r;
    return out;
}

QByteArray wb(const QByteArray& payload)
{
    return testFrame(payload);
}

}  // namespace

class TestLinkFrame : public QObject
{
    Q_OBJECT
private slots:
    void build_data();
    void build();
    void check_data();
    void check();
    void split_data();
    void split();
    void everySplitPosition_data();
    void everySplitPosition();
    void pendingTail();
    void denseHeaderPairs_data();
    void denseHeaderPairs();
};

void TestLinkFrame::build_data()
{
    QTest::addColumn<LinkFlavour>("flavour");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("frame");

    for (LinkFlavour f : {LinkFlavour::Workbench, LinkFlavour::Updater}) {
        const char* who = f == LinkFlavour::Workbench ? "workbench" : "updater";
        QTest::addRow("%s 30 4E", who) << f << hex("304E") << hex("AABB04304E01E7");
        QTest::addRow("%s 31 01 01", who) << f << hex("310101") << hex("AABB05310101019D");
        QTest::addRow("%s 31 02 00 01 00 0A", who) << f << hex("31020001000A") << hex("AABB0831020001000A01AB");
    }
    // The largest short payload; one byte more takes the updater to the long
    // form with its length low byte first.
    QTest::newRow("updater 253 bytes short")
        << LinkFlavour::Updater << repeat(1, 253) << hex("AABBFF") + repeat(1, 253) + hex("0361");
    QTest::newRow("updater 254 bytes long, length 00 01")
        << LinkFlavour::Updater << repeat(1, 254) << hex("AA550001") + repeat(1, 254) + hex("01FE");
}

void TestLinkFrame::build()
{
    QFETCH(LinkFlavour, flavour);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, frame);
    QCOMPARE(LinkFrame::build(payload, flavour).toHex(), frame.toHex());
}

void TestLinkFrame::check_data()
{
    QTest::addColumn<LinkFlavour>("flavour");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<LinkFrame::Check>("result");
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("data");

    using C = LinkFrame::Check;
    const auto W = LinkFlavour::Workbench;
    const auto U = LinkFlavour::Updater;
    for (LinkFlavour f : {W, U}) {
        const char* who = f == W ? "workbench" : "updater";
        QTest::addRow("%s short", who) << f << hex("AABB04304E01E7") << C::Passed << 0x30 << hex("4E");
        QTest::addRow("%s bad first byte", who) << f << hex("ABBB04304E01E8") << C::HeaderFailure << 0 << QByteArray();
        QTest::addRow("%s bad second byte", who) << f << hex("AABC04304E01E8") << C::HeaderFailure << 0 << QByteArray();
        QTest::addRow("%s length byte too large", who)
            << f << hex("AABB05304E01E8") << C::LengthFailure << 0 << QByteArray();
        QTest::addRow("%s shorter than 5", who) << f << hex("AABB01") << C::LengthFailure << 0 << QByteArray();
        QTest::addRow("%s checksum off by one", who)
            << f << hex("AABB04304E01E8") << C::ChecksumFailure << 0 << QByteArray();
        // Correct checksums, but no data byte / no command byte.
        QTest::addRow("%s command only", who) << f << hex("AABB03300198") << C::ChecksumFailure << 0 << QByteArray();
        QTest::addRow("%s no command", who) << f << hex("AABB020167") << C::ChecksumFailure << 0 << QByteArray();
    }
    QTest::newRow("workbench long, big-endian length")
        << W << hex("AA550004304E0181") << C::Passed << 0x30 << hex("4E");
    QTest::newRow("updater refuses the long form")
        << U << hex("AA550004304E0181") << C::HeaderFailure << 0 << QByteArray();
    QTest::newRow("workbench long, little-endian length")
        << W << hex("AA550400304E0181") << C::LengthFailure << 0 << QByteArray();
    QTest::newRow("workbench long, command only")
        << W << hex("AA550003300132") << C::ChecksumFailure << 0 << QByteArray();
    // 300 bytes of FF sum past 65535: compared modulo 65536.
    QTest::newRow("workbench long, checksum wraps")
        << W << hex("AA55012E") + repeat(char(0xFF), 300) + hex("2C02") << C::Passed << 0xFF << repeat(char(0xFF), 299);
    // Long frames of every size class, their checksums added up by the test's own builder.
    for (int size : {254, 1000, 4000, 65000}) {
        const QByteArray data = repeat(char(0xA5), size - 1);
        QTest::addRow("workbench long, %d-byte payload", size)
            << W << testLongFrame(hex("33") + data) << C::Passed << 0x33 << data;
    }
}

void TestLinkFrame::check()
{
    QFETCH(LinkFlavour, flavour);
    QFETCH(QByteArray, frame);
    QFETCH(LinkFrame::Check, result);
    QFETCH(int, command);
    QFETCH(QByteArray, data);
    const LinkFrame::Checked c = LinkFrame::check(frame, flavour);
    QCOMPARE(c.result, result);
    QCOMPARE(c.frame, frame);
    if (result == LinkFrame::Check::Passed) {
        QCOMPARE(int(c.command), command);
        QCOMPARE(c.data.toHex(), data.toHex());
    }
}

void TestLinkFrame::split_data()
{
    QTest::addColumn<LinkFlavour>("flavour");
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QStringList>("expected");

    const auto W = LinkFlavour::Workbench;
    const auto U = LinkFlavour::Updater;
    const QByteArray a = hex("AABB04304E01E7");    // 30 4E
    const QByteArray b = hex("AABB05310101019D");  // 31 01 01
    const QByteArray withHeaderInside = wb(hex("30AABB01"));
    const QByteArray withLongHeaderInside = wb(hex("30AA55FFFF"));
    const QByteArray longA = testLongFrame(hex("32") + repeat(0x11, 400));
    const QString longAText = "P 32 " + QString(repeat(0x11, 400).toHex()).toUpper();

    for (LinkFlavour f : {W, U}) {
        const char* who = f == W ? "workbench" : "updater";
        QTest::addRow("%s two frames in one chunk", who)
            << f << QList<QByteArray>{a + b} << QStringList{"P 30 4E", "P 31 0101"};
        QTest::addRow("%s noise before the header", who)
            << f << QList<QByteArray>{hex("0011AA") + a} << QStringList{"P 30 4E"};
        // Noise behind a frame no longer spoils it: the frame ends where its length says.
        QTest::addRow("%s noise after the last frame", who)
            << f << QList<QByteArray>{a + hex("001122")} << QStringList{"P 30 4E"};
        QTest::addRow("%s frame cut over two chunks", who)
            << f << QList<QByteArray>{a.left(4), a.mid(4) + b} << QStringList{"P 30 4E", "P 31 0101"};
        QTest::addRow("%s header pair cut between chunks", who)
            << f << QList<QByteArray>{hex("00AA"), a.mid(1)} << QStringList{"P 30 4E"};
        QTest::addRow("%s header in the last bytes of a chunk", who)
            << f << QList<QByteArray>{b + a.left(3), a.mid(3)} << QStringList{"P 31 0101", "P 30 4E"};
        QTest::addRow("%s AA BB inside a payload", who)
            << f << QList<QByteArray>{withHeaderInside + a} << QStringList{"P 30 AABB01", "P 30 4E"};
        QTest::addRow("%s command only", who)
            << f << QList<QByteArray>{hex("AABB03300198") + a} << QStringList{"C AABB03300198", "P 30 4E"};
        QTest::addRow("%s damaged frame, then a good one", who)
            << f << QList<QByteArray>{hex("AABB04304E01E8") + a} << QStringList{"C AABB04304E01E8", "P 30 4E"};
        // A failed frame is searched again: the valid frame inside it survives.
        // (It is reported up to where the search resumes.)
        QTest::addRow("%s valid frame inside a failed one", who)
            << f << QList<QByteArray>{hex("AABB0C") + a + hex("00FFFF0000") + b}
            << QStringList{"C AABB0C", "P 30 4E", "P 31 0101"};
        QTest::addRow("%s false header swallowing good frames", who)
            << f << QList<QByteArray>{hex("AABBFF0102") + a + b} << QStringList{"L AABBFF0102", "P 30 4E", "P 31 0101"};
    }
    QTest::newRow("workbench AA 55 inside a payload")
        << W << QList<QByteArray>{withLongHeaderInside + a} << QStringList{"P 30 AA55FFFF", "P 30 4E"};
    QTest::newRow("workbench long frame in three pieces")
        << W << QList<QByteArray>{longA.left(100), longA.mid(100, 200), longA.mid(300)} << QStringList{longAText};
    QTest::newRow("workbench false long header with huge length")
        << W << QList<QByteArray>{hex("AA55FFFF") + a + b} << QStringList{"L AA55FFFF", "P 30 4E", "P 31 0101"};
    // While the bytes behind a false header end in the middle of a frame it
    // may still be a frame in transit; the garbage is given up once they resolve.
    QTest::newRow("workbench false header resolved by a later chunk")
        << W << QList<QByteArray>{hex("AA55FFFF") + a + b.left(3), b.mid(3)}
        << QStringList{"L AA55FFFF", "P 30 4E", "P 31 0101"};
    // More than one false header: each costs only itself, wherever it lies.
    QTest::newRow("workbench two false long headers between frames")
        << W << QList<QByteArray>{hex("AA55FFFF") + a + hex("AA55FFFF") + b}
        << QStringList{"L AA55FFFF", "P 30 4E", "L AA55FFFF", "P 31 0101"};
    QTest::newRow("workbench false long header inside a false long header")
        << W << QList<QByteArray>{hex("AA55FFFF"), hex("AA55FFFF") + a, b}
        << QStringList{"L AA55FFFF", "L AA55FFFF", "P 30 4E", "P 31 0101"};
    QTest::newRow("updater ignores the long form")
        << U << QList<QByteArray>{hex("AA550004304E0181") + a} << QStringList{"P 30 4E"};
    QTest::newRow("workbench long frame, then short")
        << W << QList<QByteArray>{hex("AA550004304E0181") + a} << QStringList{"P 30 4E", "P 30 4E"};
}

void TestLinkFrame::split()
{
    QFETCH(LinkFlavour, flavour);
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QStringList, expected);
    FrameSplitter splitter(flavour);
    QCOMPARE(feedAll(splitter, chunks), expected);
}

// The frames that pass are the same wherever the stream is cut in two, and
// when it arrives one byte at a time.
void TestLinkFrame::everySplitPosition_data()
{
    QTest::addColumn<LinkFlavour>("flavour");
    QTest::addColumn<QByteArray>("stream");

    const QByteArray a = hex("AABB04304E01E7");
    const QByteArray b = hex("AABB05310101019D");
    const QByteArray mixed =
        hex("00AA") + a + hex("AABB04304E01E8") + wb(hex("30AABB01")) + hex("AABBFF01") + b + hex("AABB03300198") + a;
    QTest::newRow("workbench short frames and garbage") << LinkFlavour::Workbench << mixed;
    QTest::newRow("updater short frames and garbage") << LinkFlavour::Updater << mixed;
    QTest::newRow("workbench long frames and a false long header")
        << LinkFlavour::Workbench
        << testLongFrame(hex("33") + repeat(0x20, 300)) + hex("AA5580") + a +
               testLongFrame(hex("3320AA55") + repeat(0x7, 40)) + b;
    QTest::newRow("workbench two false long headers")
        << LinkFlavour::Workbench
        << hex("AA55FFFF") + a + hex("AA5590") + testLongFrame(hex("33") + repeat(0x20, 300)) + b;
}

void TestLinkFrame::everySplitPosition()
{
    QFETCH(LinkFlavour, flavour);
    QFETCH(QByteArray, stream);

    FrameSplitter whole(flavour);
    const QStringList expected = passedOnly(feedAll(whole, {stream}));
    QVERIFY(expected.size() >= 3);
    for (int k = 0; k <= stream.size(); ++k) {
        FrameSplitter splitter(flavour);
        const QStringList got = passedOnly(feedAll(splitter, {stream.left(k), stream.mid(k)}));
        if (got != expected)
            QFAIL(qPrintable(QString("split at %1: %2").arg(k).arg(got.join(", "))));
    }
    QList<QByteArray> bytes;
    for (char c : stream)
        bytes << QByteArray(1, c);
    FrameSplitter byByte(flavour);
    QCOMPARE(passedOnly(feedAll(byByte, bytes)), expected);
}

// What stays behind between chunks, and that a new connection starts clean.
void TestLinkFrame::pendingTail()
{
    FrameSplitter splitter(LinkFlavour::Workbench);
    QVERIFY(splitter.feed(hex("0102AA")).isEmpty());
    QCOMPARE(splitter.pendingSize(), 1);  // a lone AA may start a header
    QVERIFY(splitter.feed(hex("BB04304E")).isEmpty());
    QCOMPARE(splitter.pendingSize(), 5);
    splitter.reset();
    QCOMPARE(splitter.pendingSize(), 0);
    // The rest of the old frame alone is noise now.
    QVERIFY(splitter.feed(hex("01E7")).isEmpty());
    QCOMPARE(splitter.pendingSize(), 0);
    // A false header in noise waits (it could be a long frame in transit) but
    // never longer than its declared length.
    QVERIFY(splitter.feed(hex("AA550010") + repeat(0x33, 8)).isEmpty());
    const auto frames = splitter.feed(repeat(0x33, 8) + hex("AABB04304E01E7"));
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames[0].result, LinkFrame::Check::ChecksumFailure);
    QCOMPARE(frames[0].frame.size(), 20);
    QCOMPARE(describe(frames[1]), QString("P 30 4E"));
    QCOMPARE(splitter.pendingSize(), 0);
}

// A line stuck sending header pairs (AA 55 AA 55 ...) makes every pair a
// false header: each must cost only itself, in what is reported as well, not
// a copy (and a log line) of the whole length it declares. The frames behind
// the garbage still arrive.
void TestLinkFrame::denseHeaderPairs_data()
{
    QTest::addColumn<LinkFlavour>("flavour");
    QTest::addColumn<QByteArray>("pair");
    QTest::newRow("workbench AA 55") << LinkFlavour::Workbench << hex("AA55");
    QTest::newRow("workbench AA BB") << LinkFlavour::Workbench << hex("AABB");
    QTest::newRow("updater AA BB") << LinkFlavour::Updater << hex("AABB");
}

void TestLinkFrame::denseHeaderPairs()
{
    QFETCH(LinkFlavour, flavour);
    QFETCH(QByteArray, pair);
    const QByteArray a = hex("AABB04304E01E7");
    const QByteArray b = hex("AABB05310101019D");
    const QByteArray stream = pair.repeated(50000) + a + b;

    FrameSplitter splitter(flavour);
    QStringList passed;
    qint64 reported = 0;
    for (int pos = 0; pos < stream.size(); pos += 1024) {
        for (const LinkFrame::Checked& c : splitter.feed(stream.mid(pos, 1024))) {
            reported += c.frame.size();
            if (c.passed())
                passed << describe(c);
        }
    }
    QCOMPARE(passed, (QStringList{"P 30 4E", "P 31 0101"}));
    QVERIFY2(reported <= stream.size(), qPrintable(QString("%1 bytes reported").arg(reported)));
}

QTEST_GUILESS_MAIN(TestLinkFrame)
#include "tst_linkframe.moc"
