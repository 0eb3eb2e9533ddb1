// Data files damaged inside an Archive, made from real blobs: the window's
// open and the recovery copy must both show such damage and keep what reads.
#pragma once

#include "ArchiveCodec.h"
#include "ArchiveModel.h"

#include <QByteArray>
#include <QtEndian>

inline QByteArray u32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

// Replaces `part` inside `blob` by `by`, fixing the length in front of it.
inline QByteArray replaceBlock(const QByteArray& blob, const QByteArray& part, const QByteArray& by)
{
    const int at = blob.indexOf(part);
    return blob.left(at - 4) + u32(quint32(by.size())) + by + blob.mid(at + part.size());
}

// Archive "D" with Measurement "d" of 1, 2, 3, its second reading's blob cut
// by four bytes and the lengths around it saying so: damage inside the
// Archive, with the outer level whole.
inline QByteArray cutInnerBlobFile(const Archive& archive)
{
    const Measurement& m = archive.measurements.first();
    const QByteArray reading = readingToBytes(m.readings.at(1));
    const QByteArray measurement = measurementToBytes(m);
    const QByteArray cutMeasurement = replaceBlock(measurement, reading, reading.left(reading.size() - 4));
    const QByteArray blob = replaceBlock(archiveToBytes(archive), measurement, cutMeasurement);
    return u32(1) + u32(quint32(blob.size())) + blob;
}
