// The pictures page and the current Measurement's picture: reading pictures
// from the instrument, the picture buffer with its list and view, the BMP
// files of a transfer, copying pictures into Measurements by number, and
// importing, deleting, copying and saving pictures. The Measurement's
// picture (label_8 with its hint) follows the store.
#pragma once

#include "PictureBuffer.h"

#include <QImage>
#include <QObject>
#include <QPixmap>

#include <functional>

#include "Instrument.h"

class ArchiveStore;
class StoreEdits;
class QListWidgetItem;
class QMenu;
class UserPrompts;
struct AppConfig;
namespace Ui {
class MainWindow;
}

class PicturesPanel : public QObject
{
    Q_OBJECT

public:
    // Page 3 of tabWidget_data.
    static constexpr int kPicturesPage = 3;

    PicturesPanel(StoreEdits& edits, Ui::MainWindow* ui, UserPrompts& prompts, const AppConfig& config,
                  Instrument& instrument, QObject* parent = nullptr);

    // The window's slots for pictures, forwarded here. readPictures: entry of
    // the read-pictures menu (0 all, 1 a numbered range, 2 the buffer).
    void readPictures(int index);
    // arg 1: shows the single picture the link holds.
    void updatePicture(int arg);
    // 0 copy / 1 save the Measurement's picture, 3 copy / 4 save the one on
    // the picture page.
    void pictureMenuClicked(int index);
    void listItemClicked(QListWidgetItem* item);
    void showPicturePageMenu(const QPoint& pos);
    void showMeasurementPictureMenu(const QPoint& pos);
    void importPicture();
    void deletePicture();
    // Copies the buffer's pictures into the Measurements of the current
    // Archive, after asking (the tree menu's picture sync).
    void syncToArchive();

    // The current Measurement's picture with its hint.
    void showMeasurementPicture();

signals:
    // The pictures page is to be shown (with no page button checked).
    void showPageRequested();
    // A progress text for the message line and the pictures page (five
    // spaces clear them).
    void printMsg(const QString& text);

private:
    // A picture transfer ended: complete, or cut or cancelled with the
    // pictures that arrived whole.
    void transferEnded(const Instrument::End& end);
    void endIncompleteTransfer(const Instrument::End& end);
    void showSinglePicture(QByteArray picture);
    // Lists the buffer's numbers on the pictures page.
    void listPictures(const PictureBuffer& buffer);
    // Writes each picture of the buffer as a new BMP file in the data folder,
    // named by its number; false when a file could not be written.
    bool savePictureFiles(const PictureBuffer& buffer);
    // What follows a completed numbered transfer once its frame is handled:
    // the question about the automatic sync, the sync, the BMP files.
    void finishTransfer(const PictureBuffer& received);
    // The user's message for a transfer in which announced pictures brought
    // no data: nothing of it is saved or matched.
    void informIncomplete(const PictureBuffer& received);
    void copyPicture(const QImage& picture);
    void savePicture(const QImage& picture);
    QImage screenPicture() const;
    QWidget* window() const;

    ArchiveStore& m_store;
    // Every change of the data goes through here, as a step the user can take back.
    StoreEdits& m_edits;
    Ui::MainWindow* ui;
    UserPrompts& m_prompts;
    const AppConfig& m_config;
    Instrument& m_instrument;
    QPixmap m_placeholder;
    // label_picinfo's hint as the form has it, shown while no Measurement is
    // current.
    QString m_infoText;
    // The buffer of the last numbered transfer (the last single picture is
    // the one label_screen_print shows).
    PictureBuffer m_received;
    QMenu* m_readMenu = nullptr;
    QMenu* m_pageMenu = nullptr;
    QMenu* m_measurementMenu = nullptr;
};
