// The instrument from the window's side: the connect button and the
// connection area (the status line and where live readings go), the
// read-data commands with the range dialog, and the transfer bar in the data
// area (what is being read, and Cancel). It follows the Instrument object and
// the store; the records of a transfer that did not complete are kept or
// discarded as the user answers once.
#pragma once

#include "Instrument.h"

#include <QObject>
#include <QString>

class ArchiveStore;
class NavButton;
class QLabel;
class QMenu;
class QProgressBar;
class QTimer;
class QWidget;
class UserPrompts;
namespace Ui {
class MainWindow;
}

class InstrumentPanel : public QObject
{
    Q_OBJECT

public:
    InstrumentPanel(ArchiveStore& store, Instrument& instrument, Ui::MainWindow* ui, UserPrompts& prompts,
                    QObject* parent = nullptr);

    // The window's slots for the instrument, forwarded here.
    void connectClicked();
    // Entry of the read-data menu: 0 all records, 1 a numbered range.
    void readData(int index);
    void cancelTransfer();

signals:
    // A text for the message line.
    void message(const QString& text);

private:
    void setupReadDataMenu();
    void setupTransferBar();
    void showConnection(bool connected);
    void showLiveTarget();
    // The transfer bar and the commands a transfer leaves idle, brought up to
    // date at most once per pass of the event loop.
    void scheduleProgress();
    void showProgress();
    void openRangeDialog(int mode, int start, int end);
    void recordsEnded(const Instrument::End& end);

    ArchiveStore& m_store;
    Instrument& m_instrument;
    Ui::MainWindow* ui;
    UserPrompts& m_prompts;
    QMenu* m_readDataMenu = nullptr;
    QLabel* m_live = nullptr;
    QWidget* m_transferBar = nullptr;
    QLabel* m_transferText = nullptr;
    QProgressBar* m_transferProgress = nullptr;
    NavButton* m_cancel = nullptr;
    QTimer* m_progressTimer = nullptr;
    QString m_lastProgressText;
    // The connection as the button shows it: a click acts on what the user
    // saw, so the second click of a double click on "连接" neither reopens
    // nor closes the fresh connection.
    bool m_shownConnected = false;
};
