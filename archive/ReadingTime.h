// When a reading was taken.
//
// Qt 5 asks the C library for the zone's offset (mktime) every time it builds
// a local QDateTime, which costs more than decoding all the rest of a reading,
// and a series of live readings holds a different time in every reading. So a
// local time is kept as the date and time its clock showed, and the QDateTime
// is built only when somebody asks for it. Times of the other kinds (UTC, an
// offset from UTC, a named zone) are kept as the QDateTime itself.
//
// A ReadingTime converts to and from QDateTime implicitly, so it reads and
// assigns like one; date(), time() and timeSpec() need no zone lookup.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

class ReadingTime
{
public:
    ReadingTime() = default;                 // null, local
    ReadingTime(const QDateTime& dateTime);  // NOLINT(google-explicit-constructor): stands in for QDateTime

    // A local date-time from the clock's date and time, without a zone lookup.
    // Either may be null, as in a QDateTime.
    static ReadingTime local(const QDate& date, const QTime& time);

    QDateTime toDateTime() const;
    operator QDateTime() const { return toDateTime(); }  // NOLINT(google-explicit-constructor)

    // The date and the time of day as the reading's own clock shows them.
    QDate date() const { return m_held.date(); }
    QTime time() const { return m_held.time(); }
    Qt::TimeSpec timeSpec() const { return m_local ? Qt::LocalTime : m_held.timeSpec(); }
    bool isNull() const { return m_held.isNull(); }
    QString toString(const QString& format) const { return toDateTime().toString(format); }

    // Equal when they denote the same moment, as QDateTime compares; two local
    // times compare by their clocks, without a zone lookup.
    friend bool operator==(const ReadingTime& a, const ReadingTime& b)
    {
        if (a.m_local && b.m_local)
            return a.m_held == b.m_held;
        return a.toDateTime() == b.toDateTime();
    }
    friend bool operator==(const ReadingTime& a, const QDateTime& b) { return a.toDateTime() == b; }
    friend bool operator==(const QDateTime& a, const ReadingTime& b) { return a == b.toDateTime(); }
    friend bool operator!=(const ReadingTime& a, const ReadingTime& b) { return !(a == b); }
    friend bool operator!=(const ReadingTime& a, const QDateTime& b) { return !(a == b); }
    friend bool operator!=(const QDateTime& a, const ReadingTime& b) { return !(a == b); }

private:
    // Local: the clock's date and time held in a Qt::UTC date-time, which Qt
    // builds and compares without a zone lookup. Otherwise: the date-time.
    QDateTime m_held;
    bool m_local = true;
};

Q_DECLARE_TYPEINFO(ReadingTime, Q_MOVABLE_TYPE);
