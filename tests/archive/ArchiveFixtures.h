// Test helpers for the archive: a store holding every kind of field, a field
// by field comparison, and a data file written with QDataStream's own
// operators only (no code under test), as the earlier software wrote it.
#pragma once

#include "ArchiveModel.h"

#include <QByteArray>
#include <QList>

// Two Archives: readings that are numbers, not numbers and dashed, units 0 to
// 7, a picture, limits, Chinese, empty and null names, marks set and
// statistics computed (neither of which a file keeps).
QList<Archive> richStore();

// A small picture whose pixels all differ.
QImage samplePicture();

// Compares everything a file keeps; marks and statistics must be at their
// defaults in `got`. Fails the running test on the first difference.
void compareStores(const QList<Archive>& got, const QList<Archive>& want);

// The data file of `archives`, written by QDataStream at version Qt_5_12;
// pictures go through QPixmap's operator when `asPixmap` (needs a
// QGuiApplication), else QImage's.
QByteArray qtStreamDataFile(const QList<Archive>& archives, bool asPixmap = false);
