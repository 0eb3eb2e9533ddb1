// Pictures on screens scaled by 1.5, 2 or more. Both programs turn on Qt's
// high-DPI scaling, so layouts keep their sizes in device-independent pixels
// and a scaled screen shows the same window, sharper. The built-in pictures
// come in two resolutions: "name.png" and "name@2x.png" (twice the pixels,
// rendered from the same drawing at build time).
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// Sets Qt's high-DPI scaling and high-DPI pixmaps; must run before the
// application object is created.
void enableHighDpi();

// The picture at `path` (a resource such as ":/resource/QH77/ic_xj.png"): its
// "@2x" variant with a device pixel ratio of 2 when the screen's ratio is
// above 1 and the variant exists, else the picture itself.
QPixmap resourcePicture(const QString& path);

// A pixmap's size in device-independent pixels (its pixel size divided by its
// device pixel ratio), the size it takes on the screen.
QSize logicalSize(const QPixmap& pixmap);

// `pixmap` scaled to fit `size` (device-independent pixels), keeping its
// aspect ratio, with as many pixels as a screen of `ratio` shows there.
QPixmap scaledForScreen(const QPixmap& pixmap, const QSize& size, qreal ratio);
