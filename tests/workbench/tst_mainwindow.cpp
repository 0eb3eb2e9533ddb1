// Pins down the main window's shell: what is hidden and shown at start, the
// form's fixed names and texts, page switching, the connection status and
// message lines, long messages on every data page (the layout and the
// picture frames unchanged), dragging, the maximise toggle, the mapped
// attribute, the page buttons' icons drawn whole and the direction menu
// clear of the limits and the read and write buttons.
#include "ArchiveStore.h"
#include "MainWindow.h"
#include "NavButton.h"
#include "PortAccess.h"
#include "ScriptedPrompts.h"
#include "WindowFixture.h"
#include "startup.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Empty when the label's text, as the label draws it, stays within its
// rectangle; else what overflows, to be read in a failure.
QString textOverflow(const QLabel* label)
{
    const QRect box = label->contentsRect();
    const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect drawn = label->fontMetrics().boundingRect(box, flags, label->text());
    if (box.contains(drawn))
        return {};
    return QStringLiteral("%1: %2 x %3 drawn in %4 x %5")
        .arg(label->objectName())
        .arg(drawn.width())
        .arg(drawn.height())
        .arg(box.width())
        .arg(box.height());
}

}  // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startState();
    void formNamesAndTexts();
    void pageButtons_data();
    void pageButtons();
    void connectionStatusLine();
    void messageLine();
    void longTextsFitTheColumn_data();
    void longTextsFitTheColumn();
    void longMessageOnEachPage_data();
    void longMessageOnEachPage();
    void pagesShareOneLayout_data();
    void pagesShareOneLayout();
    void dragging_data();
    void dragging();
    void maximiseToggle();
    void pageButtonIconsWhole_data();
    void pageButtonIconsWhole();
    void directionMenuClearOfLimits_data();
    void directionMenuClearOfLimits();
    void pictureHintClearOfFrame_data();
    void pictureHintClearOfFrame();

private:
    // The translator of a language while it lives; removed at the end.
    struct Language {
        QTranslator translator;
        bool installed = false;
        ~Language()
        {
            if (installed)
                QCoreApplication::removeTranslator(&translator);
        }
    };
    // Builds the window anew in `language` ("" the source texts, else the
    // translation file's name): the form's texts are those of the language
    // the window is built in.
    bool useLanguage(const QString& language, Language& shownIn)
    {
        if (language.isEmpty())
            return true;
        if (!shownIn.translator.load(language, qEnvironmentVariable("QH_BIN_DIR")))
            return false;
        QCoreApplication::installTranslator(&shownIn.translator);
        shownIn.installed = true;
        window.reset();
        window = std::make_unique<MainWindow>(prompts);
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

    // Where each named widget sits in the window, one text per widget.
    template<size_t N>
    QStringList placesOf(const char* const (&names)[N])
    {
        QStringList rects;
        for (const char* name : names) {
            QWidget* w = child<QWidget>(name);
            const QRect r(w->mapTo(window.get(), QPoint(0, 0)), w->size());
            rects << QStringLiteral("%1 %2,%3 %4x%5").arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        }
        return rects;
    }

    template<typename T>
    T* child(const char* name)
    {
        T* w = window->findChild<T*>(QLatin1String(name));
        if (!w)
            qWarning("no widget %s", name);
        return w;
    }
    void sendMouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButtons buttons);

    std::unique_ptr<QTemporaryDir> workDir;
    QString previousDir;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;
};

void TestMainWindow::init()
{
    workDir = std::make_unique<QTemporaryDir>();
    previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workDir->path()));
    window = std::make_unique<MainWindow>(prompts);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestMainWindow::cleanup()
{
    window.reset();
    QDir::setCurrent(previousDir);
    workDir.reset();
}

void TestMainWindow::startState()
{
    for (const char* name : {"label_logo", "label_title", "pushButton_minwindow", "pushButton_maxwindow",
                             "pushButton_closewindow", "pushButton_new"}) {
        QWidget* w = child<QWidget>(name);
        QVERIFY(w);
        QVERIFY2(!w->isVisible(), name);
    }
    QVERIFY(window->statusBar() && !window->statusBar()->isVisible());
    QVERIFY(window->menuBar());

    auto* tabs = child<QTabWidget>("tabWidget_data");
    QVERIFY(tabs);
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tab_1"));
    QVERIFY(child<QTableView>("tableWidget")->isVisible());
    QVERIFY(!tabs->tabBar()->isVisible());
    QVERIFY(child<NavButton>("pushButton_data")->isChecked());
    QVERIFY(!child<NavButton>("pushButton_histogram")->isChecked());
    QVERIFY(!child<NavButton>("pushButton_linechart")->isChecked());

    QVERIFY(window->testAttribute(Qt::WA_Mapped));
    QVERIFY(!window->isConnected());
    // The link handler reports the closed port within its first ticks.
    QTRY_COMPARE(child<QLabel>("label_COMinfo")->text(), QStringLiteral("未连接设备"));
    QCOMPARE(window->size(), QSize(1292, 832));
    QCOMPARE(window->minimumSize(), QSize(1000, 800));

    const QAbstractItemModel* table = child<QTableView>("tableWidget")->model();
    QCOMPARE(table->columnCount(), 3);
    // The default Measurement has no readings: 64 empty rows.
    QCOMPARE(table->rowCount(), 64);
    QCOMPARE(table->headerData(0, Qt::Horizontal).toString(), QStringLiteral("编号"));
    QCOMPARE(table->headerData(1, Qt::Horizontal).toString(), QStringLiteral("日期时间"));
    QCOMPARE(table->headerData(2, Qt::Horizontal).toString(), QStringLiteral("数据"));
}

void TestMainWindow::formNamesAndTexts()
{
    const struct {
        const char* name;
        const char* text;
    } buttons[] = {
        {"pushButton_connect", "连接"},
        {"pushButton_new", "新建"},
        {"pushButton_read_data", "读取数据"},
        {"pushButton_read_pic", "读取图片"},
        {"pushButton_export", "导出"},
        {"pushButton_setting", "设定"},
        {"pushButton_download", "固件升级"},
        {"pushButton_open", " 打开"},
        {"pushButton_save", "存储"},
        {"pushButton_data_dir", "文件夹"},
        {"pushButton_insert", "新建"},
        {"pushButton_rename", "重命名"},
        {"pushButton_mov_up", "移动"},
        {"pushButton_delete", "删除"},
        {"pushButton_del_pic", "删除"},
        {"pushButton_import_pic", "导入图片"},
        {"pushButton_data", " 数据"},
        {"pushButton_histogram", "直方图"},
        {"pushButton_linechart", "折线图"},
        {"pushButton_read_setting", "读取设置"},
        {"pushButton_write_setting", "写入设备"},
        // The default Measurement has no readings: no figures yet.
        {"pushButton_max", "--\n最大值"},
        {"pushButton_min", "--\n最小值"},
        {"pushButton_avg", "--\n平均值"},
        {"pushButton_dev", "--\nS.Dev"},
        {"pushButton_hardrank_type", "请选择"},
        {"pushButton_material_type", "请选择"},
        {"pushButton_hardrank_unit", "请选择"},
        {"pushButton_impact_dev", "请选择"},
        {"pushButton_impact_direction", "请选择"},
    };
    for (const auto& b : buttons) {
        auto* button = child<NavButton>(b.name);
        QVERIFY2(button, b.name);
        QCOMPARE(button->text(), QString::fromUtf8(b.text));
    }
    for (const char* name :
         {"treeWidget",    "label_COMinfo", "label",        "widget_2",           "widget_3",      "widget_4",
          "widget_5",      "widget_6",      "widget_7",     "widget_8",           "tab",           "tab_2",
          "tab_3",         "progressBar",   "listWidget",   "label_screen_print", "label_8",       "label_9",
          "label_picinfo", "label_value",   "label_value2", "label_test_time",    "spinBox_times", "SpinBox_Hi",
          "SpinBox_Low",   "plainTextEdit"})
        QVERIFY2(child<QWidget>(name), name);

    // The default Measurement is current from the start, so the picture hint
    // gives way to a blank of its lines (it returns while none is current).
    QCOMPARE(child<QLabel>("label_picinfo")->text(), QStringLiteral("  "));
    QCOMPARE(child<QWidget>("label_8")->size(), QSize(240, 160));
    QCOMPARE(child<QWidget>("pushButton_import_pic")->size(), QSize(100, 60));
    for (const char* tile : {"pushButton_max", "pushButton_min", "pushButton_avg", "pushButton_dev"}) {
        QWidget* w = child<QWidget>(tile);
        QVERIFY2(w->width() >= 250 && w->height() >= 150, tile);
    }
    auto* spin = child<QDoubleSpinBox>("SpinBox_Hi");
    QCOMPARE(spin->value(), 1000.0);
    QCOMPARE(spin->maximum(), 10000.0);
    QCOMPARE(spin->decimals(), 1);
    QCOMPARE(child<QSpinBox>("spinBox_times")->value(), 5);
    QCOMPARE(child<QSpinBox>("spinBox_times")->suffix(), QStringLiteral("次"));
}

void TestMainWindow::pageButtons_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("page");

    QTest::newRow("histogram") << QStringList{"pushButton_histogram"} << 1;
    QTest::newRow("line chart") << QStringList{"pushButton_linechart"} << 2;
    QTest::newRow("analysis") << QStringList{"pushButton_analysis"} << 4;
    QTest::newRow("back to data") << QStringList{"pushButton_linechart", "pushButton_data"} << 0;
    QTest::newRow("checked page clicked again") << QStringList{"pushButton_histogram", "pushButton_histogram"} << 1;
    QTest::newRow("data clicked while shown") << QStringList{"pushButton_data"} << 0;
}

void TestMainWindow::pageButtons()
{
    QFETCH(QStringList, clicks);
    QFETCH(int, page);

    for (const QString& name : clicks)
        QTest::mouseClick(child<NavButton>(qPrintable(name)), Qt::LeftButton);
    QCOMPARE(child<QTabWidget>("tabWidget_data")->currentIndex(), page);
    const char* names[] = {"pushButton_data", "pushButton_histogram", "pushButton_linechart", "pushButton_analysis"};
    const int pageOf[] = {0, 1, 2, 4};  // page 3 is the pictures page, shown by the link
    for (int i = 0; i < 4; ++i)
        QCOMPARE(child<NavButton>(names[i])->isChecked(), pageOf[i] == page);
}

void TestMainWindow::connectionStatusLine()
{
    auto* status = child<QLabel>("label_COMinfo");
    auto* connect = child<NavButton>("pushButton_connect");
    const struct {
        int arg;
        bool connected;
        const char* status;
        const char* button;
    } reports[] = {{1, true, "已连接设备", "断开连接"},
                   {1, true, "已连接设备", "断开连接"},
                   {0, false, "未连接设备", "连接"},
                   {-3, true, "已连接设备", "断开连接"},
                   {0, false, "未连接设备", "连接"}};
    for (const auto& r : reports) {
        QVERIFY(QMetaObject::invokeMethod(window.get(), "handleUpdateCOMInfo", Q_ARG(int, r.arg)));
        QCOMPARE(window->isConnected(), r.connected);
        QTRY_COMPARE(status->text(), QString::fromUtf8(r.status));
        QCOMPARE(connect->text(), QString::fromUtf8(r.button));
    }
}

void TestMainWindow::messageLine()
{
    const QString text = QStringLiteral("正在读取第5/6条数据");
    QVERIFY(QMetaObject::invokeMethod(window.get(), "handlePrintMsg", Q_ARG(QString, text)));
    QCOMPARE(child<QLabel>("label")->text(), text);
    // The pictures page's label keeps its picture or its own hints.
    QCOMPARE(child<QLabel>("label_screen_print")->text(), QString());
}

// The column beside the table is at most 200 px wide. The longest texts its
// two lines show (why a port did not open, in both languages) are read whole
// there: wrapped inside the column, and on the message line also as tooltip,
// while the tree and the four buttons keep their room.
void TestMainWindow::longTextsFitTheColumn_data()
{
    QTest::addColumn<QString>("language");  // "" the source texts, else the translation file
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("port");
    using K = PortOpenFailure::Kind;
    QTest::newRow("permission denied, Chinese") << "" << int(K::PermissionDenied) << "/dev/null";
    QTest::newRow("permission denied, English") << "EN" << int(K::PermissionDenied) << "/dev/null";
    QTest::newRow("busy, Chinese") << "" << int(K::Busy) << "ttyACM0";
    QTest::newRow("busy, English") << "EN" << int(K::Busy) << "ttyACM0";
    QTest::newRow("long port path, English")
        << "EN" << int(K::NoDevice) << "/dev/serial/by-id/usb-QH77_Leeb_Hardness_Tester_0123456789-if00";
}

void TestMainWindow::longTextsFitTheColumn()
{
    QFETCH(QString, language);
    QFETCH(int, kind);
    QFETCH(QString, port);
    QTranslator translator;
    if (!language.isEmpty()) {
        QVERIFY(translator.load(language, qEnvironmentVariable("QH_BIN_DIR")));
        QCoreApplication::installTranslator(&translator);
    }
    PortOpenFailure failure;
    failure.kind = PortOpenFailure::Kind(kind);
    failure.port = port;
    const QString message = describeOpenFailure(failure);
    QVERIFY(QMetaObject::invokeMethod(window.get(), "handlePrintMsg", Q_ARG(QString, message)));
    // The status line as the link handler sets it, in the same language.
    QVERIFY(QMetaObject::invokeMethod(window.get(), "handleUpdateCOMInfo", Q_ARG(int, 0)));
    if (!language.isEmpty())
        QCoreApplication::removeTranslator(&translator);
    QVERIFY(message.size() > 40);
    QCOMPARE(window->size(), QSize(1292, 832));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    auto* column = child<QWidget>("widget_2");
    QVERIFY(column->width() <= 200);
    auto* messageLine = child<QLabel>("label");
    auto* statusLine = child<QLabel>("label_COMinfo");
    // Long runs may hold invisible break opportunities; the tooltip is exact.
    QCOMPARE(messageLine->text().remove(QChar(0x200B)), message);
    QCOMPARE(messageLine->toolTip(), message);
    for (QLabel* line : {messageLine, statusLine}) {
        QVERIFY2(column->rect().contains(line->geometry()), qPrintable(line->objectName()));
        const QString overflow = textOverflow(line);
        QVERIFY2(overflow.isEmpty(), qPrintable(overflow));
    }
    for (const char* name : {"pushButton_insert", "pushButton_rename", "pushButton_mov_up", "pushButton_delete"}) {
        auto* button = child<NavButton>(name);
        QVERIFY2(column->rect().contains(button->geometry()), name);
        QVERIFY2(button->width() >= button->fontMetrics().horizontalAdvance(button->text()), name);
        QVERIFY2(button->height() >= 60, name);
    }
    QVERIFY2(child<QTreeWidget>("treeWidget")->height() >= 200,
             qPrintable(QString::number(child<QTreeWidget>("treeWidget")->height())));
}

// A long message, through the link handler's progress path (message line and
// pictures page) and the message line alone, on each data page: nothing of
// the window's layout moves, the Measurement's picture frame stays clear of
// its buttons, and the texts stay inside their labels: the placeholder text
// under the picture frame and the message on the pictures page.
void TestMainWindow::longMessageOnEachPage_data()
{
    QTest::addColumn<QString>("language");  // "" the source texts, else the translation file
    QTest::addColumn<int>("page");
    // Readings, histogram, line chart, pictures, analysis.
    constexpr int kPages = 5;
    for (const char* language : {"", "EN"}) {
        for (int page = 0; page < kPages; ++page)
            QTest::addRow("%s page %d", *language ? language : "ZH", page) << QString::fromLatin1(language) << page;
    }
}

void TestMainWindow::longMessageOnEachPage()
{
    QFETCH(QString, language);
    QFETCH(int, page);
    Language shownIn;
    QVERIFY(useLanguage(language, shownIn));
    // No current Measurement: the picture frame shows its placeholder text.
    window->store().setCurrent(-1, -1);
    auto* pages = child<QTabWidget>("tabWidget_data");
    QVERIFY(page < pages->count());
    pages->setCurrentIndex(page);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    // The column beside the table keeps its place; inside it the message
    // line grows down into the tree's room (longTextsFitTheColumn).
    const char* const watched[] = {"tabWidget_data", "widget_2", "widget_4",   "widget_5",           "label_8",
                                   "label_picinfo",  "widget_7", "listWidget", "label_screen_print", "progressBar"};
    auto layout = [&] { return placesOf(watched); };
    const QStringList before = layout();
    const QSize windowSize = window->size();

    PortOpenFailure failure;
    failure.kind = PortOpenFailure::Kind::NoDevice;
    failure.port = QStringLiteral("/dev/serial/by-id/usb-QH77_Leeb_Hardness_Tester_0123456789ABCDEF-if00");
    const QString message = describeOpenFailure(failure) + QLatin1Char(' ') + describeOpenFailure(failure);
    // The instrument panel's message line text (a port that did not open).
    auto* instrument = window->findChild<QObject*>(QStringLiteral("instrumentPanel"));
    QVERIFY(instrument);
    QVERIFY(QMetaObject::invokeMethod(instrument, "message", Q_ARG(QString, message)));
    QVERIFY(QMetaObject::invokeMethod(window.get(), "handlePrintMsg", Q_ARG(QString, message)));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QCOMPARE(window->size(), windowSize);
    QCOMPARE(layout(), before);

    // The Measurement's picture frame and its hint are clear of the buttons
    // beside them, and within the details column.
    auto* details = child<QWidget>("widget_5");
    auto* buttons = child<QWidget>("widget_7");
    auto* pictureInfo = child<QLabel>("label_picinfo");
    QVERIFY(!pictureInfo->text().trimmed().isEmpty());
    for (const char* name : {"label_8", "label_picinfo"}) {
        const QRect r = child<QWidget>(name)->geometry();
        QVERIFY2(details->rect().contains(r), name);
        QVERIFY2(!r.intersects(buttons->geometry()), name);
    }
    // Each text shown as its label draws it, inside the label.
    QList<QLabel*> shown{pictureInfo};
    if (page == 3)
        shown << child<QLabel>("label_screen_print");
    for (QLabel* label : shown) {
        const QString overflow = textOverflow(label);
        QVERIFY2(overflow.isEmpty(), qPrintable(overflow));
    }
}

void TestMainWindow::sendMouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Switching pages by their buttons moves nothing: the data area, the page
// buttons and the details column beside them keep their places whichever
// button shows as pressed, in either language.
void TestMainWindow::pagesShareOneLayout_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("ZH") << QString();
    QTest::newRow("EN") << QStringLiteral("EN");
}

void TestMainWindow::pagesShareOneLayout()
{
    QFETCH(QString, language);
    // With the program's fonts: its stand-ins for "Consolas" and its
    // application font (restored at the end).
    installFontSubstitutions();
    const QFont previousFont = QApplication::font();
    struct FontRestore {
        QFont font;
        ~FontRestore() { QApplication::setFont(font); }
    } restore{previousFont};
    applyApplicationFont();
    window.reset();
    window = std::make_unique<MainWindow>(prompts);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    Language shownIn;
    QVERIFY(useLanguage(language, shownIn));
    // Readings with limits: every page draws something, axes with their labels.
    QList<MeasureData_T> readings;
    for (float value : {452.f, 498.5f, 512.f, 0.f, 605.f, 387.f, 540.f, 561.f, 476.f, 530.f})
        readings << (value > 0 ? numberReading(value) : textReading(QStringLiteral("----")));
    Measurement m = measurementWith(QStringLiteral("M-01"), readings);
    m.upperLimit = 600;
    m.lowerLimit = 400;
    window->store().replaceAll({archiveWith(QStringLiteral("Shaft A"), {m})}, true);
    window->store().setCurrent(0, 0);
    const char* const buttons[] = {"pushButton_data", "pushButton_histogram", "pushButton_linechart",
                                   "pushButton_analysis"};
    const char* const watched[] = {"tabWidget_data",       "widget_5",
                                   "pushButton_data",      "pushButton_histogram",
                                   "pushButton_linechart", "pushButton_analysis"};
    auto layout = [&] { return placesOf(watched); };
    const QStringList first = layout();
    for (const char* button : buttons) {
        QTest::mouseClick(child<NavButton>(button), Qt::LeftButton);
        // Painted, as on a screen: a chart view takes the size of what it
        // drew as its size hint.
        (void)window->grab();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QVERIFY(child<NavButton>(button)->isChecked());
        QCOMPARE(layout(), first);
    }
}

void TestMainWindow::dragging_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("moves");

    QTest::newRow("toolbar background") << QStringLiteral("widget") << true;
    QTest::newRow("message line") << QStringLiteral("label") << true;
    QTest::newRow("button") << QStringLiteral("pushButton_connect") << false;
    QTest::newRow("table") << QStringLiteral("tableWidget") << false;
}

void TestMainWindow::dragging()
{
    QFETCH(QString, target);
    QFETCH(bool, moves);

    QWidget* w = child<QWidget>(qPrintable(target));
    QVERIFY(w);
    QPoint at = w->rect().center();
    // The toolbar's margin above its buttons is bare background.
    if (target == QLatin1String("widget"))
        at = QPoint(w->width() / 2, 2);
    // Presses on a table land on its viewport.
    if (auto* table = qobject_cast<QTableView*>(w))
        w = table->viewport();
    const QPoint start = window->pos();
    const QPoint delta(37, -21);

    sendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
    sendMouse(w, QEvent::MouseMove, at + delta, Qt::LeftButton);
    QCOMPARE(window->pos(), moves ? start + delta : start);
    sendMouse(w, QEvent::MouseButtonRelease, at + delta, Qt::NoButton);

    // After the release, moving the mouse no longer moves the window.
    const QPoint after = window->pos();
    sendMouse(w, QEvent::MouseMove, at + 2 * delta, Qt::NoButton);
    QCOMPARE(window->pos(), after);
}

void TestMainWindow::maximiseToggle()
{
    auto* maximise = child<NavButton>("pushButton_maxwindow");
    maximise->click();
    QVERIFY(window->windowState() & Qt::WindowMaximized);
    maximise->click();
    QVERIFY(!(window->windowState() & Qt::WindowMaximized));
    maximise->click();
    QVERIFY(window->windowState() & Qt::WindowMaximized);
}

void TestMainWindow::pageButtonIconsWhole_data()
{
    QTest::addColumn<QString>("language");  // "" the source texts, else the translation file
    QTest::addColumn<qreal>("ratio");
    for (const char* language : {"", "EN"})
        for (const qreal ratio : {1.0, 1.5, 2.0})
            QTest::addRow("%s at %g", *language ? language : "ZH", ratio) << QString::fromLatin1(language) << ratio;
}

void TestMainWindow::pageButtonIconsWhole()
{
    QFETCH(QString, language);
    QFETCH(qreal, ratio);
    Language shownIn;
    QVERIFY(useLanguage(language, shownIn));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    // The icon's pixels are what differs between the button drawn with and
    // without its icon; drawn whole, they are as wide as the picture's own
    // visible part and do not run into the button's edges.
    const auto draw = [ratio](NavButton* button) {
        QImage image((QSizeF(button->size()) * ratio).toSize(), QImage::Format_ARGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        button->render(&image);
        return image;
    };
    const auto opaqueWidth = [](const QImage& picture) {
        int left = picture.width(), right = -1;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(picture.pixel(x, y)) > 0) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
        return right - left + 1;
    };
    for (const char* name :
         {"pushButton_data", "pushButton_histogram", "pushButton_linechart", "pushButton_analysis"}) {
        auto* button = child<NavButton>(name);
        QVERIFY2(button->rect().contains(button->iconRect()), qPrintable(QStringLiteral("%1: icon %2,%3 in %4 wide")
                                                                             .arg(name)
                                                                             .arg(button->iconRect().x())
                                                                             .arg(button->iconRect().y())
                                                                             .arg(button->width())));
        const QImage with = draw(button);
        button->setShowIcon(false);
        const QImage without = draw(button);
        button->setShowIcon(true);
        QRect drawn;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (with.pixel(x, y) != without.pixel(x, y))
                    drawn |= QRect(x, y, 1, 1);
        QVERIFY2(!drawn.isEmpty(), name);
        QVERIFY2(drawn.left() > 0 && drawn.right() < with.width() - 1, name);
        const QPixmap icon = button->isChecked() ? button->iconCheck() : button->iconNormal();
        const QImage expected = icon.toImage().scaled((QSizeF(button->iconSize()) * ratio).toSize(),
                                                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Resampling may soften one column at each side.
        QVERIFY2(
            drawn.width() >= opaqueWidth(expected) - 2,
            qPrintable(
                QStringLiteral("%1: %2 of %3 columns drawn").arg(name).arg(drawn.width()).arg(opaqueWidth(expected))));
    }
}

void TestMainWindow::directionMenuClearOfLimits_data()
{
    QTest::addColumn<QString>("language");  // "" the source texts, else the translation file
    QTest::newRow("ZH") << QString();
    QTest::newRow("EN") << QStringLiteral("EN");
}

void TestMainWindow::directionMenuClearOfLimits()
{
    QFETCH(QString, language);
    Language shownIn;
    QVERIFY(useLanguage(language, shownIn));
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    auto* button = child<NavButton>("pushButton_impact_direction");
    QMenu* menu = button->menu();
    QVERIFY(menu);
    QVERIFY(!menu->actions().isEmpty());
    // With the panel's bottom row at the foot of the screen, as on a
    // maximised window, the menu opens upwards: beside the button, on a
    // level with the limits and the read and write buttons.
    const QRect screen = button->screen()->availableGeometry();
    const int buttonBottom = button->mapTo(window.get(), QPoint(0, button->height())).y();
    window->move(screen.left(), screen.bottom() - 2 - buttonBottom);
    QCoreApplication::processEvents();
    QVERIFY(button->mapToGlobal(QPoint(0, button->height())).y() > screen.bottom() - menu->sizeHint().height());
    QVERIFY(screen.contains(button->mapToGlobal(QPoint(0, 0))));
    // The button's menu runs its own event loop; read the place once it is up.
    QRect shown;
    QTimer::singleShot(0, menu, [&] {
        shown = menu->geometry();
        menu->close();
    });
    button->showMenu();
    QVERIFY(!shown.isEmpty());
    const auto onScreen = [](const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    for (const char* name : {"SpinBox_Hi", "SpinBox_Low", "pushButton_read_setting", "pushButton_write_setting",
                             "pushButton_impact_direction"}) {
        const QRect covered = onScreen(child<QWidget>(name));
        QVERIFY2(!shown.intersects(covered), qPrintable(QStringLiteral("menu %1,%2 %3x%4 over %5 %6,%7 %8x%9")
                                                            .arg(shown.x())
                                                            .arg(shown.y())
                                                            .arg(shown.width())
                                                            .arg(shown.height())
                                                            .arg(name)
                                                            .arg(covered.x())
                                                            .arg(covered.y())
                                                            .arg(covered.width())
                                                            .arg(covered.height())));
    }
}

void TestMainWindow::pictureHintClearOfFrame_data()
{
    QTest::addColumn<QString>("language");  // "" the source texts, else the translation file
    QTest::newRow("ZH") << QString();
    QTest::newRow("EN") << QStringLiteral("EN");
}

void TestMainWindow::pictureHintClearOfFrame()
{
    QFETCH(QString, language);
    Language shownIn;
    QVERIFY(useLanguage(language, shownIn));
    // No current Measurement: the frame shows its placeholder and the hint.
    window->store().setCurrent(-1, -1);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    auto* frame = child<QLabel>("label_8");
    auto* hint = child<QLabel>("label_picinfo");
    QVERIFY(!hint->text().trimmed().isEmpty());
    QVERIFY(!frame->pixmap(Qt::ReturnByValue).isNull());
    // The hint's text as the label draws it, and the frame as its picture
    // fills it, both in the details column's coordinates.
    const int flags = int(hint->alignment()) | (hint->wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect drawn = hint->fontMetrics()
                            .boundingRect(hint->contentsRect().marginsRemoved(
                                              QMargins(hint->margin(), hint->margin(), hint->margin(), hint->margin())),
                                          flags, hint->text())
                            .translated(hint->geometry().topLeft());
    const QRect border = frame->geometry();
    const QString where = QStringLiteral("hint %1,%2 %3x%4, frame %5,%6 %7x%8")
                              .arg(drawn.x())
                              .arg(drawn.y())
                              .arg(drawn.width())
                              .arg(drawn.height())
                              .arg(border.x())
                              .arg(border.y())
                              .arg(border.width())
                              .arg(border.height());
    // Either wholly inside the frame, or clear of it: never across its edge.
    QVERIFY2(border.contains(drawn) || !border.intersects(drawn), qPrintable(where));
    QVERIFY2(child<QWidget>("widget_5")->rect().contains(drawn), qPrintable(where));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
