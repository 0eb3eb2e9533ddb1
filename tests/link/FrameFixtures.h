// Hexadecimal literals for the link tests and benchmarks; the frames
// themselves come from the shared, independent builder.
#pragma once

#include "TestFrames.h"

#include <QByteArray>

inline QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}
