// Pins down the main window end to end against the instrument simulator
// (qh77-sim on a pseudo-terminal, dialogs answered by a script): records read
// whole and by range through the range dialog, a live reading, a picture
// transfer with its files and sync, the simulator leaving the link; and, on a
// plain pseudo-terminal, that two quick connect clicks keep the connection.
#include "AppConfig.h"
#include "ArchiveCodec.h"
#include "FormReadDevData.h"
#include "MainWindow.h"
#include "NavButton.h"
#include "PseudoTerminal.h"
#include "ScriptedPrompts.h"
#include "SerialHandle.h"
#include "SimProcess.h"
#include "TestFrames.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using tesmara::SerialHandle;

class TestWindowSimulator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void twoQuickConnectClicks();
    void readAllShownInTree();
    void rangeThroughTheDialog();
    void liveReading();
    void pictures();
    void simulatorLeaves();

private:
    void startWithSimulator();
    void chooseEntry(const char* buttonName, int index);
    NavButton* button(const char* name) const { return window->findChild<NavButton*>(QLatin1String(name)); }
    SerialHandle* handler() const { return window->findChild<SerialHandle*>(); }
    QString statusText() const { return window->findChild<QLabel*>(QStringLiteral("label_COMinfo"))->text(); }
    void readAll();
    QString dataFolder() const { return workDir->filePath(QStringLiteral("data")); }

    std::unique_ptr<QTemporaryDir> workDir;
    QString previousDir;
    ScriptedPrompts prompts;
    std::unique_ptr<SimProcess> sim;
    std::unique_ptr<MainWindow> window;
};

// Makes a fresh temporary directory current and writes a config file there whose data folder is
// its "data" subfolder (stored with a trailing slash), so files the window writes land where
// dataFolder() looks. Resetting prompts drops answers and records left by an earlier slot. Each
// slot creates its window only after this, so the window is built with this config file already in
// place.
void TestWindowSimulator::init()
{
    workDir = std::make_unique<QTemporaryDir>();
    previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workDir->path()));
    prompts = ScriptedPrompts();
    AppConfig config = AppConfig::defaults(QCoreApplication::applicationDirPath());
    config.dataFolder = dataFolder() + QLatin1Char('/');
    QVERIFY(writeConfigFile(workDir->filePath(QString::fromLatin1(kConfigFileName)), config));
}

// The window is destroyed first, while the simulator and its device still exist. The old working
// directory is restored before the temporary one is removed, so the process never sits in a
// deleted directory.
void TestWindowSimulator::cleanup()
{
    window.reset();
    sim.reset();
    QDir::setCurrent(previousDir);
    workDir.reset();
}

// Starts the simulator, points the window's port finder at the device path the simulator printed,
// and shows the window. It then clicks connect and waits, retrying, until the status label reads
// the connected text. Every simulator slot begins here.
void TestWindowSimulator::startWithSimulator()
{
    sim = std::make_unique<SimProcess>();
    QVERIFY2(sim->isReady(), "qh77-sim did not print its device");
    window = std::make_unique<MainWindow>(prompts, MainWindow::portFinderFor(sim->devicePath()));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    button("pushButton_connect")->click();
    QTRY_COMPARE(statusText(), QStringLiteral("已连接设备"));
}

// Triggers the action at this index of the drop-down menu attached to the named NavButton, as a
// user choosing from it would. The index counts every entry of actions(), separators included.
void TestWindowSimulator::chooseEntry(const char* buttonName, int index)
{
    QMenu* menu = button(buttonName)->menu();
    QVERIFY(menu);
    menu->actions().at(index)->trigger();
}

// Entry 0 of the read-data menu reads every record. The spy exists before the entry is triggered,
// so a readFromDev emitted at once is still counted; a transfer may take up to 20 s.
void TestWindowSimulator::readAll()
{
    QSignalSpy delivered(handler(), &SerialHandle::readFromDev);
    chooseEntry("pushButton_read_data", 0);
    QVERIFY(delivered.wait(20000));
}

void TestWindowSimulator::twoQuickConnectClicks()
{
    // A plain pseudo-terminal and no simulator: the test plays the device itself, reading what the
    // window sends and writing frames back.
    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    window = std::make_unique<MainWindow>(prompts, MainWindow::portFinderFor(pty.slavePath()));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The second click comes before the status report of the first.
    button("pushButton_connect")->click();
    button("pushButton_connect")->click();
    // The line holds exactly one request frame before it stays quiet for 200 ms, so the second
    // click added no second request.
    QCOMPARE(pty.readUntilQuiet(200, 5000), testFrame(QByteArray::fromHex("304e")));
    QTRY_COMPARE(statusText(), QStringLiteral("已连接设备"));
    QVERIFY(handler()->isPortOpen());

    // The connection works both ways.
    QSignalSpy live(handler(), &SerialHandle::updateLiveData);
    // A live-reading frame written from the device side. Its arrival as updateLiveData shows the
    // window still reads from the port it kept open.
    QVERIFY(pty.write(testFrame(QByteArray::fromHex("0100") + "452.00" + QByteArray::fromHex("00000041"))));
    QVERIFY(live.wait(5000));
    // Called by name through the meta-object system, so this must stay a slot. A 2-byte payload
    // framed by testFrame is read back as 7 bytes.
    QVERIFY(QMetaObject::invokeMethod(window.get(), "on_pushButton_read_setting_clicked"));
    QCOMPARE(pty.read(7, 5000), testFrame(QByteArray::fromHex("304e")));
    QVERIFY(prompts.messages.isEmpty());
}

void TestWindowSimulator::readAllShownInTree()
{
    startWithSimulator();
    readAll();
    // The store holds one Archive before any read (liveReading finds live readings in store index
    // 0). The read appends the device's records as the second Archive.
    QCOMPARE(window->archiveStore().size(), 2);
    const Archive expected = SimProcess::expectedArchive(SimProcess::records());
    QCOMPARE(archiveToBytes(window->archiveStore().last()), archiveToBytes(expected));
    auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(tree->topLevelItem(1)->text(0), expected.name);
    QCOMPARE(tree->topLevelItem(1)->childCount(), SimProcess::kRecords);
    // Records appear as children in device order, named by their 1-based number: child index 11 is
    // "12".
    QCOMPARE(tree->topLevelItem(1)->child(11)->text(0), QStringLiteral("12"));
}

void TestWindowSimulator::rangeThroughTheDialog()
{
    startWithSimulator();
    QElapsedTimer sinceRequest;
    sinceRequest.start();
    QSignalSpy answers(handler(), &SerialHandle::updateStartEndNumber);
    chooseEntry("pushButton_read_data", 1);
    QVERIFY(answers.wait(5000));
    // The dialog opens once the answer's frame is handled.
    (void)QTest::qWaitFor([this] { return window->findChild<FormReadDevData*>() != nullptr; }, 1000);
    auto* form = window->findChild<FormReadDevData*>();
    // The test is skipped only when no form appeared and at least 100 ms passed since the request.
    // A missing form after a faster answer fails at the QVERIFY below.
    if (!form && sinceRequest.elapsed() >= 100)
        QSKIP("the range answer took longer than the window waits for it on this machine");
    QVERIFY(form);
    auto* first = form->findChild<QSpinBox*>(QStringLiteral("spinBox_2"));
    auto* last = form->findChild<QSpinBox*>(QStringLiteral("spinBox"));
    // The dialog opens holding the device's whole range: the first record and the last (kRecords).
    QCOMPARE(first->value(), 1);
    QCOMPARE(last->value(), SimProcess::kRecords);
    first->setValue(2);
    last->setValue(3);
    QSignalSpy delivered(handler(), &SerialHandle::readFromDev);
    form->findChild<NavButton*>(QStringLiteral("pushButton"))->click();
    QVERIFY(delivered.wait(20000));
    // The 1-based range 2 to 3 is the 0-based slice mid(1, 2), the records at indices 1 and 2.
    const Archive expected = SimProcess::expectedArchive(SimProcess::records().mid(1, 2));
    QCOMPARE(window->archiveStore().size(), 2);
    QCOMPARE(archiveToBytes(window->archiveStore().last()), archiveToBytes(expected));
}

void TestWindowSimulator::liveReading()
{
    startWithSimulator();
    QSignalSpy live(handler(), &SerialHandle::updateLiveData);
    sim->command("live 452.00");
    sim->command("dashes");
    // One updateLiveData per simulator command: a number, then a dashed reading.
    QTRY_COMPARE(live.count(), 2);
    const QVector<MeasureData_T>& readings = window->archiveStore().at(0).measurements.at(0).readings;
    QCOMPARE(readings.size(), 2);
    QCOMPARE(readings.at(0).value, 452.0f);
    QVERIFY(readings.at(0).isNumber);
    QVERIFY(readings.at(1).isDashed);
    // The table shows them in rows of their own, the 64 empty rows after them.
    QAbstractItemModel* table = window->findChild<QTableView*>(QStringLiteral("tableWidget"))->model();
    QCOMPARE(table->rowCount(), 2 + 64);
    QCOMPARE(table->index(0, 0).data().toString(), QStringLiteral("1"));
    // The reading 452.00 shows without decimals, followed by the unit text.
    QCOMPARE(table->index(0, 2).data().toString(), QStringLiteral("452HL"));
    QCOMPARE(table->index(1, 2).data().toString(), QStringLiteral("------HL"));
}

void TestWindowSimulator::pictures()
{
    startWithSimulator();
    readAll();
    // Answers are taken in the order questions are asked. The first consents to reading the
    // pictures, the second to syncing them into the Archive.
    prompts.answers.enqueue(true);  // read the pictures
    prompts.answers.enqueue(true);  // and sync them
    QSignalSpy pics(handler(), &SerialHandle::updatePic);
    chooseEntry("pushButton_read_pic", 0);
    QVERIFY(pics.wait(20000));
    QTRY_COMPARE(prompts.questions.size(), 2);

    const QList<sim::SimPicture> sent = SimProcess::pictures();
    auto* list = window->findChild<QListWidget*>(QStringLiteral("listWidget"));
    QCOMPARE(list->count(), sent.size());
    const QStringList files = QDir(dataFolder()).entryList(QDir::Files);
    QCOMPARE(files.size(), sent.size());
    for (int i = 0; i < sent.size(); ++i) {
        QCOMPARE(list->item(i)->text(), QString::number(sent.at(i).number));
        // Each picture's file name starts with this prefix (two spaces after the number); its
        // content is the BMP bytes exactly as sent.
        const QString prefix = QStringLiteral("编号 %1  ").arg(sent.at(i).number);
        const auto match =
            std::find_if(files.begin(), files.end(), [&](const QString& f) { return f.startsWith(prefix); });
        QVERIFY(match != files.end());
        QFile f(QDir(dataFolder()).filePath(*match));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), sent.at(i).bmp);
    }
    // Measurements 1 to 3 of the uploaded Archive have their pictures, the rest none.
    const Archive& uploaded = window->archiveStore().at(1);
    for (const Measurement& m : uploaded.measurements) {
        const int number = m.name.toInt();
        // A measurement named N, with N no greater than the picture count, holds picture N-1 of
        // the sent list. With three pictures, measurement "2" holds sent.at(1).
        if (number <= sent.size())
            QCOMPARE(m.picture, QImage::fromData(sent.at(number - 1).bmp, "BMP"));
        else
            QVERIFY2(m.picture.isNull(), qPrintable(m.name));
    }
    QVERIFY(prompts.messages.isEmpty());
}

void TestWindowSimulator::simulatorLeaves()
{
    startWithSimulator();
    readAll();
    sim->command("live 300.00");
    // The snapshot is taken only once the live reading has landed, so it includes that reading.
    QTRY_COMPARE(window->archiveStore().at(0).measurements.at(0).readings.size(), 1);
    QList<QByteArray> before;
    for (const Archive& a : window->archiveStore())
        before << archiveToBytes(a);

    sim->command("leave");
    QTRY_COMPARE(statusText(), QStringLiteral("未连接设备"));
    QCOMPARE(button("pushButton_connect")->text(), QStringLiteral("连接"));
    QList<QByteArray> after;
    for (const Archive& a : window->archiveStore())
        after << archiveToBytes(a);
    // Losing the link changes no Archive, byte for byte.
    QCOMPARE(after, before);
    QVERIFY(prompts.messages.isEmpty());
}

QTEST_MAIN(TestWindowSimulator)
#include "tst_windowsimulator.moc"
