// Pins down the window's exports and settings as the user meets them: the
// export dialog's choices, the files in the data folder and what is handed to
// the desktop, the messages when a file cannot be written, and the settings
// dialog (its controls, the data folder and logo choices, the language notes,
// "config.cfg" rewritten byte for byte, an unwritable "config.cfg").
#include "FormExport.h"
#include "LaboratorySettings.h"
#include "MainWindow.h"
#include "NavButton.h"
#include "ReportTools.h"
#include "ScriptedPrompts.h"
#include "UI_Config.h"

#include <QApplication>
#include <QComboBox>
#include <QDataStream>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QtTest>

#include <algorithm>

namespace {

// Returns the whole file, or an empty array when the file cannot be opened, so a missing file and
// an empty file compare equal here.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Rebuilds the bytes config.cfg is expected to hold for a record: the blob from appConfigToBlob,
// streamed through QDataStream. Tests compare the file against this, so any change in the blob or
// the stream framing shows up as a byte difference.
QByteArray configFileBytes(const AppConfig& config)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The stream version is pinned so the encoding does not follow whatever default the running Qt
    // uses.
    out.setVersion(QDataStream::Qt_5_12);
    out << appConfigToBlob(config);
    return bytes;
}

}  // namespace

// Each test function, and each data row, gets its own temporary working directory and a fresh
// window through init and cleanup. Messages go to the scripted prompts instead of real boxes, and
// the window's desktop opener is replaced so that the URLs it is given are only recorded.
class TestWindowExport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void exportDialogForm();
    void exportChoices_data();
    void exportChoices();
    void exportedFilesAreNamedByTime();
    void dataFolderNotCreatable_data();
    void dataFolderNotCreatable();
    void noProgramToOpenTheFile();
    void treeMenuExports();

    void settingsDialogControls();
    void confirmWithoutChangesRewritesTheSameBytes();
    void languageNotes();
    void dataFolderAndLogoChoices();
    void editsReachTheWindowOnlyOnConfirm();
    void unwritableConfigFile();
    void laboratoryPageAndReport();
    void damagedLaboratoryFileIsKept();

private:
    // Builds the window in the working directory; config.cfg is written first
    // when a record is given.
    void startWindow(const std::optional<AppConfig>& config);
    // Presses the export button and, inside the modal dialog, picks choice
    // (0 Excel, 1 PDF) and presses OK, or Cancel (-1), or closes the dialog (-2).
    void runExportDialog(int choice);
    // Clicks the settings button and returns the dialog only if it is visible, application-modal,
    // parentless and placed over the middle of the window. Otherwise it returns nullptr, so each
    // caller's QVERIFY on the result fails.
    UI_Config* openSettings();
    // Two levels below the working directory and ending in a slash, so a file name can be appended
    // directly. dataFolderNotCreatable blocks it with a plain file named "out".
    QString dataFolder() const { return workDir->path() + QStringLiteral("/out/data/"); }
    // Sorted by name, and the names are timestamps from year down to millisecond, so name order is
    // also time order; last() is the newest export.
    QStringList exported() const { return QDir(dataFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // Owned per test and released in cleanup only after the current directory has been moved back
    // out of it.
    std::unique_ptr<QTemporaryDir> workDir;
    // Restored in cleanup before the temporary directory is deleted, so the directory removed is
    // never the current one.
    QString previousDir;
    // Handed to each MainWindow built by startWindow; init resets it before the window is built.
    ScriptedPrompts prompts;
    // Every URL the window handed to the desktop, in the order given.
    QList<QUrl> opened;
    // Read by the fake opener each time it is called, so a test can flip it after the window is
    // built.
    bool openerSucceeds = true;
    // Declared after the state it uses, so on destruction the window goes first; cleanup also
    // resets it explicitly.
    std::unique_ptr<MainWindow> window;
};

// Order matters: the temporary directory exists and is current before config.cfg is written into
// it and the window reads it.
void TestWindowExport::init()
{
    workDir = std::make_unique<QTemporaryDir>();
    previousDir = QDir::currentPath();
    // A failure here aborts the test before anything is written outside the temporary directory.
    QVERIFY(QDir::setCurrent(workDir->path()));
    prompts = ScriptedPrompts();
    opened.clear();
    openerSucceeds = true;
    // Application defaults, with only the data folder moved into the temporary directory so that
    // exports never land beside the application.
    AppConfig config = AppConfig::defaults(QCoreApplication::applicationDirPath());
    config.dataFolder = dataFolder();
    startWindow(config);
}

void TestWindowExport::startWindow(const std::optional<AppConfig>& config)
{
    // The old window is destroyed before config.cfg is rewritten, so the new window is the only
    // one that reads the new record.
    window.reset();
    // With no record, whatever config.cfg is in the working directory is left for the window to
    // read as it is.
    if (config)
        QVERIFY(writeConfigFile(QStringLiteral("config.cfg"), *config));
    window = std::make_unique<MainWindow>(prompts);
    // The fake opener records each URL and reports success or failure from openerSucceeds at call
    // time.
    window->setDesktopOpener([this](const QUrl& url) {
        opened.append(url);
        return openerSucceeds;
    });
    window->show();
    // Waiting until the window is exposed makes its geometry and screen final before openSettings
    // checks where the dialog was placed.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestWindowExport::cleanup()
{
    // Settings dialogs delete themselves once closed.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<UI_Config*>(w) && w->isVisible())
            w->close();
    // Flushes the deferred deletions of closed dialogs while the window still exists, so none
    // outlives it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window.reset();
    // Moving back before workDir is reset lets the temporary directory be removed while it is not
    // current.
    QDir::setCurrent(previousDir);
    workDir.reset();
}

// The click on the export button blocks in the modal dialog's own event loop. A zero timer queued
// just before it therefore runs inside that loop and can drive the dialog.
void TestWindowExport::runExportDialog(int choice)
{
    bool seen = false;
    // A failed check in the lambda only returns from the lambda, so "seen" is set after the checks
    // and tested once the click returns.
    QTimer::singleShot(0, this, [&] {
        FormExport* form = window->exportDialogForm();
        QVERIFY(form);
        auto* dialog = qobject_cast<QDialog*>(form->window());
        QVERIFY(dialog && dialog->isModal() && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("导出数据"));
        seen = true;
        auto* combo = form->findChild<QComboBox*>(QStringLiteral("comboBox"));
        // Index 0 on every run means the window builds a new form for each export instead of
        // reusing the last choice.
        QCOMPARE(combo->currentIndex(), 0);  // starts at Excel every time
        // -2 closes the dialog directly, as the title bar would, without pressing either button.
        if (choice == -2) {
            dialog->close();
            return;
        }
        if (choice >= 0)
            combo->setCurrentIndex(choice);
        // pushButton is OK and pushButton_2 is Cancel; a choice of -1 presses Cancel without
        // touching the combo.
        form->findChild<QPushButton*>(choice >= 0 ? QStringLiteral("pushButton") : QStringLiteral("pushButton_2"))
            ->click();
    });
    window->findChild<QPushButton*>(QStringLiteral("pushButton_export"))->click();
    QVERIFY(seen);
    // Once the click returns, the window no longer reports a form, so the dialog has ended and
    // been let go.
    QVERIFY(!window->exportDialogForm());
}

void TestWindowExport::exportDialogForm()
{
    // The form on its own, without the window, to check its fixed layout and its OK behaviour.
    FormExport form;
    QCOMPARE(form.size(), QSize(192, 104));
    auto* combo = form.findChild<QComboBox*>(QStringLiteral("comboBox"));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(0), QStringLiteral("Excel"));
    QCOMPARE(combo->itemText(1), QStringLiteral("PDF"));
    QCOMPARE(combo->itemText(2), QStringLiteral("CSV"));
    // Both buttons are NavButtons with a fixed size in both directions.
    for (const char* name : {"pushButton", "pushButton_2"}) {
        auto* b = form.findChild<NavButton*>(QLatin1String(name));
        QVERIFY2(b, name);
        QCOMPARE(b->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(b->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    }
    QCOMPARE(form.findChild<NavButton*>(QStringLiteral("pushButton"))->text(), QStringLiteral("确定"));
    QCOMPARE(form.findChild<NavButton*>(QStringLiteral("pushButton_2"))->text(), QStringLiteral("取消"));

    // OK stores the index only where the caller pointed.
    int choice = -1;
    // Worked case: with index 1 selected, the first OK leaves choice at -1 because no pointer was
    // set; after setChoice(&choice), the same OK writes 1.
    combo->setCurrentIndex(1);
    form.findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
    QCOMPARE(choice, -1);
    form.setChoice(&choice);
    form.findChild<QPushButton*>(QStringLiteral("pushButton"))->click();
    QCOMPARE(choice, 1);
}

void TestWindowExport::exportChoices_data()
{
    QTest::addColumn<int>("choice");
    // Cancel and the title-bar close must write no file and hand nothing to the desktop.
    QTest::addColumn<QString>("suffix");  // empty: nothing written
    QTest::newRow("Excel") << 0 << QStringLiteral(".xlsx");
    QTest::newRow("PDF") << 1 << QStringLiteral(".pdf");
    QTest::newRow("CSV") << 2 << QStringLiteral(".csv");
    QTest::newRow("Cancel") << -1 << QString();
    QTest::newRow("closed from the title bar") << -2 << QString();
}

void TestWindowExport::exportChoices()
{
    QFETCH(int, choice);
    QFETCH(QString, suffix);
    // A note is typed into the window so the PDF row can check that it appears in the report.
    window->findChild<QPlainTextEdit*>(QStringLiteral("plainTextEdit"))->setPlainText(QStringLiteral("备注 note"));
    runExportDialog(choice);
    // No path, not even Cancel or close, raises a message.
    QCOMPARE(prompts.messages.size(), 0);
    if (suffix.isEmpty()) {
        QVERIFY(exported().isEmpty());
        QVERIFY(opened.isEmpty());
        return;
    }
    QCOMPARE(exported().size(), 1);
    const QString file = dataFolder() + exported().first();
    QVERIFY(file.endsWith(suffix));
    // Exactly one URL, the local-file URL of the file just written.
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(file)});
    // The message line names the file written.
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("label"))->toolTip(),
             QStringLiteral("已导出 ") + QDir::toNativeSeparators(file));
    // A CSV must start with the three given bytes and then the header row.
    if (suffix == QLatin1String(".csv")) {
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QVERIFY(
            csv.readAll().startsWith("\xEF\xBB\xBF"
                                     "archive,measurement,index"));
    } else if (suffix == QLatin1String(".pdf")) {
        // simplified() turns line breaks from text extraction into single spaces, so the expected
        // phrases match across lines.
        const QString text = pdfText(file).simplified();
        const QStringList expected{QStringLiteral("Test Report"),   QStringLiteral("Nolvar"),
                                   QStringLiteral("Nolvar tester"), QStringLiteral("新建测量"),
                                   QStringLiteral("测量次数 0"),    QStringLiteral("Notes"),
                                   QStringLiteral("备注 note"),     QStringLiteral("编号 时间 数据")};
        // missingInOrder gives -1 when every phrase appears in this order; otherwise it gives the
        // index of the first one missing.
        QCOMPARE(missingInOrder(text, expected), -1);
        // Both charts (the default choice) from the window's report chart views.
        const QList<QSize> images = pdfImageSizes(file);
        // Only images of exactly 1024 by 768 are counted, so other images in the report do not
        // change the count.
        QCOMPARE(images.count(QSize(1024, 768)), 2);
    } else {
        const QJsonArray book = workbookDump(file);
        // The first sheet carries the Archive's name, and its cell A1 holds the Measurement's
        // name.
        QCOMPARE(book.size(), 2);  // the Archive's sheet and the analysis sheet
        QCOMPARE(book.at(0).toObject().value("name").toString(), QStringLiteral("新建档案"));
        QCOMPARE(book.at(0).toObject().value("cells").toObject().value("A1").toObject().value("v").toString(),
                 QStringLiteral("新建测量"));
    }
}

void TestWindowExport::exportedFilesAreNamedByTime()
{
    // The two times bracket both exports, so each name parsed back must fall between them.
    const QDateTime before = QDateTime::currentDateTime();
    window->exportXlsFile();
    window->exportPdfFile();
    const QDateTime after = QDateTime::currentDateTime();
    const QStringList files = exported();
    // Excel and PDF differ in suffix, so the two files stay distinct even if both stems are the
    // same.
    QCOMPARE(files.size(), 2);
    for (const QString& f : files) {
        const QString stem = f.left(f.lastIndexOf(QLatin1Char('.')));
        const QDateTime t = QDateTime::fromString(stem, QStringLiteral("yyyy_MM_dd hh_mm_ss_zzz"));
        // The lower bound is moved back one millisecond so a name written in the same millisecond
        // as "before" still passes.
        QVERIFY2(t.isValid() && t >= before.addMSecs(-1) && t <= after, qPrintable(f));
    }
    QCOMPARE(opened.size(), 2);
}

void TestWindowExport::dataFolderNotCreatable_data()
{
    QTest::addColumn<int>("choice");
    QTest::newRow("Excel") << 0;
    QTest::newRow("PDF") << 1;
}

void TestWindowExport::dataFolderNotCreatable()
{
    QFETCH(int, choice);
    // A plain file stands where the data folder's parent should be.
    QFile blocker(workDir->filePath(QStringLiteral("out")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    runExportDialog(choice);
    // Exactly one message, and it names the data folder with native separators.
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY2(prompts.lastMessageText().contains(QDir::toNativeSeparators(dataFolder())),
             qPrintable(prompts.lastMessageText()));
    QVERIFY(opened.isEmpty());
}

void TestWindowExport::noProgramToOpenTheFile()
{
    // The fake opener now fails. The file must still be written and handed over once, and only
    // then is a message raised naming the file.
    openerSucceeds = false;
    window->exportXlsFile();
    QCOMPARE(exported().size(), 1);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY(prompts.lastMessageText().contains(QDir::toNativeSeparators(dataFolder() + exported().first())));
}

void TestWindowExport::treeMenuExports()
{
    // Entry 9: the workbook at once; entry 10: the PDF of the current Measurement.
    QVERIFY(QMetaObject::invokeMethod(window.get(), "handle_tree_view_menu_clicked", Q_ARG(int, 9)));
    QVERIFY(QMetaObject::invokeMethod(window.get(), "handle_tree_view_menu_clicked", Q_ARG(int, 10)));
    QCOMPARE(prompts.messages.size(), 0);
    QStringList suffixes;
    for (const QString& f : exported())
        suffixes << f.mid(f.lastIndexOf(QLatin1Char('.')));
    suffixes.sort();
    // Sorting makes the check independent of the order in which the two exports were named.
    QCOMPARE(suffixes, (QStringList{QStringLiteral(".pdf"), QStringLiteral(".xlsx")}));
    QCOMPARE(opened.size(), 2);

    // Entry 12: the CSV table. Without a current Measurement the PDF, from
    // the menu and from the export dialog alike, asks to select one.
    QVERIFY(QMetaObject::invokeMethod(window.get(), "handle_tree_view_menu_clicked", Q_ARG(int, 12)));
    // The CSV brings the count from two to three.
    QCOMPARE(exported().size(), 3);
    auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
    // Selecting the first top-level item leaves no current Measurement.
    tree->setCurrentItem(tree->topLevelItem(0));
    QVERIFY(QMetaObject::invokeMethod(window.get(), "handle_tree_view_menu_clicked", Q_ARG(int, 10)));
    runExportDialog(1);
    // Both PDF attempts, from the menu and from the dialog, raise the same request, and neither
    // writes a file.
    QCOMPARE(prompts.messages.size(), 2);
    QCOMPARE(prompts.messages.at(0).text, QStringLiteral("请选择需要导出的list数据"));
    QCOMPARE(prompts.messages.at(1).text, QStringLiteral("请选择需要导出的list数据"));
    QCOMPARE(exported().size(), 3);
}

UI_Config* TestWindowExport::openSettings()
{
    window->findChild<QPushButton*>(QStringLiteral("pushButton_setting"))->click();
    UI_Config* dialog = window->lastSettingsDialog();
    // A parented or non-modal dialog counts as a failure, the same as a missing one.
    if (!dialog || !dialog->isVisible() || dialog->windowModality() != Qt::ApplicationModal || dialog->parent())
        return nullptr;
    // Without a parent, it still opens over the middle of the window (as near
    // to it as the screen allows), not where the window manager, or none,
    // puts a new window. (Client areas: a frame's size is known only once
    // the window is shown.)
    const QRect area = window->screen()->availableGeometry();
    const QRect placed = dialog->geometry();
    const QPoint middle = window->geometry().center();
    const QPoint expected(
        std::clamp(middle.x(), area.left() + placed.width() / 2, area.right() - placed.width() / 2),
        std::clamp(middle.y(), area.top() + placed.height() / 2, area.bottom() - placed.height() / 2));
    // The placing counted without the frame (it was not known yet), so the
    // client area may lie off by the frame's width.
    const QRect frame = dialog->frameGeometry();
    // The slack is 2 px plus the larger frame edge. For example, a left frame of 1 and a top frame
    // of 30 give a slack of 32.
    const int slack = 2 + std::max(placed.left() - frame.left(), placed.top() - frame.top());
    const QPoint offset = placed.center() - expected;
    // The dialog must lie within the area widened by the slack, and its centre must be within the
    // slack of the expected point on each axis.
    if (!area.adjusted(-slack, -slack, slack, slack).contains(placed) || std::abs(offset.x()) > slack ||
        std::abs(offset.y()) > slack) {
        // The offset is logged so the caller's failed QVERIFY can be traced to the placement.
        qWarning("settings dialog %d,%d off the window's middle", offset.x(), offset.y());
        return nullptr;
    }
    return dialog;
}

void TestWindowExport::settingsDialogControls()
{
    UI_Config* dialog = openSettings();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("设置"));
    // The dialog has a fixed size and opens on the first page.
    QCOMPARE(dialog->size(), QSize(400, 410));
    auto* pages = dialog->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    QCOMPARE(pages->currentIndex(), 0);

    // Every button is a NavButton with this text and none is checkable; three carry no text.
    const struct {
        const char* name;
        const char* text;
    } buttons[] = {{"PB_sys_set", "系统设定"}, {"PB_pdf_set", "PDF设定"},
                   {"PB_lange", "语言"},       {"PB_path", "数据存放目录"},
                   {"PB_Log_pic", "图片记录"}, {"PB_pdf_logo", "PDF LOGO"},
                   {"PB_tester", "测试人员"},  {"PB_com_name", "公司名称"},
                   {"PB_chart", "图表"},       {"pushButton_confirm", "确认"},
                   {"PB_path_2", ""},          {"PB_path_3", ""},
                   {"PB_path_4", ""}};
    for (const auto& b : buttons) {
        auto* button = dialog->findChild<NavButton*>(QLatin1String(b.name));
        QVERIFY2(button, b.name);
        QCOMPARE(button->text(), QString::fromUtf8(b.text));
        QVERIFY(!button->isCheckable());
    }
    // The editable combos have no items and are checked for their text afterwards, so their index
    // is not compared.
    const struct {
        const char* name;
        QStringList items;
        int index;
        bool editable;
    } combos[] = {{"comboBox_lange", {"中文", "English"}, 0, false},
                  {"comboBox_log_pic", {"是", "否"}, 0, false},
                  {"comboBox_chart", {"无", "直方图", "折线图", "折线图和直方图"}, 3, false},
                  {"comboBox_tester", {}, -1, true},
                  {"comboBox_com_name", {}, -1, true},
                  {"comboBox_8", {}, -1, false},
                  {"comboBox_9", {}, -1, false},
                  {"comboBox_10", {}, -1, false}};
    for (const auto& c : combos) {
        auto* combo = dialog->findChild<QComboBox*>(QLatin1String(c.name));
        QVERIFY2(combo, c.name);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        QCOMPARE(items, c.items);
        QCOMPARE(combo->isEditable(), c.editable);
        if (!c.editable)
            QCOMPARE(combo->currentIndex(), c.index);
    }
    // The tester and company come from the default record written in init.
    QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("comboBox_tester"))->currentText(),
             QStringLiteral("Nolvar tester"));
    QCOMPARE(dialog->findChild<QComboBox*>(QStringLiteral("comboBox_com_name"))->currentText(),
             QStringLiteral("Nolvar"));

    // The two page buttons switch the stacked widget between page 1 and page 0.
    dialog->findChild<QPushButton*>(QStringLiteral("PB_pdf_set"))->click();
    QCOMPARE(pages->currentIndex(), 1);
    dialog->findChild<QPushButton*>(QStringLiteral("PB_sys_set"))->click();
    QCOMPARE(pages->currentIndex(), 0);
}

void TestWindowExport::confirmWithoutChangesRewritesTheSameBytes()
{
    const QByteArray before = fileBytes(QStringLiteral("config.cfg"));
    // The file init wrote equals the serialization of the window's record, so the window loaded it
    // without change.
    QCOMPARE(before, configFileBytes(window->appConfig()));
    // With the file removed, any config.cfg afterwards can only have been written by the confirm.
    QFile::remove(QStringLiteral("config.cfg"));
    UI_Config* dialog = openSettings();
    QVERIFY(dialog);
    dialog->findChild<QPushButton*>(QStringLiteral("pushButton_confirm"))->click();
    QCOMPARE(fileBytes(QStringLiteral("config.cfg")), before);
    QCOMPARE(prompts.messages.size(), 0);
    // Polled, because the dialog is released through deferred deletion after it closes.
    QTRY_VERIFY(!window->lastSettingsDialog());  // closed and released
}

void TestWindowExport::languageNotes()
{
    const struct {
        int language;
        const char* title;
        const char* text;
        const char* button;  // in the note's language, whatever the interface's
    } steps[] = {{1, "Note", "The language Settings take effect the next time the software starts", "OK"},
                 {1, nullptr, nullptr, nullptr},
                 {0, "信息", "语言设置会在软件下次启动时生效", "确定"}};
    for (const auto& step : steps) {
        // Cleared on each step so each step's count stands alone.
        prompts.messages.clear();
        UI_Config* dialog = openSettings();
        QVERIFY(dialog);
        dialog->findChild<QComboBox*>(QStringLiteral("comboBox_lange"))->setCurrentIndex(step.language);
        dialog->findChild<QPushButton*>(QStringLiteral("pushButton_confirm"))->click();
        // Both the window's record and the file carry the new language right after the confirm.
        QCOMPARE(window->appConfig().language, step.language);
        QCOMPARE(readConfigFile(QStringLiteral("config.cfg")).config.language, step.language);
        if (!step.title) {
            QCOMPARE(prompts.messages.size(), 0);
            continue;
        }
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages.first().title, QString::fromUtf8(step.title));
        QCOMPARE(prompts.messages.first().text, QString::fromUtf8(step.text));
        QCOMPARE(prompts.messages.first().button, QString::fromUtf8(step.button));
    }
    // The running interface keeps its language.
    QCOMPARE(window->findChild<QPushButton*>(QStringLiteral("pushButton_export"))->text(), QStringLiteral("导出"));
}

void TestWindowExport::dataFolderAndLogoChoices()
{
    // Default data folder: shown relative to the application folder.
    startWindow(AppConfig::defaults(QCoreApplication::applicationDirPath()));
    UI_Config* dialog = openSettings();
    QVERIFY(dialog);
    auto* path = dialog->findChild<NavButton*>(QStringLiteral("PB_path2"));
    QCOMPARE(path->text(), QStringLiteral("./data/"));

    // A folder inside the application folder, then one outside it; a cancelled choice changes nothing.
    const QString inside = QCoreApplication::applicationDirPath() + QStringLiteral("/reports");
    const QString besides = QCoreApplication::applicationDirPath() + QStringLiteral("-data");
    // Queued answers for the folder picker: inside, beside, the work directory, then an empty
    // name, which acts as a cancel.
    prompts.fileNames << inside << besides << workDir->path() << QString();
    // A folder too long for the button is shortened in the middle; the
    // tooltip holds all of it.
    const auto showsFolder = [path](const QString& shown, const QString& full) {
        if (path->toolTip() != QDir::toNativeSeparators(full))
            return false;
        if (path->text() == shown)
            return true;
        return path->text().contains(QChar(0x2026)) && path->text().endsWith(shown.right(4)) &&
               path->fontMetrics().horizontalAdvance(path->text()) < path->width();
    };
    path->click();
    QCOMPARE(path->text(), QStringLiteral("./reports/"));
    // The "-data" path begins with the application folder's path as text but is not inside it, so
    // it is shown absolute.
    path->click();  // a name that only begins like the application folder
    QVERIFY(showsFolder(besides + QLatin1Char('/'), besides + QLatin1Char('/')));
    path->click();
    QVERIFY(showsFolder(workDir->path() + QLatin1Char('/'), workDir->path() + QLatin1Char('/')));
    // The empty answer is a cancel, so the previous folder stays.
    path->click();
    QVERIFY(showsFolder(workDir->path() + QLatin1Char('/'), workDir->path() + QLatin1Char('/')));
    QCOMPARE(prompts.dialogCaptions.first(), QStringLiteral("选择保存的文件路径"));

    // The built-in logo (160 x 48) is whole on its button, not cut off at the
    // left by the rows' 40 px offset from the middle.
    {
        dialog->findChild<QPushButton*>(QStringLiteral("PB_pdf_set"))->click();
        // Events are processed so the newly shown page is laid out before any sizes are read.
        QCoreApplication::processEvents();
        auto* logo = dialog->findChild<NavButton*>(QStringLiteral("PB_pdf_logo_2"));
        QVERIFY(logo->iconSize().width() > 0 && logo->iconSize().width() <= logo->width());
        // Worked case: a 200 px button with a 160 px icon leaves 20 px on each side, so a left
        // shift of up to 20 px keeps the icon whole.
        QVERIFY((logo->width() - logo->iconSize().width()) / 2 - logo->iconSpace() >= 0);
        dialog->findChild<QPushButton*>(QStringLiteral("PB_sys_set"))->click();
    }

    // A logo file: loaded and shown; a file that does not load gives no logo.
    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const QString logoFile = workDir->filePath(QStringLiteral("logo.png"));
    QVERIFY(logo.save(logoFile));
    prompts.fileNames << logoFile;
    auto* logoButton = dialog->findChild<NavButton*>(QStringLiteral("PB_pdf_logo_2"));
    logoButton->click();
    // The record keeps the image at full size, while the button below shows it at half size.
    QCOMPARE(dialog->editedConfig().logo.size(), QSize(200, 100));
    dialog->findChild<QPushButton*>(QStringLiteral("PB_pdf_set"))->click();
    QCoreApplication::processEvents();
    // Events are processed so the logo page is laid out again before the icon size is read.
    QCOMPARE(logoButton->iconSize(), QSize(100, 50));
    // Whole on its button: 40 px left of the middle as on the other rows, or
    // less where that would cut it off.
    QVERIFY(logoButton->iconSpace() <= 40 && (logoButton->width() - 100) / 2 - logoButton->iconSpace() >= 0);

    dialog->findChild<QPushButton*>(QStringLiteral("pushButton_confirm"))->click();
    // The folder is stored with a trailing slash, like the default.
    QCOMPARE(window->appConfig().dataFolder, workDir->path() + QLatin1Char('/'));
    QCOMPARE(window->appConfig().logo.size(), QSize(200, 100));

    // The next export goes to the chosen folder.
    window->exportXlsFile();
    // The export lands directly in the chosen folder.
    QCOMPARE(QDir(workDir->path()).entryList({QStringLiteral("*.xlsx")}).size(), 1);
}

void TestWindowExport::editsReachTheWindowOnlyOnConfirm()
{
    UI_Config* dialog = openSettings();
    QVERIFY(dialog);
    dialog->findChild<QComboBox*>(QStringLiteral("comboBox_tester"))->setEditText(QStringLiteral("李四"));
    dialog->findChild<QComboBox*>(QStringLiteral("comboBox_com_name"))->setEditText(QStringLiteral("ACME 检测"));
    dialog->findChild<QComboBox*>(QStringLiteral("comboBox_chart"))->setCurrentIndex(1);
    dialog->findChild<QComboBox*>(QStringLiteral("comboBox_log_pic"))->setCurrentIndex(1);
    const QByteArray before = fileBytes(QStringLiteral("config.cfg"));
    // Closing without confirming discards every edit, in the window and in the file alike.
    dialog->close();  // discards
    QCOMPARE(window->appConfig().testerName, QStringLiteral("Nolvar tester"));
    QCOMPARE(fileBytes(QStringLiteral("config.cfg")), before);

    // A new dialog opens on the unchanged values, so the same edits are made again.
    dialog = openSettings();
    QVERIFY(dialog);
    dialog->findChild<QComboBox*>(QStringLiteral("comboBox_tester"))->setEditText(QStringLiteral("李四"));
    dialog->findChild<QComboBox*>(QStringLiteral("comboBox_com_name"))->setEditText(QStringLiteral("ACME 检测"));
    dialog->findChild<QComboBox*>(QStringLiteral("comboBox_chart"))->setCurrentIndex(1);
    dialog->findChild<QComboBox*>(QStringLiteral("comboBox_log_pic"))->setCurrentIndex(1);
    dialog->findChild<QPushButton*>(QStringLiteral("pushButton_confirm"))->click();
    const AppConfig& c = window->appConfig();
    QCOMPARE(c.testerName, QStringLiteral("李四"));
    QCOMPARE(c.companyName, QStringLiteral("ACME 检测"));
    QCOMPARE(c.chartsChoice, 1);
    QCOMPARE(c.pictureChoice, 1);
    // The file equals the serialization of the new record.
    QCOMPARE(fileBytes(QStringLiteral("config.cfg")), configFileBytes(c));

    // The report uses them.
    window->exportPdfFile();
    QCOMPARE(exported().size(), 1);
    const QString text = pdfText(dataFolder() + exported().first()).simplified();
    QCOMPARE(missingInOrder(text, {QStringLiteral("ACME 检测"), QStringLiteral("李四"), QStringLiteral("直方图"),
                                   QStringLiteral("Notes")}),
             -1);
    // Chart choice 1 is the histogram only, so the line chart's label must not appear.
    QVERIFY(!text.contains(QStringLiteral("折线图")));
}

void TestWindowExport::unwritableConfigFile()
{
    // A folder where the file should be: it cannot be written, even by root.
    QVERIFY(QFile::remove(QStringLiteral("config.cfg")));
    QVERIFY(QDir().mkdir(QStringLiteral("config.cfg")));
    UI_Config* dialog = openSettings();
    QVERIFY(dialog);
    dialog->findChild<QComboBox*>(QStringLiteral("comboBox_tester"))->setEditText(QStringLiteral("王五"));
    dialog->findChild<QPushButton*>(QStringLiteral("pushButton_confirm"))->click();
    QCOMPARE(prompts.messages.size(), 1);
    // One message, with this fixed text, when config.cfg cannot be created.
    QCOMPARE(prompts.lastMessageText(), QStringLiteral("无法创建文件，请使用管理员权限运行程序。"));
    // The window keeps the new value even though saving failed, and the directory is left in
    // place.
    QCOMPARE(window->appConfig().testerName, QStringLiteral("王五"));
    QVERIFY(QFileInfo(QStringLiteral("config.cfg")).isDir());
}

// The laboratory page writes its own file (config.cfg unchanged in form);
// the laboratory template then numbers each report from the window, with the
// current Measurement's record in it.
void TestWindowExport::laboratoryPageAndReport()
{
    // Confirming without touching the page leaves no laboratory file.
    UI_Config* dialog = openSettings();
    QVERIFY(dialog);
    dialog->findChild<QPushButton*>(QStringLiteral("pushButton_confirm"))->click();
    // An untouched laboratory page writes no laboratory file.
    QVERIFY(!QFile::exists(QStringLiteral("laboratory.json")));

    dialog = openSettings();
    QVERIFY(dialog);
    // Switches the dialog to the laboratory page.
    dialog->findChild<QPushButton*>(QStringLiteral("PB_lab_set"))->click();
    dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_lab_name"))->setText(QStringLiteral("Brenmor Test Lab"));
    dialog->findChild<QPlainTextEdit*>(QStringLiteral("plainTextEdit_lab_address"))
        ->setPlainText(QStringLiteral("17 Forge Road"));
    dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_lab_prefix"))->setText(QStringLiteral("BTL"));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // The next-number label follows the prefix as it is typed: prefix, today's date, then 0001.
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("label_lab_next_number"))->text(),
             QStringLiteral("下一个报告编号：BTL-%1-0001").arg(today));
    dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_lab_signatory"))->setText(QStringLiteral("Dr. Lin Qiao"));
    // Index 1 of the basis is checked as EveryReading, and index 1 of the template as Laboratory.
    dialog->findChild<QComboBox*>(QStringLiteral("comboBox_lab_rule"))->setCurrentIndex(1);
    dialog->findChild<QDoubleSpinBox*>(QStringLiteral("doubleSpinBox_lab_guard_band"))->setValue(2.5);
    dialog->findChild<QComboBox*>(QStringLiteral("comboBox_lab_basis"))->setCurrentIndex(1);
    dialog->findChild<QComboBox*>(QStringLiteral("comboBox_lab_template"))->setCurrentIndex(1);
    dialog->findChild<QSpinBox*>(QStringLiteral("spinBox_lab_impacts"))->setValue(10);
    dialog->findChild<QPushButton*>(QStringLiteral("pushButton_confirm"))->click();
    QCOMPARE(prompts.messages.size(), 0);
    const std::optional<LaboratorySettings> saved = readLaboratorySettings(QStringLiteral("laboratory.json"));
    QVERIFY(saved);
    QCOMPARE(saved->name, QStringLiteral("Brenmor Test Lab"));
    QCOMPARE(saved->address, QStringLiteral("17 Forge Road"));
    QCOMPARE(saved->signatory, QStringLiteral("Dr. Lin Qiao"));
    QCOMPARE(saved->guardBand, 2.5);
    QCOMPARE(saved->conformity, ConformityBasis::EveryReading);
    QCOMPARE(saved->reportTemplate, ReportTemplate::Laboratory);
    QCOMPARE(saved->verificationImpacts, 10);
    // Writing the laboratory file leaves config.cfg still loading.
    QVERIFY(readConfigFile(QStringLiteral("config.cfg")).status == ConfigFileStatus::Loaded);

    auto* sample = window->findChild<QLineEdit*>(QStringLiteral("lineEdit_record_sample_id"));
    QVERIFY(sample);
    // Focus first, so the typed characters reach the sample field as key events.
    sample->setFocus();
    QTest::keyClicks(sample, QStringLiteral("S-117"));
    for (int report = 1; report <= 2; ++report) {
        if (report == 2)
            QTest::qWait(1100);  // the exported files are named by the second
        runExportDialog(1);
        QCOMPARE(prompts.messages.size(), 0);
        const QStringList files = exported();
        QCOMPARE(files.size(), report);
        const QString text = pdfText(dataFolder() + files.last()).simplified();
        const QStringList expected{QStringLiteral("Brenmor Test Lab"),
                                   // (the test installs no translation)
                                   QStringLiteral("Report No. BTL-%1-%2").arg(today).arg(report, 4, 10, QLatin1Char('0')),
                                   QStringLiteral("Page 1 of"),
                                   QStringLiteral("17 Forge Road"),
                                   QStringLiteral("S-117"),
                                   QStringLiteral("Dr. Lin Qiao"),
                                   QStringLiteral("End of report")};
        const int missing = missingInOrder(text, expected);
        // On failure, the message shows the first missing phrase and the whole extracted text.
        QVERIFY2(missing < 0, qPrintable(expected.value(missing) + QStringLiteral(" not in ") + text));
    }
    // Two reports raise the stored sequence to 2.
    QCOMPARE(readLaboratorySettings(QStringLiteral("laboratory.json"))->lastReportSequence, 2);
}

// A laboratory file that does not read is shown as such, never written
// over by the dialog, and no report goes out under a template it cannot know.
void TestWindowExport::damagedLaboratoryFileIsKept()
{
    // A laboratory file cut off in the middle of a value, so it cannot be parsed.
    const QByteArray damaged("{\"name\": \"Brenmor\", \"template\": ");
    {
        QFile f(QStringLiteral("laboratory.json"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(damaged);
    }
    UI_Config* dialog = openSettings();
    QVERIFY(dialog);
    auto* note = dialog->findChild<QLabel*>(QStringLiteral("label_lab_damaged"));
    QVERIFY(note);
    QVERIFY(note->text().contains(QStringLiteral("laboratory.json")));
    // The note names the file and the laboratory fields are disabled, so nothing from them can be
    // saved.
    QVERIFY(!dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_lab_name"))->isEnabled());
    dialog->findChild<QComboBox*>(QStringLiteral("comboBox_tester"))->setEditText(QStringLiteral("王五"));
    dialog->findChild<QPushButton*>(QStringLiteral("pushButton_confirm"))->click();
    // The rest of the settings still apply after the confirm.
    QCOMPARE(window->appConfig().testerName, QStringLiteral("王五"));

    runExportDialog(1);
    // The PDF export is refused with one message that calls the file damaged.
    QCOMPARE(prompts.messages.size(), 1);
    QVERIFY2(prompts.lastMessageText().contains(QStringLiteral("已损坏")), qPrintable(prompts.lastMessageText()));
    // No PDF was added: either nothing was exported, or the newest file is not a PDF.
    QVERIFY(exported().isEmpty() || !exported().last().endsWith(QStringLiteral(".pdf")));
    QFile f(QStringLiteral("laboratory.json"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The damaged bytes are still exactly what was written.
    QCOMPARE(f.readAll(), damaged);
}

// Q_OBJECT is in this .cpp file, so the generated moc file is included at the end.
QTEST_MAIN(TestWindowExport)
#include "tst_windowexport.moc"
