// Keeps the workbench in one language at a time: a scripted run through its
// commands, in Chinese and in English as tesmara installs them, walks every
// window and every box, question and file dialog, and fails on a text of the
// other language; every prompt text written in the code must have been shown
// by the run (the few that need an instrument's transfer are named below);
// and the translation files hold no unfinished or vanished entry.
#include "AppConfig.h"
#include "ArchiveFile.h"
#include "ArchiveStore.h"
#include "Instrument.h"
#include "LanguageCheck.h"
#include "MainWindow.h"
#include "NavButton.h"
#include "ProgramLanguage.h"
#include "PseudoTerminal.h"
#include "RecoveryFile.h"
#include "ScriptedPrompts.h"
#include "TestFrames.h"
#include "UI_Config.h"
#include "startup.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDirIterator>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>

namespace {

QString sourceDir()
{
    return qEnvironmentVariable("QH_SOURCE_DIR");
}

// Every .cpp file of the folders whose texts the workbench shows.
QStringList workbenchSources()
{
    QStringList files;
    for (const char* folder : {"workbench", "config", "reports", "archive", "protocol", "link"}) {
        QDirIterator it(sourceDir() + QLatin1Char('/') + QLatin1String(folder), {QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    return files;
}

// Prompt texts the run below does not reach (none now: a text added to the
// code must be reached by the run, or named here with the reason). The run fails
// when one of them is reached (then it comes off this list) and when any
// other prompt text is not.
const QStringList kNeedsTheInstrument{};

Measurement walkMeasurement()
{
    Measurement m;
    m.name = QStringLiteral("A1");
    m.time = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    m.unit = 1;
    for (int i = 0; i < 3; ++i) {
        MeasureData_T r;
        r.value = 400 + i;
        r.unit = 1;
        r.time = m.time.addSecs(i);
        m.readings.append(r);
    }
    return m;
}

// The data bytes of a settings report (command 02): material, impact device,
// direction, impacts, unit, scale, and the limits in tenths.
QByteArray settingsReport(int unit)
{
    QByteArray d(15, '\0');
    d[1] = 1;
    d[2] = 1;
    d[3] = 1;
    d[4] = 5;
    d[5] = char(unit);
    d[6] = 1;
    d[9] = char(9000 >> 8);
    d[10] = char(9000 & 0xFF);
    d[13] = char(3000 >> 8);
    d[14] = char(3000 & 0xFF);
    return d;
}

Archive archiveOf(const QString& name)
{
    Archive a;
    a.name = name;
    a.measurements = {walkMeasurement()};
    return a;
}

}  // namespace

class TestLanguageWalk : public QObject
{
    Q_OBJECT

private slots:
    void translationFilesComplete_data();
    void translationFilesComplete();
    void everyTextInEachLanguage_data();
    void everyTextInEachLanguage();
};

void TestLanguageWalk::translationFilesComplete_data()
{
    QTest::addColumn<QString>("file");
    for (const char* f : {"workbench/translations/EN.ts", "workbench/translations/ZH.ts",
                          "updater/translations/flavet_EN.ts", "updater/translations/flavet_ZH.ts"})
        QTest::newRow(f) << sourceDir() + QLatin1Char('/') + QLatin1String(f);
}

void TestLanguageWalk::translationFilesComplete()
{
    QFETCH(QString, file);
    QVERIFY2(!tsEntries(file).isEmpty(), qPrintable(file));
    const QStringList problems = tsProblems(file);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestLanguageWalk::everyTextInEachLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("displayName");
    QTest::newRow("Chinese") << 0 << QStringLiteral("QH77 里氏硬度计");
    QTest::newRow("English") << 1 << QStringLiteral("QH77 Leeb Hardness Tester");
}

void TestLanguageWalk::everyTextInEachLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, displayName);
    QTemporaryDir work;
    const QString previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));

    // Reports go into the scratch folder.
    AppConfig config = AppConfig::defaults(QCoreApplication::applicationDirPath());
    config.dataFolder = work.path() + QStringLiteral("/data/");
    config.language = language;
    // The tester's name is the user's, shown as typed (the record's operator):
    // one that reads the same in both languages.
    config.testerName = QStringLiteral("07");
    QVERIFY(writeConfigFile(QStringLiteral("config.cfg"), config));

    // As tesmara starts: the translators from beside the program (the
    // working directory has none), then the desktop name.
    const auto translators = installTranslations(language);
    setWorkbenchDisplayName();
    QCOMPARE(QGuiApplication::applicationDisplayName(), displayName);
    LanguageWalk walk(language);
    walk.add(QStringLiteral("display name"), QGuiApplication::applicationDisplayName());
    for (const char* button : {"OK", "Cancel", "&Yes", "&No", "Save", "Open"})
        walk.add(QStringLiteral("standard button"), QCoreApplication::translate("QPlatformTheme", button));
    for (const char* text : {"&Open", "&Save", "Files of type:", "File &name:", "Look in:"})
        walk.add(QStringLiteral("file dialog"), QCoreApplication::translate("QFileDialog", text));

    // A recovery copy of unsaved work, then one that does not read.
    QVERIFY(saveArchiveFile(QStringLiteral("recovery.dat"), {archiveOf(QStringLiteral("R1"))}));
    ScriptedPrompts prompts;
    {
        MainWindow window(prompts);
        window.show();
        window.startUp(QString());
        walk.walkWindows();
    }
    {
        QFile damaged(QStringLiteral("recovery.dat"));
        QVERIFY(damaged.open(QIODevice::WriteOnly) && damaged.write("\x00\x00\x00\x05QH77", 9) == 9);
    }
    {
        // First one that cannot be moved aside: it stays, and says so.
        MainWindow window(prompts);
        window.show();
        QVERIFY(window.recoveryFile());
        window.recoveryFile()->setRename([](const QString&, const QString&) { return false; });
        window.startUp(QString());
    }
    QVERIFY(QFile::exists(QStringLiteral("recovery.dat")));
    {
        MainWindow window(prompts);
        window.show();
        window.startUp(QString());
    }

    MainWindow window(prompts);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto invoke = [&](const char* slot) { QVERIFY2(QMetaObject::invokeMethod(&window, slot), slot); };
    auto menu = [&](int index) {
        QVERIFY(QMetaObject::invokeMethod(&window, "handle_tree_view_menu_clicked", Q_ARG(int, index)));
    };
    auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
    walk.walkWindows();

    // Commands that need the instrument, without it.
    invoke("on_pushButton_connect_clicked");
    QVERIFY(QMetaObject::invokeMethod(&window, "handleReadData", Q_ARG(int, 0)));
    QVERIFY(QMetaObject::invokeMethod(&window, "handleReadPic", Q_ARG(int, 0)));
    invoke("on_pushButton_read_setting_clicked");
    invoke("on_pushButton_write_setting_clicked");
    walk.walkWindows();

    // Data files: save and open (both dialogs), then a file opened over the list.
    invoke("on_pushButton_save_clicked");
    const QString data = work.filePath(QStringLiteral("walk.dat"));
    QVERIFY(saveArchiveFile(data, {archiveOf(QStringLiteral("B1"))}));
    prompts.fileNames.enqueue(data);
    invoke("on_pushButton_open_clicked");
    walk.walkWindows();

    // The tree: an Archive's properties, export and sync without a
    // Measurement, a Measurement's properties, its sync before any settings,
    // its export (no program opens it), deleting it.
    tree->setCurrentItem(tree->topLevelItem(0));
    menu(6);
    menu(10);
    menu(4);
    tree->setCurrentItem(tree->topLevelItem(tree->topLevelItemCount() - 1)->child(0));
    menu(6);
    menu(4);
    window.setDesktopOpener([](const QUrl&) { return false; });
    window.exportPdfFile();
    window.setDesktopOpener([](const QUrl&) { return true; });
    window.exportPdfFile();
    walk.walkWindows();
    menu(11);  // the pictures' sync without pictures

    // What the instrument hands the window: its settings (in the
    // Measurement's unit, then in another) synchronised into the
    // Measurement, live readings (in another unit, then with no Measurement
    // chosen).
    for (int unit : {1, 2}) {
        QByteArray report(15, '\0');
        report[1] = 1;  // material
        report[2] = 1;  // impact device
        report[3] = 1;  // direction
        report[5] = char(unit);
        report[6] = 1;  // scale
        QVERIFY(QMetaObject::invokeMethod(&window, "handleUpdateSetting", Q_ARG(QByteArray, report)));
        menu(4);
    }
    MeasureData_T live = walkMeasurement().readings.first();
    live.unit = 2;
    QVERIFY(QMetaObject::invokeMethod(&window, "handleUpdateLiveData", Q_ARG(MeasureData_T, live)));
    walk.walkWindows();
    tree->setCurrentItem(tree->topLevelItem(0));
    QVERIFY(QMetaObject::invokeMethod(&window, "handleUpdateLiveData", Q_ARG(MeasureData_T, live)));
    walk.walkWindows();
    tree->setCurrentItem(tree->topLevelItem(tree->topLevelItemCount() - 1)->child(0));

    // Pictures: an import that does not read, one that does, saving the
    // Measurement's picture into a folder that is not there.
    QFile junk(work.filePath(QStringLiteral("junk.png")));
    QVERIFY(junk.open(QIODevice::WriteOnly) && junk.write("not a picture") > 0);
    junk.close();
    prompts.fileNames.enqueue(junk.fileName());
    invoke("on_pushButton_import_pic_clicked");
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    const QString png = work.filePath(QStringLiteral("picture.png"));
    QVERIFY(picture.save(png));
    prompts.fileNames.enqueue(png);
    invoke("on_pushButton_import_pic_clicked");
    prompts.fileNames.enqueue(work.filePath(QStringLiteral("missing/picture.bmp")));
    QVERIFY(QMetaObject::invokeMethod(&window, "on_label_8_customContextMenuRequested", Q_ARG(QPoint, QPoint(5, 5))));
    for (QMenu* m : window.findChildren<QMenu*>()) {
        if (!m->isVisible())
            continue;
        walk.walkWindows();
        m->actions().last()->trigger();  // save the picture
        m->hide();
    }
    walk.walkWindows();

    // A settings write against an instrument played on a pseudo-terminal:
    // refused with the panel unset, unanswered, unchanged, declined, written
    // and checked, written and found different; then the question before
    // reading every picture.
    {
        PseudoTerminal pty;
        QVERIFY(pty.isValid());
        MainWindow device(prompts, MainWindow::portFinderFor(pty.slavePath()));
        device.show();
        auto click = [&](const char* name) { device.findChild<NavButton*>(QLatin1String(name))->click(); };
        const QByteArray query = testFrame(QByteArray::fromHex("304e"));
        click("pushButton_connect");
        QCOMPARE(pty.read(7, 5000), query);
        walk.walkWindows();
        click("pushButton_write_setting");  // nothing chosen on the panel
        QVERIFY(pty.write(testFrame(QByteArray::fromHex("02") + settingsReport(1))));
        QTest::qWait(200);
        walk.walkWindows();
        const int shown = prompts.messages.size();
        click("pushButton_write_setting");
        QCOMPARE(pty.read(7, 5000), query);
        QTRY_VERIFY_WITH_TIMEOUT(prompts.messages.size() > shown, 5000);  // no answer
        const struct {
            int answeredUnit;  // the instrument's settings before the write
            int answer;        // to the question: -1 none asked, 0 no, 1 yes
            int checkedUnit;   // its settings after the write
        } writes[] = {{1, -1, 0}, {2, 0, 0}, {2, 1, 1}, {2, 1, 2}};
        for (const auto& w : writes) {
            click("pushButton_write_setting");
            QCOMPARE(pty.read(7, 5000), query);
            const int asked = prompts.questions.size();
            if (w.answer >= 0)
                prompts.answers.enqueue(w.answer == 1);
            QVERIFY(pty.write(testFrame(QByteArray::fromHex("02") + settingsReport(w.answeredUnit))));
            if (w.answer >= 0)
                QTRY_COMPARE(prompts.questions.size(), asked + 1);
            if (w.answer == 1) {
                QVERIFY(pty.readUntilQuiet(200, 5000).endsWith(query));
                QVERIFY(pty.write(testFrame(QByteArray::fromHex("02") + settingsReport(w.checkedUnit))));
            }
            QTest::qWait(200);
            walk.walkWindows();
        }
        // A Measurement whose upper limit the instrument cannot hold: shown
        // as it is, and its write refused before anything is sent.
        MeasurementSettings tooHigh;
        tooHigh.scale = 1;
        tooHigh.material = 1;
        tooHigh.unit = 1;
        tooHigh.impactDevice = 1;
        tooHigh.impactDirection = 1;
        tooHigh.upperLimit = 7000;
        tooHigh.lowerLimit = 300;
        device.store().setSettings(0, 0, tooHigh);
        device.store().setCurrent(0, 0, ArchiveStore::Cause::User, true);
        click("pushButton_write_setting");
        QTest::qWait(100);
        walk.walkWindows();
        // Reading every picture asks first; declined, nothing is asked of the instrument.
        QVERIFY(QMetaObject::invokeMethod(&device, "handleReadPic", Q_ARG(int, 0)));
    }

    // Transfers ending every way, as the instrument object says they ended.
    {
        const auto ended = [&](const Instrument::End& end) {
            QVERIFY(QMetaObject::invokeMethod(&window.instrument(), "transferEnded", Q_ARG(Instrument::End, end)));
            // Their boxes wait until the frame that ended them is handled.
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            walk.walkWindows();
        };
        Instrument::End records;
        records.kind = Instrument::Transfer::Records;
        records.archive = archiveOf(QStringLiteral("T1"));
        records.whole = 1;
        records.firstWhole = records.lastWhole = 1;
        records.last = 2;
        ended(records);
        records.outcome = Instrument::Outcome::Cut;
        prompts.answers.enqueue(true);  // kept
        ended(records);
        prompts.answers.enqueue(false);  // discarded
        ended(records);
        records.whole = records.firstWhole = records.lastWhole = 0;
        records.archive.measurements.clear();
        ended(records);

        // Pictures: the automatic sync declined, then the buffer synced from
        // the tree's menu into an Archive; a transfer that lost a picture.
        QImage screen(6, 4, QImage::Format_RGB32);
        screen.fill(Qt::darkCyan);
        QByteArray bmp;
        QBuffer buffer(&bmp);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && screen.save(&buffer, "BMP"));
        Instrument::End pictures;
        pictures.kind = Instrument::Transfer::Pictures;
        pictures.pictureNumbers = {7};
        pictures.pictureFiles = {bmp};
        pictures.whole = 1;
        prompts.answers.enqueue(false);
        ended(pictures);
        tree->setCurrentItem(tree->topLevelItem(0));
        prompts.answers.enqueue(true);
        menu(11);
        walk.walkWindows();
        pictures.pictureNumbers = {7, 8};  // two announced, one came
        ended(pictures);
    }

    // Test-block verification: the blocks dialog over a damaged file, then a
    // block added, a duplicate refused and a write that fails; a run with
    // no block, then one typed in whose log cannot be written, cancelled
    // after asking, and one finished; the log with a line cut short.
    {
        const auto trigger = [&](const char* name) {
            QAction* action = window.findChild<QAction*>(QLatin1String(name));
            QVERIFY2(action, name);
            action->trigger();
            walk.walkWindows();
        };
        const auto dialogNamed = [&](const char* name) -> QDialog* {
            for (QDialog* dialog : window.findChildren<QDialog*>(QLatin1String(name)))
                if (dialog->isVisible())
                    return dialog;
            return nullptr;
        };
        const auto click = [](QWidget* parent, const char* name) {
            auto* button = parent->findChild<QPushButton*>(QLatin1String(name));
            QVERIFY2(button, name);
            button->click();
        };
        // The form a button opens modally, filled with an identifier and confirmed.
        const auto addBlock = [&](QWidget* dialog, const QString& id, bool cancelAfter) {
            QTimer::singleShot(0, [&, id, cancelAfter] {
                QWidget* form = QApplication::activeModalWidget();
                QVERIFY(form);
                walk.walkWindows();
                form->findChild<QLineEdit*>(QStringLiteral("blockId"))->setText(id);
                form->findChild<QCheckBox*>(QStringLiteral("blockOwnTolerance"))->setChecked(true);
                click(form, "blockOk");
                if (cancelAfter)
                    click(form, "blockCancel");
            });
            click(dialog, "addBlockButton");
        };
        QFile damaged(QStringLiteral("testblocks.json"));
        QVERIFY(damaged.open(QIODevice::WriteOnly) && damaged.write("{\"blocks\": [") > 0);
        damaged.close();
        trigger("action_test_blocks");
        dialogNamed("testBlocksDialog")->close();
        trigger("action_verify");  // no block to offer
        dialogNamed("verificationRunDialog")->close();
        QVERIFY(QFile::remove(QStringLiteral("testblocks.json")));
        trigger("action_test_blocks");
        QDialog* blocks = dialogNamed("testBlocksDialog");
        addBlock(blocks, QStringLiteral("B-760"), false);
        addBlock(blocks, QStringLiteral("B-760"), true);
        walk.walkWindows();
        blocks->findChild<QTableWidget*>(QStringLiteral("blocksTable"))->selectRow(0);
        const QByteArray held = [] {
            QFile file(QStringLiteral("testblocks.json"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        QVERIFY(QFile::remove(QStringLiteral("testblocks.json")) && QDir().mkdir(QStringLiteral("testblocks.json")));
        click(blocks, "retireBlockButton");
        QVERIFY(QDir().rmdir(QStringLiteral("testblocks.json")));
        QFile restored(QStringLiteral("testblocks.json"));
        QVERIFY(restored.open(QIODevice::WriteOnly) && restored.write(held) == held.size());
        restored.close();
        blocks->close();

        trigger("action_verify");
        QDialog* run = dialogNamed("verificationRunDialog");
        click(run, "startRunButton");
        for (int i = 0; i < 5; ++i) {
            run->findChild<QLineEdit*>(QStringLiteral("typedReading"))->setText(QStringLiteral("760"));
            click(run, "addTypedButton");
        }
        walk.walkWindows();
        QVERIFY(QDir().mkdir(QStringLiteral("verification.log")));
        click(run, "finishRunButton");
        QVERIFY(QDir().rmdir(QStringLiteral("verification.log")));
        prompts.answers.enqueue(true);
        run->close();
        trigger("action_verify");
        run = dialogNamed("verificationRunDialog");
        click(run, "startRunButton");
        run->findChild<QLineEdit*>(QStringLiteral("typedReading"))->setText(QStringLiteral("790"));
        click(run, "addTypedButton");
        walk.walkWindows();
        for (int i = 0; i < 4; ++i) {
            run->findChild<QLineEdit*>(QStringLiteral("typedReading"))->setText(QStringLiteral("760"));
            click(run, "addTypedButton");
        }
        walk.walkWindows();
        click(run, "finishRunButton");
        walk.walkWindows();
        QFile log(QStringLiteral("verification.log"));
        QVERIFY(log.open(QIODevice::Append) && log.write("{\"time\"") > 0);
        log.close();
        trigger("action_verification_log");
        dialogNamed("verificationLogDialog")->close();
    }

    // The firmware updater that does not start.
    window.setDesktopLaunchers([](const QString&, const QStringList&, const QString&) { return false; },
                               [](const QUrl&) { return true; });
    invoke("on_pushButton_download_clicked");

    // Deleting, asked first.
    tree->setCurrentItem(tree->topLevelItem(0));
    invoke("on_pushButton_delete_clicked");

    // The settings dialog: both pages, its folder and logo dialogs, the other
    // language chosen, confirmed where "config.cfg" cannot be written.
    QVERIFY(QFile::remove(QStringLiteral("config.cfg")) && QDir().mkdir(QStringLiteral("config.cfg")));
    window.findChild<QPushButton*>(QStringLiteral("pushButton_setting"))->click();
    UI_Config* dialog = window.lastSettingsDialog();
    QVERIFY(dialog);
    walk.walkWindows();
    dialog->findChild<QPushButton*>(QStringLiteral("PB_pdf_set"))->click();
    walk.walkWindows();
    dialog->findChild<QPushButton*>(QStringLiteral("PB_path2"))->click();
    dialog->findChild<QPushButton*>(QStringLiteral("PB_pdf_logo_2"))->click();
    dialog->findChild<QComboBox*>(QStringLiteral("comboBox_lange"))->setCurrentIndex(1 - language);
    dialog->findChild<QPushButton*>(QStringLiteral("pushButton_confirm"))->click();

    // The language note is in the language chosen, as the setting it names.
    int noteAt = -1;
    for (int i = 0; i < prompts.messages.size(); ++i)
        if (!prompts.messages.at(i).button.isEmpty())
            noteAt = i;
    QVERIFY(noteAt >= 0);
    const ScriptedPrompts::Shown note = prompts.messages.takeAt(noteAt);
    QCOMPARE(note.button, language == 0 ? QStringLiteral("OK") : QStringLiteral("确定"));
    QVERIFY(foreignPart(note.text + note.title + note.button, 1 - language).isEmpty());

    walk.addPrompts(prompts);
    QVERIFY2(walk.foreign().isEmpty(), qPrintable(walk.foreign().join(QLatin1Char('\n'))));

    QList<TsEntry> translations = tsEntries(sourceDir() + QStringLiteral("/workbench/translations/EN.ts"));
    QList<TsEntry> expected;
    QStringList listedButShown;
    const QList<TsEntry> sources = promptSources(workbenchSources(), translations);
    for (const TsEntry& e : sources) {
        if (!kNeedsTheInstrument.contains(e.source)) {
            expected << e;
        } else if (walk.notVisited({e}).isEmpty()) {
            listedButShown << e.source;
        }
    }
    const QStringList notVisited = walk.notVisited(expected);
    QDir::setCurrent(previousDir);
    QVERIFY2(notVisited.isEmpty(), qPrintable(QStringLiteral("not visited:\n") + notVisited.join(QLatin1Char('\n'))));
    QVERIFY2(listedButShown.isEmpty(), qPrintable(QStringLiteral("shown after all:\n") + listedButShown.join('\n')));
    for (const QString& listed : kNeedsTheInstrument) {
        bool stillInCode = false;
        for (const TsEntry& e : sources)
            stillInCode = stillInCode || e.source == listed;
        QVERIFY2(stillInCode, qPrintable(QStringLiteral("no longer a prompt text: ") + listed));
    }
}

QTEST_MAIN(TestLanguageWalk)
#include "tst_languagewalk.moc"
