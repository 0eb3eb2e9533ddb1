// The screen pictures received from the instrument, without any window: the
// buffer of a numbered transfer, the palette fix of a single picture, the
// BMP file names and the writing of the files, and copying pictures into the
// Measurements named by their numbers. The window and the command line use
// the same functions.
#pragma once

#include "ArchiveModel.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>

struct PictureBuffer {
    QList<int> numbers;       // in the order the instrument sent them
    QList<QByteArray> files;  // complete BMP files, index-aligned with numbers

    bool isEmpty() const { return files.isEmpty(); }
    // Every announced picture brought data: the i-th file is the i-th number's.
    bool isPaired() const { return numbers.size() == files.size(); }
    // The first file announced with this number, decoded; a null image when
    // there is none (also when its position has no file) or it does not decode.
    QImage pictureOf(int number) const;
    // The same for a number given as text: only the plain decimal text of a
    // number matches ("7", never "07" or " 7").
    QImage pictureNamed(const QString& name) const;
};

namespace pictures {

// The instrument's single screen pictures carry their palette entries as
// (b2, b0, b1, b3); this puts them back in BMP order (b0, b1, b2, b3) for all
// 256 entries from byte 54. Files shorter than a full 8-bit palette
// (4151 bytes) are returned unchanged.
QByteArray fixedPalette(const QByteArray& bmp);

// "编号 N  yyyy_MM_dd hh_mm_ss_zzz.bmp" (the prefix translated).
QString fileName(int number, const QDateTime& time);

// Writes the bytes as a new file in `dir` under `name`, never over an
// existing file: when the name is taken, " (2)", " (3)", ... goes before the
// extension. Returns the path written; on failure an empty string, the reason
// in *error, and no file left behind.
QString writeNewFile(const QString& dir, const QString& name, const QByteArray& bytes, QString* error = nullptr);

// Copies the buffer's pictures into the Measurements whose names are picture
// numbers (see PictureBuffer::pictureNamed). A picture that does not decode
// leaves the Measurement's picture as it was. Returns how many changed.
int syncInto(QList<Measurement>& measurements, const PictureBuffer& buffer);

}  // namespace pictures
