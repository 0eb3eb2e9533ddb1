// The test record's fields, in the one order every file and table uses.
#include "TestRecord.h"

#include <QObject>

namespace {

// The text fields by key index; the standard's place is null.
QString TestRecord::*const kTexts[] = {&TestRecord::sampleId,     &TestRecord::description,  &TestRecord::customer,
                                       &TestRecord::order,        &TestRecord::place,        &TestRecord::position,
                                       &TestRecord::operatorName, &TestRecord::surface,      nullptr,
                                       &TestRecord::deviations,   &TestRecord::limitsSource, &TestRecord::notes,
                                       &TestRecord::verification, &TestRecord::verificationOverdue};
// Counts the null slot too, so it equals the number of keys, 14; every loop over the keys' order
// runs to it.
constexpr int kFields = int(sizeof kTexts / sizeof kTexts[0]);

}  // namespace

bool TestRecord::isEmpty() const
{
    // Empty means equal to a default record: every text empty and the standard None.
    return *this == TestRecord();
}

bool TestRecord::operator==(const TestRecord& o) const
{
    if (standard != o.standard)
        return false;
    // The null slot is skipped here; the standard was compared above.
    for (int i = 0; i < kFields; ++i)
        if (kTexts[i] && this->*kTexts[i] != o.*kTexts[i])
            return false;
    return true;
}

TestRecord recordAt(const StoreRecords& records, int a, int m)
{
    // Also covers a records list shorter than its Archive, as StoreRecords allows.
    if (a < 0 || a >= records.size() || m < 0 || m >= records.at(a).size())
        return TestRecord();
    return records.at(a).at(m);
}

QString testStandardName(TestStandard standard)
{
    switch (standard) {
    case TestStandard::Iso16859_1: return QStringLiteral("ISO 16859-1");
    case TestStandard::AstmA956: return QStringLiteral("ASTM A956");
    case TestStandard::GbT17394_1: return QStringLiteral("GB/T 17394.1");
    case TestStandard::None: break;
    }
    // None, and any value outside the enum, give an empty name.
    return QString();
}

std::optional<TestStandard> testStandardFromName(const QString& name)
{
    // None is tried too, so an empty or blank name gives None; the match is exact after trimming,
    // so " ASTM A956 " is found and "astm a956" is not.
    for (TestStandard s :
         {TestStandard::None, TestStandard::Iso16859_1, TestStandard::AstmA956, TestStandard::GbT17394_1})
        if (testStandardName(s) == name.trimmed())
            return s;
    return std::nullopt;
}

QStringList testRecordKeys()
{
    return {QStringLiteral("sample_id"),  QStringLiteral("description"),   QStringLiteral("customer"),
            QStringLiteral("order"),      QStringLiteral("place"),         QStringLiteral("position"),
            QStringLiteral("operator"),   QStringLiteral("surface"),       QStringLiteral("standard"),
            QStringLiteral("deviations"), QStringLiteral("limits_source"), QStringLiteral("notes"),
            QStringLiteral("verification"), QStringLiteral("verification_overdue")};
}

QStringList testRecordLabels()
{
    return {QObject::tr("试样编号"), QObject::tr("试样描述"), QObject::tr("客户"),     QObject::tr("订单/任务号"),
            QObject::tr("检测地点"), QObject::tr("测试位置"), QObject::tr("检测人员"), QObject::tr("表面状态"),
            QObject::tr("检测标准"), QObject::tr("方法偏离"), QObject::tr("限值依据"), QObject::tr("备注"),
            QObject::tr("仪器核查"),   QObject::tr("核查过期时的读数")};
}

QStringList testRecordValues(const TestRecord& record)
{
    QStringList values;
    for (int i = 0; i < kFields; ++i)
        values << (kTexts[i] ? record.*kTexts[i] : testStandardName(record.standard));
    return values;
}

std::optional<TestRecord> testRecordFromValues(const QStringList& values)
{
    TestRecord record;
    // Fewer values leave the later fields empty and extra values are ignored: three values fill
    // only sampleId, description and customer.
    for (int i = 0; i < kFields && i < values.size(); ++i) {
        if (kTexts[i]) {
            record.*kTexts[i] = values.at(i);
            continue;
        }
        const std::optional<TestStandard> standard = testStandardFromName(values.at(i));
        // One unknown designation rejects the whole record, not just that field.
        if (!standard)
            return std::nullopt;
        record.standard = *standard;
    }
    return record;
}

QString TestRecord::*testRecordText(int index)
{
    // Index 8 yields the null slot, like an index out of range.
    return index >= 0 && index < kFields ? kTexts[index] : nullptr;
}
