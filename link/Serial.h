// The programs' own serial port: open a device by name with exact line
// settings (including the instrument's 256000 baud), report the bytes waiting,
// read, write, close; every failure is thrown as one of the exceptions below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

namespace serial {

// The setting enums have int as their fixed underlying type: every int the
// reader thread is handed converts to one without undefined behaviour, and a
// value outside the listed ones is refused when the settings are applied.
enum DataBits : int { FiveBits = 5, SixBits = 6, SevenBits = 7, EightBits = 8 };
enum Parity : int { ParityNone = 0, ParityOdd = 1, ParityEven = 2, ParityMark = 3, ParitySpace = 4 };
enum StopBits : int { StopBitsOne = 1, StopBitsTwo = 2, StopBitsOnePointFive = 3 };
enum FlowControl : int { FlowControlNone = 0, FlowControlSoftware = 1, FlowControlHardware = 2 };

// Milliseconds. All 0 (what both programs use): a read returns what is
// waiting at once, a write returns when every byte is written.
struct PortTimeouts {
    uint32_t interByteTimeout = 0;
    uint32_t readTimeoutConstant = 0;
    uint32_t readTimeoutMultiplier = 0;  // per byte asked for
    uint32_t writeTimeoutConstant = 0;
    uint32_t writeTimeoutMultiplier = 0;  // per byte written
};

class SerialException : public std::exception
{
public:
    explicit SerialException(const std::string& description);
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    std::string m_what;
};

class IOException : public std::exception
{
public:
    // errorNumber: the system's error code behind the failure (errno), 0 when
    // there is none; it lets a caller tell a person what happened.
    explicit IOException(const std::string& description, int errorNumber = 0);
    const char* what() const noexcept override { return m_what.c_str(); }
    int errorNumber() const noexcept { return m_errorNumber; }

private:
    std::string m_what;
    int m_errorNumber = 0;
};

class PortNotOpenedException : public std::exception
{
public:
    explicit PortNotOpenedException(const std::string& description);
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    std::string m_what;
};

// Two threads share one instance: the owner opens, configures and writes; the
// reader thread queries, waits, reads and closes. Reads (and waits) and writes
// each hold their own lock; a port-name change and a close hold both.
class Serial
{
public:
    // Opens at once when `port` is not empty. A name without '/' is taken
    // under /dev/ ("ttyUSB0"); a path is used as given.
    explicit Serial(const std::string& port = std::string(), uint32_t baudRate = 9600,
                    const PortTimeouts& timeouts = PortTimeouts(), DataBits dataBits = EightBits,
                    Parity parity = ParityNone, StopBits stopBits = StopBitsOne,
                    FlowControl flowControl = FlowControlNone);
    virtual ~Serial();  // closes an open port; never throws
    Serial(const Serial&) = delete;
    Serial& operator=(const Serial&) = delete;

    // Exclusive: a second open of a device that is open anywhere fails with
    // IOException, for root as well.
    void open();
    void close();
    bool isOpen() const;

    // Bytes in the receive queue; 0 while closed.
    size_t bytesAvailable();
    // Waits at most timeoutMs for received bytes: true when some are waiting,
    // false on time-out. A hang-up of the device (cable pulled, far end of a
    // pseudo-terminal closed) throws IOException.
    bool waitReadable(uint32_t timeoutMs);
    // Makes a waitReadable in progress, or else the next one, return false at
    // once. Safe from any thread; the reader uses it to serve close and quit
    // requests without waking up while the line is quiet.
    void interruptWait();
    // Up to `size` bytes (fewer when the timeouts run out first).
    std::string read(size_t size = 1);
    // Returns the number of bytes written: all of them unless write timeouts are set.
    size_t write(const std::string& data);

    void setPortName(const std::string& port);
    std::string portName() const;
    void setBaudRate(uint32_t baudRate);
    uint32_t baudRate() const;
    void setTimeouts(const PortTimeouts& timeouts);
    PortTimeouts timeouts() const;
    void setDataBits(DataBits dataBits);
    DataBits dataBits() const;
    void setParity(Parity parity);
    Parity parity() const;
    void setStopBits(StopBits stopBits);
    StopBits stopBits() const;
    void setFlowControl(FlowControl flowControl);
    FlowControl flowControl() const;

    class SerialImpl;

private:
    std::unique_ptr<SerialImpl> pimpl;
};

}  // namespace serial
