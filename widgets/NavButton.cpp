// NavButton's setters and its painting: background, icon, text, accent line and
// triangle, in that order, in the colours of the current state.
#include "NavButton.h"

#include "HiDpiPictures.h"

#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QStyleOption>

namespace {
NavButton::Variant g_defaultVariant = NavButton::Variant_Workbench;

// The setters repaint only when a value really changes.
template<typename T>
bool assignIfChanged(T& member, const T& value)
{
    if (member == value) {
        return false;
    }
    member = value;
    return true;
}
}  // namespace

NavButton::NavButton(QWidget* parent) : NavButton(g_defaultVariant, parent) {}

NavButton::NavButton(Variant variant, QWidget* parent) : QPushButton(parent), m_variant(variant)
{
    if (m_variant == Variant_Updater) {
        m_normalTextColor = QColor(0, 0, 0);
    }
    setCheckable(false);
    setText(tr("菜单按钮"));
    // Connected before any menu is set, so it runs before QPushButton opens the menu.
    connect(this, &QAbstractButton::pressed, this, &NavButton::watchMenu);
}

void NavButton::setDefaultVariant(Variant variant)
{
    g_defaultVariant = variant;
}

NavButton::Variant NavButton::defaultVariant()
{
    return g_defaultVariant;
}

void NavButton::setTextOffsetLeft(int offset)
{
    m_textOffsetLeft = offset;
}

void NavButton::setTextOffsetRight(int offset)
{
    m_textOffsetRight = offset;
}

void NavButton::setTextOffsetTop(int offset)
{
    m_textOffsetTop = offset;
}

void NavButton::setTextOffsetBottom(int offset)
{
    m_textOffsetBottom = offset;
}

QSize NavButton::sizeHint() const
{
    return QSize(100, 30);
}

QSize NavButton::minimumSizeHint() const
{
    return QSize(20, 10);
}

void NavButton::setPaddingLeft(int padding)
{
    if (assignIfChanged(m_paddingLeft, padding)) {
        update();
    }
}

void NavButton::setPaddingRight(int padding)
{
    if (assignIfChanged(m_paddingRight, padding)) {
        update();
    }
}

void NavButton::setPaddingTop(int padding)
{
    if (assignIfChanged(m_paddingTop, padding)) {
        update();
    }
}

void NavButton::setPaddingBottom(int padding)
{
    if (assignIfChanged(m_paddingBottom, padding)) {
        update();
    }
}

void NavButton::setPadding(int padding)
{
    setPadding(padding, padding, padding, padding);
}

void NavButton::setPadding(int left, int right, int top, int bottom)
{
    m_paddingLeft = left;
    m_paddingRight = right;
    m_paddingTop = top;
    m_paddingBottom = bottom;
    update();
}

void NavButton::setTextAlign(TextAlign align)
{
    if (assignIfChanged(m_textAlign, align)) {
        update();
    }
}

void NavButton::setIconAlign(IconPosition position)
{
    if (assignIfChanged(m_iconPosition, position)) {
        update();
    }
}

void NavButton::setShowTriangle(bool show)
{
    if (assignIfChanged(m_showTriangle, show)) {
        update();
    }
}

void NavButton::setTriangleLen(int length)
{
    if (assignIfChanged(m_triangleLen, length)) {
        update();
    }
}

void NavButton::setTrianglePosition(TrianglePosition position)
{
    if (assignIfChanged(m_trianglePosition, position)) {
        update();
    }
}

void NavButton::setTriangleColor(const QColor& color)
{
    if (assignIfChanged(m_triangleColor, color)) {
        update();
    }
}

void NavButton::setShowIcon(bool show)
{
    if (assignIfChanged(m_showIcon, show)) {
        update();
    }
}

void NavButton::setIconSpace(int space)
{
    if (assignIfChanged(m_iconSpace, space)) {
        update();
    }
}

void NavButton::setIconSize(const QSize& size)
{
    if (assignIfChanged(m_iconSize, size)) {
        update();
    }
}

// Pixmaps have no cheap equality, so the icon setters always repaint.
void NavButton::setIconNormal(const QPixmap& pixmap)
{
    m_iconNormal = pixmap;
    update();
}

void NavButton::setIconHover(const QPixmap& pixmap)
{
    m_iconHover = pixmap;
    update();
}

void NavButton::setIconCheck(const QPixmap& pixmap)
{
    m_iconCheck = pixmap;
    update();
}

void NavButton::setShowLine(bool show)
{
    if (assignIfChanged(m_showLine, show)) {
        update();
    }
}

void NavButton::setLineSpace(int space)
{
    if (assignIfChanged(m_lineSpace, space)) {
        update();
    }
}

void NavButton::setLineWidth(int width)
{
    if (assignIfChanged(m_lineWidth, width)) {
        update();
    }
}

void NavButton::setLinePosition(LinePosition position)
{
    if (assignIfChanged(m_linePosition, position)) {
        update();
    }
}

void NavButton::setLineColor(const QColor& color)
{
    if (assignIfChanged(m_lineColor, color)) {
        update();
    }
}

void NavButton::setNormalBgColor(const QColor& color)
{
    if (assignIfChanged(m_normalBgColor, color)) {
        update();
    }
}

void NavButton::setHoverBgColor(const QColor& color)
{
    if (assignIfChanged(m_hoverBgColor, color)) {
        update();
    }
}

void NavButton::setCheckBgColor(const QColor& color)
{
    if (assignIfChanged(m_checkBgColor, color)) {
        update();
    }
}

void NavButton::setNormalTextColor(const QColor& color)
{
    if (assignIfChanged(m_normalTextColor, color)) {
        update();
    }
}

void NavButton::setHoverTextColor(const QColor& color)
{
    if (assignIfChanged(m_hoverTextColor, color)) {
        update();
    }
}

void NavButton::setCheckTextColor(const QColor& color)
{
    if (assignIfChanged(m_checkTextColor, color)) {
        update();
    }
}

void NavButton::setNormalBgBrush(const QBrush& brush)
{
    if (assignIfChanged(m_normalBgBrush, brush)) {
        update();
    }
}

void NavButton::setHoverBgBrush(const QBrush& brush)
{
    if (assignIfChanged(m_hoverBgBrush, brush)) {
        update();
    }
}

void NavButton::setCheckBgBrush(const QBrush& brush)
{
    if (assignIfChanged(m_checkBgBrush, brush)) {
        update();
    }
}

void NavButton::enterEvent(QEvent* event)
{
    m_hovered = true;
    update();
    QPushButton::enterEvent(event);
}

void NavButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QPushButton::leaveEvent(event);
}

// The menu runs its own event loop from the press, and a mouse that leaves
// meanwhile may never send the button its leave event (it does not under the
// offscreen platform). Menus are swapped on buttons, so the one opening now is
// the one to follow.
void NavButton::watchMenu()
{
    if (QMenu* opening = menu()) {
        connect(opening, &QMenu::aboutToHide, this, &NavButton::hoverFromCursor, Qt::UniqueConnection);
    }
}

void NavButton::hoverFromCursor()
{
    const bool under = isVisible() && rect().contains(mapFromGlobal(QCursor::pos()));
    if (assignIfChanged(m_hovered, under)) {
        update();
    }
}

// A disabled button keeps its checked state but shows no hover: it must not
// look as if it would answer the mouse. The hovered flag still follows the
// mouse, so a button enabled under it shows hovered at once.
NavButton::State NavButton::state() const
{
    if (isChecked()) {
        return State::Check;
    }
    return m_hovered && isEnabled() ? State::Hover : State::Normal;
}

template<typename T>
const T& NavButton::byState(const T& normal, const T& hover, const T& check) const
{
    switch (state()) {
    case State::Check: return check;
    case State::Hover: return hover;
    case State::Normal: break;
    }
    return normal;
}

QColor NavButton::currentBgColor() const
{
    return byState(m_normalBgColor, m_hoverBgColor, m_checkBgColor);
}

// A disabled button's text is grey, halfway between the state's text and face
// in lightness: fainter than the enabled text on any face, dark or light, and
// without the colour that marks a command.
QColor NavButton::currentTextColor() const
{
    const QColor& text = byState(m_normalTextColor, m_hoverTextColor, m_checkTextColor);
    if (isEnabled()) {
        return text;
    }
    const int grey = (qGray(text.rgb()) + qGray(currentBgColor().rgb())) / 2;
    return QColor(grey, grey, grey);
}

void NavButton::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    paintBackground(painter);
    paintIcon(painter);
    paintText(painter);
    paintLine(painter);
    paintTriangle(painter);
}

void NavButton::paintBackground(QPainter& painter)
{
    const int w = width();
    const int h = height();
    QRect area;
    // The line's strip of line-space pixels stays unpainted, so the parent
    // shows through between the accent line and the face.
    switch (m_linePosition) {
    case LinePosition_Left: area = QRect(QPoint(m_lineSpace, 0), QPoint(w - 1, h - 1)); break;
    case LinePosition_Right: area = QRect(QPoint(0, 0), QPoint(w - m_lineSpace - 1, h - 1)); break;
    case LinePosition_Top: area = QRect(QPoint(0, m_lineSpace), QPoint(w - 1, h - 1)); break;
    case LinePosition_Bottom: area = QRect(QPoint(0, 0), QPoint(w - 1, h - m_lineSpace - 1)); break;
    default: return;
    }

    const QBrush& brush = byState(m_normalBgBrush, m_hoverBgBrush, m_checkBgBrush);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush.style() != Qt::NoBrush ? brush : QBrush(currentBgColor()));
    painter.drawRect(area);
    painter.restore();
}

void NavButton::paintIcon(QPainter& painter)
{
    if (!m_showIcon) {
        return;
    }
    const QPixmap& statePixmap = byState(m_iconNormal, m_iconHover, m_iconCheck);
    if (statePixmap.isNull()) {
        return;
    }
    // The icon size is in device-independent pixels; on a scaled screen the
    // picture keeps as many of its pixels as the screen shows there.
    QPixmap pixmap = scaledForScreen(statePixmap, m_iconSize, devicePixelRatioF());
    if (!isEnabled()) {
        // The style's disabled mode, as a QIcon in QIcon::Disabled draws it.
        QStyleOption option;
        option.initFrom(this);
        pixmap = style()->generatedIconPixmap(QIcon::Disabled, pixmap, &option);
    }

    painter.drawPixmap(iconRect().topLeft(), pixmap);
}

QRect NavButton::iconRect() const
{
    const int w = width();
    const int h = height();
    const int iw = m_iconSize.width();
    const int ih = m_iconSize.height();
    const int s = m_iconSpace;
    QPoint topLeft(0, 0);
    switch (m_iconPosition) {
    case IconPosition_Left: topLeft = QPoint(s, (h - ih) / 2); break;
    case IconPosition_Right: topLeft = QPoint(w - s, (h - ih) / 2); break;
    case IconPosition_Top: topLeft = QPoint((w - iw) / 2, s); break;
    case IconPosition_Bottom: topLeft = QPoint((w - iw) / 2, h - s); break;
    case IconPosition_mid: topLeft = QPoint((w - iw) / 2 - s, (h - ih) / 2); break;
    }
    // A centred icon set far left of the centre (the page buttons') would be
    // cut by a narrow button: it stays a padding inside the left edge. The
    // edge positions keep their clipping.
    if (m_iconPosition == IconPosition_mid && topLeft.x() < 0)
        topLeft.setX(qMin(m_paddingLeft, qMax(0, w - iw)));
    return QRect(topLeft, m_iconSize);
}

void NavButton::paintText(QPainter& painter)
{
    const int w = width();
    const int h = height();
    painter.save();
    painter.setPen(currentTextColor());
    painter.setBrush(Qt::NoBrush);
    if (m_textAlign >= TextAlign_Center_Left && m_textAlign <= TextAlign_Center_right_down) {
        // The shifted modes differ only by their offsets.
        const int dx = m_textOffsetRight - m_textOffsetLeft;
        const int dy = m_textOffsetBottom - m_textOffsetTop;
        const QRect box(QPoint(dx, dy), QPoint(w - 1 + 2 * dx, h - 1 + 2 * dy));
        painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text());
    } else {
        const QRect box(QPoint(m_paddingLeft, m_paddingTop), QPoint(w - m_paddingRight - 1, h - m_paddingBottom - 1));
        painter.drawText(box, int(m_textAlign) | Qt::AlignVCenter | Qt::TextWordWrap, text());
    }
    painter.restore();
}

void NavButton::paintLine(QPainter& painter)
{
    if (!m_showLine || !isChecked()) {
        return;
    }
    const int w = width();
    const int h = height();
    painter.save();
    painter.setPen(QPen(m_lineColor, m_lineWidth));
    switch (m_linePosition) {
    case LinePosition_Left: painter.drawLine(0, 0, 0, h); break;
    case LinePosition_Right: painter.drawLine(w, 0, w, h); break;
    case LinePosition_Top: painter.drawLine(0, 0, w, 0); break;
    case LinePosition_Bottom: painter.drawLine(0, h, w, h); break;
    }
    painter.restore();
}

void NavButton::paintTriangle(QPainter& painter)
{
    if (!m_showTriangle || state() == State::Normal) {
        return;
    }
    const int w = width();
    const int h = height();
    const int len = m_triangleLen;
    const int cx = w / 2;
    const int cy = h / 2;
    QPolygon triangle;
    switch (m_trianglePosition) {
    case TrianglePosition_Left: triangle << QPoint(len, cy) << QPoint(0, cy - len) << QPoint(0, cy + len); break;
    case TrianglePosition_Right: triangle << QPoint(w - len, cy) << QPoint(w, cy - len) << QPoint(w, cy + len); break;
    case TrianglePosition_Top: triangle << QPoint(cx, len) << QPoint(cx - len, 0) << QPoint(cx + len, 0); break;
    case TrianglePosition_Bottom: triangle << QPoint(cx, h - len) << QPoint(cx - len, h) << QPoint(cx + len, h); break;
    default: return;
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_triangleColor);
    painter.drawPolygon(triangle);
    painter.restore();
}
