// Pins down where windows open and how texts fit: a window centred on the one
// that opened it or on the screen and always kept on the screen, a window
// grown to show every wrapped line of its layout, and a text too wide for its
// place elided with the whole text in the tooltip.
#include "FittedText.h"
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void centredOnTheOpeningWindow();
    void centredOnTheScreen_data();
    void centredOnTheScreen();
    void grownForWrappedLines();
    void fittedTexts_data();
    void fittedTexts();
};

namespace {

QRect screenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

}  // namespace

void TestWindowPlacement::centredOnTheOpeningWindow()
{
    const QRect area = screenArea();
    QWidget opener;
    opener.setGeometry(area.left() + 40, area.top() + 30, area.width() / 2, area.height() / 2);
    opener.show();
    QVERIFY(QTest::qWaitForWindowExposed(&opener));

    QWidget dialog;
    dialog.resize(area.width() / 4, area.height() / 4);
    centreWindow(&dialog, &opener);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint offset = dialog.geometry().center() - opener.geometry().center();
    // Within a pixel or two: odd sizes have no exact middle.
    QVERIFY2(std::abs(offset.x()) <= 2 && std::abs(offset.y()) <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));

    // A child of the opener's window counts as the opener.
    auto* inner = new QWidget(&opener);
    inner->show();
    QWidget second;
    second.resize(dialog.size());
    centreWindow(&second, inner);
    QCOMPARE(second.pos(), dialog.pos());
}

void TestWindowPlacement::centredOnTheScreen_data()
{
    // Sizes as parts of the screen's available area.
    QTest::addColumn<qreal>("part");
    QTest::addColumn<bool>("withHiddenOpener");
    QTest::newRow("no opener") << 0.5 << false;
    QTest::newRow("opener not shown") << 0.5 << true;
    QTest::newRow("larger than the screen") << 1.5 << false;
}

void TestWindowPlacement::centredOnTheScreen()
{
    QFETCH(qreal, part);
    QFETCH(bool, withHiddenOpener);
    const QRect area = screenArea();
    QWidget hidden;
    hidden.setGeometry(area.right() - 10, area.bottom() - 10, 400, 300);
    QWidget window;
    window.resize(area.size() * part);
    centreWindow(&window, withHiddenOpener ? &hidden : nullptr);
    if (part <= 1.0) {
        const QPoint offset = QRect(window.pos(), window.size()).center() - area.center();
        QVERIFY(std::abs(offset.x()) <= 2 && std::abs(offset.y()) <= 2);
    } else {
        // Its top left stays on the screen, where its title and first controls are.
        QCOMPARE(window.pos(), area.topLeft());
    }
}

void TestWindowPlacement::grownForWrappedLines()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLabel(QStringLiteral("first line"));
    auto* wrapped = new QLabel(QString(QStringLiteral("a message that wraps over several lines ")).repeated(6));
    wrapped->setWordWrap(true);
    auto* last = new QLabel(QStringLiteral("CRC 0x1234ABCD"));
    layout->addWidget(first);
    layout->addWidget(wrapped);
    layout->addWidget(last);
    window.resize(240, 60);
    growToFitLayout(&window);
    QCOMPARE(window.width(), 240);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Every line inside the window, none over another.
    for (QLabel* label : {first, wrapped, last}) {
        QVERIFY2(window.rect().contains(label->geometry()), qPrintable(label->text()));
        QVERIFY(label->height() >= label->heightForWidth(label->width()) || !label->wordWrap());
    }
    QVERIFY(wrapped->geometry().bottom() < last->geometry().top());

    // Never smaller: a tall window stays as it is.
    window.resize(240, 900);
    growToFitLayout(&window);
    QCOMPARE(window.height(), 900);
}

void TestWindowPlacement::fittedTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("elided");
    QTest::newRow("fits") << QStringLiteral("COM3") << false;
    QTest::newRow("too wide") << QStringLiteral("/dev/serial/by-id/usb-QH77_Leeb_Hardness_Tester-if00") << true;
    QTest::newRow("too wide, Chinese") << QStringLiteral("冲击装置类型与冲击方向的很长很长很长的说明文字") << true;
}

void TestWindowPlacement::fittedTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, elided);
    QLabel label;
    label.setToolTip(QStringLiteral("stale"));
    const int width = label.fontMetrics().horizontalAdvance(QStringLiteral("COM3 and a bit"));
    setFittedText(&label, text, width);
    QVERIFY(label.fontMetrics().horizontalAdvance(label.text()) <= width);
    if (elided) {
        QVERIFY(label.text() != text);
        QVERIFY(label.text().endsWith(QChar(0x2026)));
        QCOMPARE(label.toolTip(), text);
    } else {
        QCOMPARE(label.text(), text);
        QVERIFY(label.toolTip().isEmpty());
    }
}

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
