// Pins down the test record in the window: the form beside the table and
// the notes editor edit the current Measurement's record, each finished
// field one step that undo takes back (the operator of a new record the
// settings' tester), the copy from the Measurement above, the records saved
// and opened again with the data file (its bytes unchanged), a record file
// that does not fit or is damaged said in one box while the data opens, and
// the recovery copy bringing the records back.
#include "ArchiveStore.h"
#include "ProgramTranslations.h"
#include "RecordFile.h"
#include "RecoveryFile.h"
#include "StoreEdits.h"
#include "WindowFixture.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>

namespace {

Measurement measurementOf(const QString& name, float from)
{
    Measurement m;
    m.name = name;
    m.time = QDateTime(QDate(2026, 12, 1), QTime(8, 0));
    m.readings = {numberReading(from), numberReading(from + 1)};
    return m;
}

Archive piece()
{
    Archive a;
    a.name = QStringLiteral("Piece");
    a.createTime = QDateTime(QDate(2026, 12, 1), QTime(7, 0));
    a.measurements = {measurementOf(QStringLiteral("新建测量"), 400), measurementOf(QStringLiteral("新建测量"), 500),
                      measurementOf(QStringLiteral("新建测量"), 600)};
    return a;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestWindowRecord : public QObject
{
    Q_OBJECT

private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }
    void editsAreStepsAndFollowTheCurrentMeasurement();
    void copyFromThePreviousMeasurement();
    void savedAndOpenedWithTheDataFile();
    void recordFileThatDoesNotFit_data();
    void recordFileThatDoesNotFit();
    void recoveryCopyCarriesTheRecords();
    void everyFieldInsideTheArea_data();
    void everyFieldInsideTheArea();

private:
    QLineEdit* line(const char* key) const
    {
        return f.window->findChild<QLineEdit*>(QStringLiteral("lineEdit_record_") + QLatin1String(key));
    }
    QPlainTextEdit* notes() const { return f.child<QPlainTextEdit>("plainTextEdit"); }
    // Typed into a field over what it holds, key by key, and finished, as a
    // user does.
    void type(const char* key, const QString& text, bool finish = true)
    {
        QLineEdit* edit = line(key);
        QVERIFY(edit);
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
        if (finish)
            emit edit->editingFinished();
    }
    void typeNotes(const QString& text)
    {
        notes()->setPlainText(text);
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(notes(), &out);
    }
    TestRecord recordOf(int a, int m) const { return f.window->store().record(a, m); }
    void saveAs(const QString& file)
    {
        f.prompts.fileNames.enqueue(file);
        QVERIFY(QMetaObject::invokeMethod(f.window.get(), "handle_tree_view_menu_clicked", Q_ARG(int, 7)));
        QVERIFY2(f.prompts.messages.isEmpty(), qPrintable(f.prompts.lastMessageText()));
    }
    void ctrlS()
    {
        QApplication::setActiveWindow(f.window.get());
        QTest::keyClick(f.tree(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(f.prompts.messages.isEmpty(), qPrintable(f.prompts.lastMessageText()));
    }
    void open(const QString& file)
    {
        f.prompts.fileNames.enqueue(file);
        f.prompts.choices.enqueue(UserPrompts::Choice::Yes);
        f.prompts.choices.enqueue(UserPrompts::Choice::No);
        f.child<QPushButton>("pushButton_open")->click();
    }

    WindowFixture f;
};

void TestWindowRecord::editsAreStepsAndFollowTheCurrentMeasurement()
{
    f.load({piece()});
    f.select(0, 1);
    StoreEdits& edits = f.window->edits();
    const int steps = edits.stack().count();
    QCOMPARE(line("operator")->placeholderText(), f.window->appConfig().testerName);

    type("sample_id", QStringLiteral("S-7"));
    QCOMPARE(recordOf(0, 1).sampleId, QStringLiteral("S-7"));
    // A new record's operator: the tester of the settings.
    QCOMPARE(recordOf(0, 1).operatorName, f.window->appConfig().testerName);
    QCOMPARE(line("operator")->text(), f.window->appConfig().testerName);
    type("sample_id", QStringLiteral("S-7"));  // finished again, unchanged: no step
    type("position", QStringLiteral("flange"));
    auto* standard = f.child<QComboBox>("comboBox_record_standard");
    standard->setCurrentIndex(1);
    emit standard->activated(1);
    typeNotes(QStringLiteral("Batch7 shaft"));
    QCOMPARE(edits.stack().count(), steps + 4);
    QCOMPARE(recordOf(0, 1).standard, TestStandard::Iso16859_1);
    QCOMPARE(recordOf(0, 1).notes, QStringLiteral("Batch7 shaft"));
    QVERIFY(f.window->hasUnsavedChanges());
    QVERIFY(recordOf(0, 0).isEmpty());

    // Another Measurement: the form and the notes show its (empty) record.
    f.select(0, 2);
    QCOMPARE(line("sample_id")->text(), QString());
    QCOMPARE(notes()->toPlainText(), QString());

    // Each undo takes one field back and shows it, on its Measurement.
    QVERIFY(edits.undo());
    QCOMPARE(f.currentMeasurement(), QStringLiteral("0/1"));
    QCOMPARE(notes()->toPlainText(), QString());
    QCOMPARE(recordOf(0, 1).standard, TestStandard::Iso16859_1);
    QVERIFY(edits.undo());
    QCOMPARE(standard->currentIndex(), 0);
    QVERIFY(edits.undo());
    QCOMPARE(line("position")->text(), QString());
    QVERIFY(edits.undo());
    QVERIFY(recordOf(0, 1).isEmpty());
    QCOMPARE(line("sample_id")->text(), QString());
    QCOMPARE(line("operator")->text(), QString());
    QVERIFY(!f.window->hasUnsavedChanges());
    QVERIFY(edits.redo());
    QCOMPARE(line("sample_id")->text(), QStringLiteral("S-7"));

    // Deleting the Measurement and undoing it brings its record back.
    edits.removeMeasurement(0, 1);
    QVERIFY(edits.undo());
    QCOMPARE(recordOf(0, 1).sampleId, QStringLiteral("S-7"));

    // What is typed is in the store before the field is finished (a save
    // from a button that takes no focus keeps it), and stays with the
    // Measurement it was typed on.
    type("customer", QStringLiteral("Nolvar Steel"), false);
    QCOMPARE(recordOf(0, 1).customer, QStringLiteral("Nolvar Steel"));
    const int typed = edits.stack().count();
    type("customer", QStringLiteral("Nolvar Steel AG"), false);
    QCOMPARE(edits.stack().count(), typed);  // still the same run of typing
    f.select(0, 0);
    QCOMPARE(recordOf(0, 1).customer, QStringLiteral("Nolvar Steel AG"));
    QVERIFY(recordOf(0, 0).isEmpty());
}

void TestWindowRecord::copyFromThePreviousMeasurement()
{
    f.load({piece()});
    f.select(0, 0);
    auto* copy = f.child<QPushButton>("pushButton_copy_record");
    QVERIFY(!copy->isEnabled());  // nothing above the first
    type("sample_id", QStringLiteral("Shaft 1"));
    type("position", QStringLiteral("A"));
    f.select(0, 1);
    type("position", QStringLiteral("B"));
    QVERIFY(copy->isEnabled());
    copy->click();
    QCOMPARE(f.window->edits().undoText(), QStringLiteral("复制上一测量的记录"));
    QCOMPARE(recordOf(0, 1).sampleId, QStringLiteral("Shaft 1"));
    QCOMPARE(recordOf(0, 1).position, QStringLiteral("B"));  // its own place on the piece
    QCOMPARE(line("sample_id")->text(), QStringLiteral("Shaft 1"));
    QVERIFY(f.window->edits().undo());
    QCOMPARE(recordOf(0, 1).sampleId, QString());
}

void TestWindowRecord::savedAndOpenedWithTheDataFile()
{
    f.load({piece()});
    const QString file = f.workDir->filePath(QStringLiteral("records.dat"));
    saveAs(file);
    QVERIFY(!QFile::exists(recordFilePath(file)));  // no records, no record file
    const QByteArray without = bytesOf(file);

    f.select(0, 2);
    type("customer", QStringLiteral("Nolvar Steel"));
    typeNotes(QStringLiteral("Batch7 shaft"));
    f.select(0, 0);
    type("sample_id", QStringLiteral("S-1"));
    ctrlS();
    QVERIFY(!f.window->hasUnsavedChanges());
    QCOMPARE(bytesOf(file), without);
    QVERIFY(QFile::exists(recordFilePath(file)));

    // A fresh window opens them back, each at its Measurement.
    f.window.reset();
    f.prompts = ScriptedPrompts();
    f.window = std::make_unique<MainWindow>(f.prompts);
    f.window->show();
    open(file);
    QVERIFY2(f.prompts.messages.isEmpty(), qPrintable(f.prompts.lastMessageText()));
    QCOMPARE(recordOf(0, 0).sampleId, QStringLiteral("S-1"));
    QVERIFY(recordOf(0, 1).isEmpty());
    QCOMPARE(recordOf(0, 2).customer, QStringLiteral("Nolvar Steel"));
    QCOMPARE(recordOf(0, 2).notes, QStringLiteral("Batch7 shaft"));
    QVERIFY(!f.window->hasUnsavedChanges());
    QCOMPARE(line("sample_id")->text(), QStringLiteral("S-1"));  // the first is current
    f.select(0, 2);
    QCOMPARE(notes()->toPlainText(), QStringLiteral("Batch7 shaft"));

    // Every record cleared and saved again: no record file is left to give
    // them back.
    f.select(0, 0);
    type("sample_id", QString());
    type("operator", QString());
    f.select(0, 2);
    type("customer", QString());
    type("operator", QString());
    typeNotes(QString());
    QVERIFY(recordOf(0, 2).isEmpty());
    ctrlS();
    QVERIFY(!QFile::exists(recordFilePath(file)));
    QCOMPARE(bytesOf(file), without);
}

void TestWindowRecord::recordFileThatDoesNotFit_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::newRow("the data file changed elsewhere") << false;
    QTest::newRow("a damaged record file") << true;
}

void TestWindowRecord::recordFileThatDoesNotFit()
{
    QFETCH(bool, damaged);
    const QString file = f.workDir->filePath(QStringLiteral("changed.dat"));
    StoreRecords records{{TestRecord(), TestRecord(), TestRecord()}};
    records[0][0].sampleId = QStringLiteral("S-400");
    records[0][2].sampleId = QStringLiteral("S-600");
    QVERIFY(saveDataFile(file, {piece()}, records));
    if (damaged) {
        QFile sidecar(recordFilePath(file));
        QVERIFY(sidecar.open(QIODevice::WriteOnly | QIODevice::Truncate));
        sidecar.write("{\"version\": 1, \"records\": [");
    } else {
        // Another program took out the first Measurement and changed the
        // readings of the last: only the middle one's place moved.
        Archive changed = piece();
        changed.measurements.removeFirst();
        changed.measurements.last().readings.first().value = 1;
        changed.measurements.insert(0, measurementOf(QStringLiteral("新建测量"), 800));
        QVERIFY(saveArchiveFile(file, {changed}));
    }
    open(file);
    // One box, and the data is there.
    QCOMPARE(f.prompts.messages.size(), 1);
    QCOMPARE(f.window->archiveStore().size(), 1);
    QCOMPARE(f.window->archiveStore().first().measurements.size(), 3);
    for (int m = 0; m < 3; ++m)
        QVERIFY2(recordOf(0, m).isEmpty(), "no record went to another Measurement");
    const QString text = f.prompts.lastMessageText();
    if (damaged) {
        QVERIFY2(text.contains(QStringLiteral("无法读取")), qPrintable(text));
    } else {
        QCOMPARE(text.count(QStringLiteral("档案 1 测量")), 2);
        QVERIFY2(text.contains(QStringLiteral("测量 1")) && text.contains(QStringLiteral("测量 3")), qPrintable(text));
    }
}

void TestWindowRecord::recoveryCopyCarriesTheRecords()
{
    f.load({piece()});
    QVERIFY(f.window->recoveryFile());
    f.select(0, 1);
    type("sample_id", QStringLiteral("S-rec"));
    typeNotes(QStringLiteral("unsaved notes"));
    const QString copy = f.window->recoveryFile()->filePath();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recordFilePath(copy)) && !f.window->recoveryFile()->hasPendingChange(),
                             RecoveryFile::kMaxDelayMs * 4);
    // The workbench ends without a word (a crash); the next start offers
    // the copy back.
    f.window.reset();
    f.prompts = ScriptedPrompts();
    f.prompts.answers.enqueue(true);
    f.window = std::make_unique<MainWindow>(f.prompts);
    QVERIFY(f.window->offerRecovery());
    QCOMPARE(recordOf(0, 1).sampleId, QStringLiteral("S-rec"));
    QCOMPARE(recordOf(0, 1).notes, QStringLiteral("unsaved notes"));
    QVERIFY(f.window->hasUnsavedChanges());
}

void TestWindowRecord::everyFieldInsideTheArea_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("width");
    QTest::newRow("Chinese") << 0 << 0;
    QTest::newRow("English") << 1 << 0;
    QTest::newRow("English, a wide window") << 1 << 2400;
}

// In either language, at the window's size, each record field lies wholly
// inside the form's area, wide enough to type in, and each label whole:
// a label too wide to stand beside its field goes over it.
void TestWindowRecord::everyFieldInsideTheArea()
{
    QFETCH(int, language);
    QFETCH(int, width);
    f.stop();
    const Translators translators =
        installProgramTranslations(language, {QStringLiteral("ZH.qm")}, {QStringLiteral("EN.qm")});
    f.start();
    if (width > 0)
        f.window->resize(width, f.window->height());
    QCoreApplication::processEvents();
    auto* scroll = f.child<QScrollArea>("scrollArea_record");
    QVERIFY(scroll);
    QWidget* area = scroll->viewport();
    const int least = area->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 8;
    QList<QWidget*> fields;
    for (QLineEdit* line : scroll->findChildren<QLineEdit*>())
        fields << line;
    fields << f.child<QComboBox>("comboBox_record_standard") << f.child<QPlainTextEdit>("plainTextEdit");
    QCOMPARE(fields.size(), testRecordKeys().size());
    for (QWidget* field : fields) {
        const QRect r(field->mapTo(area, QPoint(0, 0)), field->size());
        QVERIFY2(r.left() >= 0 && r.right() < area->width() && r.width() >= least,
                 qPrintable(QStringLiteral("%1 at %2..%3 of %4")
                                .arg(field->objectName())
                                .arg(r.left())
                                .arg(r.right())
                                .arg(area->width())));
    }
    for (QLabel* label : scroll->findChildren<QLabel*>()) {
        const QRect r(label->mapTo(area, QPoint(0, 0)), label->size());
        QVERIFY2(r.left() >= 0 && r.right() < area->width() && label->height() >= label->heightForWidth(label->width()),
                 qPrintable(label->text()));
    }
}

QTEST_MAIN(TestWindowRecord)
#include "tst_windowrecord.moc"
