// Pins down when flavet's headless upgrade calls a transfer complete: only when
// the loader leaves the link after every byte of the image went out, with the
// test playing a loader on a pseudo-terminal that asks for the blocks it is told.
#include "CommandLine.h"
#include "DevicePorts.h"
#include "LoaderFrames.h"
#include "PseudoTerminal.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QtTest>

namespace {

class NoPorts : public PortSource
{
public:
    QList<PortDescription> availablePorts() const override { return {}; }
};

QByteArray blockRequest(quint16 block, quint16 size)
{
    QByteArray r = QByteArray::fromHex("3731");
    r.append(char(block & 0xFF)).append(char(block >> 8));
    r.append(char(size & 0xFF)).append(char(size >> 8));
    return r;
}

// Plays the loader while runCommandLine's event loop runs: after the upgrade
// command it asks for the given blocks one by one, each after the answer to
// the one before, then leaves the link.
class ScriptedLoader : public QObject
{
public:
    ScriptedLoader(PseudoTerminal& pty, QList<int> blocks, quint16 blockSize)
        : m_pty(pty),
          m_blocks(std::move(blocks)),
          m_blockSize(blockSize)
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
        m_poll.start(1);
    }

private:
    void poll()
    {
        m_input += m_pty.read(1, 1);
        for (const QByteArray& payload : takeUpdaterPayloads(m_input)) {
            if (payload.startsWith(QByteArray::fromHex("3720")) || payload.startsWith(QByteArray::fromHex("3730")))
                next();
        }
    }
    void next()
    {
        if (m_blocks.isEmpty()) {
            m_poll.stop();
            m_pty.closeMaster();  // the loader leaves the link
            return;
        }
        m_pty.write(testFrame(blockRequest(quint16(m_blocks.takeFirst()), m_blockSize)));
    }

    PseudoTerminal& m_pty;
    QList<int> m_blocks;
    quint16 m_blockSize;
    QByteArray m_input;
    QTimer m_poll;
};

}  // namespace

class tst_CommandLine : public QObject
{
    Q_OBJECT

private slots:
    void loaderLeaves_data();
    void loaderLeaves();
};

void tst_CommandLine::loaderLeaves_data()
{
    QTest::addColumn<QList<int>>("blocks");  // requested in this order, 256 bytes each
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("errHas");

    // The image has 1000 bytes: blocks 0 to 3.
    QTest::newRow("every block") << QList<int>{0, 1, 2, 3} << int(ExitOk) << QString();
    QTest::newRow("no block") << QList<int>{} << int(ExitFailure) << "after 0 of 1000 bytes";
    QTest::newRow("first block only") << QList<int>{0} << int(ExitFailure) << "after 256 of 1000 bytes";
    // An answer past the end carries no image byte.
    QTest::newRow("past the end only") << QList<int>{9} << int(ExitFailure) << "after 0 of 1000 bytes";
    QTest::newRow("first block, then past the end")
        << QList<int>{0, 4} << int(ExitFailure) << "after 256 of 1000 bytes";
}

void tst_CommandLine::loaderLeaves()
{
    QFETCH(QList<int>, blocks);
    QFETCH(int, exitCode);
    QFETCH(QString, errHas);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString image = dir.filePath("fw.bin");
    {
        QFile f(image);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(QByteArray(1000, 'x')), qint64(1000));
    }
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    ScriptedLoader loader(pty, blocks, 256);

    CommandLineOptions options;
    options.port = pty.slavePath();
    options.upgradeFile = image;
    options.timeoutSeconds = 10;
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    NoPorts ports;
    const int code = runCommandLine(options, ports, outStream, errStream);
    QVERIFY2(code == exitCode, qPrintable(QString("exit %1\n%2%3").arg(code).arg(out, err)));
    QVERIFY2(err.contains(errHas), qPrintable(err));
    if (exitCode == ExitOk)
        QVERIFY2(out.contains("transfer complete"), qPrintable(out));
}

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_CommandLine.moc"
