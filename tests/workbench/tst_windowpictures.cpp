// Pins down the pictures page and the Measurement's picture in the main
// window, with a pseudo-terminal playing the instrument: the read-pictures
// menu and its requests, a numbered transfer (list, BMP files in the data
// folder, the automatic sync, incomplete transfers, a transfer cut by the port
// closing), a single picture with its
// palette fix, the "no pictures" box shown only after its frame, the picture
// menus, import and delete, the tree's picture sync, and the updater and
// data-folder buttons.
#include "AppConfig.h"
#include "ArchiveStore.h"
#include "MainWindow.h"
#include "NavButton.h"
#include "PseudoTerminal.h"
#include "ScriptedPrompts.h"
#include "SerialHandle.h"
#include "TestFrames.h"
#include "TestPictures.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUrl>
#include <QtTest>

using tesmara::SerialHandle;

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

QByteArray be16(int v)
{
    return QByteArray(1, char(v >> 8)) + char(v & 0xff);
}

QByteArray be32(quint32 v)
{
    return be16(int(v >> 16)) + be16(int(v & 0xffff));
}

// Command 33: one picture of a numbered transfer (start header, data in
// short frames), as the instrument sends it.
QByteArray sequencePicture(int number, const QByteArray& bmp, bool withData = true)
{
    QByteArray out = testFrame(hex("33 10 01") + be16(number) + be32(0));
    out += testFrame(hex("33 10 02") + be16(number) + be32(quint32(bmp.size())));
    for (int at = 0; withData && at < bmp.size(); at += 200)
        out += testFrame(hex("33 20") + bmp.mid(at, 200));
    return out;
}

QByteArray sequenceEnd(int number)
{
    return testFrame(hex("33 10 03") + be16(number) + be32(0));
}

// Command 03/04: a record transfer whose Measurements are named by number.
QByteArray recordsNamed(const QList<int>& numbers)
{
    QByteArray out;
    for (int n : numbers) {
        QByteArray header = hex("03") + "=" + hex("0000") + be16(numbers.first()) + be16(numbers.last()) + be16(n);
        header += hex("180305 0a14 02 01 03 00 01");
        out += testFrame(header);
        out += testFrame(hex("04") + "=" + "452.00" +
                         "900.00"
                         "100.00"
                         "000000");
    }
    return out + testFrame(hex("0300"));
}

// Records, for the box raised from a frame, how far the frames behind it had
// been handled when the box was shown.
class WatchingPrompts : public ScriptedPrompts
{
public:
    std::function<int()> probe;
    QList<int> probed;
    void message(Severity severity, const QString& title, const QString& text) override
    {
        if (probe)
            probed.append(probe());
        ScriptedPrompts::message(severity, title, text);
    }
};

}  // namespace

class TestWindowPictures : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readPicMenu();
    void readCommandsNeedOpenPort_data();
    void readCommandsNeedOpenPort();
    void readAllAsksFirst();
    void rangeOfPictures();
    void transfer_data();
    void transfer();
    void incompleteTransferSavesNothing();
    void cutTransferKeepsWholePictures();
    void cutTransferWithNothingWhole();
    void singlePictureWithPaletteFix();
    void noPicturesBoxAfterItsFrame();
    void bufferEntry();
    void picturePageMenu();
    void measurementPicture();
    void syncIntoArchive();
    void updaterButton();
    void dataFolderButton();

private:
    void makeWindow(MainWindow::PortFinder finder = [](int, int) { return QStringList(); });
    void connectTo(PseudoTerminal& pty);
    // A transfer of the pictures with these numbers in colours 1, 2, 3 ...,
    // answered to the question after it with `syncAnswer`.
    void receivePictures(PseudoTerminal& pty, const QList<int>& numbers, bool syncAnswer);
    NavButton* button(const char* name) const { return window->findChild<NavButton*>(QLatin1String(name)); }
    QLabel* label(const char* name) const { return window->findChild<QLabel*>(QLatin1String(name)); }
    QListWidget* list() const { return window->findChild<QListWidget*>(QStringLiteral("listWidget")); }
    int page() const { return window->findChild<QTabWidget*>(QStringLiteral("tabWidget_data"))->currentIndex(); }
    SerialHandle* handler() const { return window->findChild<SerialHandle*>(); }
    QPixmap shownPicture() const { return label("label_screen_print")->pixmap(Qt::ReturnByValue); }
    QStringList pictureFiles() const;
    QByteArray fileContent(const QString& name) const;
    QString dataFolder() const { return workDir->filePath(QStringLiteral("data")); }

    std::unique_ptr<QTemporaryDir> workDir;
    QString previousDir;
    WatchingPrompts prompts;
    std::unique_ptr<MainWindow> window;
};

void TestWindowPictures::init()
{
    workDir = std::make_unique<QTemporaryDir>();
    previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workDir->path()));
    prompts = WatchingPrompts();
    // Pictures go to a data folder inside the test's own folder.
    AppConfig config = AppConfig::defaults(QCoreApplication::applicationDirPath());
    config.dataFolder = dataFolder() + QLatin1Char('/');
    QVERIFY(writeConfigFile(workDir->filePath(QString::fromLatin1(kConfigFileName)), config));
}

void TestWindowPictures::cleanup()
{
    window.reset();
    QDir::setCurrent(previousDir);
    workDir.reset();
}

void TestWindowPictures::makeWindow(MainWindow::PortFinder finder)
{
    window = std::make_unique<MainWindow>(prompts, std::move(finder));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->appConfig().dataFolder, dataFolder() + QLatin1Char('/'));
}

void TestWindowPictures::connectTo(PseudoTerminal& pty)
{
    QVERIFY(pty.isValid());
    makeWindow(MainWindow::portFinderFor(pty.slavePath()));
    button("pushButton_connect")->click();
    QCOMPARE(pty.read(7, 5000), testFrame(hex("304e")));
    QTRY_VERIFY(window->isConnected());
}

void TestWindowPictures::receivePictures(PseudoTerminal& pty, const QList<int>& numbers, bool syncAnswer)
{
    prompts.answers.enqueue(true);  // read pictures: yes
    prompts.answers.enqueue(syncAnswer);
    const int questions = prompts.questions.size();
    button("pushButton_read_pic")->menu()->actions().at(0)->trigger();
    QCOMPARE(pty.read(8, 5000), testFrame(hex("330101")));
    QByteArray frames;
    for (int i = 0; i < numbers.size(); ++i)
        frames += sequencePicture(numbers.at(i), bmpOf(QRgb(i + 1), 8 + i, 4));
    QVERIFY(pty.write(frames + sequenceEnd(numbers.isEmpty() ? 0 : numbers.last())));
    QTRY_COMPARE(prompts.questions.size(), questions + 2);
}

QStringList TestWindowPictures::pictureFiles() const
{
    return QDir(dataFolder()).entryList(QDir::Files, QDir::Time | QDir::Reversed);
}

QByteArray TestWindowPictures::fileContent(const QString& name) const
{
    QFile f(QDir(dataFolder()).filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestWindowPictures::readPicMenu()
{
    makeWindow();
    QStringList texts;
    for (QAction* a : button("pushButton_read_pic")->menu()->actions())
        texts << a->text();
    QCOMPARE(texts, (QStringList{"读取全部图片", "从编号开始..", "图片缓冲区"}));
}

void TestWindowPictures::readCommandsNeedOpenPort_data()
{
    QTest::addColumn<int>("entry");  // -1: the button's own slot
    QTest::newRow("all") << 0;
    QTest::newRow("range") << 1;
    QTest::newRow("button") << -1;
}

void TestWindowPictures::readCommandsNeedOpenPort()
{
    QFETCH(int, entry);
    makeWindow();
    if (entry < 0)
        QVERIFY(QMetaObject::invokeMethod(window.get(), "on_pushButton_read_pic_clicked"));
    else
        button("pushButton_read_pic")->menu()->actions().at(entry)->trigger();
    QCOMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.lastMessageText(), QStringLiteral("请先连接设备"));
    QVERIFY(prompts.questions.isEmpty());
    QCOMPARE(page(), 0);
}

void TestWindowPictures::readAllAsksFirst()
{
    PseudoTerminal pty;
    connectTo(pty);
    prompts.answers.enqueue(false);
    QVERIFY(QMetaObject::invokeMethod(window.get(), "on_pushButton_read_pic_clicked"));
    QCOMPARE(prompts.questions, QStringList{"从设备读取图片，可能需要比较长的等待时间，是否继续？"});
    QVERIFY(pty.read(1, 100).isEmpty());
    QCOMPARE(page(), 0);

    prompts.answers.enqueue(true);
    QVERIFY(QMetaObject::invokeMethod(window.get(), "on_pushButton_read_pic_clicked"));
    QCOMPARE(pty.read(8, 5000), testFrame(hex("330101")));
    QCOMPARE(page(), 3);
    QVERIFY(!button("pushButton_data")->isChecked());
}

void TestWindowPictures::rangeOfPictures()
{
    PseudoTerminal pty;
    connectTo(pty);
    button("pushButton_read_pic")->menu()->actions().at(1)->trigger();
    QCOMPARE(pty.read(8, 5000), testFrame(hex("330102")));
    QCOMPARE(page(), 3);
    QVERIFY(prompts.questions.isEmpty());
}

void TestWindowPictures::transfer_data()
{
    QTest::addColumn<bool>("syncAnswer");
    QTest::newRow("sync") << true;
    QTest::newRow("no sync still writes the files") << false;
}

void TestWindowPictures::transfer()
{
    QFETCH(bool, syncAnswer);
    PseudoTerminal pty;
    connectTo(pty);
    // Records 3, 7 and 12 as an uploaded Archive.
    QSignalSpy delivered(handler(), &SerialHandle::readFromDev);
    button("pushButton_read_data")->menu()->actions().at(0)->trigger();
    QCOMPARE(pty.read(8, 5000), testFrame(hex("310101")));
    QVERIFY(pty.write(recordsNamed({3, 7, 12})));
    QVERIFY(delivered.wait(5000));
    QCOMPARE(window->archiveStore().size(), 2);
    // Record 3 is the current Measurement: its picture label follows the sync.
    auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
    tree->setCurrentItem(tree->topLevelItem(1)->child(0));
    const QImage before = label("label_8")->pixmap(Qt::ReturnByValue).toImage();

    receivePictures(pty, {3, 7, 12}, syncAnswer);
    QCOMPARE(prompts.questions.last(),
             QStringLiteral("读取图片完成，是否自动同步到“从设备上传”的数据表？\n或者自行通过右键同步"));
    QCOMPARE(page(), 3);
    QStringList items;
    for (int i = 0; i < list()->count(); ++i)
        items << list()->item(i)->text();
    QCOMPARE(items, (QStringList{"3", "7", "12"}));

    // The files carry the bytes as received, each under its number.
    const QStringList files = pictureFiles();
    QCOMPARE(files.size(), 3);
    const QList<int> numbers{3, 7, 12};
    for (int i = 0; i < 3; ++i) {
        const QString prefix = QStringLiteral("编号 %1  ").arg(numbers.at(i));
        const auto match =
            std::find_if(files.begin(), files.end(), [&](const QString& f) { return f.startsWith(prefix); });
        QVERIFY2(match != files.end(), qPrintable(files.join(',')));
        QVERIFY(match->endsWith(QStringLiteral(".bmp")));
        QCOMPARE(fileContent(*match), bmpOf(QRgb(i + 1), 8 + i, 4));
    }

    const Archive& uploaded = window->archiveStore().at(1);
    for (int i = 0; i < 3; ++i) {
        const QImage& picture = uploaded.measurements.at(i).picture;
        if (syncAnswer) {
            QCOMPARE(picture.size(), QSize(8 + i, 4));
            QCOMPARE(picture.pixel(0, 0) & 0xffffff, QRgb(i + 1));
        } else {
            QVERIFY(picture.isNull());
        }
    }
    QVERIFY(window->archiveStore().at(0).measurements.at(0).picture.isNull());
    const QImage shownForRecord3 = label("label_8")->pixmap(Qt::ReturnByValue).toImage();
    if (syncAnswer) {
        // 8 x 4, scaled into 240 x 160 (device-independent pixels)
        const qreal ratio = shownForRecord3.devicePixelRatio();
        QCOMPARE(shownForRecord3.size(), QSize(240, 120) * ratio);
        QCOMPARE(shownForRecord3.pixel(QPoint(120, 60) * ratio) & 0xffffff, QRgb(1));
    } else {
        QCOMPARE(shownForRecord3, before);
    }

    // A click on an entry shows its picture.
    list()->setCurrentRow(1);
    QVERIFY(
        QMetaObject::invokeMethod(window.get(), "on_listWidget_itemClicked", Q_ARG(QListWidgetItem*, list()->item(1))));
    QCOMPARE(shownPicture().size(), QSize(9, 4));

    // Reading again never overwrites the files of the first read.
    receivePictures(pty, {3, 7, 12}, false);
    QCOMPARE(pictureFiles().size(), 6);
    QVERIFY(prompts.messages.isEmpty());
}

void TestWindowPictures::incompleteTransferSavesNothing()
{
    PseudoTerminal pty;
    connectTo(pty);
    prompts.answers.enqueue(true);
    button("pushButton_read_pic")->menu()->actions().at(0)->trigger();
    QCOMPARE(pty.read(8, 5000), testFrame(hex("330101")));
    // Picture 7 is announced but brings no data.
    QVERIFY(pty.write(sequencePicture(3, bmpOf(1, 4, 4)) + sequencePicture(7, QByteArray(), false) +
                      sequencePicture(12, bmpOf(3, 4, 4)) + sequenceEnd(12)));
    QTRY_COMPARE(prompts.messages.size(), 1);
    QVERIFY2(prompts.lastMessageText().contains(QStringLiteral("不完整")), qPrintable(prompts.lastMessageText()));
    QCOMPARE(list()->count(), 3);
    QVERIFY(pictureFiles().isEmpty());
    QCOMPARE(prompts.questions.size(), 1);  // only the one before reading
    // The list shows nothing for numbers it cannot pair with files.
    QVERIFY(
        QMetaObject::invokeMethod(window.get(), "on_listWidget_itemClicked", Q_ARG(QListWidgetItem*, list()->item(2))));
    QVERIFY(shownPicture().isNull());

    // Nor is anything of it copied into an Archive.
    auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
    tree->setCurrentItem(tree->topLevelItem(0));
    QVERIFY(QMetaObject::invokeMethod(window.get(), "syncPicturesToArchive"));
    QCOMPARE(prompts.messages.size(), 2);
    QVERIFY(prompts.lastMessageText().contains(QStringLiteral("不完整")));
    QCOMPARE(prompts.questions.size(), 1);
}

// The port closes while picture 3 of five is arriving: the two pictures that
// came whole are listed, written as files and offered to the tree's sync; the
// progress and the "reading" texts go, and one box says how far it came.
void TestWindowPictures::cutTransferKeepsWholePictures()
{
    PseudoTerminal pty;
    connectTo(pty);
    auto* progress = window->findChild<QProgressBar*>(QStringLiteral("progressBar"));
    QLabel* messageLine = label("label");
    prompts.answers.enqueue(true);
    button("pushButton_read_pic")->menu()->actions().at(0)->trigger();
    QCOMPARE(pty.read(8, 5000), testFrame(hex("330101")));

    const QList<int> numbers{4, 6, 8, 10, 12};
    QList<QByteArray> bmps;
    for (int i = 0; i < numbers.size(); ++i)
        bmps << bmpOf(QRgb(i + 1), 8 + i, 40);
    // Two whole pictures, then the third's headers and its first data frame.
    const QByteArray third = sequencePicture(numbers.at(2), bmps.at(2), false);
    QVERIFY(pty.write(sequencePicture(numbers.at(0), bmps.at(0)) + sequencePicture(numbers.at(1), bmps.at(1)) + third +
                      testFrame(hex("33 20") + bmps.at(2).left(200))));
    QTRY_COMPARE(messageLine->toolTip(), QStringLiteral("正在读取编号8 的图片"));
    QTRY_VERIFY(progress->value() > 1 && progress->value() < 100);
    QVERIFY(handler()->pictureTransferOngoing());

    const int stoppedAt = progress->value();
    pty.closeMaster();
    QTRY_COMPARE(prompts.messages.size(), 1);
    // The last number is the last whole picture's, not the one cut short.
    QCOMPARE(prompts.lastMessageText(),
             QStringLiteral("读取图片时连接已断开：完整收到 2 张图片（最后编号 6），已保存到数据文件夹并列在图片页，"
                            "可通过右键“同步图片数据”同步到测量。请重新连接后读取其余图片。"));
    QVERIFY(!window->isConnected());
    // The bar stays where the transfer stopped.
    QCOMPARE(progress->value(), stoppedAt);
    QCOMPARE(messageLine->toolTip(), QStringLiteral("读取图片时连接已断开"));
    QCOMPARE(label("label_screen_print")->text().trimmed(), QString());
    QCOMPARE(prompts.questions.size(), 1);  // only the one before reading

    // Listed under their numbers, the first one shown.
    QStringList items;
    for (int i = 0; i < list()->count(); ++i)
        items << list()->item(i)->text();
    QCOMPARE(items, (QStringList{"4", "6"}));
    QCOMPARE(shownPicture().size(), QSize(8, 40));
    // Two files, each under its number with the bytes as received.
    const QStringList files = pictureFiles();
    QCOMPARE(files.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QString prefix = QStringLiteral("编号 %1  ").arg(numbers.at(i));
        const auto match =
            std::find_if(files.begin(), files.end(), [&](const QString& f) { return f.startsWith(prefix); });
        QVERIFY2(match != files.end(), qPrintable(files.join(',')));
        QCOMPARE(fileContent(*match), bmps.at(i));
    }

    // The tree's sync offers them to the Measurements named by their numbers.
    Archive archive;
    archive.name = QStringLiteral("从设备上传");
    for (const char* name : {"4", "6", "8"}) {
        Measurement m;
        m.name = QString::fromLatin1(name);
        archive.measurements << m;
    }
    window->store().replaceAll({archive}, true);
    auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
    tree->setCurrentItem(tree->topLevelItem(0));
    prompts.answers.enqueue(true);
    QVERIFY(QMetaObject::invokeMethod(window.get(), "syncPicturesToArchive"));
    QCOMPARE(prompts.lastMessageText(), QStringLiteral("图片同步完成"));
    const QList<Measurement>& synced = window->archiveStore().at(0).measurements;
    QCOMPARE(synced.at(0).picture.size(), QSize(8, 40));
    QCOMPARE(synced.at(1).picture.size(), QSize(9, 40));
    QVERIFY(synced.at(2).picture.isNull());

    // The cut is said once, and the next transfer starts afresh.
    QVERIFY(!handler()->pictureTransferOngoing());
    QTest::qWait(50);
    QCOMPARE(prompts.messages.size(), 2);
}

// Cut before any picture came whole: the box says so, and the buffer and
// files of the transfer before stay as they were.
void TestWindowPictures::cutTransferWithNothingWhole()
{
    PseudoTerminal pty;
    connectTo(pty);
    receivePictures(pty, {2, 9}, false);
    QCOMPARE(pictureFiles().size(), 2);

    prompts.answers.enqueue(true);
    button("pushButton_read_pic")->menu()->actions().at(0)->trigger();
    QCOMPARE(pty.read(8, 5000), testFrame(hex("330101")));
    const QByteArray bmp = bmpOf(7, 8, 40);
    QVERIFY(pty.write(sequencePicture(5, bmp, false) + testFrame(hex("33 20") + bmp.left(200))));
    QTRY_VERIFY(handler()->pictureTransferOngoing());
    pty.closeMaster();
    QTRY_COMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.lastMessageText(),
             QStringLiteral("读取图片时连接已断开：没有完整收到的图片。请重新连接后再读取。"));
    QCOMPARE(list()->count(), 2);
    QCOMPARE(list()->item(1)->text(), QStringLiteral("9"));
    QCOMPARE(pictureFiles().size(), 2);
    QVERIFY(window->findChild<QProgressBar*>(QStringLiteral("progressBar"))->value() > 1);
}

void TestWindowPictures::singlePictureWithPaletteFix()
{
    // An 8-bit picture whose palette entry 0 the instrument sends rotated.
    QImage image(80, 60, QImage::Format_Indexed8);
    QVector<QRgb> palette(256, qRgb(0, 0, 0));
    palette[0] = qRgb(0x10, 0x20, 0x30);
    image.setColorTable(palette);
    image.fill(0);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(image.save(&buffer, "BMP"));
    QVERIFY(bmp.size() >= 4151);
    QByteArray sent = bmp;
    // BMP palette bytes are blue, green, red, 0; the instrument sends them as
    // (red, blue, green, 0).
    sent[54] = bmp.at(56);
    sent[55] = bmp.at(54);
    sent[56] = bmp.at(55);

    PseudoTerminal pty;
    connectTo(pty);
    QSignalSpy pics(handler(), &SerialHandle::updatePic);
    QByteArray frames =
        testFrame(hex("32 10 01") + QByteArray("SCREEN001.BMP").leftJustified(20, '\0') + be32(quint32(sent.size())));
    for (int at = 0; at < sent.size(); at += 200)
        frames += testFrame(hex("32 20") + sent.mid(at, 200));
    frames += testFrame(hex("32 10 02") + QByteArray(20, '\0') + be32(0));
    QVERIFY(pty.write(frames));
    QVERIFY(pics.wait(5000));
    QCOMPARE(shownPicture().size(), QSize(80, 60));
    QCOMPARE(shownPicture().toImage().pixel(3, 3) & 0xffffff, QRgb(0x102030));
}

void TestWindowPictures::noPicturesBoxAfterItsFrame()
{
    PseudoTerminal pty;
    connectTo(pty);
    prompts.probe = [this] { return window->archiveStore().at(0).measurements.at(0).readings.size(); };
    QSignalSpy live(handler(), &SerialHandle::updateLiveData);
    // The "no pictures" answer and a live reading in one chunk: the box must
    // wait until the frames of the chunk are handled.
    QVERIFY(pty.write(testFrame(hex("33 10 ff") + be16(0) + be32(0)) +
                      testFrame(hex("01 00") + "452.00" + hex("000000 41"))));
    QTRY_COMPARE(prompts.messages.size(), 1);
    QCOMPARE(prompts.lastMessageText(), QStringLiteral("设备上没有图片！"));
    QCOMPARE(prompts.probed, QList<int>{1});
    QCOMPARE(live.count(), 1);
}

void TestWindowPictures::bufferEntry()
{
    PseudoTerminal pty;
    connectTo(pty);
    QAction* bufferAction = button("pushButton_read_pic")->menu()->actions().at(2);
    bufferAction->trigger();  // from another page: only shows the page
    QCOMPARE(page(), 3);
    QVERIFY(prompts.messages.isEmpty());
    bufferAction->trigger();  // on the page, with nothing buffered
    QCOMPARE(prompts.lastMessageText(), QStringLiteral("缓冲区没有数据，请先从设备上读取。"));

    receivePictures(pty, {5, 6}, false);
    QVERIFY(QMetaObject::invokeMethod(window.get(), "on_pushButton_data_clicked"));
    QCOMPARE(page(), 0);
    bufferAction->trigger();
    QCOMPARE(page(), 3);
    QCOMPARE(list()->currentRow(), 0);
    QCOMPARE(shownPicture().size(), QSize(8, 4));
}

void TestWindowPictures::picturePageMenu()
{
    PseudoTerminal pty;
    connectTo(pty);
    receivePictures(pty, {4}, false);
    QVERIFY(
        QMetaObject::invokeMethod(window.get(), "on_listWidget_itemClicked", Q_ARG(QListWidgetItem*, list()->item(0))));

    QVERIFY(QMetaObject::invokeMethod(window.get(), "on_label_screen_print_customContextMenuRequested",
                                      Q_ARG(QPoint, QPoint(5, 5))));
    auto* menu = window->findChild<QMenu*>(QStringLiteral("picturePageMenu"));
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("复制"));
    QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("保存图片"));
    menu->hide();

    QGuiApplication::clipboard()->clear();
    menu->actions().at(0)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(8, 4));

    const QString saved = workDir->filePath(QStringLiteral("shown.png"));
    prompts.fileNames.enqueue(saved);
    menu->actions().at(1)->trigger();
    QCOMPARE(prompts.dialogCaptions.last(), QStringLiteral("保存到图像文件"));
    QImage back(saved);
    QCOMPARE(back.size(), shownPicture().size());
    QCOMPARE(QImageReader(saved).format(), QByteArray("png"));

    prompts.fileNames.enqueue(workDir->filePath(QStringLiteral("no/such/folder/x.bmp")));
    menu->actions().at(1)->trigger();
    QCOMPARE(prompts.lastMessageText(), QStringLiteral("无法创建文件，请使用管理员权限运行程序。"));
}

void TestWindowPictures::measurementPicture()
{
    makeWindow();
    const QString png = workDir->filePath(QStringLiteral("photo.png"));
    QImage photo(30, 20, QImage::Format_RGB32);
    photo.fill(qRgb(200, 10, 10));
    QVERIFY(photo.save(png));
    auto current = [this] { return window->archiveStore().at(0).measurements.at(0).picture; };

    prompts.fileNames.enqueue(png);
    button("pushButton_import_pic")->click();
    QCOMPARE(prompts.dialogCaptions.last(), QStringLiteral("打开图像文件."));
    QCOMPARE(current().size(), QSize(30, 20));
    // label_8 shows it, scaled into its 240 x 160.
    const QImage shown = label("label_8")->pixmap(Qt::ReturnByValue).toImage();
    const qreal ratio = shown.devicePixelRatio();
    QCOMPARE(shown.size(), QSize(240, 160) * ratio);
    QCOMPARE(shown.pixel(QPoint(120, 80) * ratio) & 0xffffff, QRgb(0xc80a0a));
    QVERIFY(window->hasUnsavedChanges());

    // Cancelled, or a file that is no picture: the picture stays.
    button("pushButton_import_pic")->click();
    QCOMPARE(current().size(), QSize(30, 20));
    const QString broken = workDir->filePath(QStringLiteral("broken.png"));
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    prompts.fileNames.enqueue(broken);
    button("pushButton_import_pic")->click();
    QCOMPARE(current().size(), QSize(30, 20));
    QVERIFY(prompts.lastMessageText().contains(QStringLiteral("broken.png")));

    // label_8's menu copies and saves the Measurement's own picture.
    QVERIFY(
        QMetaObject::invokeMethod(window.get(), "on_label_8_customContextMenuRequested", Q_ARG(QPoint, QPoint(5, 5))));
    auto* menu = window->findChild<QMenu*>(QStringLiteral("measurementPictureMenu"));
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    menu->hide();
    QGuiApplication::clipboard()->clear();
    menu->actions().at(0)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(30, 20));
    const QString saved = workDir->filePath(QStringLiteral("copy.bmp"));
    prompts.fileNames.enqueue(saved);
    menu->actions().at(1)->trigger();
    QCOMPARE(QImage(saved).size(), QSize(30, 20));

    button("pushButton_del_pic")->click();
    QVERIFY(current().isNull());
    QVERIFY(label("label_8")->pixmap(Qt::ReturnByValue).toImage().pixel(120, 80) != shown.pixel(120, 80));
    // Without a picture nothing is copied.
    QGuiApplication::clipboard()->clear();
    menu->actions().at(0)->trigger();
    QVERIFY(QGuiApplication::clipboard()->image().isNull());
}

void TestWindowPictures::syncIntoArchive()
{
    PseudoTerminal pty;
    connectTo(pty);
    // Without pictures the sync only says so.
    QVERIFY(QMetaObject::invokeMethod(window.get(), "syncPicturesToArchive"));
    QCOMPARE(prompts.lastMessageText(), QStringLiteral("缓冲区没有数据，请先从设备上读取。"));
    QVERIFY(prompts.questions.isEmpty());

    QSignalSpy delivered(handler(), &SerialHandle::readFromDev);
    button("pushButton_read_data")->menu()->actions().at(0)->trigger();
    QCOMPARE(pty.read(8, 5000), testFrame(hex("310101")));
    QVERIFY(pty.write(recordsNamed({1, 2})));
    QVERIFY(delivered.wait(5000));
    receivePictures(pty, {2, 9}, false);

    auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
    // A Measurement as the current item changes nothing.
    tree->setCurrentItem(tree->topLevelItem(1)->child(1));
    prompts.answers.enqueue(true);
    QVERIFY(QMetaObject::invokeMethod(window.get(), "syncPicturesToArchive"));
    QVERIFY(window->archiveStore().at(1).measurements.at(1).picture.isNull());
    QCOMPARE(prompts.lastMessageText(), QStringLiteral("图片同步完成"));

    // No keeps everything as it was.
    tree->setCurrentItem(tree->topLevelItem(1));
    prompts.answers.enqueue(false);
    const int shown = prompts.messages.size();
    QVERIFY(QMetaObject::invokeMethod(window.get(), "syncPicturesToArchive"));
    QCOMPARE(prompts.questions.last(), QStringLiteral("同步图片会根据编号名字同步，如果已存在数据则覆盖，是否继续？"));
    QCOMPARE(prompts.messages.size(), shown);
    QVERIFY(window->archiveStore().at(1).measurements.at(1).picture.isNull());

    prompts.answers.enqueue(true);
    QVERIFY(QMetaObject::invokeMethod(window.get(), "syncPicturesToArchive"));
    QVERIFY(window->archiveStore().at(1).measurements.at(0).picture.isNull());
    QCOMPARE(window->archiveStore().at(1).measurements.at(1).picture.size(), QSize(8, 4));
    QCOMPARE(tree->currentItem(), tree->topLevelItem(1));
    QCOMPARE(prompts.lastMessageText(), QStringLiteral("图片同步完成"));
}

void TestWindowPictures::updaterButton()
{
    PseudoTerminal pty;
    connectTo(pty);
    QStringList started;
    window->setDesktopLaunchers(
        [&started](const QString& program, const QStringList& arguments, const QString& dir) {
            started << program << arguments << dir;
            return true;
        },
        [](const QUrl&) { return true; });
    // Found by the identifiers: the updater finds its loader the same way.
    button("pushButton_download")->click();
    QCOMPARE(started,
             (QStringList{QCoreApplication::applicationDirPath() + QStringLiteral("/flavet"), QDir::currentPath()}));
    QTRY_VERIFY(!window->isConnected());
    QVERIFY(!handler()->isPortOpen());
    QVERIFY(prompts.messages.isEmpty());

    // A port chosen by hand at start goes to the updater.
    started.clear();
    window->setChosenPort(pty.slavePath());
    button("pushButton_download")->click();
    QCOMPARE(started, (QStringList{QCoreApplication::applicationDirPath() + QStringLiteral("/flavet"),
                                   QStringLiteral("--port"), pty.slavePath(), QDir::currentPath()}));

    // A start that fails says so.
    window->setDesktopLaunchers([](const QString&, const QStringList&, const QString&) { return false; }, {});
    button("pushButton_download")->click();
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY(prompts.lastMessageText().contains(QStringLiteral("flavet")));
}

void TestWindowPictures::dataFolderButton()
{
    makeWindow();
    QList<QUrl> shown;
    window->setDesktopLaunchers({}, [&shown](const QUrl& url) {
        shown << url;
        return true;
    });
    QVERIFY(!QFileInfo::exists(dataFolder()));
    button("pushButton_data_dir")->click();
    QVERIFY(QFileInfo(dataFolder()).isDir());
    QCOMPARE(shown, QList<QUrl>{QUrl::fromLocalFile(dataFolder())});
    button("pushButton_data_dir")->click();  // exists already
    QCOMPARE(shown.size(), 2);
}

QTEST_MAIN(TestWindowPictures)
#include "tst_windowpictures.moc"
