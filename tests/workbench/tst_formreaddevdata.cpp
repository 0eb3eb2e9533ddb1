// Pins down the range dialog: its form, how a range sets the spin boxes, and
// what each button sends through the link handler before it closes the dialog
// together with its host window.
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

class TestFormReadDevData : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void setRange_data();
    void setRange();
    void buttons_data();
    void buttons();
};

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
    QTest::newRow("OK, readings") << ok << true << 0 << testFrame(QByteArray::fromHex("3102 0005 000a"));
    QTest::newRow("OK, pictures") << ok << true << 1 << testFrame(QByteArray::fromHex("3302 0005 000a"));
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

    PseudoTerminal pty;
    QVERIFY(pty.isValid());
    SerialHandle handle;
    QVERIFY(handle.openPort(pty.slavePath()));

    QPointer<QWidget> host = new QWidget(nullptr, Qt::Window | Qt::Dialog | Qt::WindowCloseButtonHint);
    host->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<FormReadDevData> form = new FormReadDevData(host);
    (new QVBoxLayout(host))->addWidget(form);
    form->setRange(3, 12);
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

    QCOMPARE(pty.read(sent.isEmpty() ? 1 : sent.size(), sent.isEmpty() ? 100 : 5000), sent);
    QTRY_VERIFY(host.isNull());
    QVERIFY(form.isNull());
}

QTEST_MAIN(TestFormReadDevData)
#include "tst_formreaddevdata.moc"
