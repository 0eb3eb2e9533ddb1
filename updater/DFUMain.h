// The updater's window: finds and connects the instrument, opens a firmware
// image, shows the loader's version and identifier, starts the upgrade or the
// back-grade and follows the transfer. Boxes and the file dialog go through
// UserPrompts, the port list through PortSource.
#pragma once

#include "FirmwareImage.h"
#include "UpgradeRun.h"

#include <QString>
#include <QWidget>

#include <cstdint>

class PortSource;
class QTimer;

namespace flavet {
class SerialHandle;
}
class UserPrompts;

namespace Ui {
class DFUMain;
}

class DFUMain : public QWidget
{
    Q_OBJECT

public:
    // A non-empty portName replaces the search by USB identifiers: refresh and
    // connect then use that port (a device name or path).
    DFUMain(UserPrompts& prompts, PortSource& ports, const QString& portName = QString(), QWidget* parent = nullptr);
    ~DFUMain() override;

    const FirmwareImage& image() const { return m_image; }

    // The window's title in the interface language, also the program's name
    // on the desktop.
    static QString programName();
    // The file types of the open dialog, in the interface language.
    static QString firmwareFileFilter();

    // How long an upgrade waits for the loader's next block request before it
    // says so on the message line (kUpgradeTimeoutSeconds unless a test sets a
    // shorter time).
    void setUpgradeWait(int milliseconds);

public slots:
    void updateCOMInfo(int arg);
    void sendFileFrame(uint16_t Frame, uint16_t len);
    void deviceInfo(uint16_t type, uint16_t code2, QString info);
    void on_PB_connect_clicked();
    void on_PB_openfile_clicked();
    void on_PB_downlaod_clicked();
    void on_PB_refresh_clicked();
    void on_PB_backgrade_clicked();

protected:
    // Any change of the form's contents (a text, a line shown or hidden)
    // ends in a layout request: the window then grows to keep every line whole.
    bool event(QEvent* e) override;

private:
    // Opens the port named (empty: none was found) and schedules the two
    // queries; a port that does not open is explained on the message line.
    void connectPort(const QString& name);
    // The message line (`label_message`) under the version line: why the
    // last connection attempt failed; hidden while there is nothing to say.
    void showMessage(const QString& text);
    // What the message line says when no port matches VID and PID.
    QString noInstrumentText() const;
    void readIdentification();
    // The status line and the buttons, from the connection, the image and
    // the upgrade under way; every change of these ends here.
    void refreshStatus();
    void refreshButtons();
    // The handler answers block requests from the image the window holds.
    void passImageToHandler();
    void stopUpgrade();
    // The upgrade ended: the box that says which end it was.
    void reportEnd(UpgradeRun::End end, bool linkClosed);
    // Each answered block of the running upgrade: buttons locked, wait restarted.
    void blockAnswered(qint64 offset, int count);
    // The loader asked for nothing for the whole wait.
    void upgradeSilent();

    Ui::DFUMain* ui;
    flavet::SerialHandle* handler;
    bool connected = false;
    FirmwareImage m_image;  // imageData, imageCrc, imageVersion, lastPath
    int PID = 0x5740;
    int VID = 0x0483;
    // Runs while an upgrade waits for the loader's next block request.
    QTimer* m_upgradeWait = nullptr;
    // The upgrade sent over this connection, until its end (a result, a block
    // that cannot be sent, or the link closing). While it runs, no second
    // upgrade command goes out, and the handler keeps the image announced.
    UpgradeRun m_run;
    // The wait ran out during m_run; a block request ends that.
    bool m_silent = false;
    UserPrompts& m_prompts;
    PortSource& m_ports;
    const QString m_portName;
};
