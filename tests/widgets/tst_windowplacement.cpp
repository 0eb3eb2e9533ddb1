// Pins down where windows open and how big: a window centred on the one that
// opened it or on the screen and always kept on the screen, and a window
// grown to show every wrapped line of its layout.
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

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
