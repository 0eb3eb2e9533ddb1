/*
 * Keeps the workbench's verification state: the runs read from the log, the laboratory's impact
 * count and maximum age, and the overdue flag derived from the latest run and the clock. The
 * constructor reads everything once and starts a one-minute timer. Each tick() rereads the rules
 * and judges overdue again, emitting changed() only when something differs. reload() rereads the
 * log and rules, while addRun() takes a run already appended without reading the file; both always
 * emit changed().
 */
#include "VerificationStatus.h"

#include "LaboratorySettings.h"

#include <QDebug>
#include <QDir>
#include <QTimer>

namespace {

// The overdue state turns at a minute's resolution: nobody needs it sooner.
constexpr int kTickMs = 60 * 1000;

}  // namespace

VerificationStatus::VerificationStatus(const QString& logPath, const QString& blocksPath, const QString& laboratoryPath,
                                       QObject* parent)
    : QObject(parent),
      // Resolved now: the messages that name them say where they are.
      m_logPath(QDir::current().absoluteFilePath(logPath)),
      m_blocksPath(QDir::current().absoluteFilePath(blocksPath)),
      m_laboratoryPath(QDir::current().absoluteFilePath(laboratoryPath))
{
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("verificationTick"));
    m_timer->setInterval(kTickMs);
    connect(m_timer, &QTimer::timeout, this, &VerificationStatus::tick);
    m_timer->start();
    // The first read compares against the defaults 5 and 24. m_overdue is set directly, without a
    // signal, since no one can be connected during construction.
    readRules();
    m_runs = verification::readLog(m_logPath, &m_skipped);
    m_overdue = overdue();
}

void VerificationStatus::setClock(Clock clock)
{
    // tick() follows at once so the overdue state matches the new clock.
    m_clock = std::move(clock);
    tick();
}

QDateTime VerificationStatus::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

bool VerificationStatus::readRules()
{
    QString error;
    const std::optional<LaboratorySettings> settings = readLaboratorySettings(m_laboratoryPath, &error);
    if (!settings) {
        // The settings dialog says so where the user edits them; here the
        // rules stay as they were.
        qDebug().noquote() << "verification rules kept:" << error;
        return false;
    }
    // An impact count below 1 becomes 1, and a maximum age of 0 or less falls back to 24 hours.
    const int impacts = qMax(1, settings->verificationImpacts);
    const double maxAge = settings->verificationMaxAgeHours > 0 ? settings->verificationMaxAgeHours : 24;
    const bool differ = impacts != m_impacts || maxAge != m_maxAgeHours;
    m_impacts = impacts;
    m_maxAgeHours = maxAge;
    return differ;
}

void VerificationStatus::reload()
{
    readRules();
    m_runs = verification::readLog(m_logPath, &m_skipped);
    m_overdue = overdue();
    emit changed();
}

void VerificationStatus::addRun(const verification::Run& run)
{
    m_runs.append(run);
    m_overdue = overdue();
    emit changed();
}

void VerificationStatus::tick()
{
    const bool rules = readRules();
    const bool due = overdue();
    if (rules || due != m_overdue) {
        m_overdue = due;
        emit changed();
    }
}

std::optional<verification::Run> VerificationStatus::lastRun() const
{
    std::optional<verification::Run> last;
    for (const verification::Run& run : m_runs)
        if (!last || run.time >= last->time)
            last = run;
    return last;
}

std::optional<verification::Run> VerificationStatus::lastPassingAt(const QDateTime& time) const
{
    std::optional<verification::Run> last;
    for (const verification::Run& run : m_runs)
        if (run.result.passed && run.time <= time && (!last || run.time >= last->time))
            last = run;
    return last;
}

bool VerificationStatus::overdue() const
{
    return verification::isOverdue(lastRun(), now(), m_maxAgeHours);
}

void VerificationStatus::setRunOpen(bool open)
{
    // Setting the same value again emits nothing.
    if (open == m_runOpen)
        return;
    m_runOpen = open;
    emit runOpenChanged(open);
}
