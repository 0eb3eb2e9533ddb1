// Pins down the update protocol without a port: the bytes of every message the
// updater sends, the answers to block requests with their progress, and the
// decoding of the loader's version, identifier and result messages (the
// failed check as news for the window, every status as a result).
#include "UpdateProtocol.h"

#include <QSignalSpy>
#include <QtTest>

// Drives UpdateProtocol with no port at all: handleCommand is fed the loader's message bytes and
// QSignalSpy reads what it emits. An image must be set before a block request can draw an answer.
class tst_UpdateProtocol : public QObject
{
    Q_OBJECT

private slots:
    void sentMessages();
    void blockAnswers_data();
    void blockAnswers();
    void transferProgress();
    void blockRequestWithoutImage();
    void blockTooLargeForAFrame_data();
    void blockTooLargeForAFrame();
    void news_data();
    void news();

private:
    static QByteArray pattern(int size);
};

// An answer must fit the long frame's 16-bit length (payload + 2): blocks of
// 65,530 bytes or more are refused, not sent with a wrapped length.
void tst_UpdateProtocol::blockTooLargeForAFrame_data()
{
    QTest::addColumn<int>("imageSize");
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<bool>("answered");
    // Block 0 of a 70,000-byte image asking 65,529 bytes gives 4 header bytes plus 65,529 = 65,533
    // payload bytes, so the frame length is 65,535, the largest 16 bits hold. One byte more would
    // need 65,536.
    QTest::newRow("65,529 bytes fit") << 70000 << 65529 << true;
    QTest::newRow("65,530 bytes do not") << 70000 << 65530 << false;
    QTest::newRow("65,535 bytes do not") << 70000 << 65535 << false;
    // Refusal goes by the bytes actually taken from the image, not by the size asked for: 65,535
    // asked of a 1000-byte image yields only 1000 bytes, which fit.
    QTest::newRow("a large request for a small image fits") << 1000 << 65535 << true;
}

void tst_UpdateProtocol::blockTooLargeForAFrame()
{
    QFETCH(int, imageSize);
    QFETCH(int, blockSize);
    QFETCH(bool, answered);

    UpdateProtocol protocol;
    protocol.setImageData(pattern(imageSize));
    QSignalSpy sent(&protocol, &UpdateProtocol::sendPayload);
    QSignalSpy counted(&protocol, &UpdateProtocol::blockAnswered);
    QSignalSpy progress(&protocol, &UpdateProtocol::updatePicPercent);
    QSignalSpy refused(&protocol, &UpdateProtocol::blockTooLarge);
    // After the command byte come subcommand 0x31, block number 0 as two bytes, then the requested
    // size, low byte first.
    QByteArray request = QByteArray::fromHex("310000");
    request.append(char(blockSize & 0xFF));
    request.append(char(blockSize >> 8));
    protocol.handleCommand(UpdateProtocol::Command, request);

    // Either the answer is sent, counted and reported as progress, or none of the three happens
    // and blockTooLarge alone fires.
    QCOMPARE(sent.count(), answered ? 1 : 0);
    QCOMPARE(counted.count(), answered ? 1 : 0);
    QCOMPARE(progress.count(), answered ? 1 : 0);
    QCOMPARE(refused.count(), answered ? 0 : 1);
    if (answered) {
        QCOMPARE(sent.at(0).at(0).toByteArray().size(), 4 + qMin(imageSize, blockSize));
    } else {
        // The refusal names the request by its block number (0 here) and the size asked for.
        QCOMPARE(refused.at(0).at(0).value<quint16>(), quint16(0));
        QCOMPARE(refused.at(0).at(1).value<quint16>(), quint16(blockSize));
    }
}

QByteArray tst_UpdateProtocol::pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 256) & 0xFF);
    return bytes;
}

void tst_UpdateProtocol::sentMessages()
{
    // The builders are static and need neither an instance nor an image; only their exact bytes
    // are pinned.
    QCOMPARE(UpdateProtocol::identifierQuery(), QByteArray::fromHex("371401"));
    QCOMPARE(UpdateProtocol::versionQuery(), QByteArray::fromHex("371201"));
    QCOMPARE(UpdateProtocol::backgradeCommand(), QByteArray::fromHex("37100100"));
    // Length 1000, CRC 0xCBF43926, version 20211020 (0x0134654C), all little-endian.
    QCOMPARE(UpdateProtocol::upgradeCommand(1000, 0xCBF43926, 20211020), QByteArray::fromHex("3720"
                                                                                             "E8030000"
                                                                                             "2639F4CB"
                                                                                             "01"
                                                                                             "4C653401"));
}

void tst_UpdateProtocol::blockAnswers_data()
{
    QTest::addColumn<int>("imageSize");
    QTest::addColumn<QByteArray>("request");  // after the command byte
    QTest::addColumn<int>("from");            // first image byte expected
    QTest::addColumn<int>("count");           // number of image bytes expected
    QTest::addColumn<int>("progress");

    // Expected percentages follow block × size × 100 / image size, rounded down, plus 1. Block 3
    // of 256 bytes in 1000 gives 768 × 100 / 1000 = 76, reported as 77. So block 0 already reports
    // 1, and a request past the end can exceed 100.
    QTest::newRow("block 0 of 1000") << 1000 << QByteArray::fromHex("3100000001") << 0 << 256 << 1;
    // Block 3 starts at 768, so only the last 232 of the 1000 bytes remain.
    QTest::newRow("block 3 of 1000, 232 bytes") << 1000 << QByteArray::fromHex("3103000001") << 768 << 232 << 77;
    // Block 4 starts at 1024, past the end. The answer is the header with no image bytes, yet it
    // is still sent and reported (1024 × 100 / 1000 = 102, plus 1).
    QTest::newRow("past the end") << 1000 << QByteArray::fromHex("3104000001") << 0 << 0 << 103;
    // With a single size byte present, that byte is the size. Block 5 of 16 bytes covers bytes 80
    // to 95, and 80 × 100 / 1000 = 8, plus 1 gives 9.
    QTest::newRow("small blocks") << 1000 << QByteArray::fromHex("31050010") << 80 << 16 << 9;
    // Block 2 with a lone size byte of 16 starts at 32; 32 × 100 / 1000 = 3, so 4.
    QTest::newRow("missing size high byte") << 1000 << QByteArray::fromHex("31020010") << 32 << 16 << 4;
    // Block bytes 01 01, low byte first, give 257, so the block starts at 257 × 256 = 65,792 of
    // 70,000. Then 65,792 × 100 / 70,000 = 93, reported as 94.
    QTest::newRow("block number high byte") << 70000 << QByteArray::fromHex("3101010001") << 257 * 256 << 256 << 94;
    QTest::newRow("size zero") << 1000 << QByteArray::fromHex("3102000000") << 0 << 0 << 1;
    // Block and size are both 65,535 on a 100-byte image, so there are no bytes to send. The
    // product 65,535 × 65,535 × 100 does not fit 32 bits, hence the 64-bit arithmetic in the
    // expectation.
    QTest::newRow("largest request") << 100 << QByteArray::fromHex("31FFFFFFFF") << 0 << 0
                                     << int(65535LL * 65535 * 100 / 100 + 1);
}

void tst_UpdateProtocol::blockAnswers()
{
    QFETCH(int, imageSize);
    QFETCH(QByteArray, request);
    QFETCH(int, from);
    QFETCH(int, count);
    QFETCH(int, progress);

    const QByteArray image = pattern(imageSize);
    UpdateProtocol protocol;
    protocol.setImageData(image);
    QSignalSpy sent(&protocol, &UpdateProtocol::sendPayload);
    QSignalSpy percent(&protocol, &UpdateProtocol::updatePicPercent);
    QSignalSpy info(&protocol, &UpdateProtocol::deviceInfo);

    protocol.handleCommand(0x37, request);

    // Each request draws exactly one answer, one progress report and one deviceInfo notice. That
    // notice carries type 0xFFFF, code 0 and no text.
    QCOMPARE(sent.size(), 1);
    const QByteArray answer = sent.at(0).at(0).toByteArray();
    QCOMPARE(answer.left(2), QByteArray::fromHex("3730"));
    QCOMPARE(answer.mid(2, 2), request.mid(1, 2));  // block number echoed
    QCOMPARE(answer.mid(4), image.mid(from, count));
    QCOMPARE(percent.size(), 1);
    QCOMPARE(percent.at(0).at(0).toInt(), progress);
    QCOMPARE(info.size(), 1);
    QCOMPARE(info.at(0).at(0).value<uint16_t>(), uint16_t(0xFFFF));
    QCOMPARE(info.at(0).at(1).value<uint16_t>(), uint16_t(0));
    QVERIFY(info.at(0).at(2).toString().isEmpty());
}

void tst_UpdateProtocol::transferProgress()
{
    // The loader walks through 1024 bytes in blocks of 256; the last report is
    // 76, not 100, and the blocks put together are the image.
    const QByteArray image = pattern(1024);
    UpdateProtocol protocol;
    protocol.setImageData(image);
    QSignalSpy sent(&protocol, &UpdateProtocol::sendPayload);
    QSignalSpy percent(&protocol, &UpdateProtocol::updatePicPercent);
    for (int block = 0; block < 4; ++block)
        protocol.handleCommand(0x37, QByteArray::fromHex("31") + char(block) + QByteArray::fromHex("000001"));

    QList<int> reported;
    QByteArray joined;
    for (const auto& args : percent)
        reported << args.at(0).toInt();
    for (const auto& args : sent)
        joined += args.at(0).toByteArray().mid(4);
    // Offsets 0, 256, 512 and 768 of 1024 give 0, 25, 50 and 75 percent, each plus 1.
    QCOMPARE(reported, QList<int>({1, 26, 51, 76}));
    // Stripping each answer's 4-byte header and joining the rest must rebuild the image with no
    // gap or overlap.
    QCOMPARE(joined, image);
}

void tst_UpdateProtocol::blockRequestWithoutImage()
{
    UpdateProtocol protocol;
    QSignalSpy sent(&protocol, &UpdateProtocol::sendPayload);
    QSignalSpy percent(&protocol, &UpdateProtocol::updatePicPercent);
    QSignalSpy info(&protocol, &UpdateProtocol::deviceInfo);
    // A request before any image, and another after an empty image, must both go unanswered and
    // unreported.
    protocol.handleCommand(0x37, QByteArray::fromHex("3100000001"));
    protocol.setImageData(QByteArray(""));  // an empty file
    protocol.handleCommand(0x37, QByteArray::fromHex("3100000001"));
    QCOMPARE(sent.size(), 0);
    QCOMPARE(percent.size(), 0);
    QCOMPARE(info.size(), 0);
}

void tst_UpdateProtocol::news_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("info");
    QTest::addColumn<int>("result");  // status of the upgradeResult emitted; -1 none

    // 20 4E read low byte first is 0x4E20 = 20000.
    QTest::newRow("version 20000") << 0x37 << QByteArray::fromHex("13204E0000") << true << 0x13 << 0 << "20000" << -1;
    // Three value bytes are enough for a version; two are not, as the too-short row shows.
    QTest::newRow("version, fourth byte missing")
        << 0x37 << QByteArray::fromHex("13204E00") << true << 0x13 << 0 << "20000" << -1;
    // The version is shown unsigned: four 0xFF bytes read 4294967295, not -1.
    QTest::newRow("version unsigned") << 0x37 << QByteArray::fromHex("13FFFFFFFF") << true << 0x13 << 0 << "4294967295"
                                      << -1;
    QTest::newRow("version too short") << 0x37 << QByteArray::fromHex("13204E") << false << 0 << 0 << "" << -1;
    // An identifier needs 12 bytes, shown as uppercase hex. Bytes after the twelfth are dropped,
    // and eleven give nothing.
    QTest::newRow("identifier") << 0x37 << QByteArray::fromHex("150102030405060708090A0B0C") << true << 0x15 << 0
                                << "0102030405060708090A0B0C" << -1;
    QTest::newRow("identifier, extra byte") << 0x37 << QByteArray::fromHex("15A1B2C3D4E5F60708090A0BFF0D") << true
                                            << 0x15 << 0 << "A1B2C3D4E5F60708090A0BFF" << -1;
    QTest::newRow("identifier too short")
        << 0x37 << QByteArray::fromHex("150102030405060708090A0B") << false << 0 << 0 << "" << -1;
    // Status byte 3 is followed by a 6-byte code. deviceInfo gets type 0x11, the status as code,
    // and the text; upgradeResult gets the status and the same six bytes.
    QTest::newRow("check failed") << 0x37 << (QByteArray::fromHex("1103") + "ERR001") << true << 0x11 << 3 << "ERR001"
                                  << 3;
    // The six bytes here are two characters of three UTF-8 bytes each, so the text length counts
    // bytes, not characters.
    QTest::newRow("check failed, UTF-8 text")
        << 0x37 << (QByteArray::fromHex("1103") + "错误") << true << 0x11 << 3 << "错误" << 3;
    // Status 0 emits upgradeResult but no deviceInfo.
    QTest::newRow("status 0") << 0x37 << (QByteArray::fromHex("1100") + "OK0000") << false << 0 << 0 << "" << 0;
    // Five text bytes are too few, so neither signal fires.
    QTest::newRow("status 3 too short") << 0x37 << (QByteArray::fromHex("1103") + "ERR01") << false << 0 << 0 << ""
                                        << -1;
    // The rows from here on are ignored entirely: an unknown subcommand, another command byte,
    // empty data, and a block request with no size byte.
    QTest::newRow("unknown subcommand") << 0x37 << QByteArray::fromHex("420102030405060708090A0B0C") << false << 0 << 0
                                        << "" << -1;
    QTest::newRow("other command") << 0x30 << QByteArray::fromHex("13204E0000") << false << 0 << 0 << "" << -1;
    QTest::newRow("no subcommand") << 0x37 << QByteArray() << false << 0 << 0 << "" << -1;
    QTest::newRow("block request too short") << 0x37 << QByteArray::fromHex("310000") << false << 0 << 0 << "" << -1;
}

void tst_UpdateProtocol::news()
{
    QFETCH(int, command);
    QFETCH(QByteArray, data);
    QFETCH(bool, reported);
    QFETCH(int, type);
    QFETCH(int, code);
    QFETCH(QString, info);
    QFETCH(int, result);

    UpdateProtocol protocol;
    // An image is loaded so that a block request slipping through would show up as a sent payload.
    protocol.setImageData(pattern(1000));
    QSignalSpy spy(&protocol, &UpdateProtocol::deviceInfo);
    QSignalSpy sent(&protocol, &UpdateProtocol::sendPayload);
    QSignalSpy results(&protocol, &UpdateProtocol::upgradeResult);
    protocol.handleCommand(quint8(command), data);

    // No message in this table may draw an answer on the link.
    QCOMPARE(sent.size(), 0);
    QCOMPARE(spy.size(), reported ? 1 : 0);
    if (reported) {
        QCOMPARE(int(spy.at(0).at(0).value<uint16_t>()), type);
        QCOMPARE(int(spy.at(0).at(1).value<uint16_t>()), code);
        QCOMPARE(spy.at(0).at(2).toString(), info);
    }
    // Every result whatever its status, for the window and the command line to
    // tell a finished upgrade; deviceInfo keeps to the failed check.
    QCOMPARE(results.size(), result < 0 ? 0 : 1);
    if (result >= 0) {
        QCOMPARE(results.at(0).at(0).toInt(), result);
        // The result text is the six bytes after subcommand and status, decoded as UTF-8.
        QCOMPARE(results.at(0).at(1).toString(), QString::fromUtf8(data.mid(2, 6)));
    }
}

// No widgets are involved, so no GUI application is created.
QTEST_GUILESS_MAIN(tst_UpdateProtocol)
#include "tst_UpdateProtocol.moc"
