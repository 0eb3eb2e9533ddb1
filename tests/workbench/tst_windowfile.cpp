// Pins down the data files as the window uses them: save and open through the
// dialogs (with the question about the existing list), the proposed name, a
// failed save or open that says why and changes nothing, the file given on
// the command line, and the question about unsaved changes when the window
// closes.
#include "ArchiveCodec.h"
#include "DamagedFileFixtures.h"
#include "WindowFixture.h"
#include "startup.h"

#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QtEndian>

// Each private slot is one test, and Qt Test wraps every one of them in init and cleanup. Each
// test therefore starts from a freshly started fixture window with its default content: one
// Archive "新建档案" holding one Measurement "新建测量". The prompts come from scripted queues instead of
// real dialogs.
class TestWindowFile : public QObject
{
    Q_OBJECT

private slots:
    // Starts the fixture before each test and stops it after. Tests that stop the fixture early
    // and build their own window set workDir and previousDir themselves, so that cleanup still has
    // a folder to remove.
    void init() { f.start(); }
    void cleanup() { f.stop(); }
    void openAsksToSaveAndTitleNamesTheFile();

    void saveThenOpen_data();
    void saveThenOpen();
    void saveProposesNameInDataFolder();
    void saveWithEmptyStoreShowsNoDialog();
    void cancelledDialogsChangeNothing();
    void failedSaveSaysWhy();
    void openZeroArchivesAndClear();
    void damagedFiles_data();
    void damagedFiles();
    void damagedFileGivenAtStart();
    void dataFileArgument_data();
    void dataFileArgument();
    void portArgument_data();
    void portArgument();
    void fileGivenAtStart();
    void windowStartedWithFileArgument();
    void unreadableFileGivenAtStart();
    void unsavedChangesOnClose_data();
    void unsavedChangesOnClose();
    void ctrlSSavesStraightToTheFile();
    void undoInTheWindow();

private:
    // Resolves a bare file name inside the fixture's temporary working folder, so the files a test
    // writes go away with that folder.
    QString path(const char* name) const { return f.workDir->filePath(QLatin1String(name)); }
    // Builds a new value on each call, so a saved copy can be compared with an independent
    // expectation. F1 holds "p" and an empty "q". "p" has one number reading and one text reading,
    // an 8 x 4 picture, unit 2 and upper limit 60. F2 holds no Measurements.
    QList<Archive> twoArchives() const
    {
        Measurement pictured =
            measurementWith(QStringLiteral("p"), {numberReading(500), textReading(QStringLiteral("----"))});
        QImage image(8, 4, QImage::Format_RGB32);
        // The colour changes with both x and y, so a picture that comes back flipped, shifted or
        // cropped fails the comparison; for example, pixel (7, 3) is qRgb(210, 180, 7).
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                image.setPixel(x, y, qRgb(x * 30, y * 60, 7));
        pictured.picture = image;
        pictured.unit = 2;
        pictured.upperLimit = 60;
        return {archiveWith(QStringLiteral("F1"), {pictured, measurementWith(QStringLiteral("q"), {})}),
                archiveWith(QStringLiteral("F2"), {})};
    }
    // Calls the window's private slot by name to deliver one live reading of 444. It goes into the
    // current Measurement, so later tests can count it as that Measurement's one reading.
    void makeModified()
    {
        QVERIFY(QMetaObject::invokeMethod(f.window.get(), "handleUpdateLiveData",
                                          Q_ARG(MeasureData_T, numberReading(444))));
        QVERIFY(f.window->hasUnsavedChanges());
    }

    // Holds the window under test, the scripted prompts, and the working and previous folders;
    // start and stop rebuild the window inside it.
    WindowFixture f;
};

// With clearing, the store becomes exactly the file, and its first Measurement "p" (two readings)
// is current. Without clearing, the default Archive stays first and keeps the current Measurement,
// which holds the single live reading.
void TestWindowFile::saveThenOpen_data()
{
    QTest::addColumn<bool>("clear");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("readingsShown");

    QTest::newRow("clear: yes") << true << QStringList{"F1", "F2"} << 2;
    QTest::newRow("clear: no") << false << QStringList{"新建档案", "F1", "F2"} << 1;
}

void TestWindowFile::saveThenOpen()
{
    QFETCH(bool, clear);
    QFETCH(QStringList, names);
    QFETCH(int, readingsShown);

    // The store is replaced by the two Archives, and the first Measurement is selected before
    // saving.
    f.load(twoArchives());
    f.select(0, 0);
    const QTemporaryDir elsewhere;  // outlives the window's working directory
    // The folder named above stays alive across the stop and start below, so the file is still
    // there when the fresh window opens it.
    const QString file = elsewhere.filePath(QStringLiteral("saved.dat"));
    f.prompts.fileNames.enqueue(file);
    // Invokes tree menu entry 7 through its slot name; the caption check that follows pins this
    // entry to the save dialog.
    QVERIFY(QMetaObject::invokeMethod(f.window.get(), "handle_tree_view_menu_clicked", Q_ARG(int, 7)));
    QCOMPARE(f.prompts.dialogCaptions, QStringList{"保存数据到文件"});
    QVERIFY(f.prompts.messages.isEmpty());
    QVERIFY(QFile::exists(file));
    // A successful save makes the store equal the file, so nothing counts as unsaved any more.
    QVERIFY(!f.window->hasUnsavedChanges());

    // A fresh window with its default content opens the file.
    f.stop();
    f.start();
    // The fresh window gets unsaved changes so that clearing its list can raise the save question.
    makeModified();
    f.prompts.fileNames.enqueue(file);
    // Choices are used in the order the questions come. The first answers "clear the list?". With
    // No, nothing is cleared and the second queued No is never used.
    f.prompts.choices.enqueue(clear ? UserPrompts::Choice::Yes : UserPrompts::Choice::No);
    // Clearing the unsaved changes asks whether to save them: No.
    f.prompts.choices.enqueue(UserPrompts::Choice::No);
    // Clicks the real button, so its signal connection is exercised and not only its slot.
    f.child<QPushButton>("pushButton_open")->click();
    QCOMPARE(f.prompts.dialogCaptions, QStringList{"打开数据文件"});
    QStringList asked{"是否清空现有列表数据？\n选“否”则把文件中的档案添加到现有档案之后。"};
    if (clear)
        asked << QStringLiteral("数据有未保存的修改，是否在清空前保存？");
    QCOMPARE(f.prompts.questions, asked);
    QStringList stored;
    for (const Archive& a : f.window->archiveStore())
        stored << a.name;
    QCOMPARE(stored, names);
    // Kept Archives with changes are still unsaved; a cleared list is the file.
    QCOMPARE(f.window->hasUnsavedChanges(), !clear);

    // The opened F1 sits first after clearing, and after the kept default Archive otherwise.
    const Archive& opened = f.window->archiveStore().at(clear ? 0 : 1);
    const QList<Archive> want = twoArchives();
    QCOMPARE(opened.measurements.size(), 2);
    QCOMPARE(opened.measurements.at(0).name, QStringLiteral("p"));
    // Converting to RGB32 compares pixels regardless of the format the opened picture comes back
    // in.
    QCOMPARE(opened.measurements.at(0).picture.convertToFormat(QImage::Format_RGB32),
             want.at(0).measurements.at(0).picture);
    QCOMPARE(opened.measurements.at(0).readings.at(1).isNumber, false);
    QCOMPARE(opened.measurements.at(0).readings.at(1).text, QStringLiteral("----"));
    QCOMPARE(opened.measurements.at(0).upperLimit, 60.0);

    // The first Measurement of the first Archive is current, shown, and the
    // tree's current item.
    QCOMPARE(f.currentMeasurement(), QStringLiteral("0/0"));
    QCOMPARE(f.currentTreeItem(), QStringLiteral("0/0"));
    // The table has 64 rows beyond the readings; for example, 2 readings give 66 rows and 1
    // reading gives 65.
    QCOMPARE(f.child<QTableView>("tableWidget")->model()->rowCount(), readingsShown + 64);
    // The label ends with the current Measurement's reading count: "-/2" for "p" and "-/1" for the
    // default Measurement.
    QCOMPARE(f.child<QLabel>("label_test_time")->text(), QStringLiteral("-/%1").arg(readingsShown));
}

// Stops the fixture and builds a local window around prompts that only record. The current folder
// has to be moved to a fresh temporary folder by hand, because start is not called.
void TestWindowFile::saveProposesNameInDataFolder()
{
    struct Capture : ScriptedPrompts {
        QString dir;
        QString filter;
        // Records the proposed path and filter and returns an empty name, so the dialog acts as
        // cancelled and nothing is written.
        QString saveFileName(QWidget*, const QString& caption, const QString& d, const QString& fl) override
        {
            dialogCaptions << caption;
            dir = d;
            filter = fl;
            return {};
        }
    };
    f.stop();
    f.workDir = std::make_unique<QTemporaryDir>();
    f.previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(f.workDir->path()));
    Capture capture;
    MainWindow window(capture);
    QVERIFY(QMetaObject::invokeMethod(&window, "on_pushButton_save_clicked"));
    QCOMPARE(capture.dialogCaptions, QStringList{"保存数据到文件"});
    // The proposal must sit in the configured data folder, begin with the first Archive's name
    // plus an underscore, and end in ".dat".
    QCOMPARE(QFileInfo(capture.dir).absolutePath(), QDir(window.appConfig().dataFolder).absolutePath());
    QVERIFY2(QFileInfo(capture.dir).fileName().startsWith(QStringLiteral("新建档案_")), qPrintable(capture.dir));
    QVERIFY(capture.dir.endsWith(QStringLiteral(".dat")));
    QCOMPARE(capture.filter, QStringLiteral("data Files (*.dat)"));
    QDir::setCurrent(f.previousDir);
}

// Open over unsaved changes asks to save them (Cancel adds nothing), and the
// title names the file the store equals, with "*" while unsaved; Save then
// proposes that file, and after an Open that appends there is none.
void TestWindowFile::openAsksToSaveAndTitleNamesTheFile()
{
    // Records the path the window proposes, then defers to the scripted answer, so queued file
    // names still pick the target.
    struct Capture : ScriptedPrompts {
        QString proposed;
        QString saveFileName(QWidget* w, const QString& caption, const QString& d, const QString& fl) override
        {
            proposed = d;
            return ScriptedPrompts::saveFileName(w, caption, d, fl);
        }
    };
    f.stop();
    f.workDir = std::make_unique<QTemporaryDir>();
    f.previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(f.workDir->path()));
    const QString title = QStringLiteral("QH77 里氏硬度计");
    const QString a = f.workDir->filePath(QStringLiteral("a.dat"));
    const QString b = f.workDir->filePath(QStringLiteral("b.dat"));
    // Both files hold the same two Archives; which one the store equals is followed only through
    // the title.
    QVERIFY(saveArchiveFile(a, twoArchives()));
    QVERIFY(saveArchiveFile(b, twoArchives()));
    Capture prompts;
    {
        // The inner scope destroys the window before the previous current folder is restored
        // below.
        MainWindow window(prompts);
        // "[*]" is Qt's placeholder for the modified mark, which Qt shows as "*" only while
        // windowModified is set.
        QCOMPARE(window.windowTitle(), QStringLiteral("未命名[*] – ") + title);
        // Opening at start asks nothing, and the title then names the file the store equals.
        window.openDataFileAtStart(a);
        QCOMPARE(window.windowTitle(), QStringLiteral("a.dat[*] – ") + title);
        QVERIFY(!window.isWindowModified());
        MeasureData_T reading;
        reading.value = 512;
        reading.unit = 1;
        QVERIFY(QMetaObject::invokeMethod(&window, "handleUpdateLiveData", Q_ARG(MeasureData_T, reading)));
        QVERIFY(window.hasUnsavedChanges());
        QVERIFY(window.isWindowModified());
        // This count is compared below with the Archives written back into a.
        const int archives = window.archiveStore().size();

        // Clear the list, then Cancel at the save question: nothing is added.
        prompts.fileNames.enqueue(b);
        prompts.choices.enqueue(UserPrompts::Choice::Yes);
        prompts.choices.enqueue(UserPrompts::Choice::Cancel);
        QVERIFY(QMetaObject::invokeMethod(&window, "on_pushButton_open_clicked"));
        QCOMPARE(window.archiveStore().size(), archives);
        QVERIFY(window.hasUnsavedChanges());

        // Yes saves first, into the file the store equals, then opens.
        prompts.fileNames.enqueue(b);
        prompts.choices.enqueue(UserPrompts::Choice::Yes);
        prompts.choices.enqueue(UserPrompts::Choice::Yes);
        // Queued after the two Yes answers because the save dialog comes only after both
        // questions; the Capture checks that a was what the window proposed.
        prompts.fileNames.enqueue(a);  // the save dialog, answered with the proposal
        QVERIFY(QMetaObject::invokeMethod(&window, "on_pushButton_open_clicked"));
        QCOMPARE(prompts.proposed, a);
        // The save before opening wrote the store as it stood, live reading included, into a.
        QCOMPARE(openArchiveFile(a)->size(), archives);
        QCOMPARE(window.archiveStore().size(), 2);
        QCOMPARE(window.windowTitle(), QStringLiteral("b.dat[*] – ") + title);
        QVERIFY(!window.hasUnsavedChanges());

        // An Open that appends leaves no file: Save proposes a new name.
        prompts.fileNames.enqueue(a);
        // No appends a's two Archives to b's two, giving four.
        prompts.choices.enqueue(UserPrompts::Choice::No);
        QVERIFY(QMetaObject::invokeMethod(&window, "on_pushButton_open_clicked"));
        QCOMPARE(window.archiveStore().size(), 4);
        // After an append the store equals no file, so the title falls back to "未命名" and the
        // window counts as modified.
        QCOMPARE(window.windowTitle(), QStringLiteral("未命名[*] – ") + title);
        QVERIFY(window.isWindowModified());
        QVERIFY(QMetaObject::invokeMethod(&window, "on_pushButton_save_clicked"));
        QVERIFY(prompts.proposed != a && prompts.proposed != b);
        QVERIFY(prompts.proposed.endsWith(QStringLiteral(".dat")));
    }
    QDir::setCurrent(f.previousDir);
}

void TestWindowFile::saveWithEmptyStoreShowsNoDialog()
{
    // Answers Yes to the delete confirmation for Archive 0, the only Archive, which leaves the
    // store empty.
    f.prompts.answers.enqueue(true);
    f.select(0);
    QVERIFY(QMetaObject::invokeMethod(f.window.get(), "on_pushButton_delete_clicked"));
    QVERIFY(f.window->archiveStore().isEmpty());
    QVERIFY(QMetaObject::invokeMethod(f.window.get(), "on_pushButton_save_clicked"));
    QVERIFY(f.prompts.dialogCaptions.isEmpty());
    // Nothing is left that a save could keep: closing asks nothing.
    QVERIFY(f.window->close());
    // The single question is the delete confirmation, so closing asked nothing more.
    QCOMPARE(f.prompts.questions.size(), 1);
}

void TestWindowFile::cancelledDialogsChangeNothing()
{
    // No file name is queued, so the test relies on both dialogs coming back without a name and
    // leaving the state as it was.
    makeModified();
    QVERIFY(QMetaObject::invokeMethod(f.window.get(), "on_pushButton_save_clicked"));
    QVERIFY(QMetaObject::invokeMethod(f.window.get(), "on_pushButton_open_clicked"));
    QCOMPARE(f.prompts.dialogCaptions, (QStringList{"保存数据到文件", "打开数据文件"}));
    QVERIFY(f.prompts.questions.isEmpty());
    QVERIFY(f.prompts.messages.isEmpty());
    QVERIFY(f.window->hasUnsavedChanges());
    // No data file may appear in the working folder after the cancelled save.
    QCOMPARE(QDir(f.workDir->path()).entryList({QStringLiteral("*.dat")}, QDir::Files), QStringList());
}

void TestWindowFile::failedSaveSaysWhy()
{
    makeModified();
    // The target's folder is a file: nothing can be created there.
    QFile blocker(path("plain"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A file path under the plain file, which cannot be a folder.
    f.prompts.fileNames.enqueue(path("plain/saved.dat"));
    QVERIFY(QMetaObject::invokeMethod(f.window.get(), "on_pushButton_save_clicked"));
    QCOMPARE(f.prompts.messages.size(), 1);
    QVERIFY2(f.prompts.lastMessageText().startsWith(QStringLiteral("无法创建文件，请使用管理员权限运行程序。")),
             qPrintable(f.prompts.lastMessageText()));
    // The message must also name the path that failed.
    QVERIFY(f.prompts.lastMessageText().contains(path("plain/saved.dat")));
    QVERIFY(f.window->hasUnsavedChanges());
}

void TestWindowFile::openZeroArchivesAndClear()
{
    const QString file = path("empty.dat");
    // Writes a valid file that holds zero Archives.
    QVERIFY(saveArchiveFile(file, {}));
    f.prompts.fileNames.enqueue(file);
    // Only the clear question is asked, because the window has no unsaved changes. Clearing over
    // an empty file leaves no current Measurement, so the tree is empty and the label reads "-/-".
    f.prompts.choices.enqueue(UserPrompts::Choice::Yes);
    QVERIFY(QMetaObject::invokeMethod(f.window.get(), "on_pushButton_open_clicked"));
    QVERIFY(f.window->archiveStore().isEmpty());
    QCOMPARE(f.currentMeasurement(), QString());
    QCOMPARE(f.treeTexts(), QStringList());
    QCOMPARE(f.child<QLabel>("label_test_time")->text(), QStringLiteral("-/-"));
}

void TestWindowFile::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<bool>>("answers");  // to the questions, in order
    QTest::addColumn<bool>("damageQuestion");  // the one box naming the damage
    QTest::addColumn<bool>("failureMessage");  // nothing could be read
    QTest::addColumn<QStringList>("tree");     // afterwards

    const Archive archive =
        archiveWith(QStringLiteral("D"),
                    {measurementWith(QStringLiteral("d"), {numberReading(1), numberReading(2), numberReading(3)})});
    // The sound file for the rows below; each damaged row is derived from these bytes.
    const QByteArray file = archivesToBytes({archive});
    const QStringList before{QStringLiteral("新建档案"), QStringLiteral("  新建测量")};
    // Measurements appear in the tree indented by two spaces under their Archive.
    const QStringList added = before + QStringList{QStringLiteral("D"), QStringLiteral("  d")};
    using B = QList<bool>;

    // Nothing is lost in these: they open as a sound file does.
    QTest::newRow("trailing byte") << file + QByteArray(1, '\0') << B{false} << false << false << added;
    // isDashed of the last reading: its unit and text (4 bytes) follow it,
    // then the Measurement's five codes and two limits (21 bytes).
    QByteArray flag = file;
    flag[flag.size() - 21 - 6] = 2;
    // A flag byte of 2 must open with no damage box, just as the sound file does.
    QTest::newRow("flag byte 2") << flag << B{false} << false << false << added;
    // Damage inside the Archive: the user chooses.
    QTest::newRow("cut inner blob, add what reads")
        << cutInnerBlobFile(archive) << B{true, false} << true << false << added;
    // No at the damage box adds nothing, so the clear question never comes.
    QTest::newRow("cut inner blob, add nothing") << cutInnerBlobFile(archive) << B{false} << true << false << before;
    // Damage at the outer level: nothing can be read.
    QByteArray outer = file;
    outer[3] = 5;  // five Archives announced, one present
    QTest::newRow("outer damage") << outer << B{} << false << true << before;
    // Dropping the last 3 bytes leaves the final Archive incomplete at the outer level, so nothing
    // is read.
    QTest::newRow("file cut short") << file.left(file.size() - 3) << B{} << false << true << before;
    QTest::newRow("not a data file") << QByteArray("hello, world\n") << B{} << false << true << before;
}

void TestWindowFile::damagedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, damageQuestion);
    QFETCH(bool, failureMessage);
    QFETCH(QStringList, tree);

    const QString file = path("damaged.dat");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The whole byte array must be written, or the row would test a different file.
    QCOMPARE(out.write(bytes), qint64(bytes.size()));
    out.close();

    // Answers are queued in the order the questions come: the damage box first, then the clear
    // question.
    for (bool answer : answers)
        f.prompts.answers.enqueue(answer);
    f.prompts.fileNames.enqueue(file);
    QVERIFY(QMetaObject::invokeMethod(f.window.get(), "on_pushButton_open_clicked"));

    const QString clearQuestion = QStringLiteral("是否清空现有列表数据？\n选“否”则把文件中的档案添加到现有档案之后。");
    QCOMPARE(f.prompts.messages.size(), failureMessage ? 1 : 0);
    if (failureMessage)
        QVERIFY2(f.prompts.lastMessageText().contains(file), qPrintable(f.prompts.lastMessageText()));
    // Exactly as many questions as answers, so no extra box may appear.
    QCOMPARE(f.prompts.questions.size(), answers.size());
    if (damageQuestion) {
        // Before anything else is asked, one box names the file and where it
        // is damaged.
        const QString asked = f.prompts.questions.first();
        QVERIFY2(asked.contains(file), qPrintable(asked));
        // The location counts from 1: the first Archive "D", its first Measurement "d", its second
        // reading.
        QVERIFY2(asked.contains(QStringLiteral("档案 1“D” / 测量 1“d” / 读数 2")), qPrintable(asked));
    }
    // The list is only offered for clearing when something is to be added.
    QCOMPARE(f.prompts.questions.contains(clearQuestion), tree.size() > 2);
    QCOMPARE(f.treeTexts(), tree);
    if (tree.size() > 2) {
        // What could be read: the first and third readings.
        const Measurement& read = f.window->archiveStore().at(1).measurements.first();
        // The damaged file loses only the second reading, so the last one is still the value 3.
        QCOMPARE(read.readings.size(), damageQuestion ? 2 : 3);
        QCOMPARE(read.readings.last().value, 3.0f);
    } else {
        // Nothing was added, so the default Measurement stays current.
        QCOMPARE(f.currentMeasurement(), QStringLiteral("0/0"));
    }
}

void TestWindowFile::damagedFileGivenAtStart()
{
    // tesmara FILE.dat of a file damaged inside: the same box; No keeps the
    // default content, Yes replaces it by what could be read.
    const Archive archive =
        archiveWith(QStringLiteral("D"),
                    {measurementWith(QStringLiteral("d"), {numberReading(1), numberReading(2), numberReading(3)})});
    const QString file = path("damaged-at-start.dat");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(cutInnerBlobFile(archive));
    out.close();

    f.prompts.answers.enqueue(false);
    f.window->openDataFileAtStart(file);
    // At start only the damage box is asked; no question about clearing the list follows.
    QCOMPARE(f.prompts.questions.size(), 1);
    QCOMPARE(f.treeTexts(), (QStringList{QStringLiteral("新建档案"), QStringLiteral("  新建测量")}));

    f.prompts.answers.enqueue(true);
    f.window->openDataFileAtStart(file);
    QCOMPARE(f.prompts.questions.size(), 2);
    QCOMPARE(f.treeTexts(), (QStringList{QStringLiteral("D"), QStringLiteral("  d")}));
    // Of three readings, the damaged second one is dropped.
    QCOMPARE(f.window->archiveStore().first().measurements.first().readings.size(), 2);
    QVERIFY(f.prompts.messages.isEmpty());
}

// Argument 0 is the program. The value after "--port" is not a file, and "--" makes even a name
// starting with "-" a file.
void TestWindowFile::dataFileArgument_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");

    QTest::newRow("none") << QStringList{"tesmara"} << QString();
    QTest::newRow("file") << QStringList{"tesmara", "/d/a.dat"} << QStringLiteral("/d/a.dat");
    QTest::newRow("after --port") << QStringList{"tesmara", "--port", "ttyUSB0", "a.dat"} << QStringLiteral("a.dat");
    QTest::newRow("--port=") << QStringList{"tesmara", "--port=ttyUSB0", "a.dat"} << QStringLiteral("a.dat");
    QTest::newRow("only --port") << QStringList{"tesmara", "--port", "ttyUSB0"} << QString();
    QTest::newRow("after --") << QStringList{"tesmara", "--", "-odd.dat"} << QStringLiteral("-odd.dat");
}

void TestWindowFile::dataFileArgument()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    // The slot's own name hides the free function inside the class, so the global scope qualifier
    // is required.
    QCOMPARE(::dataFileArgument(arguments), file);
}

// The value comes after "--port" or after "=". Argument 0 is never read as an option, a bare
// "--port" gives nothing, and the first "--port" wins.
void TestWindowFile::portArgument_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("port");

    QTest::newRow("none") << QStringList{"tesmara", "a.dat"} << QString();
    QTest::newRow("--port NAME") << QStringList{"tesmara", "--port", "ttyUSB0", "a.dat"} << QStringLiteral("ttyUSB0");
    QTest::newRow("--port=PATH") << QStringList{"tesmara", "a.dat", "--port=/dev/pts/3"}
                                 << QStringLiteral("/dev/pts/3");
    QTest::newRow("--port without a value") << QStringList{"tesmara", "--port"} << QString();
    QTest::newRow("the program's name is no option") << QStringList{"--port=x"} << QString();
    QTest::newRow("the first one counts")
        << QStringList{"tesmara", "--port", "a", "--port", "b"} << QStringLiteral("a");
}

void TestWindowFile::portArgument()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, port);
    // The global qualifier is needed here for the same reason as above.
    QCOMPARE(::portArgument(arguments), port);
}

void TestWindowFile::fileGivenAtStart()
{
    const QString file = path("start.dat");
    QVERIFY(saveArchiveFile(file, twoArchives()));
    f.window->openDataFileAtStart(file);
    QVERIFY(f.prompts.questions.isEmpty());
    QVERIFY(f.prompts.messages.isEmpty());
    QCOMPARE(f.treeTexts(), (QStringList{"F1", "  p", "  q", "F2"}));
    QCOMPARE(f.currentMeasurement(), QStringLiteral("0/0"));
    // "p" has two readings; the label below shows "HRC" for its unit 2.
    QCOMPARE(f.child<QLabel>("label_test_time")->text(), QStringLiteral("-/2"));
    QCOMPARE(f.child<QLabel>("label_value2")->text(), QStringLiteral("HRC"));
    // Just after opening, the store equals the file, so nothing is unsaved.
    QVERIFY(!f.window->hasUnsavedChanges());
}

void TestWindowFile::windowStartedWithFileArgument()
{
    // tesmara --port ttyX FILE.dat, as a file manager or a terminal starts it.
    const QString file = path("argument.dat");
    QVERIFY(saveArchiveFile(file, twoArchives()));
    // Drops the fixture's window so that only the window built from the argument list exists.
    f.window.reset();
    ScriptedPrompts prompts;
    const std::unique_ptr<MainWindow> started = startWorkbenchWindow(
        prompts, {QStringLiteral("tesmara"), QStringLiteral("--port"), QStringLiteral("ttyX"), file});
    QVERIFY(started->isVisible());
    QStringList names;
    for (const Archive& a : started->archiveStore())
        names << a.name;
    QCOMPARE(names, (QStringList{"F1", "F2"}));
    QVERIFY(prompts.questions.isEmpty());
    QVERIFY(prompts.messages.isEmpty());
    // The file is found even after "--port" and its value, and the first Measurement is current.
    QCOMPARE(started->currentMeasurementIndex(), 0);
}

void TestWindowFile::unreadableFileGivenAtStart()
{
    // A file that does not exist gives one message naming it and leaves the default content as it
    // was.
    f.window->openDataFileAtStart(path("missing.dat"));
    QCOMPARE(f.prompts.messages.size(), 1);
    QVERIFY(f.prompts.lastMessageText().contains(path("missing.dat")));
    QCOMPARE(f.treeTexts(), (QStringList{"新建档案", "  新建测量"}));
    QCOMPARE(f.currentMeasurement(), QStringLiteral("0/0"));
}

// The choice is stored as an int and cast back when queued. An empty saveAs queues no name, so the
// save dialog acts as cancelled. "nowhere" is a folder that does not exist.
void TestWindowFile::unsavedChangesOnClose_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("choice");  // UserPrompts::Choice
    QTest::addColumn<QString>("saveAs");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");

    const int yes = int(UserPrompts::Choice::Yes);
    const int no = int(UserPrompts::Choice::No);
    const int cancel = int(UserPrompts::Choice::Cancel);
    // Without changes nothing is asked, and the queued Cancel stays unused.
    QTest::newRow("nothing changed") << false << cancel << QString() << true << false;
    QTest::newRow("no") << true << no << QString() << true << false;
    QTest::newRow("cancel") << true << cancel << QString() << false << false;
    QTest::newRow("yes, saved") << true << yes << QStringLiteral("closing.dat") << true << true;
    QTest::newRow("yes, dialog cancelled") << true << yes << QString() << false << false;
    QTest::newRow("yes, save failed") << true << yes << QStringLiteral("nowhere/closing.dat") << false << false;
}

void TestWindowFile::unsavedChangesOnClose()
{
    QFETCH(bool, modified);
    QFETCH(int, choice);
    QFETCH(QString, saveAs);
    QFETCH(bool, closes);
    QFETCH(bool, written);

    if (modified)
        makeModified();
    f.prompts.choices.enqueue(UserPrompts::Choice(choice));
    if (!saveAs.isEmpty())
        f.prompts.fileNames.enqueue(f.workDir->filePath(saveAs));
    // close returns false when the question or the save keeps the window open.
    QCOMPARE(f.window->close(), closes);
    QCOMPARE(f.window->isVisible(), !closes);
    QCOMPARE(f.prompts.questions.size(), modified ? 1 : 0);
    if (modified)
        QCOMPARE(f.prompts.questions.first(), QStringLiteral("数据有未保存的修改，是否在关闭前保存？"));
    // The failed row aimed at a path under "nowhere", so closing.dat at the top of the working
    // folder exists only after a successful save.
    QCOMPARE(QFile::exists(f.workDir->filePath(QStringLiteral("closing.dat"))), written);
    if (written) {
        const std::optional<QList<Archive>> saved = openArchiveFile(f.workDir->filePath(QStringLiteral("closing.dat")));
        QVERIFY(saved);
        // The one reading is the live reading added by makeModified.
        QCOMPARE(saved->first().measurements.first().readings.size(), 1);
    }
    QCOMPARE(f.window->hasUnsavedChanges(), modified && !written);
}

void TestWindowFile::ctrlSSavesStraightToTheFile()
{
    const QString title = QStringLiteral("QH77 里氏硬度计");
    // Makes the window active first, so that its Ctrl+S shortcut receives the key sent to the
    // tree.
    const auto ctrlS = [this] {
        QApplication::setActiveWindow(f.window.get());
        QTest::keyClick(f.tree(), Qt::Key_S, Qt::ControlModifier);
    };
    // No file yet: the title says so, and Ctrl+S asks for a name.
    QCOMPARE(f.window->windowTitle(), QStringLiteral("未命名[*] – ") + title);
    QVERIFY(!f.window->isWindowModified());
    f.select(0);
    // Inserting a Measurement gives the first Archive two Measurements and marks the window
    // modified.
    f.child<QPushButton>("pushButton_insert")->click();
    QVERIFY(f.window->isWindowModified());
    const QString file = path("first.dat");
    f.prompts.fileNames.enqueue(file);
    ctrlS();
    QCOMPARE(f.prompts.dialogCaptions, QStringList{"保存数据到文件"});
    QCOMPARE(f.window->windowTitle(), QStringLiteral("first.dat[*] – ") + title);
    QVERIFY(!f.window->isWindowModified());
    QCOMPARE(openArchiveFile(file)->first().measurements.size(), 2);

    // With a file: straight into it, no dialog, no question.
    makeModified();
    QVERIFY(f.window->isWindowModified());
    ctrlS();
    QCOMPARE(f.prompts.dialogCaptions.size(), 1);
    QVERIFY(f.prompts.questions.isEmpty());
    QVERIFY(f.prompts.messages.isEmpty());
    QVERIFY(!f.window->isWindowModified());
    // The inserted Measurement was current, so the live reading landed there and was written
    // straight into the file.
    QCOMPARE(openArchiveFile(file)->first().measurements.at(1).readings.size(), 1);

    // The save command keeps its dialog, proposing the file.
    f.prompts.fileNames.enqueue(file);
    f.child<QPushButton>("pushButton_save")->click();
    // The save button still opens its dialog even though a file is known.
    QCOMPARE(f.prompts.dialogCaptions.size(), 2);

    // A file that cannot be written any more says why and stays unsaved.
    makeModified();
    QVERIFY(QFile::remove(file));
    // With a folder in the file's place, the direct save cannot write, so it must say why and stay
    // modified.
    QVERIFY(QDir().mkdir(file));  // a folder where the file was
    ctrlS();
    QCOMPARE(f.prompts.messages.size(), 1);
    QVERIFY(f.window->isWindowModified());
}

void TestWindowFile::undoInTheWindow()
{
    // A new Measurement, then live readings into it: undoing the new
    // Measurement asks first; No keeps both.
    f.select(0);
    f.child<QPushButton>("pushButton_insert")->click();
    makeModified();
    QCOMPARE(f.treeTexts(), (QStringList{"新建档案", "  新建测量", "  新建测量"}));
    // The undo shortcut needs the window to be active.
    QApplication::setActiveWindow(f.window.get());
    f.prompts.answers.enqueue(false);
    QTest::keyClick(f.tree(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.prompts.questions.size(), 1);
    // The question names how many readings the undone Measurement holds.
    QVERIFY2(f.prompts.questions.first().contains(QStringLiteral("1 个读数")), qPrintable(f.prompts.questions.first()));
    QCOMPARE(f.treeTexts().size(), 3);
    // Yes removes the inserted Measurement together with its reading.
    f.prompts.answers.enqueue(true);
    QTest::keyClick(f.tree(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.treeTexts(), (QStringList{"新建档案", "  新建测量"}));
    // Back at the start, but a live reading came since: still unsaved.
    QVERIFY(f.window->isWindowModified());
    // Ctrl+Shift+Z brings the Measurement back with its reading.
    QTest::keyClick(f.tree(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.treeTexts().size(), 3);
    QCOMPARE(f.window->archiveStore().first().measurements.at(1).readings.size(), 1);
}

// Builds the application object and runs the private slots in declaration order. The moc include
// is needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestWindowFile)
#include "tst_windowfile.moc"
