// Pins down the range dialog: its form, how a range sets the spin boxes, what
// each button (and Return) sends before it closes the dialog together with its
// host window, and that a first number above the last sends nothing.
#include "FormReadDevData.h"
#include "NavButton.h"
#include "PseudoTerminal.h"
#include "SerialHandle.h"
#include "TestFrames.h"

#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

using tesmara::SerialHandle;

namespace {

// The form in a window of its own, as the window hosts it, for the range
// 3..12, with a link handler open on a pseudo-terminal that plays the
// instrument.
struct HostedForm {
    // The pseudo-terminal's master side stands in for the instrument; SerialHandle opens its slave
    // path.
    PseudoTerminal pty;
    SerialHandle handle;
    // QPointer lets the tests see host and form become null once the closed host has been deleted.
    QPointer<QWidget> host;
    QPointer<FormReadDevData> form;

    // Returns false, building nothing, if the pseudo-terminal is invalid or the port does not
    // open.
    bool open()
    {
        if (!pty.isValid() || !handle.openPort(pty.slavePath()))
            return false;
        // The host is a parentless window; WA_DeleteOnClose makes closing it delete it, and the
        // form, as its child, is deleted with it.
        host = new QWidget(nullptr, Qt::Window | Qt::Dialog | Qt::WindowCloseButtonHint);
        host->setAttribute(Qt::WA_DeleteOnClose);
        form = new FormReadDevData(host);
        (new QVBoxLayout(host))->addWidget(form);
        form->setRange(3, 12);
        return true;
    }
};

}  // namespace

class TestFormReadDevData : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void setRange_data();
    void setRange();
    void buttons_data();
    void buttons();
    void order_data();
    void order();
};

// Checks the form as built: title, label and button texts, and a maximum of 65535 on both spin
// boxes.
void TestFormReadDevData::form()
{
    FormReadDevData form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("从以下编号开始和结束读取"));
    QCOMPARE(form.findChild<NavButton*>(QStringLiteral("pushButton"))->text(), QStringLiteral("确定"));
    QCOMPARE(form.findChild<NavButton*>(QStringLiteral("pushButton_2"))->text(), QStringLiteral("取消"));
    for (const char* name : {"spinBox_2", "spinBox"})
        QCOMPARE(form.findChild<QSpinBox*>(QLatin1String(name))->maximum(), 65535);
}

void TestFormReadDevData::setRange_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QList<int>>("firstBox");  // minimum, maximum, value of spinBox_2
    QTest::addColumn<QList<int>>("lastBox");   // the same of spinBox

    QTest::newRow("range") << 3 << 12 << QList<int>{3, 12, 3} << QList<int>{3, 12, 12};
    QTest::newRow("whole range") << 0 << 65535 << QList<int>{0, 65535, 0} << QList<int>{0, 65535, 65535};
    // A negative start or a negative end does not take the range: both boxes go to 0..65535, and
    // both hold value 0, the last box included.
    QTest::newRow("negative start") << -1 << 12 << QList<int>{0, 65535, 0} << QList<int>{0, 65535, 0};
    QTest::newRow("negative end") << 3 << -1 << QList<int>{0, 65535, 0} << QList<int>{0, 65535, 0};
}

void TestFormReadDevData::setRange()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QList<int>, firstBox);
    QFETCH(QList<int>, lastBox);

    FormReadDevData form;
    form.setRange(start, end);
    auto* first = form.findChild<QSpinBox*>(QStringLiteral("spinBox_2"));
    auto* last = form.findChild<QSpinBox*>(QStringLiteral("spinBox"));
    QCOMPARE((QList<int>{first->minimum(), first->maximum(), first->value()}), firstBox);
    QCOMPARE((QList<int>{last->minimum(), last->maximum(), last->value()}), lastBox);
}

void TestFormReadDevData::buttons_data()
{
    QTest::addColumn<QString>("button");  // empty: the host's own close button
    QTest::addColumn<bool>("withHandler");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("sent");

    const QString ok = QStringLiteral("pushButton");
    const QString cancel = QStringLiteral("pushButton_2");
    // The expected frame is the command 31 02 for readings (mode 0) or 33 02 for pictures (mode
    // 1), followed by the user's 5 and 10 as 16-bit big-endian values.
    QTest::newRow("OK, readings") << ok << true << 0 << testFrame(QByteArray::fromHex("3102 0005 000a"));
    QTest::newRow("OK, pictures") << ok << true << 1 << testFrame(QByteArray::fromHex("3302 0005 000a"));
    // With no link handler, OK sends nothing but still closes the dialog.
    QTest::newRow("OK without handler") << ok << false << 0 << QByteArray();
    QTest::newRow("cancel") << cancel << true << 0 << QByteArray();
    QTest::newRow("host closed") << QString() << true << 0 << QByteArray();
}

void TestFormReadDevData::buttons()
{
    QFETCH(QString, button);
    QFETCH(bool, withHandler);
    QFETCH(int, mode);
    QFETCH(QByteArray, sent);

    HostedForm hosted;
    QVERIFY(hosted.open());
    auto& [pty, handle, host, form] = hosted;
    if (withHandler)
        form->setLinkHandler(&handle);
    form->setMode(mode);
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host));

    // The user's numbers, not the range's ends, go out.
    form->findChild<QSpinBox*>(QStringLiteral("spinBox_2"))->setValue(5);
    form->findChild<QSpinBox*>(QStringLiteral("spinBox"))->setValue(10);
    if (button.isEmpty())
        host->close();
    else
        form->findChild<NavButton*>(button)->click();

    // When nothing is expected, the test asks for one byte with a short wait (100), so any stray
    // byte fails the comparison; otherwise it waits up to 5000 for the whole frame.
    QCOMPARE(pty.read(sent.isEmpty() ? 1 : sent.size(), sent.isEmpty() ? 100 : 5000), sent);
    // QTRY is needed because WA_DeleteOnClose deletes the host through deleteLater, which runs
    // only when the event loop turns.
    QTRY_VERIFY(host.isNull());
    QVERIFY(form.isNull());
}

void TestFormReadDevData::order_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("key");  // 0: a click on OK
    QTest::addColumn<bool>("viaLink");
    QTest::addColumn<bool>("accepted");

    const int click = 0;
    // Each case runs twice: on the link path no read function is set and the form sends a frame;
    // on the other path the read function collects (mode, first, last).
    for (const bool viaLink : {false, true}) {
        const char* path = viaLink ? "link" : "read function";
        // An equal pair is accepted; only a first number above the last is refused.
        QTest::addRow("%s, below, OK", path) << 5 << 10 << click << viaLink << true;
        QTest::addRow("%s, equal, OK", path) << 7 << 7 << click << viaLink << true;
        QTest::addRow("%s, above, OK", path) << 10 << 5 << click << viaLink << false;
        QTest::addRow("%s, below, Return", path) << 5 << 10 << int(Qt::Key_Return) << viaLink << true;
        QTest::addRow("%s, equal, Enter", path) << 7 << 7 << int(Qt::Key_Enter) << viaLink << true;
        QTest::addRow("%s, above, Return", path) << 10 << 5 << int(Qt::Key_Return) << viaLink << false;
    }
}

void TestFormReadDevData::order()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, key);
    QFETCH(bool, viaLink);
    QFETCH(bool, accepted);

    HostedForm hosted;
    QVERIFY(hosted.open());
    auto& [pty, handle, host, form] = hosted;
    form->setLinkHandler(&handle);
    QList<QList<int>> reads;
    if (!viaLink)
        form->setReadFunction([&reads](int m, int a, int b) { reads.append({m, a, b}); });
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host));

    auto* firstBox = form->findChild<QSpinBox*>(QStringLiteral("spinBox_2"));
    auto* lastBox = form->findChild<QSpinBox*>(QStringLiteral("spinBox"));
    // The warning label must exist and stay hidden until a refused press.
    auto* warning = form->findChild<QLabel*>(QStringLiteral("label_range_warning"));
    QVERIFY(warning);
    QVERIFY(!warning->isVisible());
    firstBox->setValue(first);
    lastBox->setValue(last);
    auto* ok = form->findChild<NavButton*>(QStringLiteral("pushButton"));
    const auto press = [&] {
        if (key == 0)
            ok->click();
        else  // where the user types: the spin box passes the key on
            QTest::keyClick(firstBox, Qt::Key(key));
    };
    press();

    // Packs first and last as a*65536+b in eight hex digits after 31 02. For example, 5 and 10
    // give 0x0005000a, the same layout as in buttons_data; mode is 0 because setMode is never
    // called.
    const auto frame = [](int a, int b) {
        return testFrame(QByteArray::fromHex("3102") +
                         QByteArray::fromHex(QByteArray::number(a * 65536 + b, 16).rightJustified(8, '0')));
    };
    if (accepted) {
        // On the link path nothing is expected in reads, because no read function was set.
        const QList<QList<int>> expected = viaLink ? QList<QList<int>>() : QList<QList<int>>{{0, first, last}};
        QCOMPARE(reads, expected);
        if (viaLink)
            QCOMPARE(pty.read(frame(first, last).size(), 5000), frame(first, last));
        QTRY_VERIFY(host.isNull());
        return;
    }

    // Refused: the dialog stays, says why, and has asked for nothing. Put in
    // order, the same key asks for that range alone: had the refused press
    // sent anything, it would come first on the line.
    QVERIFY(reads.isEmpty());
    QVERIFY(host && host->isVisible());
    QVERIFY(warning->isVisible());
    QVERIFY(!warning->text().isEmpty());
    // The warning's geometry, moved into host coordinates by the form's position, must lie inside
    // the host, so the text is not clipped.
    QVERIFY(host->rect().contains(warning->geometry().translated(form->pos())));
    // Making first equal to last hides the warning on the change alone, before any press.
    firstBox->setValue(last);
    QVERIFY(!warning->isVisible());
    press();
    // For the row "above" (10, 5), the retry asks for {0, 5, 5}, and on the link path the frame 31
    // 02 0005 0005.
    const QList<QList<int>> expected = viaLink ? QList<QList<int>>() : QList<QList<int>>{{0, last, last}};
    QCOMPARE(reads, expected);
    if (viaLink)
        QCOMPARE(pty.read(frame(last, last).size(), 5000), frame(last, last));
    QTRY_VERIFY(host.isNull());
}

QTEST_MAIN(TestFormReadDevData)
#include "tst_formreaddevdata.moc"
