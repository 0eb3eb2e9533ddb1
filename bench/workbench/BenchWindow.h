// What the window benchmarks share: a window whose boxes nobody answers, the
// readings and store they feed it, and a way to let the event loop catch up.
#pragma once

#include "ArchiveModel.h"
#include "UserPrompts.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QTime>

#include <cstdio>

namespace bench {

class SilentPrompts : public UserPrompts
{
public:
    void message(Severity, const QString&, const QString& text) override
    {
        std::fprintf(stderr, "message box: %s\n", qPrintable(text));
    }
    bool askYesNo(const QString&, const QString&, bool defaultYes) override { return defaultYes; }
    Choice askYesNoCancel(const QString&, const QString&, Choice) override { return Choice::No; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString existingDirectory(QWidget*, const QString&, const QString&) override { return {}; }
};

inline MeasureData_T reading(int i)
{
    MeasureData_T r;
    r.value = float(400 + (i * 37) % 300) + 0.5f;
    r.unit = 1;
    r.time = QDateTime(QDate(2026, 12, 1), QTime(0, 0)).addSecs(i);
    if (i % 97 == 0) {
        r.isNumber = false;
        r.isDashed = true;
        r.text = QStringLiteral("----");
    }
    return r;
}

// Archive 0 holds a small Measurement and one of n readings.
inline QList<Archive> store(int n)
{
    Measurement small;
    small.name = QStringLiteral("small");
    small.readings.append(reading(1));
    Measurement big;
    big.name = QStringLiteral("big");
    big.unit = 1;
    big.upperLimit = 600;
    big.lowerLimit = 450;
    big.readings.reserve(n);
    for (int i = 0; i < n; ++i)
        big.readings.append(reading(i));
    Archive a;
    a.name = QStringLiteral("bench");
    a.measurements = {small, big};
    return {a};
}

inline void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

}  // namespace bench
