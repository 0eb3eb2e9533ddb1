/*
 * Turns on Qt's high-DPI attributes, then picks, measures and rescales pixmaps so they stay sharp
 * on scaled screens.
 */
#include "HiDpiPictures.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

void enableHighDpi()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
}

QPixmap resourcePicture(const QString& path)
{
    // With no application object, or at ratio 1, the plain picture is loaded.
    if (qApp && qApp->devicePixelRatio() > 1.0) {
        const int dot = path.lastIndexOf(QLatin1Char('.'));
        const QString doubled =
            dot < 0 ? path + QLatin1String("@2x") : path.left(dot) + QLatin1String("@2x") + path.mid(dot);
        if (QFileInfo::exists(doubled)) {
            QPixmap pixmap(doubled);
            pixmap.setDevicePixelRatio(2.0);
            if (!pixmap.isNull())
                return pixmap;
        }
    }
    return QPixmap(path);
}

QSize logicalSize(const QPixmap& pixmap)
{
    return (QSizeF(pixmap.size()) / pixmap.devicePixelRatio()).toSize();
}

QPixmap scaledForScreen(const QPixmap& pixmap, const QSize& size, qreal ratio)
{
    if (pixmap.isNull())
        return pixmap;
    const qreal r = ratio > 0 ? ratio : 1.0;
    // For example, a size of 16x16 at ratio 1.5 gives 24x24 pixels, which show as 16x16 logical
    // pixels.
    QPixmap scaled = pixmap.scaled(size * r, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(r);
    return scaled;
}
