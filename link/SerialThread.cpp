// The reader loop and the port operations it offers to the owner's thread.
#include "SerialThread.h"

#include "Serial.h"

#include <QDebug>
#include <QMutexLocker>

namespace {

// Reads never wait (the loop only asks for what is pending); writes wait at
// most the timing's write time-out for the port to take the bytes.
serial::PortTimeouts portTimeouts(const ReaderTiming& timing)
{
    serial::PortTimeouts t;
    t.writeTimeoutConstant = timing.writeTimeout;
    return t;
}

}  // namespace

SerialThread::SerialThread(LinkFlavour flavour, QObject* parent)
    : SerialThread(flavour, ReaderTiming::of(flavour), parent)
{
}

SerialThread::SerialThread(LinkFlavour flavour, const ReaderTiming& timing, QObject* parent)
    : QThread(parent),
      m_flavour(flavour),
      m_timing(timing),
      m_port(new serial::Serial(std::string(), 9600, portTimeouts(timing), serial::EightBits, serial::ParityNone,
                                serial::StopBitsOne, serial::FlowControlNone))
{
}

SerialThread::~SerialThread()
{
    {
        QMutexLocker lock(&m_mutex);
        m_quitRequested = true;
        m_wake.wakeAll();
    }
    m_port->interruptWait();
    wait();
    m_port.reset();  // closes an open port
    if (m_flavour == LinkFlavour::Workbench)
        qDebug() << "SerialThread delete";
}

bool SerialThread::openPort(const QString& portName, quint32 baudRate, int dataBits, int parity, int stopBits,
                            int flowControl)
{
    m_port->interruptWait();  // reopening an open port must not wait for the reader's wait
    QByteArray failure;
    PortOpenFailure why;
    why.port = portName;
    {
        QMutexLocker lock(&m_mutex);
        // A close asked for while the port was already going (a failed write
        // racing the loop's own close after a hang-up) must not close the
        // connection made now.
        m_closeRequested = false;
        try {
            m_port->setPortName(portName.toStdString());
            m_port->setBaudRate(baudRate);
            m_port->setDataBits(serial::DataBits(dataBits));
            m_port->setParity(serial::Parity(parity));
            m_port->setStopBits(serial::StopBits(stopBits));
            m_port->setFlowControl(serial::FlowControl(flowControl));
            m_port->open();
            m_wake.wakeAll();
        } catch (const std::invalid_argument& e) {
            failure = (tr("无效的参数") + QString::fromUtf8(e.what())).toUtf8();
            why.kind = PortOpenFailure::Kind::InvalidSetting;
            why.detail = QString::fromUtf8(e.what());
        } catch (const serial::SerialException& e) {
            failure = (tr("COM口异常") + QString::fromUtf8(e.what())).toUtf8();
            why.kind = PortOpenFailure::Kind::AlreadyOpen;
            why.detail = QString::fromUtf8(e.what());
        } catch (const serial::IOException& e) {
            failure = (tr("IO异常") + QString::fromUtf8(e.what())).toUtf8();
            why.errorNumber = e.errorNumber();
            why.kind = openFailureKind(e.errorNumber());
            why.detail = QString::fromUtf8(e.what());
        } catch (...) {
            failure = tr("未知的异常COM可能已经打开").toUtf8();
            why.kind = PortOpenFailure::Kind::Other;
        }
    }
    m_lastOpenFailure = why;
    if (failure.isEmpty())
        return true;
    emit error(failure);
    return false;
}

bool SerialThread::isPortOpen() const
{
    return m_port->isOpen();
}

qint64 SerialThread::write(const QByteArray& bytes)
{
    return qint64(m_port->write(bytes.toStdString()));
}

void SerialThread::requestClose()
{
    {
        QMutexLocker lock(&m_mutex);
        m_closeRequested = true;
    }
    m_port->interruptWait();
}

void SerialThread::closeIfRequested()
{
    // Under the mutex, so that a close never overlaps an open on the owner's thread.
    QMutexLocker lock(&m_mutex);
    if (!m_closeRequested)
        return;
    m_closeRequested = false;
    const bool wasOpen = m_port->isOpen();
    try {
        m_port->close();
    } catch (const std::exception& e) {
        // The port is released all the same; the loop goes on.
        qDebug() << "SerialThread close:" << e.what();
    }
    if (wasOpen)
        emit closed();
}

void SerialThread::sleepWhileClosed()
{
    // Woken by a successful open or by the destructor; the time limit only
    // bounds the wait should a wake-up ever be missed.
    QMutexLocker lock(&m_mutex);
    if (!m_quitRequested && !m_closeRequested && !m_port->isOpen())
        m_wake.wait(&m_mutex, 200);
}

// The pending count; a failing query (the device is gone) asks for a close.
bool SerialThread::pendingCount(size_t& n)
{
    try {
        n = m_port->bytesAvailable();
        return true;
    } catch (const std::exception& e) {
        qDebug() << "SerialThread:" << e.what();
        requestClose();
        return false;
    }
}

void SerialThread::run()
{
    QByteArray chunk;
    QDateTime chunkTime;
    size_t n = 0;
    while (!m_quitRequested) {
        closeIfRequested();
        chunk.clear();
        if (!m_port->isOpen()) {
            sleepWhileClosed();
            continue;
        }
        if (!pendingCount(n))
            continue;
        if (n == 0) {
            // Sleep in the kernel until the first byte comes; close and quit
            // requests interrupt the wait.
            try {
                if (!m_port->waitReadable(m_timing.firstByteWait))
                    continue;
            } catch (const std::exception& e) {
                qDebug() << "SerialThread:" << e.what();
                requestClose();
                continue;
            }
            if (!pendingCount(n) || n == 0)
                continue;
        }

        // The chunk ends when the pending count stayed unchanged for
        // quietPolls polls, or at once when it reached chunkLimit.
        for (unsigned i = 0; i < m_timing.quietPolls; ++i) {
            QThread::usleep(m_timing.pollInterval);
            size_t m = 0;
            if (!pendingCount(m))
                break;
            if (m != 0)
                chunkTime = QDateTime::currentDateTime();
            if (m != n) {
                n = m;
                if (m >= m_timing.chunkLimit)
                    break;
                i = 0;
            }
        }
        try {
            const std::string bytes = m_port->read(n);
            chunk = QByteArray(bytes.data(), int(bytes.size()));
        } catch (const std::exception& e) {
            qDebug() << "SerialThread:" << e.what();
            emit error(QByteArray("read false"));
            requestClose();
        }
        if (!chunk.isEmpty() && !m_quitRequested)
            emit response(chunk, chunkTime);
        QThread::usleep(m_timing.idleInterval);
    }
}
