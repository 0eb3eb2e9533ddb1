// serial::Serial forwards to the platform's SerialImpl and holds its locks;
// the exception texts are the ones the reader thread passes on.
#include "Serial.h"

#include "unix/SerialImpl.h"

namespace serial {

// The description is wrapped on both sides: "open" gives "SerialException open failed.".
SerialException::SerialException(const std::string& description) : m_what("SerialException " + description + " failed.")
{
}

// The errno is kept apart from the text so that openFailureKind can classify it; 0 means there is
// none.
IOException::IOException(const std::string& description, int errorNumber)
    : m_what("IO Exception: " + description),
      m_errorNumber(errorNumber)
{
}

PortNotOpenedException::PortNotOpenedException(const std::string& description)
    : m_what("PortNotOpenedException " + description + " failed.")
{
}

Serial::Serial(const std::string& port, uint32_t baudRate, const PortTimeouts& timeouts, DataBits dataBits,
               Parity parity, StopBits stopBits, FlowControl flowControl)
    : pimpl(new SerialImpl(port, baudRate, timeouts, dataBits, parity, stopBits, flowControl))
{
}

Serial::~Serial() = default;

void Serial::open()
{
    pimpl->open();
}

void Serial::close()
{
    // The reader thread closes while the owner's thread may be writing: the
    // descriptor must not go away under a write (or be reused by then).
    std::lock_guard<std::mutex> readLock(pimpl->readLock);
    // Here and in setPortName the read lock is always taken before the write lock, so the two can
    // never deadlock against each other; read and waitReadable take only the read lock, write only
    // the write lock.
    std::lock_guard<std::mutex> writeLock(pimpl->writeLock);
    pimpl->close();
}

bool Serial::isOpen() const
{
    return pimpl->isOpen();
}

// This takes neither lock, so it does not wait behind a read or a write.
size_t Serial::bytesAvailable()
{
    return pimpl->available();
}

bool Serial::waitReadable(uint32_t timeoutMs)
{
    std::lock_guard<std::mutex> lock(pimpl->readLock);
    // The read lock is held for the whole wait, so a close blocks until the wait returns;
    // interruptWait takes no lock, which is what lets it cut that wait short.
    return pimpl->waitReadable(timeoutMs);
}

void Serial::interruptWait()
{
    pimpl->interruptWait();
}

std::string Serial::read(size_t size)
{
    std::lock_guard<std::mutex> lock(pimpl->readLock);
    return pimpl->read(size);
}

size_t Serial::write(const std::string& data)
{
    std::lock_guard<std::mutex> lock(pimpl->writeLock);
    return pimpl->write(data);
}

void Serial::setPortName(const std::string& port)
{
    std::lock_guard<std::mutex> readLock(pimpl->readLock);
    std::lock_guard<std::mutex> writeLock(pimpl->writeLock);
    const bool wasOpen = pimpl->isOpen();
    // A port that was open is reopened under the new name, while a closed one only takes the name.
    // Both locks keep the reader and any writer off the descriptor during the swap.
    if (wasOpen)
        pimpl->close();
    pimpl->setPort(port);
    if (wasOpen)
        pimpl->open();
}

std::string Serial::portName() const
{
    return pimpl->port();
}

void Serial::setBaudRate(uint32_t baudRate)
{
    // The line-setting forwarders take no lock; SerialThread::openPort calls them under its own
    // mutex, before the open.
    pimpl->setBaudRate(baudRate);
}

uint32_t Serial::baudRate() const
{
    return pimpl->baudRate();
}

void Serial::setTimeouts(const PortTimeouts& timeouts)
{
    pimpl->setTimeouts(timeouts);
}

PortTimeouts Serial::timeouts() const
{
    return pimpl->timeouts();
}

void Serial::setDataBits(DataBits dataBits)
{
    pimpl->setDataBits(dataBits);
}

DataBits Serial::dataBits() const
{
    return pimpl->dataBits();
}

void Serial::setParity(Parity parity)
{
    pimpl->setParity(parity);
}

Parity Serial::parity() const
{
    return pimpl->parity();
}

void Serial::setStopBits(StopBits stopBits)
{
    pimpl->setStopBits(stopBits);
}

StopBits Serial::stopBits() const
{
    return pimpl->stopBits();
}

void Serial::setFlowControl(FlowControl flowControl)
{
    pimpl->setFlowControl(flowControl);
}

FlowControl Serial::flowControl() const
{
    return pimpl->flowControl();
}

}  // namespace serial
