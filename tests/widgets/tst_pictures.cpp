// Pins down the built-in pictures the windows load by name: each is in the
// resource file at the size the layouts are built around, and every drawing in
// the source folder has made it into the resource file.
#include <QDir>
#include <QPixmap>
#include <QtTest>

// Checks the pictures built into the Qt resource folder ":/resource/QH77". A data-driven test
// loads each named PNG and compares its pixel size, and a second test pairs the SVG drawings of a
// source folder, found through QH_SOURCE_DIR, one for one with the PNGs in that resource folder.
class TestPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsAtItsSize_data();
    void loadsAtItsSize();
    void everyDrawingIsAResource();
};

void TestPictures::loadsAtItsSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");

    // Each row is named after its picture, so a failing row says which one; sizes are width by
    // height in pixels.
    QTest::newRow("logo") << "Brenmorlogo" << QSize(160, 48);
    for (const char* tile : {"im_zdz", "im_zxz", "im_pjz", "im_dev"}) {
        QTest::newRow(tile) << tile << QSize(250, 150);
    }
    QTest::newRow("im_sjqs") << "im_sjqs" << QSize(240, 160);
    for (const char* icon : {"ic_xj", "ic_cmm", "ic_yd", "ic_sc_01", "ic_crzp", "ic_sc_02"}) {
        QTest::newRow(icon) << icon << QSize(24, 24);
    }
    for (const char* icon :
         {"ic_sj_01", "ic_sj_02", "ic_zft_01", "ic_zft_02", "ic_zxt_01", "ic_zxt_02", "ic_fx_01", "ic_fx_02"}) {
        QTest::newRow(icon) << icon << QSize(20, 20);
    }
    for (const char* icon : {"ic_xyb", "ic_sx", "ic_fd", "ic_gb"}) {
        QTest::newRow(icon) << icon << QSize(16, 16);
    }
}

void TestPictures::loadsAtItsSize()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const QPixmap pixmap(":/resource/QH77/" + name + ".png");
    // A missing resource gives a null pixmap; checking that first names the picture instead of
    // reporting a mismatch against a 0 by 0 size.
    QVERIFY2(!pixmap.isNull(), qPrintable(name));
    QCOMPARE(pixmap.size(), size);
}

void TestPictures::everyDrawingIsAResource()
{
    const QDir sources(qEnvironmentVariable("QH_SOURCE_DIR") + "/resource/QH77/svg");
    const QStringList drawings = sources.entryList({"*.svg"}, QDir::Files);
    // An unset or wrong QH_SOURCE_DIR lists no drawings, and the loop below would then check
    // nothing.
    QVERIFY(!drawings.isEmpty());
    QStringList resources = QDir(":/resource/QH77").entryList(QDir::Files);
    for (const QString& drawing : drawings) {
        // completeBaseName drops only the last suffix, so "a.b.svg" becomes "a.b.png".
        const QString png = QFileInfo(drawing).completeBaseName() + ".png";
        // removeOne takes a name out of the copy, so each PNG answers for one drawing at most; any
        // left afterwards have no drawing.
        QVERIFY2(resources.removeOne(png), qPrintable(png + " missing from QH77.qrc"));
    }
    QVERIFY2(resources.isEmpty(), qPrintable("no drawing for " + resources.join(", ")));
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
