// The common core of both programs' protocol handler (`SerialHandle`): the
// reader thread, the port-status timer, opening and closing the port, sending
// frames, and cutting and checking the received frames. Each program derives
// its `SerialHandle` from it and receives the checked frames in dispatchFrame.
#pragma once

#include "LinkFrame.h"
#include "SerialThread.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>

class QTimer;

class LinkHandler : public QObject
{
    Q_OBJECT
public:
    // The status timer ticks every 20 ms for the workbench and every 2 ms for
    // the updater; the reader thread uses the flavour's timing unless given one.
    explicit LinkHandler(LinkFlavour flavour, QObject* parent = nullptr);
    LinkHandler(LinkFlavour flavour, const ReaderTiming& timing, QObject* parent = nullptr);
    // Stops the reader thread, which closes the port.
    ~LinkHandler() override;

    LinkFlavour flavour() const { return m_flavour; }
    SerialThread* serialThread() const { return m_thread; }

    // Opens at 256000 baud, 8N1, no flow control, and starts the reader
    // thread if it is not running yet. On failure the reason goes to the
    // thread's `error` signal (and from there to the debug log).
    bool openPort(const QString& portName);
    // The reader loop closes the port within one pass.
    void closePort();
    bool isPortOpen() const;
    // Why the last openPort failed; describeOpenFailure (PortAccess.h) words it.
    PortOpenFailure lastOpenFailure() const { return m_thread->lastOpenFailure(); }

    // Frames the payload (command code first) and writes it on this thread.
    // False, sending nothing, when the port is closed or the payload does not
    // fit the frame's length field (LinkFrame::maxPayload; logged); false as
    // well when the write fails (the failure is logged and a close requested)
    // or when the port takes no more bytes within the reader timing's write
    // time-out (then writeTimedOut is emitted and a close requested as well).
    bool sendFrame(const QByteArray& payload);
    // Feeds one received chunk to the splitter; every completed frame is
    // checked once and dispatched (or rejected) in order.
    void splitFrames(const QByteArray& chunk);
    // Checks one whole frame and dispatches it; false when it is rejected.
    bool checkFrame(const QByteArray& frame);

    // The debug-log text of a failed check.
    static QString failureMessage(LinkFrame::Check failure);

signals:
    void updateCOMInfo(int arg);  // 1: the port is open, 0: closed; every timer tick
    void Errorinfo(const QByteArray& s);
    void updatePicPercent(int arg);
    // The port was opened by openPort, and closed by the reader loop. The close
    // comes after every chunk read before it has been split and dispatched:
    // what a transfer brought is all known when linkClosed arrives.
    void linkOpened();
    void linkClosed();
    // A write waited its whole time-out for the port, which neither took the
    // bytes nor hung up; the link is being closed. port: the open port's name.
    void writeTimedOut(const QString& port);

public slots:
    void handleRead_RX(const QByteArray& s, const QDateTime& time_raw);
    void handleClosed();
    void handleErrorinfo(const QByteArray& s);
    void handleTimeOut_RX();
    // Writes the bytes as they are, without framing, when the port is open.
    void handleWrite_Rx(const QByteArray& s);

protected:
    // One frame that passed its checks. Return false to reject it after all
    // (a message too short for its command): it is then reported to
    // frameRejected as a checksum failure.
    virtual bool dispatchFrame(quint8 command, const QByteArray& data) = 0;
    // A frame that failed a check. The workbench writes the failure's message
    // and the frame in hexadecimal to the debug log; the updater drops it silently.
    virtual void frameRejected(LinkFrame::Check failure, const QByteArray& frame);

private:
    bool deliver(const LinkFrame::Checked& checked);
    bool writeBytes(const QByteArray& bytes);

    const LinkFlavour m_flavour;
    FrameSplitter m_splitter;
    SerialThread* m_thread = nullptr;
    QTimer* m_statusTimer = nullptr;
    QString m_openPortName;
};
