// The reader thread: owns the program's one serial port, collects received
// bytes into chunks and hands each chunk over by the `response` signal. Open,
// write and close requests come from the owner's thread.
#pragma once

#include "LinkFrame.h"
#include "PortAccess.h"

#include <QByteArray>
#include <QDateTime>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <memory>

namespace serial {
class Serial;
}

// How the reader loop decides where a chunk ends: it polls the pending count
// every pollInterval and reads when the count stayed unchanged for quietPolls
// polls, or at once when it reached chunkLimit.
struct ReaderTiming {
    unsigned pollInterval = 500;  // microseconds between polls of the pending count
    unsigned idleInterval = 50;   // microseconds of sleep at the end of every pass
    unsigned quietPolls = 20;     // unchanged polls that end a chunk
    unsigned chunkLimit = 1024;   // pending bytes read without further waiting
    // Longest wait for the first byte of a chunk (milliseconds). Close and
    // quit requests cut the wait short, so it only bounds how often a quiet
    // line wakes the thread.
    unsigned firstByteWait = 250;
    // Longest time a write may wait for the port to take its bytes
    // (milliseconds). Writes run on the window's thread: a device that stops
    // draining without hanging up must not freeze the window.
    unsigned writeTimeout = 2000;

    static ReaderTiming workbench() { return {500, 50, 20, 1024, 250, 2000}; }
    static ReaderTiming updater() { return {2, 2, 2, 1024, 250, 2000}; }
    static ReaderTiming of(LinkFlavour flavour) { return flavour == LinkFlavour::Workbench ? workbench() : updater(); }
};

class SerialThread : public QThread
{
    Q_OBJECT
public:
    explicit SerialThread(LinkFlavour flavour, QObject* parent = nullptr);
    SerialThread(LinkFlavour flavour, const ReaderTiming& timing, QObject* parent = nullptr);
    // Stops the loop (waiting for its current pass) and closes the port.
    ~SerialThread() override;

    // Runs on the caller's thread. Sets the name and the line settings (values
    // of the serial::DataBits, Parity, StopBits, FlowControl enums) and opens.
    // On failure emits `error` with the reason and returns false.
    bool openPort(const QString& portName, quint32 baudRate, int dataBits, int parity, int stopBits, int flowControl);
    bool isPortOpen() const;
    // Why the last openPort failed (Kind::None after a success); owner's thread.
    PortOpenFailure lastOpenFailure() const { return m_lastOpenFailure; }
    // Writes on the caller's thread; the port's exceptions reach the caller.
    // Returns fewer bytes than given when the port took no more within
    // timing().writeTimeout.
    qint64 write(const QByteArray& bytes);
    // The loop closes the port at the start of its next pass.
    void requestClose();

    const ReaderTiming& timing() const { return m_timing; }

signals:
    void response(const QByteArray& s, const QDateTime& time_raw);
    void error(const QByteArray& s);
    // The loop closed an open port (asked to, or the device went). Emitted on
    // the reader thread after every chunk it read before the close, so a
    // queued receiver handles all of those chunks first.
    void closed();

protected:
    void run() override;

private:
    void closeIfRequested();
    void sleepWhileClosed();
    bool pendingCount(size_t& n);

    const LinkFlavour m_flavour;
    const ReaderTiming m_timing;
    std::unique_ptr<serial::Serial> m_port;
    QMutex m_mutex;
    QWaitCondition m_wake;  // an open or quit ends the closed port's wait
    std::atomic<bool> m_quitRequested{false};
    std::atomic<bool> m_closeRequested{false};
    PortOpenFailure m_lastOpenFailure;
};
