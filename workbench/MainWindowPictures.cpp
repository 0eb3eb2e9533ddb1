// The pictures page and the Measurement's picture: reading pictures from the
// instrument, the picture buffer with its list and view, the BMP files of a
// transfer, copying pictures into Measurements by number, and importing,
// deleting, copying and saving pictures.
#include "MainWindow.h"

#include "InstrumentPayloads.h"
#include "SerialHandle.h"
#include "UserPrompts.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QListWidgetItem>
#include <QMenu>
#include <QTreeWidgetItem>

namespace {

constexpr int kPicturesPage = 3;

}  // namespace

void MainWindow::setupPictures()
{
    readPicMenu = new QMenu(ui->pushButton_read_pic);
    const QString entries[] = {tr("读取全部图片"), tr("从编号开始.."), tr("图片缓冲区")};
    for (int i = 0; i < 3; ++i)
        connect(readPicMenu->addAction(entries[i]), &QAction::triggered, this, [this, i] { handleReadPic(i); });
    ui->pushButton_read_pic->setMenu(readPicMenu);

    // The picture page's menu works on the picture shown there (3, 4); the
    // Measurement's menu on the Measurement's picture (0, 1).
    picturePageMenu = new QMenu(ui->label_screen_print);
    picturePageMenu->setObjectName(QStringLiteral("picturePageMenu"));
    connect(picturePageMenu->addAction(tr("复制")), &QAction::triggered, this,
            [this] { handlePictureMunuRightClicked(3); });
    connect(picturePageMenu->addAction(tr("保存图片")), &QAction::triggered, this,
            [this] { handlePictureMunuRightClicked(4); });

    measurementPictureMenu = new QMenu(ui->label_8);
    measurementPictureMenu->setObjectName(QStringLiteral("measurementPictureMenu"));
    connect(measurementPictureMenu->addAction(tr("复制")), &QAction::triggered, this,
            [this] { handlePictureMunuRightClicked(0); });
    connect(measurementPictureMenu->addAction(tr("保存图片")), &QAction::triggered, this,
            [this] { handlePictureMunuRightClicked(1); });
}

void MainWindow::showPicturesPage()
{
    selectDataView(-1);  // no page button stands for the pictures page
    ui->tabWidget_data->setCurrentIndex(kPicturesPage);
}

void MainWindow::on_pushButton_read_pic_clicked()
{
    handleReadPic(0);
}

void MainWindow::handleReadPic(int index)
{
    switch (index) {
    case 0:
        if (!serialHandle->isPortOpen()) {
            prompts.inform(tr("请先连接设备"));
            return;
        }
        if (!prompts.askYesNo(QString(), tr("从设备读取图片，可能需要比较长的等待时间，是否继续？"), false))
            return;
        showPicturesPage();
        serialHandle->clearPictures();
        serialHandle->sendFrame(payloads::readAllPictures());
        break;
    case 1:
        if (!serialHandle->isPortOpen()) {
            prompts.inform(tr("请先连接设备"));
            return;
        }
        serialHandle->clearPictures();
        showPicturesPage();
        serialHandle->sendFrame(payloads::queryPictureRange());
        startRangeRequest(1);
        break;
    case 2:
        if (ui->tabWidget_data->currentIndex() != kPicturesPage) {
            showPicturesPage();
            if (ui->listWidget->count() == 0)
                return;
            ui->listWidget->setCurrentRow(0);
            on_listWidget_itemClicked(ui->listWidget->item(0));
            return;
        }
        if (ui->listWidget->count() == 0)
            prompts.inform(tr("缓冲区没有数据，请先从设备上读取。"));
        break;
    default: break;
    }
}

void MainWindow::handdleUpdatePic(int arg, QString s)
{
    Q_UNUSED(s)
    if (arg == 1) {
        QByteArray picture = serialHandle->singlePicture();
        if (picture.size() < 4151)
            qDebug() << "pic 文件结构异常";
        else
            picture = pictures::fixedPalette(picture);
        ui->label_screen_print->setPixmap(QPixmap::fromImage(QImage::fromData(picture, "BMP")));
        return;
    }
    if (arg != 2)
        return;

    PictureBuffer received;
    received.numbers = serialHandle->pictureNumbers();
    received.files = serialHandle->pictures();
    receivedPictures = received;
    ui->listWidget->clear();
    for (int number : qAsConst(received.numbers))
        ui->listWidget->addItem(QString::number(number));
    // The question opens a nested event loop: it waits until this frame is
    // handled, so that later frames are never handled inside it.
    QMetaObject::invokeMethod(
        this, [this, received] { finishPictureTransfer(received); }, Qt::QueuedConnection);
}

void MainWindow::finishPictureTransfer(const PictureBuffer& received)
{
    // With a picture missing, the numbers cannot be told apart from the files
    // that came: nothing is matched and no file is named after a wrong number.
    if (!received.isPaired()) {
        informIncompletePictures(received);
        return;
    }

    const bool sync = prompts.askYesNo(
        QString(), tr("读取图片完成，是否自动同步到“从设备上传”的数据表？\n或者自行通过右键同步"), true);
    if (sync) {
        int largest = 0;
        for (int number : received.numbers)
            largest = qMax(largest, number);
        if (largest != 0) {
            // The name the link handler gives a received Archive, in the same
            // translation, so that the match holds in every language.
            const QString uploaded = QCoreApplication::translate("SerialHandle", "从设备上传");
            int changed = 0;
            for (Archive& archive : archives)
                if (archive.name.contains(uploaded, Qt::CaseSensitive))
                    changed += pictures::syncInto(archive.measurements, received);
            if (changed > 0) {
                markStoreModified();
                // The current Measurement may be one that got a picture: its
                // label must not go on showing the one it had.
                showMeasurementPicture();
            }
        }
    }

    // The folder is made when missing; each file gets a name of its own.
    const QString folder = config.dataFolder;
    QDir().mkpath(folder);
    bool failed = false;
    for (int i = 0; i < received.files.size(); ++i) {
        QString error;
        const QString name = pictures::fileName(received.numbers.at(i), QDateTime::currentDateTime());
        if (pictures::writeNewFile(folder, name, received.files.at(i), &error).isEmpty()) {
            qWarning().noquote() << "picture file" << name << "not written:" << error;
            failed = true;
        }
    }
    if (failed)
        prompts.inform(tr("无法创建文件，请使用管理员权限运行程序。"));
}

void MainWindow::informIncompletePictures(const PictureBuffer& received)
{
    qDebug() << "数量对不上" << received.numbers.size() << received.files.size();
    prompts.inform(tr("图片传输不完整（宣布 %1 张，收到 %2 张），没有保存和同步图片，请重新读取。")
                       .arg(received.numbers.size())
                       .arg(received.files.size()));
}

void MainWindow::on_listWidget_itemClicked(QListWidgetItem* item)
{
    if (!item)
        return;
    if (!receivedPictures.isPaired()) {
        qDebug() << "数量对不上" << receivedPictures.numbers.size() << receivedPictures.files.size();
        return;
    }
    ui->label_screen_print->setPixmap(QPixmap::fromImage(receivedPictures.pictureNamed(item->text())));
}

void MainWindow::on_label_screen_print_customContextMenuRequested(const QPoint& pos)
{
    picturePageMenu->popup(ui->label_screen_print->mapToGlobal(pos));
}

void MainWindow::on_label_8_customContextMenuRequested(const QPoint& pos)
{
    measurementPictureMenu->popup(ui->label_8->mapToGlobal(pos));
}

QImage MainWindow::screenPicture() const
{
    return ui->label_screen_print->pixmap(Qt::ReturnByValue).toImage();
}

void MainWindow::handlePictureMunuRightClicked(int index)
{
    // The Measurement's own picture, not the scaled copy in label_8: copies
    // and files keep its full size, and the placeholder is never taken.
    const Measurement* measurement = currentMeasurement();
    const QImage own = measurement ? measurement->picture : QImage();
    switch (index) {
    case 0: copyPicture(own); break;
    case 1: savePicture(own); break;
    case 3: copyPicture(screenPicture()); break;
    case 4: savePicture(screenPicture()); break;
    default: break;
    }
}

void MainWindow::copyPicture(const QImage& picture)
{
    if (picture.isNull() || picture.height() <= 0)
        return;
    QApplication::clipboard()->setImage(picture);
}

void MainWindow::savePicture(const QImage& picture)
{
    const QString path = prompts.saveFileName(this, tr("保存到图像文件"), config.dataFolder,
                                              tr("Image File") + QStringLiteral("(*.bmp)"));
    if (path.isEmpty() || picture.isNull() || picture.height() <= 0)
        return;
    // The format follows the name's suffix; a name without one is saved as BMP.
    const QByteArray format = QFileInfo(path).suffix().isEmpty() ? QByteArray("BMP") : QByteArray();
    if (!picture.save(path, format.isEmpty() ? nullptr : format.constData()))
        prompts.inform(tr("无法创建文件，请使用管理员权限运行程序。"));
}

void MainWindow::on_pushButton_import_pic_clicked()
{
    if (!currentMeasurement())
        return;
    const QString path = prompts.openFileName(this, tr("打开图像文件."), QCoreApplication::applicationDirPath(),
                                              tr("Image Files") + QStringLiteral("(*.bmp *.jpg *.png)"));
    if (!path.isEmpty()) {
        QImageReader reader(path);
        const QImage picture = reader.read();
        // A file that does not load leaves the picture the Measurement had.
        if (picture.isNull())
            prompts.inform(tr("无法读取图片文件：%1").arg(QDir::toNativeSeparators(path)));
        else if (Measurement* measurement = currentMeasurement()) {
            measurement->picture = picture;
            markStoreModified();
        }
    }
    refreshMeasurementView();
}

void MainWindow::on_pushButton_del_pic_clicked()
{
    if (Measurement* measurement = currentMeasurement()) {
        if (!measurement->picture.isNull())
            markStoreModified();
        measurement->picture = QImage();
    }
    refreshMeasurementView();
}

void MainWindow::syncPicturesToArchive()
{
    if (receivedPictures.isEmpty()) {
        prompts.inform(tr("缓冲区没有数据，请先从设备上读取。"));
        return;
    }
    // Which file belongs to which number is unknown once a picture is missing.
    if (!receivedPictures.isPaired()) {
        informIncompletePictures(receivedPictures);
        return;
    }
    if (!prompts.askYesNo(QString(), tr("同步图片会根据编号名字同步，如果已存在数据则覆盖，是否继续？"), false))
        return;
    QTreeWidgetItem* item = ui->treeWidget->currentItem();
    const int archiveIndex = item && !item->parent() ? ui->treeWidget->indexOfTopLevelItem(item) : -1;
    if (archiveIndex >= 0 && archiveIndex < archives.size() &&
        pictures::syncInto(archives[archiveIndex].measurements, receivedPictures) > 0)
        markStoreModified();
    refreshTree();
    if (archiveIndex >= 0)
        selectTreeItem(archiveIndex);
    prompts.inform(tr("图片同步完成"));
}
