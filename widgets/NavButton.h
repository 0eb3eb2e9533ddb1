// The self-painting push button of both programs' navigation bars, command and
// dialog buttons: state colours or brushes, per-state icons, aligned text, an
// accent line while checked and a small triangle while hovered or checked.
// Disabled, it shows grey text and its icon in the style's disabled mode, and
// no hover.
#pragma once

#include <QBrush>
#include <QColor>
#include <QPixmap>
#include <QPushButton>
#include <QRect>
#include <QSize>

class NavButton : public QPushButton
{
    Q_OBJECT

public:
    // The first five equal Qt's alignment flags and go to Qt as such; 5 to 12
    // centre the text in a box shifted by the text offsets.
    enum TextAlign {
        TextAlign_Left = 1,
        TextAlign_Right = 2,
        TextAlign_Top = 32,
        TextAlign_Bottom = 64,
        TextAlign_Center = 4,
        TextAlign_Center_Left = 5,
        TextAlign_Center_right = 6,
        TextAlign_Center_up = 7,
        TextAlign_Center_down = 8,
        TextAlign_Center_Left_up = 9,
        TextAlign_Center_Left_down = 10,
        TextAlign_Center_right_up = 11,
        TextAlign_Center_right_down = 12
    };
    Q_ENUM(TextAlign)

    enum TrianglePosition {
        TrianglePosition_Left = 0,
        TrianglePosition_Right = 1,
        TrianglePosition_Top = 2,
        TrianglePosition_Bottom = 3
    };
    Q_ENUM(TrianglePosition)

    enum IconPosition {
        IconPosition_Left = 0,
        IconPosition_Right = 1,
        IconPosition_Top = 2,
        IconPosition_Bottom = 3,
        IconPosition_mid = 4
    };
    Q_ENUM(IconPosition)

    enum LinePosition { LinePosition_Left = 0, LinePosition_Right = 1, LinePosition_Top = 2, LinePosition_Bottom = 3 };
    Q_ENUM(LinePosition)

    // The workbench's look, or the updater's: black default text.
    enum Variant { Variant_Workbench = 0, Variant_Updater = 1 };
    Q_ENUM(Variant)

    Q_PROPERTY(int m_paddingLeft READ paddingLeft WRITE setPaddingLeft)
    Q_PROPERTY(int m_paddingRight READ paddingRight WRITE setPaddingRight)
    Q_PROPERTY(int m_paddingTop READ paddingTop WRITE setPaddingTop)
    Q_PROPERTY(int m_paddingBottom READ paddingBottom WRITE setPaddingBottom)
    Q_PROPERTY(TextAlign m_textAlign READ textAlign WRITE setTextAlign)

    Q_PROPERTY(bool m_showTriangle READ showTriangle WRITE setShowTriangle)
    Q_PROPERTY(int m_triangleLen READ triangleLen WRITE setTriangleLen)
    Q_PROPERTY(TrianglePosition m_trianglePosition READ trianglePosition WRITE setTrianglePosition)
    Q_PROPERTY(QColor m_triangleColor READ triangleColor WRITE setTriangleColor)

    Q_PROPERTY(bool m_showIcon READ showIcon WRITE setShowIcon)
    Q_PROPERTY(int m_iconSpace READ iconSpace WRITE setIconSpace)
    Q_PROPERTY(QSize m_iconSize READ iconSize WRITE setIconSize)
    Q_PROPERTY(QPixmap m_iconNormal READ iconNormal WRITE setIconNormal)
    Q_PROPERTY(QPixmap m_iconHover READ iconHover WRITE setIconHover)
    Q_PROPERTY(QPixmap m_iconCheck READ iconCheck WRITE setIconCheck)

    Q_PROPERTY(bool m_showLine READ showLine WRITE setShowLine)
    Q_PROPERTY(int m_lineSpace READ lineSpace WRITE setLineSpace)
    Q_PROPERTY(int m_lineWidth READ lineWidth WRITE setLineWidth)
    Q_PROPERTY(LinePosition m_linePosition READ linePosition WRITE setLinePosition)
    Q_PROPERTY(QColor m_lineColor READ lineColor WRITE setLineColor)

    Q_PROPERTY(QColor m_normalBgColor READ normalBgColor WRITE setNormalBgColor)
    Q_PROPERTY(QColor m_hoverBgColor READ hoverBgColor WRITE setHoverBgColor)
    Q_PROPERTY(QColor m_checkBgColor READ checkBgColor WRITE setCheckBgColor)
    Q_PROPERTY(QColor m_normalTextColor READ normalTextColor WRITE setNormalTextColor)
    Q_PROPERTY(QColor m_hoverTextColor READ hoverTextColor WRITE setHoverTextColor)
    Q_PROPERTY(QColor m_checkTextColor READ checkTextColor WRITE setCheckTextColor)

public:
    // Buttons take the process-wide default variant; the updater sets it to
    // Variant_Updater once in main(), before it builds its window, so that the
    // buttons of its generated form pick it up.
    explicit NavButton(QWidget* parent = nullptr);
    NavButton(Variant variant, QWidget* parent);

    static void setDefaultVariant(Variant variant);
    static Variant defaultVariant();
    Variant variant() const { return m_variant; }

    int paddingLeft() const { return m_paddingLeft; }
    int paddingRight() const { return m_paddingRight; }
    int paddingTop() const { return m_paddingTop; }
    int paddingBottom() const { return m_paddingBottom; }
    TextAlign textAlign() const { return m_textAlign; }

    bool showTriangle() const { return m_showTriangle; }
    int triangleLen() const { return m_triangleLen; }
    TrianglePosition trianglePosition() const { return m_trianglePosition; }
    QColor triangleColor() const { return m_triangleColor; }

    bool showIcon() const { return m_showIcon; }
    int iconSpace() const { return m_iconSpace; }
    QSize iconSize() const { return m_iconSize; }
    QPixmap iconNormal() const { return m_iconNormal; }
    QPixmap iconHover() const { return m_iconHover; }
    QPixmap iconCheck() const { return m_iconCheck; }
    IconPosition iconAlign() const { return m_iconPosition; }
    // Where the icon is drawn, in the button's coordinates (device-independent
    // pixels), whether or not it is shown.
    QRect iconRect() const;

    bool showLine() const { return m_showLine; }
    int lineSpace() const { return m_lineSpace; }
    int lineWidth() const { return m_lineWidth; }
    LinePosition linePosition() const { return m_linePosition; }
    QColor lineColor() const { return m_lineColor; }

    QColor normalBgColor() const { return m_normalBgColor; }
    QColor hoverBgColor() const { return m_hoverBgColor; }
    QColor checkBgColor() const { return m_checkBgColor; }
    QColor normalTextColor() const { return m_normalTextColor; }
    QColor hoverTextColor() const { return m_hoverTextColor; }
    QColor checkTextColor() const { return m_checkTextColor; }

    QBrush normalBgBrush() const { return m_normalBgBrush; }
    QBrush hoverBgBrush() const { return m_hoverBgBrush; }
    QBrush checkBgBrush() const { return m_checkBgBrush; }

    bool isHovered() const { return m_hovered; }

    // The offsets only move the text of the shifted alignment modes; they are
    // stored without a repaint, so set them before the alignment or the text.
    void setTextOffsetLeft(int offset);
    void setTextOffsetRight(int offset);
    void setTextOffsetTop(int offset);
    void setTextOffsetBottom(int offset);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    void setPaddingLeft(int padding);
    void setPaddingRight(int padding);
    void setPaddingTop(int padding);
    void setPaddingBottom(int padding);
    void setPadding(int padding);
    void setPadding(int left, int right, int top, int bottom);

    void setTextAlign(NavButton::TextAlign align);
    void setIconAlign(NavButton::IconPosition position);

    void setShowTriangle(bool show);
    void setTriangleLen(int length);
    void setTrianglePosition(NavButton::TrianglePosition position);
    void setTriangleColor(const QColor& color);

    void setShowIcon(bool show);
    void setIconSpace(int space);
    void setIconSize(const QSize& size);
    void setIconNormal(const QPixmap& pixmap);
    void setIconHover(const QPixmap& pixmap);
    void setIconCheck(const QPixmap& pixmap);

    void setShowLine(bool show);
    void setLineSpace(int space);
    void setLineWidth(int width);
    void setLinePosition(NavButton::LinePosition position);
    void setLineColor(const QColor& color);

    void setNormalBgColor(const QColor& color);
    void setHoverBgColor(const QColor& color);
    void setCheckBgColor(const QColor& color);
    void setNormalTextColor(const QColor& color);
    void setHoverTextColor(const QColor& color);
    void setCheckTextColor(const QColor& color);

    void setNormalBgBrush(const QBrush& brush);
    void setHoverBgBrush(const QBrush& brush);
    void setCheckBgBrush(const QBrush& brush);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // A menu opened from the button: once it closes, the hover follows the
    // cursor, wherever the mouse went while the menu was open.
    void watchMenu();
    void hoverFromCursor();

    void paintBackground(QPainter& painter);
    void paintIcon(QPainter& painter);
    void paintText(QPainter& painter);
    void paintLine(QPainter& painter);
    void paintTriangle(QPainter& painter);

    // Which of the three states the button paints in: checked over hovered
    // over normal.
    enum class State { Normal, Hover, Check };
    State state() const;
    template<typename T>
    const T& byState(const T& normal, const T& hover, const T& check) const;
    QColor currentBgColor() const;
    QColor currentTextColor() const;

    int m_paddingLeft = 5;
    int m_paddingRight = 5;
    int m_paddingTop = 5;
    int m_paddingBottom = 5;

    int m_textOffsetLeft = 0;
    int m_textOffsetRight = 0;
    int m_textOffsetTop = 0;
    int m_textOffsetBottom = 0;
    TextAlign m_textAlign = TextAlign_Center;

    bool m_showTriangle = false;
    int m_triangleLen = 5;
    TrianglePosition m_trianglePosition = TrianglePosition_Right;
    QColor m_triangleColor = QColor(255, 255, 255);

    bool m_showIcon = false;
    int m_iconSpace = 0;
    QSize m_iconSize = QSize(16, 16);
    QPixmap m_iconNormal;
    QPixmap m_iconHover;
    QPixmap m_iconCheck;
    IconPosition m_iconPosition = IconPosition_mid;

    bool m_showLine = false;
    int m_lineSpace = 0;
    int m_lineWidth = 5;
    LinePosition m_linePosition = LinePosition_Left;
    QColor m_lineColor = QColor(0, 187, 158);

    QColor m_normalBgColor = QColor(230, 230, 230);
    QColor m_hoverBgColor = QColor(130, 130, 130);
    QColor m_checkBgColor = QColor(80, 80, 80);
    QColor m_normalTextColor = QColor(100, 100, 100);
    QColor m_hoverTextColor = QColor(255, 255, 255);
    QColor m_checkTextColor = QColor(255, 255, 255);

    QBrush m_normalBgBrush;
    QBrush m_hoverBgBrush;
    QBrush m_checkBgBrush;

    bool m_hovered = false;
    Variant m_variant = Variant_Workbench;
};
