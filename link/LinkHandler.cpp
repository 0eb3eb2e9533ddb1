// The link handler core shared by both programs' SerialHandle.
#include "LinkHandler.h"

#include "Serial.h"

#include <QDebug>
#include <QTimer>

LinkHandler::LinkHandler(LinkFlavour flavour, QObject* parent) : LinkHandler(flavour, ReaderTiming::of(flavour), parent)
{
}

LinkHandler::LinkHandler(LinkFlavour flavour, const ReaderTiming& timing, QObject* parent)
    : QObject(parent),
      m_flavour(flavour),
      m_splitter(flavour)
{
    m_thread = new SerialThread(flavour, timing, this);
    m_statusTimer = new QTimer(this);
    connect(m_statusTimer, &QTimer::timeout, this, &LinkHandler::handleTimeOut_RX);
    m_statusTimer->start(flavour == LinkFlavour::Workbench ? 20 : 2);
    connect(m_thread, &SerialThread::error, this, &LinkHandler::handleErrorinfo, Qt::QueuedConnection);
    connect(m_thread, &SerialThread::response, this, &LinkHandler::handleRead_RX, Qt::QueuedConnection);
    // Queued like the chunks, from the same thread: it arrives after them.
    connect(m_thread, &SerialThread::closed, this, &LinkHandler::handleClosed, Qt::QueuedConnection);
}

LinkHandler::~LinkHandler()
{
    // The thread goes first, before anything it reports to is torn down.
    delete m_thread;
    m_thread = nullptr;
}

bool LinkHandler::openPort(const QString& portName)
{
    const bool opened = m_thread->openPort(portName, 256000, serial::EightBits, serial::ParityNone, serial::StopBitsOne,
                                           serial::FlowControlNone);
    if (opened) {
        m_openPortName = portName;
        m_splitter.reset();  // nothing of an earlier connection joins the new one
        if (!m_thread->isRunning())
            m_thread->start();
        emit linkOpened();
    }
    return opened;
}

void LinkHandler::closePort()
{
    if (isPortOpen())
        m_thread->requestClose();
}

bool LinkHandler::isPortOpen() const
{
    return m_thread && m_thread->isPortOpen();
}

bool LinkHandler::writeBytes(const QByteArray& bytes)
{
    try {
        const qint64 written = m_thread->write(bytes);
        if (written == bytes.size())
            return true;
        // The device stopped taking bytes without hanging up. Only the reader
        // thread closes the port; the user is told through writeTimedOut.
        qWarning() << "LinkHandler: the port took" << written << "of" << bytes.size() << "bytes within"
                   << m_thread->timing().writeTimeout << "ms; closing the link";
        m_thread->requestClose();
        emit writeTimedOut(m_openPortName);
        return false;
    } catch (const std::exception& e) {
        // Typically the cable was pulled: the port goes, the program stays.
        qWarning() << "LinkHandler: write failed:" << e.what();
        m_thread->requestClose();
        return false;
    }
}

bool LinkHandler::sendFrame(const QByteArray& payload)
{
    if (payload.size() > LinkFrame::maxPayload(m_flavour)) {
        qWarning() << "LinkHandler: a payload of" << payload.size() << "bytes does not fit a frame; not sent";
        return false;
    }
    const QByteArray frame = LinkFrame::build(payload, m_flavour);
    if (m_flavour == LinkFlavour::Workbench)
        qDebug().noquote() << "send" << frame.toHex();
    if (!isPortOpen())
        return false;
    return writeBytes(frame);
}

void LinkHandler::handleWrite_Rx(const QByteArray& s)
{
    if (isPortOpen())
        writeBytes(s);
}

void LinkHandler::handleRead_RX(const QByteArray& s, const QDateTime& time_raw)
{
    Q_UNUSED(time_raw)
    splitFrames(s);
}

void LinkHandler::handleClosed()
{
    // A close of an earlier connection that arrives after a new open (the
    // port reopened at once) says nothing of the new one.
    if (isPortOpen())
        return;
    emit linkClosed();
}

void LinkHandler::splitFrames(const QByteArray& chunk)
{
    const QVector<LinkFrame::Checked> frames = m_splitter.feed(chunk);
    for (const LinkFrame::Checked& checked : frames)
        deliver(checked);
}

bool LinkHandler::checkFrame(const QByteArray& frame)
{
    return deliver(LinkFrame::check(frame, m_flavour));
}

bool LinkHandler::deliver(const LinkFrame::Checked& checked)
{
    if (!checked.passed()) {
        frameRejected(checked.result, checked.frame);
        return false;
    }
    if (!dispatchFrame(checked.command, checked.data)) {
        frameRejected(LinkFrame::Check::ChecksumFailure, checked.frame);
        return false;
    }
    return true;
}

QString LinkHandler::failureMessage(LinkFrame::Check failure)
{
    switch (failure) {
    case LinkFrame::Check::HeaderFailure: return tr("收到未通过帧头检验数据");
    case LinkFrame::Check::LengthFailure: return tr("收到未通过长度检验数据");
    case LinkFrame::Check::ChecksumFailure: return tr("收到未通过和检验数据");
    case LinkFrame::Check::Passed: break;
    }
    return QString();
}

void LinkHandler::frameRejected(LinkFrame::Check failure, const QByteArray& frame)
{
    if (m_flavour == LinkFlavour::Workbench)
        qDebug().noquote() << failureMessage(failure) << frame.toHex(' ').toUpper();
}

void LinkHandler::handleErrorinfo(const QByteArray& s)
{
    qDebug().noquote() << QString::fromUtf8(s);
}

void LinkHandler::handleTimeOut_RX()
{
    emit updateCOMInfo(isPortOpen() ? 1 : 0);
}
