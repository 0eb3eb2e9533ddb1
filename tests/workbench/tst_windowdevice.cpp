// Pins down the main window's instrument commands over a pseudo-terminal that
// plays the instrument: connecting and disconnecting with the status line, why
// a port did not open and a port that stops taking bytes on the message line, the
// read-data menu and its requests, the range question with its 100 ms window,
// live readings, completed transfers as new Archives, a pulled cable, and an
// end-to-end read from the simulator through a port chosen by hand.
#include "ArchiveCodec.h"
#include "ArchiveStore.h"
#include "DeniedAccess.h"
#include "FormReadDevData.h"
#include "MainWindow.h"
#include "NavButton.h"
#include "PseudoTerminal.h"
#include "ScriptedPrompts.h"
#include "Serial.h"
#include "SerialHandle.h"
#include "SimProcess.h"
#include "TestFrames.h"

#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <grp.h>
#include <sys/stat.h>

using tesmara::SerialHandle;

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// The group owning a device file, looked up here on its own.
QString ownerGroup(const QString& path)
{
    struct stat st {
    };
    if (::stat(path.toLocal8Bit().constData(), &st) != 0)
        return QStringLiteral("<no file>");
    const group* g = ::getgrgid(st.st_gid);
    return g ? QString::fromLocal8Bit(g->gr_name) : QString::number(st.st_gid);
}

QByteArray be16(int v)
{
    QByteArray b;
    b.append(char(v >> 8));
    b.append(char(v & 0xff));
    return b;
}

// Command 03 '=': the header of stored record `current` in a transfer from
// start to end, taken 2024-03-05 10:20, material 2, device 1, direction 3,
// unit 1 (HL).
QByteArray recordHeader(int start, int end, int current)
{
    QByteArray d = hex("03") + "=" + hex("0000") + be16(start) + be16(end) + be16(current);
    d += hex("180305 0a14 02 01 03 00 01");
    return testFrame(d);
}

// Command 04 '=': readings, then the upper and lower limit and one field the
// instrument always appends.
QByteArray recordReadings(const QList<QByteArray>& readings)
{
    QByteArray d = hex("04") + "=";
    for (const QByteArray& r : readings)
        d += r;
    d += "900.00"
         "100.00"
         "000000";
    return testFrame(d);
}

// Command 01: a live reading of six characters in unit `unit` (0 none).
QByteArray liveFrame(const char* text, int unit)
{
    return testFrame(hex("01 00") + text + hex("000000") + QByteArray(1, char(0x40 + unit)));
}

QByteArray transferEnd()
{
    return testFrame(hex("0300"));
}

}  // namespace

class TestWindowDevice : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void connectWithoutInstrument();
    void connectOpensFirstPortAndAsksForSettings();
    void portThatDoesNotOpen_data();
    void portThatDoesNotOpen();
    void stalledWriteClosesLink();
    void connectWhileConnectedCloses();
    void readMenuEntries();
    void readCommandsNeedOpenPort_data();
    void readCommandsNeedOpenPort();
    void readAllRequest_data();
    void readAllRequest();
    void recordTransfersAddArchives();
    void transferLeavesInstrumentSettingsShown();
    void rangeAnswerInTimeOpensDialog();
    void lateRangeAnswerOpensNothing();
    void liveReadingGoesIntoCurrentMeasurement();
    void liveReadingInAnotherUnitStartsMeasurement_data();
    void liveReadingInAnotherUnitStartsMeasurement();
    void liveReadingWithoutMeasurementIsSaid();
    void pulledCableShowsDisconnected();
    void pulledCableDuringRecordTransfer();
    void readsFromSimulatorOnChosenPort();

private:
    void makeWindow(MainWindow::PortFinder finder);
    // A window connected to pty (its settings question already read off).
    void connectTo(PseudoTerminal& pty);
    void clickConnect();
    void chooseReadEntry(int index);
    QString statusText() const;
    // The settings panel's buttons, impacts and limits in one text.
    QString panelText() const;
    SerialHandle* handler() const { return window->findChild<SerialHandle*>(); }
    FormReadDevData* rangeDialog() const { return window->findChild<FormReadDevData*>(); }

    std::unique_ptr<QTemporaryDir> workDir;
    QString previousDir;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;
};

void TestWindowDevice::init()
{
    workDir = std::make_unique<QTemporaryDir>();
    previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workDir->path()));
    prompts = ScriptedPrompts();
}

void TestWindowDevice::cleanup()
{
    window.reset();
    QDir::setCurrent(previousDir);
    workDir.reset();
}

void TestWindowDevice::makeWindow(MainWindow::PortFinder finder)
{
    window = std::make_unique<MainWindow>(prompts, std::move(finder));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestWindowDevice::connectTo(PseudoTerminal& pty)
{
    QVERIFY(pty.isValid());
    makeWindow(MainWindow::portFinderFor(pty.slavePath()));
    clickConnect();
    QCOMPARE(pty.read(7, 5000), hex("aabb04304e01e7"));
    QTRY_COMPARE(statusText(), QStringLiteral("已连接设备"));
}

void TestWindowDevice::clickConnect()
{
    window->findChild<NavButton*>(QStringLiteral("pushButton_connect"))->click();
}

void TestWindowDevice::chooseReadEntry(int index)
{
    QMenu* menu = window->findChild<NavButton*>(QStringLiteral("pushButton_read_data"))->menu();
    QVERIFY(menu);
    menu->actions().at(index)->trigger();
}

QString TestWindowDevice::panelText() const
{
    QStringList parts;
    for (const char* name : {"pushButton_hardrank_type", "pushButton_material_type", "pushButton_hardrank_unit",
                             "pushButton_impact_dev", "pushButton_impact_direction"})
        parts << window->findChild<NavButton*>(QLatin1String(name))->text();
    parts << QString::number(window->findChild<QSpinBox*>(QStringLiteral("spinBox_times"))->value());
    for (const char* name : {"SpinBox_Hi", "SpinBox_Low"})
        parts << QString::number(window->findChild<QDoubleSpinBox*>(QLatin1String(name))->value(), 'f', 1);
    return parts.join(QLatin1Char('|'));
}

QString TestWindowDevice::statusText() const
{
    return window->findChild<QLabel*>(QStringLiteral("label_COMinfo"))->text();
}

void TestWindowDevice::connectWithoutInstrument()
{
    QList<QPair<int, int>> asked;
    makeWindow([&asked](int vid, int pid) {
        asked.append({vid, pid});
        return QStringList();
    });
    clickConnect();
    QCOMPARE(asked, (QList<QPair<int, int>>{{0x5656, 0x1001}}));
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.messages.at(0).severity, UserPrompts::Severity::Information);
    QVERIFY(prompts.messages.at(0).title.isEmpty());
    QCOMPARE(prompts.messages.at(0).text, QStringLiteral("未找到可连接的设备，请检查是否连接设备，或驱动是否正常。"));
    QVERIFY(!handler()->isPortOpen());
}

void TestWindowDevice::connectOpensFirstPortAndAsksForSettings()
{
    PseudoTerminal first;
    PseudoTerminal second;
    QVERIFY(first.isValid() && second.isValid());
    makeWindow([&](int, int) { return QStringList{first.slavePath(), second.slavePath()}; });

    clickConnect();
    QVERIFY(handler()->isPortOpen());
    QCOMPARE(first.read(7, 5000), hex("aabb04304e01e7"));
    QTRY_COMPARE(statusText(), QStringLiteral("已连接设备"));
    QCOMPARE(window->findChild<NavButton*>(QStringLiteral("pushButton_connect"))->text(), QStringLiteral("断开连接"));
    QVERIFY(window->isConnected());
    QVERIFY(second.read(1, 100).isEmpty());
    QVERIFY(prompts.messages.isEmpty());
}

// The message line says why the port did not open, in one line: for a port
// this user may not open, the port, its group and what to do about it.
void TestWindowDevice::portThatDoesNotOpen_data()
{
    QTest::addColumn<QString>("why");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("vanished") << "vanished" << QStringList{"no-such-tty", "设备不存在"};
    QTest::newRow("held by another program") << "busy" << QStringList{"<port>", "其他程序占用"};
    QTest::newRow("no permission") << "denied"
                                   << QStringList{"<port>", "<group>", "请把您的用户加入该组并重新登录",
                                                  "70-qh77.rules"};
}

void TestWindowDevice::portThatDoesNotOpen()
{
    QFETCH(QString, why);
    QFETCH(QStringList, said);
    PseudoTerminal pty;
    QString port = pty.slavePath();
    if (why == "vanished")
        port = workDir->filePath(QStringLiteral("no-such-tty"));
    std::unique_ptr<serial::Serial> otherProgram;
    if (why == "busy")
        otherProgram = std::make_unique<serial::Serial>(port.toStdString(), 256000);
    makeWindow(MainWindow::portFinderFor(port));
    QLabel* messageLine = window->findChild<QLabel*>(QStringLiteral("label"));
    if (why == "denied") {
        DeniedAccess denied(port);
        QVERIFY2(denied.isActive(), qPrintable(denied.problem()));
        clickConnect();
    } else {
        clickConnect();
    }
    QVERIFY(!handler()->isPortOpen());
    QVERIFY(prompts.messages.isEmpty());
    QTRY_COMPARE(statusText(), QStringLiteral("未连接设备"));
    const QString text = messageLine->text();
    QVERIFY(!text.contains('\n'));
    for (QString part : said) {
        part.replace(QStringLiteral("<port>"), port);
        part.replace(QStringLiteral("<group>"), ownerGroup(port));
        QVERIFY2(text.contains(part), qPrintable(text + QStringLiteral(" lacks ") + part));
    }
}

// A port that stops taking bytes without hanging up: the write gives up, the
// link closes and the message line says so; the window stays usable.
void TestWindowDevice::stalledWriteClosesLink()
{
    PseudoTerminal pty;
    connectTo(pty);
    // Nobody reads the instrument's side: the terminal's buffers fill up.
    handler()->handleWrite_Rx(QByteArray(4 << 20, 'x'));
    QTRY_COMPARE(statusText(), QStringLiteral("未连接设备"));
    const QString text = window->findChild<QLabel*>(QStringLiteral("label"))->text();
    QVERIFY2(text.contains(pty.slavePath()) && text.contains(QStringLiteral("没有接收数据")), qPrintable(text));
    QVERIFY(prompts.messages.isEmpty());
}

void TestWindowDevice::connectWhileConnectedCloses()
{
    PseudoTerminal pty;
    // The port search probes every candidate port; disconnecting needs none.
    int searches = 0;
    const MainWindow::PortFinder onPty = MainWindow::portFinderFor(pty.slavePath());
    makeWindow([&searches, onPty](int vendorId, int productId) {
        ++searches;
        return onPty(vendorId, productId);
    });
    clickConnect();
    QCOMPARE(pty.read(7, 5000), hex("aabb04304e01e7"));
    QTRY_COMPARE(statusText(), QStringLiteral("已连接设备"));
    QCOMPARE(searches, 1);
    clickConnect();
    QCOMPARE(searches, 1);
    QTRY_COMPARE(statusText(), QStringLiteral("未连接设备"));
    QCOMPARE(window->findChild<NavButton*>(QStringLiteral("pushButton_connect"))->text(), QStringLiteral("连接"));
    QVERIFY(!handler()->isPortOpen());
    QVERIFY(prompts.messages.isEmpty());

    // The same button connects again and asks for the settings once more.
    clickConnect();
    QCOMPARE(pty.read(7, 5000), hex("aabb04304e01e7"));
    QTRY_COMPARE(statusText(), QStringLiteral("已连接设备"));
}

void TestWindowDevice::readMenuEntries()
{
    makeWindow([](int, int) { return QStringList(); });
    QMenu* menu = window->findChild<NavButton*>(QStringLiteral("pushButton_read_data"))->menu();
    QVERIFY(menu);
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << a->text();
    QCOMPARE(texts, (QStringList{QStringLiteral("读取全部数据"), QStringLiteral("从编号开始..")}));
}

void TestWindowDevice::readCommandsNeedOpenPort_data()
{
    QTest::addColumn<int>("entry");  // -1: the read-data button's own slot
    QTest::newRow("read all") << 0;
    QTest::newRow("read range") << 1;
    QTest::newRow("button") << -1;
}

void TestWindowDevice::readCommandsNeedOpenPort()
{
    QFETCH(int, entry);
    // Connected once and disconnected again, so that a request written to the
    // port anyway would still reach the master.
    PseudoTerminal pty;
    connectTo(pty);
    clickConnect();
    QTRY_VERIFY(!window->isConnected());

    if (entry < 0)
        QVERIFY(QMetaObject::invokeMethod(window.get(), "on_pushButton_read_data_clicked"));
    else
        chooseReadEntry(entry);
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY(prompts.messages.at(0).title.isEmpty());
    QCOMPARE(prompts.messages.at(0).text, QStringLiteral("请先连接设备"));
    QVERIFY(pty.read(1, 100).isEmpty());
}

void TestWindowDevice::readAllRequest_data()
{
    QTest::addColumn<int>("entry");
    QTest::newRow("menu entry") << 0;
    QTest::newRow("button") << -1;
}

void TestWindowDevice::readAllRequest()
{
    QFETCH(int, entry);
    PseudoTerminal pty;
    connectTo(pty);
    if (entry < 0)
        QVERIFY(QMetaObject::invokeMethod(window.get(), "on_pushButton_read_data_clicked"));
    else
        chooseReadEntry(entry);
    QCOMPARE(pty.read(8, 5000), hex("aabb053101 01019d"));
    QVERIFY(prompts.messages.isEmpty());
}

void TestWindowDevice::recordTransfersAddArchives()
{
    PseudoTerminal pty;
    connectTo(pty);
    QSignalSpy delivered(handler(), &SerialHandle::readFromDev);
    auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("treeWidget"));

    // A transfer broken off by Cancel: the instrument goes on to its end
    // frame, and the record that came whole is discarded as answered; the
    // next read starts afresh.
    chooseReadEntry(0);
    QCOMPARE(pty.read(8, 5000), testFrame(hex("310101")));
    QVERIFY(pty.write(recordHeader(7, 9, 7) + recordReadings({"111.00"})));
    QTRY_COMPARE(window->findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("正在读取第7/9条数据"));
    auto* cancel = window->findChild<NavButton*>(QStringLiteral("pushButton_cancel_transfer"));
    QVERIFY(cancel && cancel->isVisible() && cancel->isEnabled());
    QVERIFY(!window->findChild<NavButton*>(QStringLiteral("pushButton_read_data"))->isEnabled());
    cancel->click();
    QTRY_COMPARE(window->findChild<QLabel*>(QStringLiteral("transferText"))->text(),
                 QStringLiteral("取消中：设备仍在发送 7/9"));
    prompts.answers.enqueue(false);
    QVERIFY(pty.write(recordHeader(7, 9, 8) + recordReadings({"112.00"}) + transferEnd()));
    QTRY_COMPARE(prompts.questions.size(), 1);
    QVERIFY2(prompts.questions.last().contains(QStringLiteral("已取消读取数据：完整收到 1 条记录（最后编号 7）")),
             qPrintable(prompts.questions.last()));
    QCOMPARE(window->archiveStore().size(), 1);
    QTRY_VERIFY(!cancel->isVisible());
    QVERIFY(window->findChild<NavButton*>(QStringLiteral("pushButton_read_data"))->isEnabled());

    for (int round = 1; round <= 2; ++round) {
        chooseReadEntry(0);
        QCOMPARE(pty.read(8, 5000), testFrame(hex("310101")));
        QVERIFY(pty.write(recordHeader(1, 1, 1) + recordReadings({"452.00", "448.50"}) + transferEnd()));
        QVERIFY(delivered.wait(5000));
        QCOMPARE(delivered.count(), round);

        // Each transfer is one more Archive at the end; the selection stays.
        const QList<Archive>& store = window->archiveStore();
        QCOMPARE(store.size(), 1 + round);
        const Archive& got = store.last();
        QCOMPARE(got.name, QStringLiteral("从设备上传2024-03-05"));
        QCOMPARE(got.measurements.size(), 1);
        const Measurement& m = got.measurements.at(0);
        QCOMPARE(m.name, QStringLiteral("1"));
        QCOMPARE(m.time, QDateTime(QDate(2024, 3, 5), QTime(10, 20)));
        QCOMPARE(m.readings.size(), 2);
        QCOMPARE(m.readings.at(1).value, 448.5f);
        QCOMPARE(m.upperLimit, 900.0);
        QCOMPARE(m.lowerLimit, 100.0);

        QCOMPARE(tree->topLevelItemCount(), 1 + round);
        QCOMPARE(tree->topLevelItem(round)->text(0), got.name);
        QCOMPARE(tree->topLevelItem(round)->child(0)->text(0), QStringLiteral("1"));
        QCOMPARE(window->currentArchiveIndex(), 0);
        QCOMPARE(window->currentMeasurementIndex(), 0);
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0)->child(0));
    }
    QTRY_COMPARE(window->findChild<QLabel*>(QStringLiteral("label"))->text(),
                 QStringLiteral("已读取 1 条记录，已添加档案“从设备上传2024-03-05”。"));

    // The port closing after a completed transfer has nothing to say.
    pty.closeMaster();
    QTRY_COMPARE(statusText(), QStringLiteral("未连接设备"));
    QTest::qWait(50);
    QVERIFY(prompts.messages.isEmpty());
    QCOMPARE(prompts.questions.size(), 1);
}

// A completed transfer is no choice of the user's: the settings panel keeps
// the instrument's settings it showed, and writing them sends them back as
// they were reported.
void TestWindowDevice::transferLeavesInstrumentSettingsShown()
{
    PseudoTerminal pty;
    connectTo(pty);
    const auto panel = [this] { return panelText(); };
    // Material 2, device D, direction 3, 7 impacts, HRC, hardness, 60.0 / 25.0.
    QSignalSpy reports(handler(), &SerialHandle::updateSetting);
    QVERIFY(pty.write(testFrame(hex("02 00 02 01 03 07 02 01 00 00 0258 0000 00fa"))));
    QVERIFY(reports.wait(5000));
    const QString reported = QStringLiteral("硬度制|合金工具钢|HRC|D型探头|水平|7|60.0|25.0");
    QCOMPARE(panel(), reported);

    QSignalSpy delivered(handler(), &SerialHandle::readFromDev);
    chooseReadEntry(0);
    QCOMPARE(pty.read(8, 5000), testFrame(hex("310101")));
    QVERIFY(pty.write(recordHeader(1, 1, 1) + recordReadings({"452.00", "448.50"}) + transferEnd()));
    QVERIFY(delivered.wait(5000));
    QCOMPARE(window->archiveStore().size(), 2);
    QCOMPARE(panel(), reported);

    // Writing them asks the instrument first; it has been set to HL since,
    // and the question lists what the write changes back.
    window->findChild<NavButton*>(QStringLiteral("pushButton_write_setting"))->click();
    QCOMPARE(pty.read(7, 5000), testFrame(hex("304e")));
    prompts.answers.enqueue(true);
    QVERIFY(pty.write(testFrame(hex("02 00 02 01 03 07 01 01 00 00 0258 0000 00fa"))));
    QTRY_COMPARE(prompts.questions.size(), 1);
    QCOMPARE(prompts.questions.last(), QStringLiteral("写入设备将更改：单位 HL → HRC。是否写入？"));
    QByteArray expected;
    // The write ends by asking for the settings, to check it.
    for (const char* payload :
         {"300601", "300102", "300303", "300407", "300502", "3007 0000 0258", "3008 0000 00fa", "304e"})
        expected += testFrame(hex(payload));
    QCOMPARE(pty.readUntilQuiet(200, 5000).toHex(' '), expected.toHex(' '));
    QVERIFY(prompts.messages.isEmpty());
    // The question's answer did not change what the panel shows.
    QCOMPARE(panel(), reported);
}

void TestWindowDevice::rangeAnswerInTimeOpensDialog()
{
    PseudoTerminal pty;
    connectTo(pty);
    QSignalSpy answers(handler(), &SerialHandle::updateStartEndNumber);
    // The window waits 100 ms for the answer; a loaded machine may take longer
    // to pass the answer through the pseudo-terminal, so the wait is widened
    // here (the late answer has a test of its own).
    auto* timer = window->findChild<QTimer*>(QStringLiteral("rangeRequestTimer"));
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 100);
    timer->setInterval(600000);

    chooseReadEntry(1);
    QCOMPARE(pty.read(8, 5000), testFrame(hex("310102")));
    QVERIFY(pty.write(recordHeader(1, 400, 1)));
    QVERIFY(answers.wait(5000));

    QTRY_VERIFY(rangeDialog());
    FormReadDevData* form = rangeDialog();

    QWidget* host = form->window();
    QVERIFY(host != form);
    QCOMPARE(host->parentWidget(), window.get());
    QCOMPARE(host->windowTitle(), QStringLiteral("读取数据"));
    QCOMPARE(int(host->windowFlags() & 0x08000003), 0x08000003);
    QCOMPARE(host->windowModality(), Qt::ApplicationModal);
    QVERIFY(host->isVisible());

    auto* first = form->findChild<QSpinBox*>(QStringLiteral("spinBox_2"));
    auto* last = form->findChild<QSpinBox*>(QStringLiteral("spinBox"));
    QCOMPARE(first->value(), 1);
    QCOMPARE(last->value(), 400);
    // OK takes the numbers as the user left them.
    last->setValue(300);
    QPointer<QWidget> hostAlive(host);
    form->findChild<NavButton*>(QStringLiteral("pushButton"))->click();
    QCOMPARE(pty.read(10, 5000), testFrame(hex("3102 0001 012c")));
    QTRY_VERIFY(hostAlive.isNull());

    // The answer was used up: a second one (now the transfer's first header)
    // opens nothing.
    QVERIFY(pty.write(recordHeader(1, 400, 1)));
    QVERIFY(answers.wait(5000));
    QTest::qWait(50);
    QVERIFY(!rangeDialog());
}

void TestWindowDevice::lateRangeAnswerOpensNothing()
{
    PseudoTerminal pty;
    connectTo(pty);
    QSignalSpy answers(handler(), &SerialHandle::updateStartEndNumber);
    auto* timer = window->findChild<QTimer*>(QStringLiteral("rangeRequestTimer"));
    QVERIFY(timer);
    QSignalSpy expired(timer, &QTimer::timeout);

    chooseReadEntry(1);
    QCOMPARE(pty.read(8, 5000), testFrame(hex("310102")));
    QVERIFY(expired.wait(5000));
    QVERIFY(pty.write(recordHeader(1, 400, 1)));
    QVERIFY(answers.wait(5000));
    QVERIFY(!rangeDialog());
    QVERIFY(prompts.messages.isEmpty());
}

void TestWindowDevice::liveReadingGoesIntoCurrentMeasurement()
{
    PseudoTerminal pty;
    connectTo(pty);
    QSignalSpy live(handler(), &SerialHandle::updateLiveData);

    QVERIFY(pty.write(testFrame(hex("01 00") + "452.00" + hex("000000 41")) +
                      testFrame(hex("01 00") + "------" + hex("000000 41"))));
    QTRY_COMPARE(live.count(), 2);

    const QVector<MeasureData_T>& readings = window->archiveStore().at(0).measurements.at(0).readings;
    QCOMPARE(readings.size(), 2);
    QCOMPARE(readings.at(0).value, 452.0f);
    QVERIFY(readings.at(0).isNumber);
    QCOMPARE(readings.at(0).unit, quint8(1));
    QVERIFY(!readings.at(1).isNumber);
    QVERIFY(readings.at(1).isDashed);
    QCOMPARE(window->findChild<QTableView*>(QStringLiteral("tableWidget"))->model()->rowCount(), 2 + 64);
}

// A Measurement holds readings of one unit: an HL reading arriving for one
// holding HRB readings starts a new Measurement right after it, which the
// following readings (a reading without a unit too) go into; the settings
// panel stays as it was, the message line says so and the tree shows the new
// Measurement bold. The new one takes the instrument's settings only when
// they are in the reading's unit.
void TestWindowDevice::liveReadingInAnotherUnitStartsMeasurement_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<quint8>("unit");
    QTest::addColumn<quint8>("material");
    QTest::addColumn<double>("upper");
    // Material 2, device D, direction 3, 7 impacts, hardness, 60.0 / 25.0.
    QTest::newRow("instrument in HL") << hex("02 00 02 01 03 07 01 01 00 00 0258 0000 00fa") << quint8(1) << quint8(2)
                                      << 60.0;
    // The report is out of date: the Measurement has its readings' unit and
    // waits for the settings asked for again.
    QTest::newRow("instrument in HRC") << hex("02 00 02 01 03 07 02 01 00 00 0258 0000 00fa") << quint8(1) << quint8(0)
                                       << 0.0;
}

void TestWindowDevice::liveReadingInAnotherUnitStartsMeasurement()
{
    QFETCH(QByteArray, report);
    QFETCH(quint8, unit);
    QFETCH(quint8, material);
    QFETCH(double, upper);
    PseudoTerminal pty;
    connectTo(pty);
    ArchiveStore& store = window->store();
    Measurement later;
    later.name = QStringLiteral("later");
    QCOMPARE(store.insertMeasurement(0, later), 1);
    QSignalSpy reports(handler(), &SerialHandle::updateSetting);
    QVERIFY(pty.write(testFrame(report)));
    QVERIFY(reports.wait(5000));

    QSignalSpy live(handler(), &SerialHandle::updateLiveData);
    QVERIFY(pty.write(liveFrame("080.00", 3) + liveFrame("090.00", 3)));
    QTRY_COMPARE(live.count(), 2);
    QCOMPARE(store.archive(0)->measurements.size(), 2);
    const QString panelBefore = panelText();

    QVERIFY(pty.write(liveFrame("452.00", 1) + liveFrame("448.00", 1) + liveFrame("------", 0)));
    QTRY_COMPARE(live.count(), 5);

    const QList<Measurement>& measurements = store.archive(0)->measurements;
    QCOMPARE(measurements.size(), 3);
    Measurement first = measurements.at(0);
    QCOMPARE(first.readings.size(), 2);
    first.computeStatistics();
    QCOMPARE(first.meanValue, 85.0f);
    QCOMPARE(first.readingCount, 2);
    const Measurement& added = measurements.at(1);
    // Named after what it holds, dated by its first reading.
    QVERIFY2(added.name.startsWith(QStringLiteral("实时 HL ")), qPrintable(added.name));
    QCOMPARE(added.time, added.readings.at(0).time);
    QCOMPARE(added.readings.size(), 3);
    QCOMPARE(added.readings.at(0).value, 452.0f);
    QCOMPARE(added.readings.at(1).unit, quint8(1));
    QCOMPARE(added.readings.at(2).unit, quint8(0));
    QCOMPARE(added.unit, unit);
    QCOMPARE(added.material, material);
    QCOMPARE(added.upperLimit, upper);
    QCOMPARE(measurements.at(2).name, QStringLiteral("later"));
    QCOMPARE(store.currentArchive(), 0);
    QCOMPARE(store.currentMeasurementIndex(), 1);

    QCOMPARE(panelText(), panelBefore);
    QCOMPARE(
        window->findChild<QLabel*>(QStringLiteral("label"))->toolTip(),
        QStringLiteral("实时数据 452HL 与测量“新建测量”的单位 HRB 不同，已在其后新建测量“%1”接收。").arg(added.name));
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("label_live"))->text(),
             QStringLiteral("实时数据 → “%1”（HL）").arg(added.name));
    auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
    QTreeWidgetItem* top = tree->topLevelItem(0);
    QCOMPARE(top->childCount(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(top->child(i)->font(0).bold(), i == 1);
    QVERIFY(!top->font(0).bold());
    QCOMPARE(top->child(1)->text(0), added.name);
    QCOMPARE(tree->currentItem(), top->child(1));

    // The user choosing another Measurement moves the mark with it.
    store.setCurrent(0, 2);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(top->child(i)->font(0).bold(), i == 2);
    QVERIFY(prompts.messages.isEmpty());
}

// With no current Measurement a live reading is not kept: the line under the
// tree says so while connected, and the message line names every such reading.
void TestWindowDevice::liveReadingWithoutMeasurementIsSaid()
{
    PseudoTerminal pty;
    connectTo(pty);
    ArchiveStore& store = window->store();
    auto* panel = window->findChild<QObject*>(QStringLiteral("instrumentPanel"));
    QVERIFY(panel);
    QSignalSpy said(panel, SIGNAL(message(QString)));
    QSignalSpy live(handler(), &SerialHandle::updateLiveData);
    QLabel* messageLine = window->findChild<QLabel*>(QStringLiteral("label"));
    QLabel* target = window->findChild<QLabel*>(QStringLiteral("label_live"));
    QVERIFY(target && target->isVisible());
    QCOMPARE(target->text(), QStringLiteral("实时数据 → “新建测量”"));

    store.setCurrent(-1, -1);
    QCOMPARE(target->text(), QStringLiteral("实时数据：不保存（没有选中的测量）"));
    QVERIFY(pty.write(liveFrame("452.00", 1) + liveFrame("448.00", 1)));
    QTRY_COMPARE(live.count(), 2);
    QCOMPARE(said.count(), 2);
    QCOMPARE(messageLine->toolTip(), QStringLiteral("没有选中的测量，实时数据 448HL 未保存。请选择或新建测量。"));
    QVERIFY(store.archive(0)->measurements.at(0).readings.isEmpty());

    store.setCurrent(0, 0);
    QVERIFY(pty.write(liveFrame("450.00", 1) + liveFrame("451.00", 1)));
    QTRY_COMPARE(live.count(), 4);
    // Kept again: the message line says where they go now, once.
    QCOMPARE(said.count(), 3);
    QCOMPARE(messageLine->toolTip(), QStringLiteral("实时数据 → “新建测量”（HL）"));
    QCOMPARE(store.archive(0)->measurements.at(0).readings.size(), 2);
    QCOMPARE(target->text(), QStringLiteral("实时数据 → “新建测量”（HL）"));

    store.setCurrent(0, -1);
    QVERIFY(pty.write(liveFrame("------", 0)));
    QTRY_COMPARE(live.count(), 5);
    QCOMPARE(said.count(), 4);
    QCOMPARE(messageLine->toolTip(), QStringLiteral("没有选中的测量，实时数据 ------ 未保存。请选择或新建测量。"));
    QCOMPARE(store.archive(0)->measurements.at(0).readings.size(), 2);

    pty.closeMaster();
    QTRY_VERIFY(!target->isVisible());
}

void TestWindowDevice::pulledCableShowsDisconnected()
{
    PseudoTerminal pty;
    connectTo(pty);
    pty.closeMaster();
    QTRY_COMPARE(statusText(), QStringLiteral("未连接设备"));
    QCOMPARE(window->findChild<NavButton*>(QStringLiteral("pushButton_connect"))->text(), QStringLiteral("连接"));
    QVERIFY(!window->isConnected());
    QVERIFY(prompts.messages.isEmpty());
}

// A cable pulled in the middle of a record transfer: one question says how
// many records came whole and the last whole number, and keeps them, if asked
// to, as an Archive that says it is incomplete; a later transfer starts afresh.
void TestWindowDevice::pulledCableDuringRecordTransfer()
{
    PseudoTerminal pty;
    connectTo(pty);
    QLabel* messageLine = window->findChild<QLabel*>(QStringLiteral("label"));
    chooseReadEntry(0);
    QCOMPARE(pty.read(8, 5000), testFrame(hex("310101")));
    QVERIFY(pty.write(recordHeader(1, 3, 1) + recordReadings({"452.00"}) + recordHeader(1, 3, 2) +
                      recordReadings({"448.50", "450.00"}) + recordHeader(1, 3, 3)));
    QTRY_COMPARE(messageLine->toolTip(), QStringLiteral("正在读取第3/3条数据"));

    prompts.answers.enqueue(true);
    pty.closeMaster();
    QTRY_COMPARE(statusText(), QStringLiteral("未连接设备"));
    QTRY_COMPARE(prompts.questions.size(), 1);
    QCOMPARE(prompts.questions.last(),
             QStringLiteral("读取数据时连接已断开：完整收到 2 条记录（最后编号 2）。\n是否保留为不完整的档案"
                            "“从设备上传2024-03-05（不完整 1–2/3）”？\n选择“否”则丢弃这些记录。"));
    QTRY_COMPARE(window->archiveStore().size(), 2);
    QCOMPARE(window->archiveStore().last().name, QStringLiteral("从设备上传2024-03-05（不完整 1–2/3）"));
    QCOMPARE(window->archiveStore().last().measurements.size(), 2);
    QVERIFY(!handler()->recordTransferOngoing());
    QVERIFY(!window->findChild<QWidget*>(QStringLiteral("transferBar"))->isVisible());
    QTest::qWait(50);
    QCOMPARE(prompts.questions.size(), 1);
    QVERIFY(prompts.messages.isEmpty());
}

void TestWindowDevice::readsFromSimulatorOnChosenPort()
{
    SimProcess sim;
    QVERIFY2(sim.isReady(), "qh77-sim did not print its device");
    makeWindow(MainWindow::portFinderFor(sim.devicePath()));
    clickConnect();
    QTRY_VERIFY(window->isConnected());

    QSignalSpy delivered(handler(), &SerialHandle::readFromDev);
    chooseReadEntry(0);
    QVERIFY(delivered.wait(20000));
    QCOMPARE(window->archiveStore().size(), 2);
    const Archive expected = SimProcess::expectedArchive(SimProcess::records());
    QCOMPARE(archiveToBytes(window->archiveStore().last()), archiveToBytes(expected));
}

QTEST_MAIN(TestWindowDevice)
#include "tst_windowdevice.moc"
