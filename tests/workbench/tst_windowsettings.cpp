// Pins down the settings panel of the main window: the popups and what each
// choice changes, the limit ranges and order, how a settings report shows
// (code 0 as the placeholder), the exact frames of a write, the refusal of a
// limit that would wrap in its 16-bit field, and the check after a write: the
// settings asked for again, "已写入" or the fields the instrument holds
// otherwise, against the simulator and a scripted instrument.
#include "ArchiveStore.h"
#include "MainWindow.h"
#include "NavButton.h"
#include "PseudoTerminal.h"
#include "ScriptedPrompts.h"
#include "SerialHandle.h"
#include "SettingsPanel.h"
#include "SimProcess.h"
#include "TestFrames.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>

using tesmara::SerialHandle;

namespace {

const QString kPlaceholder = QStringLiteral("请选择");

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// Command 02: the 15 data bytes of a settings report.
QByteArray settingsReport(int material, int device, int direction, int impacts, int unit, int scale, int upperRaw,
                          int lowerRaw)
{
    QByteArray d(15, '\0');
    d[1] = char(material);
    d[2] = char(device);
    d[3] = char(direction);
    d[4] = char(impacts);
    d[5] = char(unit);
    d[6] = char(scale);
    d[9] = char(upperRaw >> 8);
    d[10] = char(upperRaw);
    d[13] = char(lowerRaw >> 8);
    d[14] = char(lowerRaw);
    return d;
}

}  // namespace

class TestWindowSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithPlaceholders();
    void choices_data();
    void choices();
    void limitOrder();
    void menusFollowShownTexts_data();
    void menusFollowShownTexts();
    void selectedMeasurementBringsItsMenus();
    void reportShown_data();
    void reportShown();
    void closedPortSendsNothing_data();
    void closedPortSendsNothing();
    void writeSendsTheSequence();
    void incompleteWrite_data();
    void incompleteWrite();
    void limitsWrittenBackAsShown_data();
    void limitsWrittenBackAsShown();
    void englishTextsWriteTheSameCodes();
    void limitsThatWouldWrap_data();
    void limitsThatWouldWrap();
    void connectFillsPanelFromSimulator();
    void writtenSettingsReadBackFromSimulator();
    void writeCheckNamesDifferingFields_data();
    void writeCheckNamesDifferingFields();
    void writeAsksTheInstrumentFirst();

private:
    void makeWindow(MainWindow::PortFinder finder = [](int, int) { return QStringList(); });
    void connectTo(PseudoTerminal& pty);
    // The instrument sends a settings report; returns once it is handled.
    void sendReport(PseudoTerminal& pty, const QByteArray& report);
    // Clicks "写入设备" and plays the instrument's part of the question
    // before the write: it answers 30 4E with settings unlike the panel's
    // (every code 0) and the user agrees. Nothing more when the click sent
    // nothing (a write refused before the question).
    void writeAgreed(PseudoTerminal& pty);
    NavButton* button(const char* name) const { return window->findChild<NavButton*>(QLatin1String(name)); }
    QDoubleSpinBox* upper() const { return window->findChild<QDoubleSpinBox*>(QStringLiteral("SpinBox_Hi")); }
    QDoubleSpinBox* lower() const { return window->findChild<QDoubleSpinBox*>(QStringLiteral("SpinBox_Low")); }
    QSpinBox* impacts() const { return window->findChild<QSpinBox*>(QStringLiteral("spinBox_times")); }
    SerialHandle* handler() const { return window->findChild<SerialHandle*>(); }
    // Chooses entry `entry` of the popup now attached to the button.
    void choose(const char* buttonName, int entry);
    QStringList menuTexts(const char* buttonName) const;
    // The panel as text: scale|material|unit|device|direction|impacts|upper|lower.
    QString panel() const;
    QString limits() const;
    // The message line's text as given (its tooltip keeps it unbroken).
    QString messageLine() const { return window->findChild<QLabel*>(QStringLiteral("label"))->toolTip(); }

    std::unique_ptr<QTemporaryDir> workDir;
    QString previousDir;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;
};

void TestWindowSettings::init()
{
    workDir = std::make_unique<QTemporaryDir>();
    previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workDir->path()));
    prompts = ScriptedPrompts();
}

void TestWindowSettings::cleanup()
{
    window.reset();
    QDir::setCurrent(previousDir);
    workDir.reset();
}

void TestWindowSettings::makeWindow(MainWindow::PortFinder finder)
{
    window = std::make_unique<MainWindow>(prompts, std::move(finder));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestWindowSettings::connectTo(PseudoTerminal& pty)
{
    QVERIFY(pty.isValid());
    makeWindow(MainWindow::portFinderFor(pty.slavePath()));
    button("pushButton_connect")->click();
    QCOMPARE(pty.read(7, 5000), testFrame(hex("304e")));
    QTRY_COMPARE(window->findChild<QLabel*>(QStringLiteral("label_COMinfo"))->text(),
                 QCoreApplication::translate("InstrumentPanel", "已连接设备"));
}

void TestWindowSettings::sendReport(PseudoTerminal& pty, const QByteArray& report)
{
    QSignalSpy reports(handler(), &SerialHandle::updateSetting);
    QVERIFY(pty.write(testFrame(hex("02") + report)));
    QVERIFY(reports.wait(5000));
}

void TestWindowSettings::writeAgreed(PseudoTerminal& pty)
{
    const int asked = prompts.questions.size();
    button("pushButton_write_setting")->click();
    const QByteArray question = pty.read(7, 1000);
    if (question.isEmpty())
        return;
    QCOMPARE(question, testFrame(hex("304e")));
    prompts.answers.enqueue(true);
    QVERIFY(pty.write(testFrame(hex("02") + QByteArray(15, '\0'))));
    QTRY_COMPARE(prompts.questions.size(), asked + 1);
}

void TestWindowSettings::choose(const char* buttonName, int entry)
{
    QMenu* menu = button(buttonName)->menu();
    QVERIFY2(menu, buttonName);
    QVERIFY(entry < menu->actions().size());
    menu->actions().at(entry)->trigger();
}

QStringList TestWindowSettings::menuTexts(const char* buttonName) const
{
    QStringList texts;
    if (QMenu* menu = button(buttonName)->menu())
        for (QAction* a : menu->actions())
            texts << a->text();
    return texts;
}

QString TestWindowSettings::panel() const
{
    QStringList parts;
    for (const char* name : {"pushButton_hardrank_type", "pushButton_material_type", "pushButton_hardrank_unit",
                             "pushButton_impact_dev", "pushButton_impact_direction"})
        parts << button(name)->text();
    parts << QString::number(impacts()->value()) << QString::number(upper()->value(), 'f', 1)
          << QString::number(lower()->value(), 'f', 1);
    return parts.join(QLatin1Char('|'));
}

QString TestWindowSettings::limits() const
{
    return QStringLiteral("%1..%2 %3 / %4..%5 %6")
        .arg(upper()->minimum())
        .arg(upper()->maximum())
        .arg(upper()->value())
        .arg(lower()->minimum())
        .arg(lower()->maximum())
        .arg(lower()->value());
}

void TestWindowSettings::startsWithPlaceholders()
{
    makeWindow();
    QCOMPARE(panel(), QStringLiteral("请选择|请选择|请选择|请选择|请选择|5|1000.0|0.0"));
    QCOMPARE(limits(), QStringLiteral("0..10000 1000 / 0..10000 0"));
    QCOMPARE(menuTexts("pushButton_hardrank_type"), (QStringList{"硬度制", "强度制"}));
    QCOMPARE(menuTexts("pushButton_impact_direction"), (QStringList{"下", "斜下", "水平", "斜上", "上"}));
    // The impact device is shown, never chosen here.
    QVERIFY(!button("pushButton_impact_dev")->menu());
    QCOMPARE(impacts()->suffix(), QStringLiteral("次"));
}

void TestWindowSettings::choices_data()
{
    // Steps "button:entry" separated by spaces, then the panel, the limits and
    // the material and unit popups that follow.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("limitsShown");
    QTest::addColumn<QStringList>("materialMenu");
    QTest::addColumn<QStringList>("unitMenu");

    const QStringList hardness{"钢和铸钢", "合金工具钢", "不锈钢", "锻钢",     "铸铅合金",
                               "铜锌合金", "铜锡合金",   "灰铸铁", "球墨铸铁", "纯铜"};
    const QStringList strength{"高碳钢",   "铬钢",     "铬钒钢",     "铬镍钢", "铬钼钢",
                               "铬镍钼钢", "铬锰硅钢", "超高强度钢", "不锈钢"};
    QTest::newRow("strength") << "scale:1"
                              << "强度制|请选择|σb|请选择|请选择|5|2700.0|700.0"
                              << "700..2700 2700 / 700..2700 700" << strength << QStringList();
    QTest::newRow("strength material removes the unit popup")
        << "scale:0 material:0 unit:1 scale:1 material:8"
        << "强度制|不锈钢|σb|请选择|请选择|5|2700.0|700.0"
        << "700..2700 2700 / 700..2700 700" << strength << QStringList();
    QTest::newRow("hardness") << "scale:0"
                              << "硬度制|请选择|请选择|请选择|请选择|5|1000.0|0.0"
                              << "0..10000 1000 / 0..10000 0" << hardness << QStringList();
    QTest::newRow("hardness material 6 offers HL HRB HB")
        << "scale:0 material:5"
        << "硬度制|铜锌合金|请选择|请选择|请选择|5|1000.0|0.0"
        << "0..10000 1000 / 0..10000 0" << hardness << QStringList{"HL", "HRB", "HB"};
    QTest::newRow("material 1 offers all six")
        << "scale:0 material:0"
        << "硬度制|钢和铸钢|请选择|请选择|请选择|5|1000.0|0.0"
        << "0..10000 1000 / 0..10000 0" << hardness << QStringList{"HL", "HRC", "HRB", "HV", "HB", "HS"};
    QTest::newRow("material 2") << "scale:0 material:1"
                                << "硬度制|合金工具钢|请选择|请选择|请选择|5|1000.0|0.0"
                                << "0..10000 1000 / 0..10000 0" << hardness << QStringList{"HL", "HRC", "HV"};
    QTest::newRow("material 3") << "scale:0 material:2"
                                << "硬度制|不锈钢|请选择|请选择|请选择|5|1000.0|0.0"
                                << "0..10000 1000 / 0..10000 0" << hardness << QStringList{"HL", "HRB", "HV", "HB"};
    QTest::newRow("material 10") << "scale:0 material:9"
                                 << "硬度制|纯铜|请选择|请选择|请选择|5|1000.0|0.0"
                                 << "0..10000 1000 / 0..10000 0" << hardness << QStringList{"HL", "HB"};
    QTest::newRow("HRC") << "scale:0 material:0 unit:1 direction:2"
                         << "硬度制|钢和铸钢|HRC|请选择|水平|5|68.5|19.8"
                         << "19.8..68.5 68.5 / 19.8..68.5 19.8" << hardness
                         << QStringList{"HL", "HRC", "HRB", "HV", "HB", "HS"};
    QTest::newRow("a new material asks for the unit again")
        << "scale:0 material:0 unit:1 material:3"
        << "硬度制|锻钢|请选择|请选择|请选择|5|68.5|19.8"
        << "19.8..68.5 68.5 / 19.8..68.5 19.8" << hardness << QStringList{"HL", "HB"};
}

void TestWindowSettings::choices()
{
    QFETCH(QString, steps);
    QFETCH(QString, shown);
    QFETCH(QString, limitsShown);
    QFETCH(QStringList, materialMenu);
    QFETCH(QStringList, unitMenu);

    makeWindow();
    const QMap<QString, const char*> buttons{{"scale", "pushButton_hardrank_type"},
                                             {"material", "pushButton_material_type"},
                                             {"unit", "pushButton_hardrank_unit"},
                                             {"direction", "pushButton_impact_direction"}};
    for (const QString& step : steps.split(QLatin1Char(' '))) {
        const QString name = step.section(QLatin1Char(':'), 0, 0);
        choose(buttons.value(name), step.section(QLatin1Char(':'), 1).toInt());
    }
    QCOMPARE(panel(), shown);
    QCOMPARE(limits(), limitsShown);
    QCOMPARE(menuTexts("pushButton_material_type"), materialMenu);
    QCOMPARE(menuTexts("pushButton_hardrank_unit"), unitMenu);
    QVERIFY(prompts.messages.isEmpty());
}

void TestWindowSettings::limitOrder()
{
    makeWindow();
    upper()->setValue(500);
    lower()->setValue(600);
    QCOMPARE(lower()->value(), 500.0);
    upper()->setValue(100);
    QCOMPARE(upper()->value(), 500.0);
    upper()->setValue(800);
    lower()->setValue(200);
    QCOMPARE(upper()->value(), 800.0);
    QCOMPARE(lower()->value(), 200.0);
}

// Texts put on the buttons from outside the panel (a Measurement's settings
// shown when it is selected) bring the popups that go with them.
void TestWindowSettings::menusFollowShownTexts_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("material");
    QTest::addColumn<int>("materialMenuSize");  // -1: none
    QTest::addColumn<QStringList>("unitMenu");
    QTest::newRow("hardness, copper-zinc") << "硬度制"
                                           << "铜锌合金" << 10 << QStringList{"HL", "HRB", "HB"};
    QTest::newRow("hardness, no material")
        << "硬度制" << kPlaceholder << 10 << QStringList{"HL", "HRC", "HRB", "HV", "HB", "HS"};
    QTest::newRow("strength") << "强度制"
                              << "铬钢" << 9 << QStringList();
    QTest::newRow("no scale: as they were") << kPlaceholder << kPlaceholder << -1 << QStringList();
}

void TestWindowSettings::menusFollowShownTexts()
{
    QFETCH(QString, scale);
    QFETCH(QString, material);
    QFETCH(int, materialMenuSize);
    QFETCH(QStringList, unitMenu);
    makeWindow();
    button("pushButton_hardrank_type")->setText(scale);
    button("pushButton_material_type")->setText(material);
    auto* panel = window->findChild<SettingsPanel*>(QStringLiteral("settingsPanel"));
    QVERIFY(panel);
    panel->refreshMenus();
    QMenu* materials = button("pushButton_material_type")->menu();
    QCOMPARE(materials ? materials->actions().size() : -1, materialMenuSize);
    QCOMPARE(menuTexts("pushButton_hardrank_unit"), unitMenu);
}

void TestWindowSettings::selectedMeasurementBringsItsMenus()
{
    PseudoTerminal pty;
    connectTo(pty);
    // Record 1 taken in the strength system (unit 7), material 2.
    QByteArray header = hex("03") + "=" + hex("0000 0001 0001 0001");
    header += hex("180305 0a14 02 01 03 00 07");
    QSignalSpy delivered(handler(), &SerialHandle::readFromDev);
    QVERIFY(pty.write(testFrame(header) +
                      testFrame(hex("04") + "=" + "1200.0" +
                                "2000.0"
                                "0800.0"
                                "000000") +
                      testFrame(hex("0300"))));
    QVERIFY(delivered.wait(5000));

    auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    QCOMPARE(button("pushButton_hardrank_type")->text(), QStringLiteral("强度制"));
    QCOMPARE(button("pushButton_material_type")->text(), QStringLiteral("铬钢"));
    QCOMPARE(menuTexts("pushButton_material_type").size(), 9);
    QCOMPARE(menuTexts("pushButton_hardrank_unit"), QStringList());
    // The next choice starts from what is shown.
    choose("pushButton_material_type", 8);
    QCOMPARE(button("pushButton_material_type")->text(), QStringLiteral("不锈钢"));
}

void TestWindowSettings::reportShown_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("unitMenu");

    QTest::newRow("hardness HL 960.0 / 170.0")
        << settingsReport(1, 1, 1, 5, 1, 1, 9600, 1700) << "硬度制|钢和铸钢|HL|D型探头|下|5|960.0|170.0"
        << QStringList{"HL", "HRC", "HRB", "HV", "HB", "HS"};
    QTest::newRow("strength 2700 as sent") << settingsReport(3, 2, 5, 10, 7, 2, 2700, 800)
                                           << "强度制|铬钒钢|σb|DC型探头|上|10|2700.0|800.0" << QStringList();
    QTest::newRow("HRC limits in tenths")
        << settingsReport(2, 6, 3, 3, 2, 1, 600, 250) << "硬度制|合金工具钢|HRC|C型探头|水平|3|60.0|25.0"
        << QStringList{"HL", "HRC", "HV"};
    // Unit 8 shows as HL, but its limits are 0: shown as they are.
    QTest::newRow("codes past the lists count as the first")
        << settingsReport(11, 7, 6, 5, 8, 3, 9600, 1700) << "硬度制|钢和铸钢|HL|D型探头|下|5|0.0|0.0"
        << QStringList{"HL", "HRC", "HRB", "HV", "HB", "HS"};
    QTest::newRow("strength material 10 counts as the first")
        << settingsReport(10, 1, 1, 5, 7, 2, 1000, 900) << "强度制|高碳钢|σb|D型探头|下|5|1000.0|900.0"
        << QStringList();
    QTest::newRow("code 0 shows the placeholder")
        << settingsReport(0, 0, 0, 5, 0, 0, 9600, 1700) << "请选择|请选择|请选择|请选择|请选择|5|960.0|170.0"
        << QStringList();
    QTest::newRow("hardness with material 0")
        << settingsReport(0, 1, 1, 5, 1, 1, 9600, 1700) << "硬度制|请选择|HL|D型探头|下|5|960.0|170.0"
        << QStringList{"HL", "HRC", "HRB", "HV", "HB", "HS"};
    // Crossed limits are shown as the instrument holds them (both marked): a
    // write sends what the panel shows.
    QTest::newRow("lower above upper shown as held")
        << settingsReport(1, 1, 1, 5, 1, 1, 3000, 4000) << "硬度制|钢和铸钢|HL|D型探头|下|5|300.0|400.0"
        << QStringList{"HL", "HRC", "HRB", "HV", "HB", "HS"};
}

void TestWindowSettings::reportShown()
{
    QFETCH(QByteArray, report);
    QFETCH(QString, shown);
    QFETCH(QStringList, unitMenu);

    PseudoTerminal pty;
    connectTo(pty);
    QSignalSpy reports(handler(), &SerialHandle::updateSetting);
    QVERIFY(pty.write(testFrame(hex("02") + report)));
    QVERIFY(reports.wait(5000));
    QCOMPARE(panel(), shown);
    QCOMPARE(menuTexts("pushButton_hardrank_unit"), unitMenu);
    if (lower()->value() > upper()->value()) {
        for (QDoubleSpinBox* box : {upper(), lower()})
            QVERIFY2(box->styleSheet().contains(QStringLiteral("#c62828")), qPrintable(box->objectName()));
    }

    // A report too short to read changes nothing.
    QVERIFY(pty.write(testFrame(hex("02") + report.left(14))));
    QVERIFY(reports.wait(5000));
    QCOMPARE(panel(), shown);
    QVERIFY(prompts.messages.isEmpty());
}

void TestWindowSettings::closedPortSendsNothing_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::newRow("read") << "pushButton_read_setting";
    QTest::newRow("write") << "pushButton_write_setting";
}

void TestWindowSettings::closedPortSendsNothing()
{
    QFETCH(QString, buttonName);
    PseudoTerminal pty;
    connectTo(pty);
    button("pushButton_connect")->click();
    QTRY_VERIFY(!window->isConnected());
    button(buttonName.toLatin1().constData())->click();
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.lastMessageText(), QStringLiteral("请先连接设备"));
    QVERIFY(pty.read(1, 100).isEmpty());
}

void TestWindowSettings::writeSendsTheSequence()
{
    PseudoTerminal pty;
    connectTo(pty);
    choose("pushButton_hardrank_type", 0);
    choose("pushButton_material_type", 0);
    choose("pushButton_hardrank_unit", 0);  // HL: 170 .. 960
    choose("pushButton_impact_direction", 2);
    upper()->setValue(960.0);
    lower()->setValue(170.0);
    writeAgreed(pty);

    QByteArray expected;
    // The settings are asked for again after the write, to check it.
    for (const char* payload :
         {"300601", "300101", "300303", "300405", "300501", "3007 0000 2580", "3008 0000 06a4", "304e"})
        expected += testFrame(hex(payload));
    QCOMPARE(pty.readUntilQuiet(200, 5000).toHex(' '), expected.toHex(' '));
    QVERIFY(prompts.messages.isEmpty());
}

// Without a scale system or a unit the limits mean nothing: the write sends
// no frame at all and says what to choose. A material or direction left open
// only leaves its own command out.
void TestWindowSettings::incompleteWrite_data()
{
    QTest::addColumn<bool>("report");          // the instrument's settings shown first
    QTest::addColumn<QStringList>("choices");  // "button:entry" or "tree", in order
    QTest::addColumn<QString>("missing");      // empty: the write goes out
    QTest::addColumn<QByteArray>("sent");

    QTest::newRow("nothing chosen") << false << QStringList() << "硬度/强度、单位" << QByteArray();
    QTest::newRow("hardness chosen again, no unit")
        << true << QStringList{"pushButton_hardrank_type:0", "pushButton_material_type:0"} << "单位" << QByteArray();
    QTest::newRow("the default Measurement selected")
        << true << QStringList{"tree"} << "硬度/强度、单位" << QByteArray();
    QByteArray strength;
    for (const char* payload : {"300602", "300405", "300507", "3007 0000 0a8c", "3008 0000 02bc", "304e"})
        strength += testFrame(hex(payload));
    QTest::newRow("strength, no material, no direction")
        << false << QStringList{"pushButton_hardrank_type:1"} << QString() << strength;
}

void TestWindowSettings::incompleteWrite()
{
    QFETCH(bool, report);
    QFETCH(QStringList, choices);
    QFETCH(QString, missing);
    QFETCH(QByteArray, sent);

    PseudoTerminal pty;
    connectTo(pty);
    if (report)
        sendReport(pty, settingsReport(1, 1, 1, 5, 1, 1, 9600, 1700));
    for (const QString& choice : choices) {
        if (choice == QLatin1String("tree")) {
            // A click on the default Measurement, already current at start.
            auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
            const QRect rect = tree->visualItemRect(tree->topLevelItem(0)->child(0));
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
            QCOMPARE(button("pushButton_hardrank_type")->text(), kPlaceholder);
            continue;
        }
        const QStringList parts = choice.split(QLatin1Char(':'));
        choose(parts.at(0).toLatin1().constData(), parts.at(1).toInt());
    }
    writeAgreed(pty);
    QCOMPARE(pty.readUntilQuiet(200, 5000).toHex(' '), sent.toHex(' '));
    if (missing.isEmpty()) {
        QVERIFY(prompts.messages.isEmpty());
    } else {
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.lastMessageText(), QStringLiteral("请先选择%1，再写入设备。没有写入任何设置。").arg(missing));
    }
}

// Limits outside the unit's range are shown as the instrument or the
// Measurement holds them, marked, and a write sends them back unchanged, or
// refuses what the instrument cannot keep.
void TestWindowSettings::limitsWrittenBackAsShown_data()
{
    QTest::addColumn<bool>("fromMeasurement");  // else from the instrument's report
    QTest::addColumn<double>("upperLimit");
    QTest::addColumn<double>("lowerLimit");
    QTest::addColumn<QString>("tooltip");        // of the upper box
    QTest::addColumn<QByteArray>("limitsSent");  // empty: refused

    QTest::newRow("instrument reports 0 / 0")
        << false << 0.0 << 0.0 << "超出范围 170–960" << hex("3007 0000 0000 3008 0000 0000");
    QTest::newRow("Measurement holds 0 / 0")
        << true << 0.0 << 0.0 << "超出范围 170–960" << hex("3007 0000 0000 3008 0000 0000");
    QTest::newRow("Measurement within HL") << true << 900.0 << 200.0 << "" << hex("3007 0000 2328 3008 0000 07d0");
    QTest::newRow("Measurement beyond 16 bits") << true << 7000.0 << 200.0 << "超出范围 170–960" << QByteArray();
}

void TestWindowSettings::limitsWrittenBackAsShown()
{
    QFETCH(bool, fromMeasurement);
    QFETCH(double, upperLimit);
    QFETCH(double, lowerLimit);
    QFETCH(QString, tooltip);
    QFETCH(QByteArray, limitsSent);

    PseudoTerminal pty;
    connectTo(pty);
    if (fromMeasurement) {
        Measurement m;
        m.scale = 1;
        m.material = 1;
        m.unit = 1;
        m.upperLimit = upperLimit;
        m.lowerLimit = lowerLimit;
        Archive a;
        a.measurements = {m};
        window->store().replaceAll({a}, true);
    } else {
        sendReport(pty, settingsReport(1, 1, 1, 5, 1, 1, int(upperLimit * 10), int(lowerLimit * 10)));
    }
    QCOMPARE(upper()->value(), upperLimit);
    QCOMPARE(lower()->value(), lowerLimit);
    QCOMPARE(upper()->toolTip(), tooltip);
    writeAgreed(pty);
    const QByteArray sent = pty.readUntilQuiet(200, 5000);
    if (limitsSent.isEmpty()) {
        QCOMPARE(sent.toHex(' '), QByteArray());
        QVERIFY(prompts.lastMessageText().contains(QStringLiteral("6553.5")));
        return;
    }
    QByteArray expected;
    for (const char* payload : {"300601", "300101"})
        expected += testFrame(hex(payload));
    if (!fromMeasurement)
        expected += testFrame(hex("300301"));
    expected += testFrame(hex("300405"));
    expected += testFrame(hex("300501"));
    expected += testFrame(limitsSent.left(6)) + testFrame(limitsSent.mid(6));
    expected += testFrame(hex("304e"));
    QCOMPARE(sent.toHex(' '), expected.toHex(' '));
    QVERIFY(prompts.messages.isEmpty());
}

// The panel reads its choice back from the button texts: with the English
// translation loaded, a report shown and written back gives the same codes.
void TestWindowSettings::englishTextsWriteTheSameCodes()
{
    QTranslator english;
    QVERIFY(english.load(QString::fromLocal8Bit(qgetenv("QH_BIN_DIR")) + QStringLiteral("/EN.qm")));
    QCoreApplication::installTranslator(&english);
    PseudoTerminal pty;
    connectTo(pty);
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(button("pushButton_hardrank_type")->text(), QStringLiteral("Select"));

    QSignalSpy reports(handler(), &SerialHandle::updateSetting);
    for (const QByteArray& report :
         {settingsReport(6, 5, 2, 9, 3, 1, 900, 700), settingsReport(9, 2, 4, 3, 7, 2, 2500, 900)}) {
        QVERIFY(pty.write(testFrame(hex("02") + report)));
        QVERIFY(reports.wait(5000));
        QVERIFY(!panel().contains(kPlaceholder));
        writeAgreed(pty);
        const int scale = report.at(6);
        QByteArray expected;
        expected += testFrame(hex("3006") + char(scale));
        expected += testFrame(hex(scale == 1 ? "3001" : "3002") + report.at(1));
        expected += testFrame(hex("3003") + report.at(3));
        expected += testFrame(hex("3004") + report.at(4));
        expected += testFrame(hex("3005") + report.at(5));
        expected += testFrame(hex("3007 0000") + report.mid(9, 2));
        expected += testFrame(hex("3008 0000") + report.mid(13, 2));
        expected += testFrame(hex("304e"));
        QCOMPARE(pty.readUntilQuiet(200, 5000).toHex(' '), expected.toHex(' '));
    }
    QVERIFY(prompts.messages.isEmpty());
}

void TestWindowSettings::limitsThatWouldWrap_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<double>("upperLimit");
    QTest::addColumn<QByteArray>("upperSent");  // empty: refused, nothing sent

    // Every unit's range fits the instrument's 16 bits; the refusal is for
    // limits from elsewhere (encoding and fit: tst_instrumentpayloads).
    QTest::newRow("hardness HL 960") << 0 << 960.0 << hex("3007 0000 2580");
    QTest::newRow("strength 2700") << 1 << 2700.0 << hex("3007 0000 0a8c");
}

void TestWindowSettings::limitsThatWouldWrap()
{
    QFETCH(int, scale);
    QFETCH(double, upperLimit);
    QFETCH(QByteArray, upperSent);

    PseudoTerminal pty;
    connectTo(pty);
    choose("pushButton_hardrank_type", scale);
    if (scale == 0) {
        choose("pushButton_material_type", 0);
        choose("pushButton_hardrank_unit", 0);
    }
    upper()->setValue(upperLimit);
    QCOMPARE(upper()->value(), upperLimit);
    writeAgreed(pty);
    const QByteArray sent = pty.readUntilQuiet(200, 5000);
    if (upperSent.isEmpty()) {
        QCOMPARE(sent.toHex(' '), QByteArray());
        QCOMPARE(prompts.messages.size(), 1);
        QVERIFY(prompts.messages.at(0).title.isEmpty());
        QVERIFY2(prompts.lastMessageText().contains(QStringLiteral("6553.5")), qPrintable(prompts.lastMessageText()));
    } else {
        QVERIFY2(sent.contains(testFrame(upperSent)), sent.toHex(' ').constData());
        QVERIFY(prompts.messages.isEmpty());
    }
}

void TestWindowSettings::connectFillsPanelFromSimulator()
{
    SimProcess sim;
    QVERIFY2(sim.isReady(), "qh77-sim did not print its device");
    makeWindow(MainWindow::portFinderFor(sim.devicePath()));
    button("pushButton_connect")->click();
    // The simulator starts with hardness, steel, HL, D, down, 5, 960.0 / 170.0.
    QTRY_COMPARE(panel(), QStringLiteral("硬度制|钢和铸钢|HL|D型探头|下|5|960.0|170.0"));
    QCOMPARE(limits(), QStringLiteral("170..960 960 / 170..960 170"));
}

void TestWindowSettings::writtenSettingsReadBackFromSimulator()
{
    SimProcess sim;
    QVERIFY2(sim.isReady(), "qh77-sim did not print its device");
    makeWindow(MainWindow::portFinderFor(sim.devicePath()));
    button("pushButton_connect")->click();
    QTRY_COMPARE(panel(), QStringLiteral("硬度制|钢和铸钢|HL|D型探头|下|5|960.0|170.0"));

    choose("pushButton_hardrank_type", 1);
    choose("pushButton_material_type", 3);
    choose("pushButton_impact_direction", 4);
    impacts()->setValue(7);
    upper()->setValue(2000);
    lower()->setValue(800);
    const QString written = panel();
    QCOMPARE(written, QStringLiteral("强度制|铬镍钢|σb|D型探头|上|7|2000.0|800.0"));
    // The instrument's settings differ: the user agrees to the question.
    prompts.answers.enqueue(true);
    button("pushButton_write_setting")->click();
    // The settings asked for after the write hold what was written.
    QTRY_COMPARE(messageLine(), QStringLiteral("已写入"));
    QCOMPARE(panel(), written);

    // Something else on the panel, then the instrument's own settings back.
    choose("pushButton_hardrank_type", 0);
    QVERIFY(panel() != written);
    QSignalSpy settings(handler(), &SerialHandle::updateSetting);
    button("pushButton_read_setting")->click();
    QVERIFY(settings.wait(5000));
    QCOMPARE(panel(), written);
    QVERIFY(prompts.messages.isEmpty());
}

// The instrument answers the settings question after a write with settings
// other than those written: the message line names the fields that differ by
// the panel's labels, and the panel shows what the instrument holds. A field
// the write left out (direction not chosen) is not compared.
void TestWindowSettings::writeCheckNamesDifferingFields_data()
{
    QTest::addColumn<QByteArray>("before");  // the report shown before the write
    QTest::addColumn<QByteArray>("after");   // the report that answers the check
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("shown");

    const QByteArray steel = settingsReport(1, 1, 1, 5, 1, 1, 9600, 1700);
    QTest::newRow("the same settings") << steel << steel << "已写入"
                                       << "硬度制|钢和铸钢|HL|D型探头|下|5|960.0|170.0";
    QTest::newRow("unit and upper limit differ")
        << steel << settingsReport(1, 1, 1, 5, 2, 1, 600, 1700) << "写入后设备报告的设置不同：单位、阈值上限"
        << "硬度制|钢和铸钢|HRC|D型探头|下|5|60.0|170.0";
    QTest::newRow("every written field differs")
        << steel << settingsReport(2, 1, 5, 9, 7, 2, 2000, 800)
        << "写入后设备报告的设置不同：硬度/强度、测量材料、冲击方向、冲击次数、单位、阈值上限、阈值下限"
        << "强度制|铬钢|σb|D型探头|上|9|2000.0|800.0";
    // The impact device is never written, so never compared.
    QTest::newRow("another impact device") << steel << settingsReport(1, 4, 1, 5, 1, 1, 9600, 1700) << "已写入"
                                           << "硬度制|钢和铸钢|HL|D15型探头|下|5|960.0|170.0";
    QTest::newRow("direction not written, not compared")
        << settingsReport(1, 1, 0, 5, 1, 1, 9600, 1700) << settingsReport(1, 1, 3, 5, 1, 1, 9600, 1700) << "已写入"
        << "硬度制|钢和铸钢|HL|D型探头|水平|5|960.0|170.0";
}

void TestWindowSettings::writeCheckNamesDifferingFields()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, said);
    QFETCH(QString, shown);

    PseudoTerminal pty;
    connectTo(pty);
    sendReport(pty, before);
    // A report that answers no write says nothing.
    QVERIFY(messageLine().isEmpty());

    writeAgreed(pty);
    const QByteArray sent = pty.readUntilQuiet(200, 5000);
    QVERIFY2(sent.endsWith(testFrame(hex("304e"))), sent.toHex(' ').constData());
    QCOMPARE(sent.contains(testFrame(hex("300301"))), before.at(3) != 0);
    QVERIFY(messageLine().isEmpty());

    sendReport(pty, after);
    QCOMPARE(messageLine(), said);
    QCOMPARE(panel(), shown);

    // Only the report asked for after the write is checked.
    sendReport(pty, settingsReport(1, 1, 1, 7, 1, 1, 9000, 1000));
    QCOMPARE(messageLine(), said);
    QVERIFY(prompts.messages.isEmpty());
}

// "写入设备" first asks the instrument for its settings: the same as the
// panel's, nothing is sent; changes are listed in a question and nothing goes
// without Yes; no answer, nothing goes and a box says the settings are unknown.
// The panel says whose settings it shows.
void TestWindowSettings::writeAsksTheInstrumentFirst()
{
    PseudoTerminal pty;
    connectTo(pty);
    auto* source = window->findChild<QLabel*>(QStringLiteral("label_settings_source"));
    QVERIFY(source);
    const QByteArray steel = settingsReport(1, 1, 1, 5, 1, 1, 9600, 1700);
    sendReport(pty, steel);
    QCOMPARE(source->text(), QStringLiteral("设备的设置"));

    button("pushButton_write_setting")->click();
    QCOMPARE(pty.read(7, 5000), testFrame(hex("304e")));
    QVERIFY(pty.write(testFrame(hex("02") + steel)));
    QTRY_COMPARE(messageLine(), QStringLiteral("设备的设置与面板相同，没有写入。"));
    QVERIFY(prompts.questions.isEmpty());
    QCOMPARE(pty.readUntilQuiet(200, 1000), QByteArray());

    choose("pushButton_hardrank_unit", 1);  // HRC: the limits go to its range
    const QString wanted = panel();
    button("pushButton_write_setting")->click();
    QCOMPARE(pty.read(7, 5000), testFrame(hex("304e")));
    prompts.answers.enqueue(false);
    QVERIFY(pty.write(testFrame(hex("02") + steel)));
    QTRY_COMPARE(prompts.questions.size(), 1);
    QCOMPARE(prompts.questions.last(),
             QStringLiteral("写入设备将更改：单位 HL → HRC，阈值上限 960.0 → 68.5，阈值下限 170.0 → 19.8。是否写入？"));
    QCOMPARE(messageLine(), QStringLiteral("没有写入任何设置。"));
    QCOMPARE(pty.readUntilQuiet(200, 1000), QByteArray());
    // The answer was the instrument's: the panel still shows what the user chose.
    QCOMPARE(panel(), wanted);

    button("pushButton_write_setting")->click();
    QCOMPARE(pty.read(7, 5000), testFrame(hex("304e")));
    QTRY_COMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.lastMessageText(), QStringLiteral("设备没有回答设置查询，设备的设置未知。没有写入任何设置。"));
    QCOMPARE(prompts.questions.size(), 1);
    QCOMPARE(pty.readUntilQuiet(200, 1000), QByteArray());

    // A Measurement chosen by the user: the panel names it.
    window->store().setCurrent(0, 0, ArchiveStore::Cause::User, true);
    QCOMPARE(source->text(), QStringLiteral("测量“新建测量”的设置"));
}

QTEST_MAIN(TestWindowSettings)
#include "tst_windowsettings.moc"
