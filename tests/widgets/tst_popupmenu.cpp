// Pins down that PopupMenu opens shifted right by its button's width, wherever
// Qt would have put it, also through the button's own menu mechanism, and on
// the button's left where asked and the screen has room.
#include "PopupMenu.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

class TestPopupMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shiftByButtonWidth_data();
    void shiftByButtonWidth();
    void shiftAppliedAtScreenEdge();
    void opensBesideItsButton();
    void buttonGoneMeansNoShift();
    void leftSide_data();
    void leftSide();
};

void TestPopupMenu::shiftByButtonWidth_data()
{
    QTest::addColumn<int>("buttonWidth");
    QTest::addColumn<QPoint>("requested");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("120 wide at (300, 400)") << 120 << QPoint(300, 400) << QPoint(420, 400);
    QTest::newRow("50 wide at (10, 20)") << 50 << QPoint(10, 20) << QPoint(60, 20);
}

void TestPopupMenu::shiftByButtonWidth()
{
    QFETCH(int, buttonWidth);
    QFETCH(QPoint, requested);
    QFETCH(QPoint, expected);

    QPushButton button;
    button.resize(buttonWidth, 30);
    PopupMenu menu(&button);
    menu.addAction("A");
    menu.addAction("B");
    menu.popup(requested);
    QCOMPARE(menu.pos(), expected);
    menu.hide();

    // Every opening shifts from Qt's own position, not from the last one.
    menu.popup(requested);
    QCOMPARE(menu.pos(), expected);
}

void TestPopupMenu::shiftAppliedAtScreenEdge()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QPushButton button;
    button.resize(120, 30);
    PopupMenu menu(&button);
    menu.addAction("Menu item");
    menu.popup(QPoint(screen.right() - 5, 100));
    // Qt keeps the menu on screen; the shift then pushes it past the edge.
    QVERIFY2(menu.geometry().right() > screen.right() + 100,
             qPrintable(QString("menu right edge %1").arg(menu.geometry().right())));
}

void TestPopupMenu::opensBesideItsButton()
{
    QWidget window;
    window.resize(400, 300);
    auto* button = new QPushButton("Select", &window);
    button->setGeometry(100, 50, 120, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto* menu = new PopupMenu(button, &window);
    menu->addAction("One");
    menu->addAction("Two");
    button->setMenu(menu);

    // The button's menu runs its own event loop; read the position once it is up.
    QPoint shown;
    QTimer::singleShot(0, menu, [&] {
        shown = menu->pos();
        menu->close();
    });
    button->showMenu();
    QCOMPARE(shown, button->mapToGlobal(QPoint(button->width(), button->height())));
}

void TestPopupMenu::buttonGoneMeansNoShift()
{
    auto* button = new QPushButton;
    button->resize(120, 30);
    PopupMenu menu(button);
    menu.addAction("A");
    delete button;
    menu.popup(QPoint(300, 400));
    QCOMPARE(menu.pos(), QPoint(300, 400));
}

void TestPopupMenu::leftSide_data()
{
    QTest::addColumn<int>("buttonX");  // the button's left edge from the screen's
    QTest::addColumn<bool>("onLeft");
    QTest::newRow("room on the left") << 300 << true;
    QTest::newRow("no room on the left") << 10 << false;
}

void TestPopupMenu::leftSide()
{
    QFETCH(int, buttonX);
    QFETCH(bool, onLeft);

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(screen.left(), screen.top() + 50, 500, 200);
    auto* button = new QPushButton("Select", &window);
    button->setGeometry(buttonX, 50, 120, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto* menu = new PopupMenu(button, &window);
    menu->setSide(PopupMenu::Side::Left);
    menu->addAction("A long first entry");
    menu->addAction("Two");
    button->setMenu(menu);
    QRect shown;
    QTimer::singleShot(0, menu, [&] {
        shown = menu->geometry();
        menu->close();
    });
    button->showMenu();
    const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
    QVERIFY(!shown.isEmpty());
    QVERIFY(!shown.intersects(onScreen));
    // Flush with the button's edge: its left one, or, without room, its right.
    if (onLeft)
        QCOMPARE(shown.right() + 1, onScreen.left());
    else
        QCOMPARE(shown.left(), onScreen.right() + 1);
}

QTEST_MAIN(TestPopupMenu)
#include "tst_popupmenu.moc"
