// The pictures page and the Measurement's picture, through the store.
#include "PicturesPanel.h"

#include "AppConfig.h"
#include "ArchiveStore.h"
#include "HiDpiPictures.h"
#include "SerialHandle.h"
#include "StoreEdits.h"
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

PicturesPanel::PicturesPanel(StoreEdits& edits, Ui::MainWindow* form, UserPrompts& prompts, const AppConfig& config,
                             Instrument& instrument, QObject* parent)
    : QObject(parent),
      m_store(edits.store()),
      m_edits(edits),
      ui(form),
      m_prompts(prompts),
      m_config(config),
      m_instrument(instrument),
      m_placeholder(resourcePicture(QStringLiteral(":/resource/QH77/im_sjqs.png"))),
      m_infoText(ui->label_picinfo->text())
{
    m_readMenu = new QMenu(ui->pushButton_read_pic);
    const QString entries[] = {tr("读取全部图片"), tr("从编号开始.."), tr("图片缓冲区")};
    for (int i = 0; i < 3; ++i)
        connect(m_readMenu->addAction(entries[i]), &QAction::triggered, this, [this, i] { readPictures(i); });
    ui->pushButton_read_pic->setMenu(m_readMenu);

    // The picture page's menu works on the picture shown there (3, 4); the
    // Measurement's menu on the Measurement's picture (0, 1).
    m_pageMenu = new QMenu(ui->label_screen_print);
    m_pageMenu->setObjectName(QStringLiteral("picturePageMenu"));
    connect(m_pageMenu->addAction(tr("复制")), &QAction::triggered, this, [this] { pictureMenuClicked(3); });
    connect(m_pageMenu->addAction(tr("保存图片")), &QAction::triggered, this, [this] { pictureMenuClicked(4); });

    // The hint lies inside the picture's frame, over label_8: the frame's
    // menu must still get the clicks.
    ui->label_picinfo->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_measurementMenu = new QMenu(ui->label_8);
    m_measurementMenu->setObjectName(QStringLiteral("measurementPictureMenu"));
    connect(m_measurementMenu->addAction(tr("复制")), &QAction::triggered, this, [this] { pictureMenuClicked(0); });
    connect(m_measurementMenu->addAction(tr("保存图片")), &QAction::triggered, this, [this] { pictureMenuClicked(1); });

    connect(&m_store, &ArchiveStore::currentChanged, this, &PicturesPanel::showMeasurementPicture);
    connect(&m_store, &ArchiveStore::pictureChanged, this, [this](int a, int m) {
        if (a == m_store.currentArchive() && (m < 0 || m == m_store.currentMeasurementIndex()))
            showMeasurementPicture();
    });
    connect(&m_store, &ArchiveStore::structureChanged, this, [this] {
        if (!m_store.current())
            showMeasurementPicture();
    });
    connect(&m_instrument, &Instrument::transferEnded, this, &PicturesPanel::transferEnded);
    connect(&m_instrument, &Instrument::picturePercent, ui->progressBar, &QProgressBar::setValue);
    connect(&m_instrument, &Instrument::singlePicture, this, &PicturesPanel::showSinglePicture);
    showMeasurementPicture();
}

QWidget* PicturesPanel::window() const
{
    return ui->centralWidget->window();
}

void PicturesPanel::showMeasurementPicture()
{
    const Measurement* measurement = m_store.current();
    if (!measurement) {
        ui->label_8->setPixmap(m_placeholder);
        ui->label_picinfo->setText(m_infoText);
        return;
    }
    const QPixmap picture = measurement->picture.isNull() ? m_placeholder : QPixmap::fromImage(measurement->picture);
    ui->label_8->setPixmap(scaledForScreen(picture, ui->label_8->size(), ui->label_8->devicePixelRatioF()));
    // Blank lines keep the details' layout as it is with the hint shown.
    ui->label_picinfo->setText(QLatin1Char(' ') + QString(m_infoText.count(QLatin1Char('\n')), QLatin1Char('\n')) +
                               QLatin1Char(' '));
}

void PicturesPanel::readPictures(int index)
{
    switch (index) {
    case 0:
        if (!m_instrument.isConnected()) {
            m_prompts.inform(tr("请先连接设备"));
            return;
        }
        if (!m_prompts.askYesNo(QString(), tr("从设备读取图片，可能需要比较长的等待时间，是否继续？"), false))
            return;
        emit showPageRequested();
        m_instrument.readAllPictures();
        break;
    case 1:
        if (!m_instrument.isConnected()) {
            m_prompts.inform(tr("请先连接设备"));
            return;
        }
        emit showPageRequested();
        m_instrument.requestRange(1);
        break;
    case 2:
        if (ui->tabWidget_data->currentIndex() != kPicturesPage) {
            emit showPageRequested();
            if (ui->listWidget->count() == 0)
                return;
            ui->listWidget->setCurrentRow(0);
            listItemClicked(ui->listWidget->item(0));
            return;
        }
        if (ui->listWidget->count() == 0)
            m_prompts.inform(tr("缓冲区没有数据，请先从设备上读取。"));
        break;
    default: break;
    }
}

void PicturesPanel::updatePicture(int arg)
{
    if (arg == 1 && m_instrument.link())
        showSinglePicture(m_instrument.link()->singlePicture());
}

void PicturesPanel::showSinglePicture(QByteArray picture)
{
    if (picture.size() < 4151)
        qDebug() << "pic 文件结构异常";
    else
        picture = pictures::fixedPalette(picture);
    ui->label_screen_print->setPixmap(QPixmap::fromImage(QImage::fromData(picture, "BMP")));
}

void PicturesPanel::transferEnded(const Instrument::End& end)
{
    if (end.kind != Instrument::Transfer::Pictures || end.noPictures)
        return;
    if (end.outcome != Instrument::Outcome::Complete) {
        // Boxes wait until the frame or the close that ended it is handled.
        QMetaObject::invokeMethod(
            this, [this, end] { endIncompleteTransfer(end); }, Qt::QueuedConnection);
        return;
    }
    PictureBuffer received;
    received.numbers = end.pictureNumbers;
    received.files = end.pictureFiles;
    m_received = received;
    listPictures(received);
    // The question opens a nested event loop: it waits until this frame is
    // handled, so that later frames are never handled inside it.
    QMetaObject::invokeMethod(
        this, [this, received] { finishTransfer(received); }, Qt::QueuedConnection);
}

void PicturesPanel::finishTransfer(const PictureBuffer& received)
{
    // With a picture missing, the numbers cannot be told apart from the files
    // that came: nothing is matched and no file is named after a wrong number.
    if (!received.isPaired()) {
        informIncomplete(received);
        return;
    }

    const bool sync = m_prompts.askYesNo(
        QString(), tr("读取图片完成，是否自动同步到“从设备上传”的数据表？\n或者自行通过右键同步"), true);
    if (sync) {
        int largest = 0;
        for (int number : received.numbers)
            largest = qMax(largest, number);
        if (largest != 0) {
            // The name the link handler gives a received Archive, in the same
            // translation, so that the match holds in every language.
            const QString uploaded = QCoreApplication::translate("SerialHandle", "从设备上传");
            for (int a = 0; a < m_store.archiveCount(); ++a)
                if (m_store.archive(a)->name.contains(uploaded, Qt::CaseSensitive))
                    m_edits.changePictures(
                        a, [&received](QList<Measurement>& list) { return pictures::syncInto(list, received); },
                        tr("同步图片数据"));
        }
    }

    if (!savePictureFiles(received))
        m_prompts.inform(tr("无法创建文件，请使用管理员权限运行程序。"));
}

void PicturesPanel::listPictures(const PictureBuffer& buffer)
{
    ui->listWidget->clear();
    for (int number : buffer.numbers)
        ui->listWidget->addItem(QString::number(number));
}

bool PicturesPanel::savePictureFiles(const PictureBuffer& buffer)
{
    // The folder is made when missing; each file gets a name of its own.
    const QString folder = m_config.dataFolder;
    QDir().mkpath(folder);
    bool written = true;
    for (int i = 0; i < buffer.files.size() && i < buffer.numbers.size(); ++i) {
        QString error;
        const QString name = pictures::fileName(buffer.numbers.at(i), QDateTime::currentDateTime());
        if (pictures::writeNewFile(folder, name, buffer.files.at(i), &error).isEmpty()) {
            qWarning().noquote() << "picture file" << name << "not written:" << error;
            written = false;
        }
    }
    return written;
}

void PicturesPanel::endIncompleteTransfer(const Instrument::End& end)
{
    // Only pictures that hold every byte their header announced are kept,
    // each under the number of that header: they go into the buffer (listed,
    // offered to the tree's picture sync) and into files, like a completed
    // transfer's; nothing is synced without the user asking. The progress
    // bar stays where the transfer stopped.
    PictureBuffer whole;
    whole.numbers = end.pictureNumbers;
    whole.files = end.pictureFiles;
    // With nothing whole the buffer of the last transfer stays as it was.
    if (!whole.isEmpty()) {
        m_received = whole;
        listPictures(whole);
        ui->listWidget->setCurrentRow(0);
        listItemClicked(ui->listWidget->item(0));
    }
    const bool written = savePictureFiles(whole);

    const QString why = end.outcome == Instrument::Outcome::Cut ? tr("读取图片时连接已断开") : tr("已取消读取图片");
    QString text = whole.isEmpty() ? tr("%1：没有完整收到的图片。").arg(why)
                                   : tr("%1：完整收到 %2 张图片（最后编号 %3），已保存到数据文件夹并列在图片页，"
                                        "可通过右键“同步图片数据”同步到测量。")
                                         .arg(why)
                                         .arg(whole.files.size())
                                         .arg(end.lastWhole);
    if (end.outcome == Instrument::Outcome::Cut)
        text += whole.isEmpty() ? tr("请重新连接后再读取。") : tr("请重新连接后读取其余图片。");
    if (!written)
        text += tr("有图片文件无法创建，请使用管理员权限运行程序。");
    emit printMsg(why);
    m_prompts.inform(text);
}

void PicturesPanel::informIncomplete(const PictureBuffer& received)
{
    qDebug() << "数量对不上" << received.numbers.size() << received.files.size();
    m_prompts.inform(tr("图片传输不完整（宣布 %1 张，收到 %2 张），没有保存和同步图片，请重新读取。")
                         .arg(received.numbers.size())
                         .arg(received.files.size()));
}

void PicturesPanel::listItemClicked(QListWidgetItem* item)
{
    if (!item)
        return;
    if (!m_received.isPaired()) {
        qDebug() << "数量对不上" << m_received.numbers.size() << m_received.files.size();
        return;
    }
    ui->label_screen_print->setPixmap(QPixmap::fromImage(m_received.pictureNamed(item->text())));
}

void PicturesPanel::showPicturePageMenu(const QPoint& pos)
{
    m_pageMenu->popup(ui->label_screen_print->mapToGlobal(pos));
}

void PicturesPanel::showMeasurementPictureMenu(const QPoint& pos)
{
    m_measurementMenu->popup(ui->label_8->mapToGlobal(pos));
}

QImage PicturesPanel::screenPicture() const
{
    return ui->label_screen_print->pixmap(Qt::ReturnByValue).toImage();
}

void PicturesPanel::pictureMenuClicked(int index)
{
    // The Measurement's own picture, not the scaled copy in label_8: copies
    // and files keep its full size, and the placeholder is never taken.
    const Measurement* measurement = m_store.current();
    const QImage own = measurement ? measurement->picture : QImage();
    switch (index) {
    case 0: copyPicture(own); break;
    case 1: savePicture(own); break;
    case 3: copyPicture(screenPicture()); break;
    case 4: savePicture(screenPicture()); break;
    default: break;
    }
}

void PicturesPanel::copyPicture(const QImage& picture)
{
    if (picture.isNull() || picture.height() <= 0)
        return;
    QApplication::clipboard()->setImage(picture);
}

void PicturesPanel::savePicture(const QImage& picture)
{
    const QString path = m_prompts.saveFileName(window(), tr("保存到图像文件"), m_config.dataFolder,
                                                tr("Image File") + QStringLiteral(" (*.bmp)"));
    if (path.isEmpty() || picture.isNull() || picture.height() <= 0)
        return;
    // The format follows the name's suffix; a name without one is saved as BMP.
    const QByteArray format = QFileInfo(path).suffix().isEmpty() ? QByteArray("BMP") : QByteArray();
    if (!picture.save(path, format.isEmpty() ? nullptr : format.constData()))
        m_prompts.inform(tr("无法创建文件，请使用管理员权限运行程序。"));
}

void PicturesPanel::importPicture()
{
    if (!m_store.current())
        return;
    const QString path = m_prompts.openFileName(window(), tr("打开图像文件."), QCoreApplication::applicationDirPath(),
                                                tr("Image Files") + QStringLiteral(" (*.bmp *.jpg *.png)"));
    if (path.isEmpty())
        return;
    QImageReader reader(path);
    const QImage picture = reader.read();
    // A file that does not load leaves the picture the Measurement had.
    if (picture.isNull())
        m_prompts.inform(tr("无法读取图片文件：%1").arg(QDir::toNativeSeparators(path)));
    else
        m_edits.setPicture(m_store.currentArchive(), m_store.currentMeasurementIndex(), picture, tr("导入图片"));
}

void PicturesPanel::deletePicture()
{
    m_edits.setPicture(m_store.currentArchive(), m_store.currentMeasurementIndex(), QImage(), tr("删除图片"));
}

void PicturesPanel::syncToArchive()
{
    if (m_received.isEmpty()) {
        m_prompts.inform(tr("缓冲区没有数据，请先从设备上读取。"));
        return;
    }
    // Which file belongs to which number is unknown once a picture is missing.
    if (!m_received.isPaired()) {
        informIncomplete(m_received);
        return;
    }
    if (!m_prompts.askYesNo(QString(), tr("同步图片会根据编号名字同步，如果已存在数据则覆盖，是否继续？"), false))
        return;
    // The current item must be an Archive: its Measurements get the pictures.
    if (m_store.currentMeasurementIndex() < 0)
        m_edits.changePictures(
            m_store.currentArchive(), [this](QList<Measurement>& list) { return pictures::syncInto(list, m_received); },
            tr("同步图片数据"));
    m_prompts.inform(tr("图片同步完成"));
}
