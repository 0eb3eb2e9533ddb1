// Local reading times held as their clock's date and time.
#include "ReadingTime.h"

ReadingTime::ReadingTime(const QDateTime& dateTime)
{
    if (dateTime.timeSpec() == Qt::LocalTime) {
        // Only the clock's date and time are copied, into a Qt::UTC date-time, so no zone
        // conversion happens until toDateTime(); m_local keeps its default, true.
        m_held = QDateTime(dateTime.date(), dateTime.time(), Qt::UTC);
    } else {
        m_held = dateTime;
        m_local = false;
    }
}

ReadingTime ReadingTime::local(const QDate& date, const QTime& time)
{
    ReadingTime t;
    t.m_held = QDateTime(date, time, Qt::UTC);
    return t;
}

QDateTime ReadingTime::toDateTime() const
{
    if (!m_local)
        return m_held;
    // A null held time stays a null QDateTime.
    if (m_held.isNull())
        return QDateTime();
    return QDateTime(m_held.date(), m_held.time(), Qt::LocalTime);
}
