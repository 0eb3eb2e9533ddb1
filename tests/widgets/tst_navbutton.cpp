// Pins down NavButton's look on rendered pixels: state colours and their order,
// brushes, the line-space strip, the text boxes, icon placement, the accent line,
// the triangle, the disabled look (grey text, disabled icon, no hover) at the
// screen's device pixel ratio, and the hover a button's menu leaves behind.
#include "NavButton.h"
#include "PopupMenu.h"

#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// Rendered onto a transparent image, so an unpainted pixel stays alpha 0.
QImage render(NavButton& button)
{
    QImage image(button.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QColor at(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

void hover(NavButton& button, bool on)
{
    QEvent event(on ? QEvent::Enter : QEvent::Leave);
    QApplication::sendEvent(&button, &event);
}

void check(NavButton& button)
{
    button.setCheckable(true);
    button.setChecked(true);
}

bool near(const QColor& a, const QColor& b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}

int countExactly(const QImage& image, const QColor& color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += image.pixelColor(x, y) == color ? 1 : 0;
        }
    }
    return n;
}

// The bounding box of everything that is not the background colour.
QRect inkBounds(const QImage& image, const QColor& background)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != background) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

QPixmap solid(const QSize& size, const QColor& color)
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

// A text large and bold enough that glyph stems hold pixels of the pure text colour.
void useBigText(NavButton& button, const QString& text)
{
    QFont font = button.font();
    font.setPixelSize(20);
    font.setBold(true);
    button.setFont(font);
    button.setText(text);
}

// A 100 x 30 button without text, so only the part under test puts ink down.
void makeBlank(NavButton& button)
{
    button.resize(100, 30);
    button.setText(QString());
}

// The first pixel that is not `inside` within `region` or not `outside` elsewhere.
QString firstMismatch(const QImage& image, const QRect& region, const QColor& inside, const QColor& outside)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor expected = region.contains(x, y) ? inside : outside;
            if (image.pixelColor(x, y) != expected) {
                return QString("pixel (%1, %2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(image.pixelColor(x, y).name(QColor::HexArgb), expected.name(QColor::HexArgb));
            }
        }
    }
    return QString();
}

// The button as the screen shows it: grabbed at the widget's device pixel ratio
// (2 in the display pass), so positions are in device pixels.
QImage grabbed(NavButton& button)
{
    return button.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

QRect inDevicePixels(const QRect& logical, qreal ratio)
{
    return QRect((QPointF(logical.topLeft()) * ratio).toPoint(), (QSizeF(logical.size()) * ratio).toSize());
}

int chroma(const QColor& c)
{
    return qMax(c.red(), qMax(c.green(), c.blue())) - qMin(c.red(), qMin(c.green(), c.blue()));
}

int contrast(const QColor& a, const QColor& b)
{
    return qAbs(qGray(a.rgb()) - qGray(b.rgb()));
}

// The pixel of `box` that stands out most from the face: the text's own colour
// where a glyph stem is solid.
QColor strongestInk(const QImage& image, const QRect& box, const QColor& face)
{
    QColor strongest = face;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (contrast(c, face) + chroma(c) > contrast(strongest, face) + chroma(strongest)) {
                strongest = c;
            }
        }
    }
    return strongest;
}

// The most colourful pixel of `box`.
int mostChroma(const QImage& image, const QRect& box)
{
    int most = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            most = qMax(most, chroma(image.pixelColor(x, y)));
        }
    }
    return most;
}

const QColor normalBg(230, 230, 230);
const QColor hoverBg(130, 130, 130);
const QColor checkBg(80, 80, 80);
const QColor red(255, 0, 0);
const QColor green(0, 255, 0);
const QColor blue(0, 0, 255);
const QColor transparent(0, 0, 0, 0);

}  // namespace

class TestNavButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void stateColours_data();
    void stateColours();
    void updaterVariant_data();
    void updaterVariant();
    void defaultVariantReachesNewButtons();
    void disabledLooksDisabled_data();
    void disabledLooksDisabled();
    void disabledIgnoresHoverAndPress_data();
    void disabledIgnoresHoverAndPress();
    void hoverEndsWithItsMenu_data();
    void hoverEndsWithItsMenu();
    void brushReplacesColour_data();
    void brushReplacesColour();
    void lineSpaceLeavesStrip_data();
    void lineSpaceLeavesStrip();
    void accentLineOnlyWhileChecked_data();
    void accentLineOnlyWhileChecked();
    void shiftedTextBox_data();
    void shiftedTextBox();
    void paddedTextBox_data();
    void paddedTextBox();
    void iconPosition_data();
    void iconPosition();
    void iconPerStateAndAspect();
    void triangleOnlyWhileHoveredOrChecked_data();
    void triangleOnlyWhileHoveredOrChecked();
    void propertiesByName();
};

void TestNavButton::defaults()
{
    NavButton button;
    QCOMPARE(button.sizeHint(), QSize(100, 30));
    QCOMPARE(button.minimumSizeHint(), QSize(20, 10));
    QCOMPARE(button.text(), QString::fromUtf8("菜单按钮"));
    QVERIFY(!button.isCheckable());
    QCOMPARE(button.variant(), NavButton::Variant_Workbench);
    QCOMPARE(button.normalTextColor(), QColor(100, 100, 100));
    QCOMPARE(button.property("m_textAlign").toInt(), 4);
    QCOMPARE(button.property("m_iconSize").toSize(), QSize(16, 16));
    QCOMPARE(button.property("m_lineColor").value<QColor>(), QColor(0, 187, 158));

    button.resize(button.sizeHint());
    QImage image = render(button);
    QCOMPARE(at(image, 0, 0), normalBg);
    QCOMPARE(at(image, 99, 29), normalBg);
    // The text is drawn in grey, around the middle.
    const QRect ink = inkBounds(image, normalBg);
    QVERIFY(!ink.isEmpty());
    QVERIFY2(qAbs(ink.center().x() - 50) <= 2, qPrintable(QString::number(ink.center().x())));
    QVERIFY2(qAbs(ink.center().y() - 15) <= 2, qPrintable(QString::number(ink.center().y())));
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        for (int x = ink.left(); x <= ink.right(); ++x) {
            const QColor c = at(image, x, y);
            QVERIFY(c.red() == c.green() && c.green() == c.blue());
            QVERIFY(c.red() >= 100 && c.red() <= 230);
        }
    }

    // A button that is not checkable never paints as checked.
    button.setChecked(true);
    QCOMPARE(at(render(button), 0, 0), normalBg);

    hover(button, true);
    image = render(button);
    QCOMPARE(at(image, 0, 0), hoverBg);
    QVERIFY(countExactly(image, QColor(255, 255, 255)) > 0);
}

void TestNavButton::stateColours_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QList<bool>>("hoverEvents");  // true = enter, false = leave
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");

    const QColor normalText(100, 100, 100);
    const QColor hoverText(255, 255, 0);
    const QColor checkText(0, 255, 255);
    QTest::newRow("normal") << false << QList<bool>{} << normalBg << normalText;
    QTest::newRow("hovered") << false << QList<bool>{true} << hoverBg << hoverText;
    QTest::newRow("entered then left") << false << QList<bool>{true, false} << normalBg << normalText;
    QTest::newRow("checked") << true << QList<bool>{} << checkBg << checkText;
    QTest::newRow("checked wins over hovered") << true << QList<bool>{true} << checkBg << checkText;
    QTest::newRow("checked after leaving") << true << QList<bool>{true, false} << checkBg << checkText;
}

void TestNavButton::stateColours()
{
    QFETCH(bool, checked);
    QFETCH(QList<bool>, hoverEvents);
    QFETCH(QColor, background);
    QFETCH(QColor, text);

    NavButton button;
    button.resize(140, 40);
    useBigText(button, "HHH");
    button.setHoverTextColor(QColor(255, 255, 0));
    button.setCheckTextColor(QColor(0, 255, 255));
    if (checked) {
        check(button);
    }
    for (bool enter : hoverEvents) {
        hover(button, enter);
    }
    const QImage image = render(button);
    QCOMPARE(at(image, 0, 0), background);
    QCOMPARE(at(image, 139, 39), background);
    QVERIFY(countExactly(image, text) > 20);
}

void TestNavButton::updaterVariant_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hoverBrush");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");

    // Disabled, both variants keep their normal face under the mouse, brushes
    // included, and grey the text halfway to the face's lightness.
    const QColor white(255, 255, 255);
    const QColor updaterDisabledText(115, 115, 115);    // black on 230
    const QColor workbenchDisabledText(165, 165, 165);  // 100 on 230
    QTest::newRow("updater, enabled") << int(NavButton::Variant_Updater) << true << false << hoverBg << white;
    QTest::newRow("updater, disabled") << int(NavButton::Variant_Updater) << false << false << normalBg
                                       << updaterDisabledText;
    QTest::newRow("updater, disabled, hover brush unused")
        << int(NavButton::Variant_Updater) << false << true << normalBg << updaterDisabledText;
    QTest::newRow("workbench, disabled") << int(NavButton::Variant_Workbench) << false << false << normalBg
                                         << workbenchDisabledText;
    QTest::newRow("workbench, disabled, hover brush unused")
        << int(NavButton::Variant_Workbench) << false << true << normalBg << workbenchDisabledText;
}

void TestNavButton::updaterVariant()
{
    QFETCH(int, variant);
    QFETCH(bool, enabled);
    QFETCH(bool, hoverBrush);
    QFETCH(QColor, background);
    QFETCH(QColor, text);

    NavButton button(NavButton::Variant(variant), nullptr);
    if (variant == NavButton::Variant_Updater) {
        QCOMPARE(button.normalTextColor(), QColor(0, 0, 0));
    }
    button.resize(140, 40);
    useBigText(button, "HHH");
    if (hoverBrush) {
        button.setHoverBgBrush(QBrush(red));
    }
    hover(button, true);
    button.setEnabled(enabled);
    const QImage image = render(button);
    QCOMPARE(at(image, 0, 0), background);
    QVERIFY(countExactly(image, text) > 20);
}

void TestNavButton::defaultVariantReachesNewButtons()
{
    NavButton::setDefaultVariant(NavButton::Variant_Updater);
    NavButton updaterButton;
    NavButton::setDefaultVariant(NavButton::Variant_Workbench);
    NavButton workbenchButton;
    QCOMPARE(updaterButton.variant(), NavButton::Variant_Updater);
    QCOMPARE(updaterButton.normalTextColor(), QColor(0, 0, 0));
    QCOMPARE(workbenchButton.variant(), NavButton::Variant_Workbench);
    QCOMPARE(workbenchButton.normalTextColor(), QColor(100, 100, 100));
}

void TestNavButton::disabledLooksDisabled_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QColor>("textColour");  // invalid: the variant's own
    QTest::newRow("workbench") << int(NavButton::Variant_Workbench) << false << QColor();
    QTest::newRow("updater") << int(NavButton::Variant_Updater) << false << QColor();
    QTest::newRow("workbench, checked") << int(NavButton::Variant_Workbench) << true << QColor();
    QTest::newRow("updater, checked") << int(NavButton::Variant_Updater) << true << QColor();
    QTest::newRow("coloured text") << int(NavButton::Variant_Workbench) << false << QColor(0, 0, 200);
}

// The same button grabbed enabled and disabled, at the screen's pixel ratio:
// the face stays, the text turns grey and fainter against it but stays
// readable, and the icon loses its colour (the style's disabled mode).
void TestNavButton::disabledLooksDisabled()
{
    QFETCH(int, variant);
    QFETCH(bool, checked);
    QFETCH(QColor, textColour);

    NavButton button(NavButton::Variant(variant), nullptr);
    button.resize(200, 40);
    useBigText(button, "HHH");
    if (textColour.isValid()) {
        button.setNormalTextColor(textColour);
        button.setCheckTextColor(textColour);
    }
    button.setShowIcon(true);
    button.setIconAlign(NavButton::IconPosition_Left);
    button.setIconSpace(4);
    button.setIconNormal(solid(QSize(16, 16), red));
    button.setIconCheck(solid(QSize(16, 16), red));
    if (checked) {
        check(button);
    }
    const QImage enabled = grabbed(button);
    button.setEnabled(false);
    const QImage disabled = grabbed(button);

    const qreal ratio = button.devicePixelRatioF();
    QCOMPARE(enabled.devicePixelRatio(), ratio);
    QCOMPARE(enabled.size(), (QSizeF(200, 40) * ratio).toSize());
    QVERIFY(disabled != enabled);

    const QColor face = checked ? checkBg : normalBg;
    const QPoint corner(enabled.width() - 1, enabled.height() - 1);
    QCOMPARE(enabled.pixelColor(corner), face);
    QCOMPARE(disabled.pixelColor(corner), face);

    const QRect textBox = inDevicePixels(QRect(40, 0, 160, 40), ratio);
    const QColor inkEnabled = strongestInk(enabled, textBox, face);
    const QColor inkDisabled = strongestInk(disabled, textBox, face);
    const QString inks = inkEnabled.name() + QStringLiteral(" enabled, ") + inkDisabled.name() + " disabled";
    QVERIFY2(contrast(inkDisabled, face) < contrast(inkEnabled, face), qPrintable(inks));
    QVERIFY2(contrast(inkDisabled, face) >= 40, qPrintable(inks));
    // Every pixel of the disabled text, its antialiased edges included, is grey.
    QVERIFY2(mostChroma(disabled, textBox) <= 2, qPrintable(inks));
    if (textColour.isValid()) {
        QVERIFY2(chroma(inkEnabled) > 100, qPrintable(inks));
    }

    // The icon's square, a device pixel in from its smoothed edges.
    const QRect iconBox = inDevicePixels(QRect(4, 12, 16, 16), ratio).adjusted(1, 1, -1, -1);
    QCOMPARE(enabled.pixelColor(iconBox.center()), red);
    QVERIFY2(mostChroma(disabled, iconBox) <= 16, qPrintable(disabled.pixelColor(iconBox.center()).name()));
    // Drawn at the same place and size: the face shows just outside the square.
    const QRect aroundIcon = inDevicePixels(QRect(4, 12, 16, 16), ratio).adjusted(-1, -1, 1, 1);
    for (const QPoint& p : {aroundIcon.topLeft(), aroundIcon.bottomRight()}) {
        QCOMPARE(disabled.pixelColor(p), enabled.pixelColor(p));
    }
    QVERIFY(disabled.pixelColor(iconBox.center()) != face);
}

void TestNavButton::disabledIgnoresHoverAndPress_data()
{
    QTest::addColumn<int>("variant");
    QTest::newRow("workbench") << int(NavButton::Variant_Workbench);
    QTest::newRow("updater") << int(NavButton::Variant_Updater);
}

// A disabled button looks the same whatever the mouse does over it: no hover
// face, brush, text colour, icon or triangle, nothing pressed. It still knows
// the mouse is there: enabled under it, it shows hovered at once.
void TestNavButton::disabledIgnoresHoverAndPress()
{
    QFETCH(int, variant);

    QWidget window;
    auto* button = new NavButton(NavButton::Variant(variant), &window);
    button->resize(140, 40);
    useBigText(*button, "HHH");
    button->setHoverBgBrush(QBrush(blue));
    button->setHoverTextColor(green);
    button->setShowIcon(true);
    button->setIconAlign(NavButton::IconPosition_Left);
    button->setIconNormal(solid(QSize(16, 16), red));
    button->setIconHover(solid(QSize(16, 16), green));
    button->setShowTriangle(true);
    button->setTriangleColor(red);
    button->setEnabled(false);
    QSignalSpy pressed(button, &QAbstractButton::pressed);
    const QImage idle = grabbed(*button);

    hover(*button, true);
    QVERIFY(button->isHovered());
    QVERIFY2(grabbed(*button) == idle, "a hovered disabled button changed its look");

    const QPoint centre = button->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, button->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QCOMPARE(pressed.count(), 0);
    QVERIFY2(grabbed(*button) == idle, "a pressed disabled button changed its look");

    button->setEnabled(true);
    const QImage hovered = grabbed(*button);
    QVERIFY(hovered != idle);
    const qreal ratio = button->devicePixelRatioF();
    QCOMPARE(hovered.pixelColor(inDevicePixels(QRect(70, 1, 1, 1), ratio).topLeft()), blue);
    QCOMPARE(hovered.pixelColor(inDevicePixels(QRect(139, 20, 1, 1), ratio).topLeft()), red);
}

void TestNavButton::hoverEndsWithItsMenu_data()
{
    QTest::addColumn<bool>("popupMenu");  // PopupMenu, else a plain QMenu
    QTest::addColumn<bool>("byKeyboard");
    QTest::addColumn<bool>("mouseStays");  // still on the button as the menu closes
    QTest::newRow("QMenu, mouse elsewhere") << false << false << false;
    QTest::newRow("PopupMenu, mouse elsewhere") << true << false << false;
    QTest::newRow("PopupMenu from the space bar, mouse elsewhere") << true << true << false;
    QTest::newRow("PopupMenu, mouse stays") << true << false << true;
}

// A button's menu runs its own event loop from the press; the mouse may go
// elsewhere before it closes, without the button being told it left. Once the
// menu is gone the button shows hovered only if the mouse is on it.
void TestNavButton::hoverEndsWithItsMenu()
{
    QFETCH(bool, popupMenu);
    QFETCH(bool, byKeyboard);
    QFETCH(bool, mouseStays);

    QWidget window;
    window.resize(400, 300);
    auto* button = new NavButton(&window);
    button->setGeometry(20, 20, 120, 40);
    button->setText(QStringLiteral("Scale"));
    QMenu* menu = popupMenu ? new PopupMenu(button, &window) : new QMenu(&window);
    menu->addAction(QStringLiteral("HLD"));
    menu->addAction(QStringLiteral("HRC"));
    button->setMenu(menu);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage normal = grabbed(*button);

    QTest::mouseMove(button, button->rect().center());
    // The X server's enter event can take seconds on a busy machine.
    QTRY_VERIFY_WITH_TIMEOUT(button->isHovered(), 30000);
    const QImage hovered = grabbed(*button);
    QVERIFY(hovered != normal);

    // Bottom left of the window: clear of the button and of both menus.
    const QPoint away = window.mapToGlobal(QPoint(20, 260));
    bool opened = false;
    QTimer::singleShot(0, menu, [&] {
        opened = menu->isVisible();
        QVERIFY(!menu->geometry().contains(away));
        if (!mouseStays) {
            QCursor::setPos(away);
            // As the enter event above, the pointer's move can take a busy X
            // server seconds.
            QTRY_COMPARE_WITH_TIMEOUT(QCursor::pos(), away, 30000);
        }
        menu->close();
    });
    if (byKeyboard) {
        button->setFocus();
        QTest::keyPress(button, Qt::Key_Space);  // the menu's loop runs until it closes
    } else {
        QTest::mousePress(button, Qt::LeftButton);
    }
    QVERIFY(opened);
    QVERIFY(!menu->isVisible());
    QCoreApplication::processEvents();
    QCOMPARE(button->isHovered(), mouseStays);
    QVERIFY(!button->isDown());
    QVERIFY2(grabbed(*button) == (mouseStays ? hovered : normal), "the button's look after its menu closed");
}

void TestNavButton::brushReplacesColour_data()
{
    QTest::addColumn<int>("state");  // 0 normal, 1 hovered, 2 checked
    QTest::addColumn<QColor>("colour");
    QTest::newRow("normal") << 0 << normalBg;
    QTest::newRow("hovered") << 1 << hoverBg;
    QTest::newRow("checked") << 2 << checkBg;
}

void TestNavButton::brushReplacesColour()
{
    QFETCH(int, state);
    QFETCH(QColor, colour);

    NavButton button;
    makeBlank(button);
    if (state == 1) {
        hover(button, true);
    } else if (state == 2) {
        check(button);
    }
    QLinearGradient gradient(0, 0, 100, 0);
    gradient.setColorAt(0, red);
    gradient.setColorAt(1, blue);
    const QBrush brush(gradient);
    const auto setBrush = [&](const QBrush& b) {
        if (state == 0) {
            button.setNormalBgBrush(b);
        } else if (state == 1) {
            button.setHoverBgBrush(b);
        } else {
            button.setCheckBgBrush(b);
        }
    };

    setBrush(brush);
    QImage image = render(button);
    QVERIFY2(near(at(image, 0, 15), red, 6), qPrintable(at(image, 0, 15).name()));
    QVERIFY2(near(at(image, 99, 15), blue, 6), qPrintable(at(image, 99, 15).name()));

    setBrush(QBrush());
    image = render(button);
    QCOMPARE(at(image, 0, 15), colour);
    QCOMPARE(at(image, 99, 15), colour);
}

void TestNavButton::lineSpaceLeavesStrip_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QRect>("strip");  // unpainted; the rest of the button is background
    QTest::newRow("left") << int(NavButton::LinePosition_Left) << QRect(0, 0, 4, 30);
    QTest::newRow("right") << int(NavButton::LinePosition_Right) << QRect(96, 0, 4, 30);
    QTest::newRow("top") << int(NavButton::LinePosition_Top) << QRect(0, 0, 100, 4);
    QTest::newRow("bottom") << int(NavButton::LinePosition_Bottom) << QRect(0, 26, 100, 4);
    QTest::newRow("unknown position paints no background") << 7 << QRect(0, 0, 100, 30);
}

void TestNavButton::lineSpaceLeavesStrip()
{
    QFETCH(int, position);
    QFETCH(QRect, strip);

    NavButton button;
    makeBlank(button);
    button.setLineSpace(4);
    button.setLinePosition(NavButton::LinePosition(position));
    const QString mismatch = firstMismatch(render(button), strip, transparent, normalBg);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestNavButton::accentLineOnlyWhileChecked_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QPoint>("onLine");
    QTest::addColumn<QPoint>("offLine");
    QTest::newRow("left") << int(NavButton::LinePosition_Left) << QPoint(1, 15) << QPoint(3, 15);
    QTest::newRow("right") << int(NavButton::LinePosition_Right) << QPoint(98, 15) << QPoint(96, 15);
    QTest::newRow("top") << int(NavButton::LinePosition_Top) << QPoint(50, 1) << QPoint(50, 3);
    QTest::newRow("bottom") << int(NavButton::LinePosition_Bottom) << QPoint(50, 28) << QPoint(50, 26);
}

void TestNavButton::accentLineOnlyWhileChecked()
{
    QFETCH(int, position);
    QFETCH(QPoint, onLine);
    QFETCH(QPoint, offLine);

    const QColor lineColour(0, 187, 158);
    NavButton button;
    makeBlank(button);
    button.setShowLine(true);
    button.setLinePosition(NavButton::LinePosition(position));

    // Hovered but not checked: no line.
    button.setCheckable(true);
    hover(button, true);
    QImage image = render(button);
    QCOMPARE(at(image, onLine.x(), onLine.y()), hoverBg);

    button.setChecked(true);
    image = render(button);
    QCOMPARE(at(image, onLine.x(), onLine.y()), lineColour);
    QCOMPARE(at(image, offLine.x(), offLine.y()), checkBg);

    button.setChecked(false);
    hover(button, false);
    QCOMPARE(at(render(button), onLine.x(), onLine.y()), normalBg);
}

void TestNavButton::shiftedTextBox_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<QPoint>("shift");  // of the text's centre against plain centring

    // The box runs from (dx, dy) to (W - 1 + 2dx, H - 1 + 2dy): its centre moves by 1.5 dx, 1.5 dy.
    QTest::newRow("left-up 30/10") << int(NavButton::TextAlign_Center_Left_up) << 30 << 0 << 10 << 0
                                   << QPoint(-45, -15);
    QTest::newRow("right-down 20/6") << int(NavButton::TextAlign_Center_right_down) << 0 << 20 << 0 << 6
                                     << QPoint(30, 9);
    QTest::newRow("mode is irrelevant, offsets decide")
        << int(NavButton::TextAlign_Center_Left) << 0 << 0 << 10 << 0 << QPoint(0, -15);
    QTest::newRow("no offsets") << int(NavButton::TextAlign_Center_up) << 0 << 0 << 0 << 0 << QPoint(0, 0);
}

void TestNavButton::shiftedTextBox()
{
    QFETCH(int, align);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(QPoint, shift);

    NavButton centred;
    centred.resize(300, 100);
    useBigText(centred, "AB");
    const QRect reference = inkBounds(render(centred), normalBg);

    NavButton shifted;
    shifted.resize(300, 100);
    useBigText(shifted, "AB");
    shifted.setTextOffsetLeft(left);
    shifted.setTextOffsetRight(right);
    shifted.setTextOffsetTop(top);
    shifted.setTextOffsetBottom(bottom);
    shifted.setTextAlign(NavButton::TextAlign(align));
    const QRect ink = inkBounds(render(shifted), normalBg);

    QVERIFY(!reference.isEmpty() && !ink.isEmpty());
    const QPoint moved = ink.center() - reference.center();
    QVERIFY2(qAbs(moved.x() - shift.x()) <= 1 && qAbs(moved.y() - shift.y()) <= 1,
             qPrintable(QString("moved by (%1, %2)").arg(moved.x()).arg(moved.y())));
}

void TestNavButton::paddedTextBox_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("expectedLeft");   // -1: not checked
    QTest::addColumn<int>("expectedRight");  // -1: not checked
    // Padding 20 left and 30 right on a 200-wide button.
    QTest::newRow("left") << int(NavButton::TextAlign_Left) << 20 << -1;
    QTest::newRow("right") << int(NavButton::TextAlign_Right) << -1 << 169;
}

void TestNavButton::paddedTextBox()
{
    QFETCH(int, align);
    QFETCH(int, expectedLeft);
    QFETCH(int, expectedRight);

    NavButton button;
    button.resize(200, 40);
    useBigText(button, "HH");
    button.setPadding(20, 30, 5, 5);
    button.setTextAlign(NavButton::TextAlign(align));
    const QRect ink = inkBounds(render(button), normalBg);
    QVERIFY(!ink.isEmpty());
    // Glyphs carry a little side bearing; the ink starts within a few pixels of the box edge.
    if (expectedLeft >= 0) {
        QVERIFY2(ink.left() >= expectedLeft && ink.left() <= expectedLeft + 4, qPrintable(QString::number(ink.left())));
    }
    if (expectedRight >= 0) {
        QVERIFY2(ink.right() <= expectedRight && ink.right() >= expectedRight - 4,
                 qPrintable(QString::number(ink.right())));
    }
    QVERIFY(qAbs(ink.center().y() - 20) <= 2);
}

void TestNavButton::iconPosition_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QPoint>("topLeft");

    // 100 x 30 button, 16 x 16 icon, icon space 10.
    QTest::newRow("left") << int(NavButton::IconPosition_Left) << QPoint(10, 7);
    QTest::newRow("right") << int(NavButton::IconPosition_Right) << QPoint(90, 7);
    QTest::newRow("top") << int(NavButton::IconPosition_Top) << QPoint(42, 10);
    QTest::newRow("bottom") << int(NavButton::IconPosition_Bottom) << QPoint(42, 20);
    QTest::newRow("mid") << int(NavButton::IconPosition_mid) << QPoint(32, 7);
    QTest::newRow("out of range") << 6 << QPoint(0, 0);
}

void TestNavButton::iconPosition()
{
    QFETCH(int, position);
    QFETCH(QPoint, topLeft);

    NavButton button;
    makeBlank(button);
    button.setShowIcon(true);
    button.setIconSpace(10);
    button.setIconNormal(solid(QSize(16, 16), red));
    button.setIconAlign(NavButton::IconPosition(position));
    // The icon's 16 x 16 square, clipped where it reaches past the button.
    const QString mismatch = firstMismatch(render(button), QRect(topLeft, QSize(16, 16)), red, normalBg);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestNavButton::iconPerStateAndAspect()
{
    NavButton button;
    makeBlank(button);
    button.setCheckable(true);
    button.setIconAlign(NavButton::IconPosition_Left);
    button.setIconNormal(solid(QSize(32, 16), red));  // scaled to 16 x 8, aspect kept
    button.setIconCheck(solid(QSize(16, 16), blue));

    // Off until shown.
    QCOMPARE(at(render(button), 0, 7), normalBg);

    button.setShowIcon(true);
    QImage image = render(button);
    QCOMPARE(at(image, 0, 7), red);
    QCOMPARE(at(image, 15, 14), red);
    QCOMPARE(at(image, 16, 7), normalBg);
    QCOMPARE(at(image, 0, 15), normalBg);

    // Hovered with no hover pixmap: no icon at all.
    hover(button, true);
    QCOMPARE(at(render(button), 0, 7), hoverBg);

    button.setChecked(true);
    image = render(button);
    QCOMPARE(at(image, 0, 7), blue);
    QCOMPARE(at(image, 15, 22), blue);
}

void TestNavButton::triangleOnlyWhileHoveredOrChecked_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QPoint>("tip");  // a pixel well inside the triangle
    QTest::newRow("left") << int(NavButton::TrianglePosition_Left) << QPoint(0, 15);
    QTest::newRow("right") << int(NavButton::TrianglePosition_Right) << QPoint(99, 15);
    QTest::newRow("top") << int(NavButton::TrianglePosition_Top) << QPoint(50, 0);
    QTest::newRow("bottom") << int(NavButton::TrianglePosition_Bottom) << QPoint(50, 29);
    QTest::newRow("unknown position draws nothing") << 9 << QPoint(-1, -1);
}

void TestNavButton::triangleOnlyWhileHoveredOrChecked()
{
    QFETCH(int, position);
    QFETCH(QPoint, tip);

    NavButton button;
    makeBlank(button);
    button.setShowTriangle(true);
    button.setTriangleColor(red);
    button.setTrianglePosition(NavButton::TrianglePosition(position));

    if (tip.x() < 0) {
        hover(button, true);
        QCOMPARE(countExactly(render(button), red), 0);
        return;
    }
    QCOMPARE(at(render(button), tip.x(), tip.y()), normalBg);
    hover(button, true);
    QCOMPARE(at(render(button), tip.x(), tip.y()), red);
    hover(button, false);
    check(button);
    QCOMPARE(at(render(button), tip.x(), tip.y()), red);
    // Outside the triangle the face stays the state's colour.
    QCOMPARE(at(render(button), 20, 20), checkBg);
}

// The Designer form sets the properties by name, enums included.
void TestNavButton::propertiesByName()
{
    NavButton button;
    QVERIFY(button.setProperty("m_normalBgColor", QColor(green)));
    QCOMPARE(button.normalBgColor(), green);
    QVERIFY(button.setProperty("m_textAlign", "TextAlign_Center_Left_up"));
    QCOMPARE(button.textAlign(), NavButton::TextAlign_Center_Left_up);
    QVERIFY(button.setProperty("m_linePosition", int(NavButton::LinePosition_Bottom)));
    QCOMPARE(button.linePosition(), NavButton::LinePosition_Bottom);
    QVERIFY(button.setProperty("m_iconSize", QSize(24, 24)));
    QCOMPARE(button.iconSize(), QSize(24, 24));
    QVERIFY(button.setProperty("m_paddingLeft", 12));
    QCOMPARE(button.paddingLeft(), 12);
}

QTEST_MAIN(TestNavButton)
#include "tst_navbutton.moc"
