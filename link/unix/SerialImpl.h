// Linux side of serial::Serial: a tty descriptor configured through termios2,
// so that any baud rate (the instrument's 256000) is applied exactly.
#pragma once

#ifndef QH_LINK_INTERNAL
#error "unix/SerialImpl.h is internal to the link library: use Serial.h"
#endif

#include "Serial.h"

#include <atomic>
#include <mutex>

namespace serial {

class Serial::SerialImpl
{
public:
    SerialImpl(const std::string& port, uint32_t baudRate, const PortTimeouts& timeouts, DataBits dataBits,
               Parity parity, StopBits stopBits, FlowControl flowControl);
    ~SerialImpl();  // closes quietly

    void open();
    void close();
    bool isOpen() const { return m_isOpen; }
    size_t available();
    bool waitReadable(uint32_t timeoutMs);
    void interruptWait();
    std::string read(size_t size);
    size_t write(const std::string& data);

    void setPort(const std::string& port) { m_port = port; }
    std::string port() const { return m_port; }
    void setBaudRate(uint32_t baudRate);
    uint32_t baudRate() const { return m_baudRate; }
    void setTimeouts(const PortTimeouts& timeouts);
    PortTimeouts timeouts() const { return m_timeouts; }
    void setDataBits(DataBits dataBits);
    DataBits dataBits() const { return m_dataBits; }
    void setParity(Parity parity);
    Parity parity() const { return m_parity; }
    void setStopBits(StopBits stopBits);
    StopBits stopBits() const { return m_stopBits; }
    void setFlowControl(FlowControl flowControl);
    FlowControl flowControl() const { return m_flowControl; }

    std::mutex readLock;   // reads, waits and port-name changes
    std::mutex writeLock;  // writes and port-name changes

private:
    void reconfigurePort();
    void releaseDescriptor();

    std::string m_port;
    std::atomic<int> m_fd{-1};
    int m_interrupt = -1;  // eventfd that ends a waitReadable early
    std::atomic<bool> m_isOpen{false};
    PortTimeouts m_timeouts;
    uint32_t m_baudRate;
    Parity m_parity;
    DataBits m_dataBits;
    StopBits m_stopBits;
    FlowControl m_flowControl;
};

}  // namespace serial
