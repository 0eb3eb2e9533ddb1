// Picture files and the matching of pictures to Measurements.
#include "PictureBuffer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kPaletteStart = 54;
constexpr int kPaletteEntries = 256;
constexpr int kPalettedSize = 4151;
// Beyond this many clashes something else is wrong (a folder that lists
// names it cannot hold); the write gives up instead of looping.
constexpr int kMaxSuffix = 10000;

}  // namespace

QImage PictureBuffer::pictureOf(int number) const
{
    // indexOf gives the first position with this number, so a repeated number always yields its
    // first file. A position past the end of files, as in an unpaired buffer, gives a null image.
    const int position = numbers.indexOf(number);
    if (position < 0 || position >= files.size())
        return QImage();
    return QImage::fromData(files.at(position), "BMP");
}

QImage PictureBuffer::pictureNamed(const QString& name) const
{
    bool ok = false;
    const int number = name.toInt(&ok);
    // The round trip rejects any text whose number prints differently: "07" parses to 7, but "7"
    // does not equal "07".
    if (!ok || QString::number(number) != name)
        return QImage();
    return pictureOf(number);
}

namespace pictures {

QByteArray fixedPalette(const QByteArray& bmp)
{
    if (bmp.size() < kPalettedSize)
        return bmp;
    QByteArray out = bmp;
    // Reads from the untouched input and writes to the copy, so no entry is overwritten before it
    // is read. Entry bytes (x, y, z, w) become (y, z, x, w).
    for (int k = 0; k < kPaletteEntries; ++k) {
        const int at = kPaletteStart + 4 * k;
        out[at] = bmp.at(at + 1);
        out[at + 1] = bmp.at(at + 2);
        out[at + 2] = bmp.at(at);
    }
    return out;
}

QString fileName(int number, const QDateTime& time)
{
    return QCoreApplication::translate("MainWindow", "编号 ") + QString::number(number) + QStringLiteral("  ") +
           time.toString(QStringLiteral("yyyy_MM_dd hh_mm_ss_zzz")) + QStringLiteral(".bmp");
}

QString writeNewFile(const QString& dir, const QString& name, const QByteArray& bytes, QString* error)
{
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    // For "a.b.bmp" the base is "a.b" and the suffix ".bmp"; a name without an extension gets no
    // dot.
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QDir folder(dir);
    for (int n = 1; n <= kMaxSuffix; ++n) {
        // The first try uses the name as given; the second is "a (2).bmp".
        const QString candidate = folder.filePath(n == 1 ? name : base + QStringLiteral(" (%1)").arg(n) + suffix);
        QFile file(candidate);
        // NewOnly: the check for a clash and the creation are one step.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // Only a clash moves on to the next number; any other open failure ends the write.
            if (QFileInfo::exists(candidate))
                continue;
            if (error)
                *error = file.errorString();
            return QString();
        }
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            if (error)
                *error = file.errorString();
            file.close();
            file.remove();
            return QString();
        }
        file.close();
        return candidate;
    }
    if (error)
        *error = QStringLiteral("too many files named %1").arg(name);
    return QString();
}

int syncInto(QList<Measurement>& measurements, const PictureBuffer& buffer)
{
    int changed = 0;
    for (Measurement& m : measurements) {
        // A Measurement is left untouched and not counted when its name is not a plain number, or
        // when its number has no picture that decodes.
        const QImage picture = buffer.pictureNamed(m.name);
        if (picture.isNull())
            continue;
        m.picture = picture;
        ++changed;
    }
    return changed;
}

}  // namespace pictures
