// Pins down the hardness vocabulary: the text of every kind of code including
// 0 and codes past the lists' ends, the fixed English table against the
// English translation file, the Leeb scales, the units offered per material,
// the limit range per unit and the settings panel's ten menus.
#include "HardnessVocabulary.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// The translations of context "QObject" in the workbench's English file.
QHash<QString, QString> englishTranslations()
{
    // An unreadable file yields an empty hash, which englishTable then rejects through its size
    // check.
    QHash<QString, QString> english;
    QFile file(qEnvironmentVariable("QH_SOURCE_DIR") + QStringLiteral("/workbench/translations/EN.ts"));
    if (!file.open(QIODevice::ReadOnly))
        return english;
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    // Reads the .ts file in document order. A <name> element sets the current context. Each
    // <source> is kept until the <translation> that follows it, and the pair is stored only under
    // context "QObject". The loop therefore relies on each context's name coming before its
    // messages.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation") && context == QLatin1String("QObject"))
            english.insert(source, xml.readElementText());
    }
    return english;
}

}  // namespace

class TestHardnessVocabulary : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
    void measurementTexts();
    void englishTable_data();
    void englishTable();
    void leebScales_data();
    void leebScales();
    void unitsForMaterial_data();
    void unitsForMaterial();
    void limitRanges_data();
    void limitRanges();
    void menuLists();
};

void TestHardnessVocabulary::texts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("unit");  // for materials
    QTest::addColumn<QString>("text");

    // Codes start at 1. Code 0 and the first code past each list give an empty string.
    QTest::newRow("scale 1") << "scale" << 1 << 0 << QStringLiteral("硬度制");
    QTest::newRow("scale 2") << "scale" << 2 << 0 << QStringLiteral("强度制");
    QTest::newRow("scale 0") << "scale" << 0 << 0 << QString();
    QTest::newRow("scale 3") << "scale" << 3 << 0 << QString();
    QTest::newRow("unit 0") << "unit" << 0 << 0 << QString();
    QTest::newRow("unit 1") << "unit" << 1 << 0 << QStringLiteral("HL");
    QTest::newRow("unit 6") << "unit" << 6 << 0 << QStringLiteral("HS");
    QTest::newRow("unit 7") << "unit" << 7 << 0 << QStringLiteral("σb");
    QTest::newRow("unit 8") << "unit" << 8 << 0 << QString();
    // 255 is the largest code a quint8 can carry.
    QTest::newRow("unit 255") << "unit" << 255 << 0 << QString();
    QTest::newRow("device 1") << "device" << 1 << 0 << QStringLiteral("D型探头");
    QTest::newRow("device 6") << "device" << 6 << 0 << QStringLiteral("C型探头");
    QTest::newRow("device 0") << "device" << 0 << 0 << QString();
    QTest::newRow("device 7") << "device" << 7 << 0 << QString();
    QTest::newRow("direction 1") << "direction" << 1 << 0 << QStringLiteral("下");
    QTest::newRow("direction 5") << "direction" << 5 << 0 << QStringLiteral("上");
    QTest::newRow("direction 0") << "direction" << 0 << 0 << QString();
    QTest::newRow("direction 6") << "direction" << 6 << 0 << QString();
    // A material's text depends on the unit: unit 7 (σb) picks the strength list, so code 9 names
    // another material than under HB.
    QTest::newRow("material 9, HB") << "material" << 9 << 5 << QStringLiteral("球墨铸铁");
    QTest::newRow("material 9, σb") << "material" << 9 << 7 << QStringLiteral("不锈钢");
    QTest::newRow("material 10, HL") << "material" << 10 << 1 << QStringLiteral("纯铜");
    // Code 10 exists in the list of 10 hardness materials but not in the list of 9 strength
    // materials.
    QTest::newRow("material 10, σb") << "material" << 10 << 7 << QString();
    // With unit 0, code 1 still gets a material text.
    QTest::newRow("material 1, no unit") << "material" << 1 << 0 << QStringLiteral("钢和铸钢");
    QTest::newRow("material 8, σb") << "material" << 8 << 7 << QStringLiteral("超高强度钢");
    QTest::newRow("material 0") << "material" << 0 << 1 << QString();
    QTest::newRow("material 11") << "material" << 11 << 1 << QString();
}

void TestHardnessVocabulary::texts()
{
    QFETCH(QString, kind);
    QFETCH(int, code);
    QFETCH(int, unit);
    const HardnessVocabulary v;
    QString got;
    // Every branch narrows the code to quint8 as the vocabulary takes it; only materials also pass
    // the unit.
    if (kind == QLatin1String("scale"))
        got = v.scaleText(quint8(code));
    else if (kind == QLatin1String("unit"))
        got = v.unitText(quint8(code));
    else if (kind == QLatin1String("device"))
        got = v.impactDeviceText(quint8(code));
    else if (kind == QLatin1String("direction"))
        got = v.directionText(quint8(code));
    else
        got = v.materialText(quint8(code), quint8(unit));
    QTEST(got, "text");
}

void TestHardnessVocabulary::measurementTexts()
{
    const HardnessVocabulary v;
    Measurement m;
    // A default-constructed Measurement gives an empty text for every kind.
    QVERIFY(v.scaleText(m).isEmpty() && v.materialText(m).isEmpty() && v.unitText(m).isEmpty() &&
            v.impactDeviceText(m).isEmpty() && v.directionText(m).isEmpty());
    // The Measurement overloads read these fields; material 3 is looked up in the strength list
    // because the unit is 7.
    m.scale = 2;
    m.material = 3;
    m.unit = 7;
    m.impactDevice = 5;
    m.impactDirection = 3;
    QCOMPARE(v.scaleText(m), QStringLiteral("强度制"));
    QCOMPARE(v.materialText(m), QStringLiteral("铬钒钢"));
    QCOMPARE(v.unitText(m), QStringLiteral("σb"));
    QCOMPARE(v.impactDeviceText(m), QStringLiteral("G型探头"));
    QCOMPARE(v.directionText(m), QStringLiteral("水平"));
}

void TestHardnessVocabulary::englishTable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("unit");  // for materials
    QTest::addColumn<int>("size");
    QTest::newRow("scales") << "scale" << 0 << 2;
    QTest::newRow("hardness materials") << "material" << 1 << 10;
    QTest::newRow("strength materials") << "material" << 7 << 9;
    QTest::newRow("impact devices") << "device" << 0 << 6;
    QTest::newRow("directions") << "direction" << 0 << 5;
}

// Every code of a list, 0 and the first past the end: the English table says
// what the translation file says for the Chinese text, whatever the
// translator installed (none here, so the vocabulary gives its sources).
void TestHardnessVocabulary::englishTable()
{
    QFETCH(QString, kind);
    QFETCH(int, unit);
    QFETCH(int, size);
    // Static, so the file is parsed once for all data rows. The size check guards against a
    // missing file, which would give an empty hash and make every lookup fail for the wrong
    // reason.
    static const QHash<QString, QString> translations = englishTranslations();
    QVERIFY(translations.size() > 30);
    const HardnessVocabulary v;
    // Runs from 0 to size + 1. For scales (size 2) that is codes 0, 1, 2 and 3, where only 1 and 2
    // may have text.
    for (int code = 0; code <= size + 1; ++code) {
        const quint8 c = quint8(code);
        QString chinese;
        QString english;
        if (kind == QLatin1String("scale")) {
            chinese = v.scaleText(c);
            english = HardnessVocabulary::englishScaleText(c);
        } else if (kind == QLatin1String("device")) {
            chinese = v.impactDeviceText(c);
            english = HardnessVocabulary::englishImpactDeviceText(c);
        } else if (kind == QLatin1String("direction")) {
            chinese = v.directionText(c);
            english = HardnessVocabulary::englishDirectionText(c);
        } else {
            chinese = v.materialText(c, quint8(unit));
            english = HardnessVocabulary::englishMaterialText(c, quint8(unit));
        }
        // A text must exist for exactly the codes 1 to size.
        QCOMPARE(chinese.isEmpty(), code == 0 || code > size);
        if (chinese.isEmpty()) {
            QVERIFY2(english.isEmpty(), qPrintable(english));
            continue;
        }
        // The Chinese text must be a source in the file, and the fixed English table must equal
        // its translation character for character.
        QVERIFY2(translations.contains(chinese), qPrintable(chinese));
        QCOMPARE(english, translations.value(chinese));
    }
}

void TestHardnessVocabulary::leebScales_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<QString>("scale");
    QTest::newRow("0") << 0 << QString();
    QTest::newRow("D") << 1 << "HLD";
    QTest::newRow("DC") << 2 << "HLDC";
    QTest::newRow("DL") << 3 << "HLDL";
    // Device 4 gets the suffix "+15" on the D scale, not a letter of its own.
    QTest::newRow("D15") << 4 << "HLD+15";
    QTest::newRow("G") << 5 << "HLG";
    QTest::newRow("C") << 6 << "HLC";
    QTest::newRow("7") << 7 << QString();
}

void TestHardnessVocabulary::leebScales()
{
    QFETCH(int, device);
    QTEST(HardnessVocabulary::leebScale(quint8(device)), "scale");
}

void TestHardnessVocabulary::unitsForMaterial_data()
{
    // position is the material's place in the menu, counting from 0; menu is an index into
    // menuLists.
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("menu");
    QTest::addColumn<QStringList>("units");
    const QStringList two{"HL", "HB"};
    QTest::newRow("steel") << 0 << 3 << QStringList{"HL", "HRC", "HRB", "HV", "HB", "HS"};
    QTest::newRow("alloy tool steel") << 1 << 4 << QStringList{"HL", "HRC", "HV"};
    QTest::newRow("stainless") << 2 << 5 << QStringList{"HL", "HRB", "HV", "HB"};
    // Every position without a list of its own, including those past the list and negative ones,
    // falls back to menu 7 with HL and HB.
    QTest::newRow("forged steel") << 3 << 7 << two;
    QTest::newRow("cast lead alloy") << 4 << 7 << two;
    QTest::newRow("copper-zinc") << 5 << 6 << QStringList{"HL", "HRB", "HB"};
    QTest::newRow("copper-tin") << 6 << 7 << two;
    QTest::newRow("pure copper") << 9 << 7 << two;
    QTest::newRow("past the list") << 10 << 7 << two;
    QTest::newRow("negative") << -1 << 7 << two;
}

void TestHardnessVocabulary::unitsForMaterial()
{
    QFETCH(int, position);
    QTEST(HardnessVocabulary::unitMenuForMaterial(position), "menu");
    QTEST(HardnessVocabulary::unitsForMaterial(position), "units");
}

void TestHardnessVocabulary::limitRanges_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("known");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::newRow("HL") << "HL" << true << 170.0 << 960.0;
    QTest::newRow("HRC") << "HRC" << true << 19.8 << 68.5;
    QTest::newRow("HRB") << "HRB" << true << 59.6 << 99.2;
    QTest::newRow("HV") << "HV" << true << 83.0 << 976.0;
    QTest::newRow("HB") << "HB" << true << 140.0 << 651.0;
    QTest::newRow("HS") << "HS" << true << 26.4 << 99.5;
    QTest::newRow("σb") << QStringLiteral("σb") << true << 700.0 << 2700.0;
    QTest::newRow("placeholder") << QStringLiteral("请选择") << false << 0.0 << 0.0;
    QTest::newRow("lower case") << "hl" << false << 0.0 << 0.0;
}

void TestHardnessVocabulary::limitRanges()
{
    QFETCH(QString, unit);
    QFETCH(bool, known);
    // The result tests false for text outside the unit list; the match is exact and
    // case-sensitive, so "hl" is unknown.
    const auto range = HardnessVocabulary::limitRangeForUnitText(unit);
    QCOMPARE(bool(range), known);
    if (!known)
        return;
    QTEST(range->min, "min");
    QTEST(range->max, "max");
    // The unit code is the text's position in units() plus 1: "HL" at index 0 gives code 1, as in
    // texts().
    const int code = HardnessVocabulary::units().indexOf(unit) + 1;
    const auto byCode = HardnessVocabulary::limitRange(quint8(code));
    QVERIFY(byCode);
    QCOMPARE(byCode->min, range->min);
    QVERIFY(!HardnessVocabulary::limitRange(0));
    // Only codes 1 to 7 have a range; 0 and 8 have none.
    QVERIFY(!HardnessVocabulary::limitRange(8));
}

void TestHardnessVocabulary::menuLists()
{
    const HardnessVocabulary v;
    const QList<QStringList> lists = v.menuLists();
    // Menus 3 to 7 are the unit menus that unitMenuForMaterial returns: positions 0, 1, 2 and 5
    // map to menus 3 to 6, and every other position maps to menu 7.
    QCOMPARE(lists.size(), 10);
    QCOMPARE(lists[HardnessVocabulary::Menu_Scales], v.scales());
    QCOMPARE(lists[HardnessVocabulary::Menu_HardnessMaterials].size(), 10);
    QCOMPARE(lists[HardnessVocabulary::Menu_StrengthMaterials].size(), 9);
    QCOMPARE(lists[3], HardnessVocabulary::unitsForMaterial(0));
    QCOMPARE(lists[4], HardnessVocabulary::unitsForMaterial(1));
    QCOMPARE(lists[5], HardnessVocabulary::unitsForMaterial(2));
    QCOMPARE(lists[6], HardnessVocabulary::unitsForMaterial(5));
    QCOMPARE(lists[7], (QStringList{"HL", "HB"}));
    QCOMPARE(lists[HardnessVocabulary::Menu_ImpactDevices].size(), 6);
    // The five directions in code order, 1 for 下 to 5 for 上, as in texts().
    QCOMPARE(lists[HardnessVocabulary::Menu_Directions], (QStringList{"下", "斜下", "水平", "斜上", "上"}));
}

QTEST_GUILESS_MAIN(TestHardnessVocabulary)
#include "tst_hardnessvocabulary.moc"
