// Pictures for the picture tests, made in memory.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// A BMP of one colour, so that a decoded or saved picture can be told apart.
inline QByteArray bmpOf(QRgb colour, int width = 4, int height = 3)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}
