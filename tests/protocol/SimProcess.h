// Starts the instrument simulator qh77-sim from QH_BIN_DIR and reads the
// device path it prints; the expected content comes from the same generator
// (library qh_sim) with the same counts and seed.
#pragma once

#include "ArchiveModel.h"
#include "SimContent.h"

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

class SimProcess
{
public:
    static constexpr int kRecords = 12;
    static constexpr int kPictures = 3;
    static constexpr quint32 kSeed = 77;

    SimProcess()
    {
        m_process.setProgram(QString::fromLocal8Bit(qgetenv("QH_BIN_DIR")) + QStringLiteral("/qh77-sim"));
        m_process.setArguments({QStringLiteral("--records"), QString::number(kRecords), QStringLiteral("--pictures"),
                                QString::number(kPictures), QStringLiteral("--seed"), QString::number(kSeed)});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return;
        while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) {
        }
        m_path = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    }

    ~SimProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    bool isReady() const { return m_path.startsWith(QLatin1Char('/')); }
    QString devicePath() const { return m_path; }
    // A command on the simulator's standard input ("live 452.00", "picture", "leave").
    void command(const QByteArray& line)
    {
        m_process.write(line + '\n');
        m_process.waitForBytesWritten(5000);
    }
    QProcess& process() { return m_process; }

    static QList<sim::SimRecord> records() { return sim::generateRecords(kRecords, 1, kSeed); }
    static QList<sim::SimPicture> pictures() { return sim::generatePictures(kPictures, 1, 1, kSeed); }

    // The Archive a transfer of these records must deliver: one Measurement
    // per record in order, named by its number, readings with their texts,
    // the Archive named after the first record's date.
    static Archive expectedArchive(const QList<sim::SimRecord>& records)
    {
        Archive a;
        for (const sim::SimRecord& r : records) {
            Measurement m;
            m.name = QString::number(r.number);
            m.time = r.time;
            m.material = r.material;
            m.impactDevice = r.impactDevice;
            m.impactDirection = r.impactDirection;
            m.unit = r.unit;
            m.scale = r.unit == 7 ? 2 : 1;
            m.upperLimit = double(QString::fromLatin1(r.upperLimit).toFloat());
            m.lowerLimit = double(QString::fromLatin1(r.lowerLimit).toFloat());
            for (const QByteArray& field : r.readings) {
                MeasureData_T d;
                d.text = QString::fromLatin1(field);
                d.value = d.text.toFloat(&d.isNumber);
                d.unit = r.unit;
                d.time = r.time;
                m.readings.append(d);
            }
            a.measurements.append(m);
        }
        if (!records.isEmpty()) {
            a.createTime = records.first().time;
            a.name = QStringLiteral("从设备上传") + records.first().time.toString(QStringLiteral("yyyy-MM-dd"));
        }
        return a;
    }

private:
    QProcess m_process;
    QString m_path;
};
