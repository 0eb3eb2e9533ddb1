// The Excel workbook, written with libxlsxwriter. libxlsxwriter sets a cell's
// format with every write, so each cell is written exactly once, with the
// format it ends with: the thin border for every cell of a block's grid (rows
// r to r + n, columns 1 to 12), the date format (which has the border too) for
// every date and time, nothing outside the grid.
#include "XlsExport.h"

#include "HardnessVocabulary.h"
#include "MeasurementAnalysis.h"

#include <QBuffer>
#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>
#include <optional>

namespace {

constexpr int kSheetNameMax = 31;  // Excel's limit, in UTF-16 code units
constexpr int kStringMax = 32767;  // Excel's limit for a cell's text
constexpr int kPictureRows = 13;   // a block with a picture takes at least this many rows

// The process's umask, read without changing it where the system tells it
// (Linux 4.7 and later); otherwise set and put back at once.
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask & 0777);
            }
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// The mode for a file written under `path`: the mode of the file there, which
// it replaces, or the mode a new file gets (0666 less the umask).
mode_t modeForReplacing(const QByteArray& path)
{
    struct stat existing {
    };
    if (::stat(path.constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        return existing.st_mode & 07777;
    return 0666 & ~currentUmask();
}

bool isSheetNameForbidden(QChar c)
{
    switch (c.unicode()) {
    case '[':
    case ']':
    case ':':
    case '*':
    case '?':
    case '/':
    case '\\': return true;
    default: return c.unicode() < 0x20 || c.unicode() == 0x7f;
    }
}

// The first `max` UTF-16 code units of s, without splitting a surrogate pair.
QString cut(const QString& s, int max)
{
    if (s.size() <= max)
        return s;
    int n = max;
    if (n > 0 && s.at(n - 1).isHighSurrogate())
        --n;
    return s.left(n);
}

QString validSheetName(const QString& name)
{
    QString valid = cut(name, kSheetNameMax);
    for (QChar& c : valid)
        if (isSheetNameForbidden(c))
            c = QLatin1Char('_');
    if (valid.startsWith(QLatin1Char('\'')))
        valid[0] = QLatin1Char('_');
    if (valid.endsWith(QLatin1Char('\'')))
        valid[valid.size() - 1] = QLatin1Char('_');
    if (valid.isEmpty())
        valid = QStringLiteral("Sheet");
    return valid;
}

bool clashes(const QStringList& taken, const QString& name)
{
    // Excel keeps "History" for itself and compares sheet names ignoring case.
    return name.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0 ||
           taken.contains(name, Qt::CaseInsensitive);
}

QByteArray utf8(const QString& s)
{
    return (s.size() > kStringMax ? cut(s, kStringMax) : s).toUtf8();
}

class Workbook
{
public:
    explicit Workbook(const QByteArray& path) : m_book(open(path))
    {
        if (!m_book)
            return;
        m_border = workbook_add_format(m_book);
        format_set_border(m_border, LXW_BORDER_THIN);
        m_date = workbook_add_format(m_book);
        format_set_align(m_date, LXW_ALIGN_LEFT);
        format_set_border(m_date, LXW_BORDER_THIN);
        format_set_num_format(m_date, "yyyy-MM-dd hh:mm");
        for (int d = 0; d < kDecimalFormats; ++d) {
            m_decimals[d] = workbook_add_format(m_book);
            format_set_border(m_decimals[d], LXW_BORDER_THIN);
            const QByteArray pattern = d == 0 ? QByteArray("0") : "0." + QByteArray(d, '0');
            format_set_num_format(m_decimals[d], pattern.constData());
        }
        for (int u = 0; u < 8; ++u)
            m_units[u] = utf8(HardnessVocabulary::unitText(quint8(u)));
    }
    ~Workbook()
    {
        if (m_book)
            workbook_close(m_book);  // only after a failure: discards the book
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Rows go to a temporary file as soon as the next row is started, so a
    // large store costs little memory: every block is written row by row,
    // top to bottom, and each sheet is finished before the next one starts.
    static lxw_workbook* open(const QByteArray& path)
    {
        lxw_workbook_options options = {};
        options.constant_memory = LXW_TRUE;
        return workbook_new_opt(path.constData(), &options);
    }

    bool isOpen() const { return m_book != nullptr; }
    // `records` one per Measurement (shorter: empty records).
    bool addSheet(const QString& name, const QList<Measurement>& measurements, const QList<TestRecord>& records);
    // The last sheet: a header row, then one row per Measurement with its
    // Archive's name and analyseMeasurement's figures.
    bool addAnalysisSheet(const QString& name, const QList<Archive>& archives);
    // Writes the file; the book is gone afterwards.
    lxw_error close()
    {
        const lxw_error result = workbook_close(m_book);
        m_book = nullptr;
        return result;
    }
    const QString& failure() const { return m_failure; }

private:
    bool block(lxw_worksheet* sheet, lxw_row_t r, const Measurement& m, const TestRecord& record, lxw_row_t* next);
    void fail(lxw_error e, const QString& what)
    {
        if (m_failure.isEmpty())
            m_failure = what + QStringLiteral(" (") + QString::fromUtf8(lxw_strerror(e)) + QLatin1Char(')');
    }
    // Each write's result is checked; the first error is kept for the user.
    void check(lxw_error e)
    {
        if (e != LXW_NO_ERROR)
            fail(e, QObject::tr("写入单元格失败"));
    }
    void string(lxw_worksheet* s, lxw_row_t row, lxw_col_t col, const QByteArray& text, lxw_format* f)
    {
        check(worksheet_write_string(s, row, col, text.constData(), f));
    }
    void number(lxw_worksheet* s, lxw_row_t row, lxw_col_t col, double v, lxw_format* f)
    {
        // Excel has no infinities or NaN: such a value is kept as its text.
        if (std::isfinite(v))
            check(worksheet_write_number(s, row, col, v, f));
        else
            string(s, row, col, QByteArray::number(v), f);
    }
    void dateTime(lxw_worksheet* s, lxw_row_t row, lxw_col_t col, const QDate& date, const QTime& time);
    // A figure of the analysis, or a blank cell where it is not defined.
    template<typename T>
    void figure(lxw_worksheet* s, lxw_row_t row, lxw_col_t col, const std::optional<T>& v, lxw_format* format = nullptr)
    {
        if (v)
            number(s, row, col, double(*v), format ? format : m_border);
        else
            check(worksheet_write_blank(s, row, col, m_border));
    }

    lxw_workbook* m_book;
    lxw_format* m_border = nullptr;
    lxw_format* m_date = nullptr;
    // Bordered number formats showing 0 .. kDecimalFormats - 1 decimals.
    static constexpr int kDecimalFormats = 8;
    lxw_format* m_decimals[kDecimalFormats] = {};
    lxw_format* decimals(int d) const { return m_decimals[std::clamp(d, 0, kDecimalFormats - 1)]; }
    QByteArray m_units[8];
    // libxlsxwriter reads inserted pictures when the book is closed.
    std::list<QByteArray> m_pictures;
    QString m_failure;
};

void Workbook::dateTime(lxw_worksheet* s, lxw_row_t row, lxw_col_t col, const QDate& date, const QTime& time)
{
    if (!date.isValid()) {
        check(worksheet_write_blank(s, row, col, m_date));
        return;
    }
    if (date.year() < 1900 || date.year() > 9999) {
        // Outside what an Excel date can hold: keep the moment as text.
        string(s, row, col, QDateTime(date, time, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8(),
               m_date);
        return;
    }
    const QTime t = time.isValid() ? time : QTime(0, 0);
    lxw_datetime value = {date.year(), date.month(), date.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
    check(worksheet_write_datetime(s, row, col, &value, m_date));
}

bool Workbook::addSheet(const QString& name, const QList<Measurement>& measurements, const QList<TestRecord>& records)
{
    lxw_worksheet* sheet = workbook_add_worksheet(m_book, name.toUtf8().constData());
    if (!sheet) {
        m_failure = QObject::tr("无法添加工作表“%1”").arg(name);
        return false;
    }
    // Columns C and F 20 wide, G to L 15, as every block's header sets them.
    for (lxw_col_t c : {2, 5})
        check(worksheet_set_column(sheet, c, c, 20, nullptr));
    for (lxw_col_t c = 6; c < 12; ++c)
        check(worksheet_set_column(sheet, c, c, 15, nullptr));

    lxw_row_t r = 0;  // the block's first row, 0-based as libxlsxwriter counts
    for (int m = 0; m < measurements.size(); ++m) {
        lxw_row_t next = 0;
        if (!block(sheet, r, measurements.at(m), m < records.size() ? records.at(m) : TestRecord(), &next))
            return false;
        r = next;
    }
    return m_failure.isEmpty();
}

bool Workbook::addAnalysisSheet(const QString& name, const QList<Archive>& archives)
{
    lxw_worksheet* sheet = workbook_add_worksheet(m_book, name.toUtf8().constData());
    if (!sheet) {
        m_failure = QObject::tr("无法添加工作表“%1”").arg(name);
        return false;
    }
    check(worksheet_set_column(sheet, 0, 1, 20, nullptr));
    const QString headers[] = {
        QObject::tr("档案"),   QObject::tr("测量"),        QObject::tr("有效读数"), QObject::tr("读数总数"),
        QObject::tr("最大值"), QObject::tr("最小值"),      QObject::tr("平均值"),   QObject::tr("S.Dev"),
        QObject::tr("极差"),   QObject::tr("变异系数(%)"), QStringLiteral("Cp"),    QStringLiteral("Cpk"),
        QStringLiteral("Cpu"), QStringLiteral("Cpl"),      QObject::tr("低于下限"), QObject::tr("高于上限"),
        QObject::tr("限内"),   QObject::tr("异常值"),      QObject::tr("单位混合")};
    lxw_col_t c = 0;
    for (const QString& header : headers)
        string(sheet, 0, c++, utf8(header), m_border);

    lxw_row_t row = 0;
    for (const Archive& archive : archives) {
        for (const Measurement& m : archive.measurements) {
            if (++row >= LXW_ROW_MAX) {
                m_failure = QObject::tr("测量数量超出了 Excel 工作表的行数上限");
                return false;
            }
            const MeasurementAnalysis a = analyseMeasurement(m);
            string(sheet, row, 0, utf8(archive.name), m_border);
            string(sheet, row, 1, utf8(m.name), m_border);
            number(sheet, row, 2, a.n, m_border);
            number(sheet, row, 3, a.total, m_border);
            // The cells hold the full figures; their formats show each with
            // the decimals the analysis page shows it with
            // (analysisFigureDecimals). The readings' floats as their
            // shortest decimals, as in the blocks.
            lxw_format* const readingFormat = decimals(analysisFigureDecimals(AnalysisFigure::Reading, a.decimals));
            lxw_format* const meanFormat = decimals(analysisFigureDecimals(AnalysisFigure::Mean, a.decimals));
            lxw_format* const rangeFormat = decimals(analysisFigureDecimals(AnalysisFigure::Range, a.decimals));
            const std::optional<double> max = a.max ? std::optional<double>(decimalValue(*a.max)) : std::nullopt;
            const std::optional<double> min = a.min ? std::optional<double>(decimalValue(*a.min)) : std::nullopt;
            figure(sheet, row, 4, max, readingFormat);
            figure(sheet, row, 5, min, readingFormat);
            figure(sheet, row, 6, a.mean, meanFormat);
            figure(sheet, row, 7, a.sd, meanFormat);
            figure(sheet, row, 8, a.range, rangeFormat);
            c = 9;
            for (const std::optional<double>& v : {a.cv, a.cp, a.cpk, a.cpu, a.cpl})
                figure(sheet, row, c++, v);
            for (const std::optional<int>& v : {a.below, a.above, a.within})
                figure(sheet, row, c++, v);
            QStringList numbers;
            for (int number : a.outliers.value_or(QVector<int>()))
                numbers.append(QString::number(number));
            string(sheet, row, c++, utf8(numbers.join(QStringLiteral(", "))), m_border);
            check(worksheet_write_boolean(sheet, row, c, a.mixedUnits, m_border));
        }
    }
    return m_failure.isEmpty();
}

bool Workbook::block(lxw_worksheet* sheet, lxw_row_t r, const Measurement& m, const TestRecord& record,
                     lxw_row_t* next)
{
    const HardnessVocabulary vocabulary;
    const lxw_row_t n = lxw_row_t(m.readings.size());
    // A record that holds anything follows the readings, one field a row.
    const QStringList recordLabels = record.isEmpty() ? QStringList() : testRecordLabels();
    const QStringList recordValues = testRecordValues(record);
    if (quint64(r) + n + 2 + quint64(recordLabels.size()) >= quint64(LXW_ROW_MAX)) {
        m_failure = QObject::tr("测量“%1”的读数超出了 Excel 工作表的行数上限").arg(m.name);
        return false;
    }

    // Header row r: every cell is in the grid.
    const QString headers[12] = {m.name,
                                 QObject::tr("编号"),
                                 QObject::tr("日期"),
                                 QObject::tr("数据"),
                                 QObject::tr("单位"),
                                 QObject::tr("创建时间"),
                                 QObject::tr("硬度/强度"),
                                 QObject::tr("测量材料"),
                                 QObject::tr("冲击装置"),
                                 QObject::tr("冲击方向"),
                                 QObject::tr("上限阈值"),
                                 QObject::tr("下限阈值")};
    for (lxw_col_t c = 0; c < 12; ++c)
        string(sheet, r, c, utf8(headers[c]), m_border);

    // Value row r + 1: its cells are in the grid only when there is a reading
    // in that row; the creation time has the date format either way.
    lxw_format* value = n > 0 ? m_border : nullptr;
    const lxw_row_t v = r + 1;
    dateTime(sheet, v, 5, m.time.date(), m.time.time());
    string(sheet, v, 6, utf8(vocabulary.scaleText(m)), value);
    string(sheet, v, 7, utf8(vocabulary.materialText(m)), value);
    string(sheet, v, 8, utf8(vocabulary.impactDeviceText(m)), value);
    string(sheet, v, 9, utf8(vocabulary.directionText(m)), value);
    number(sheet, v, 10, m.upperLimit, value);
    number(sheet, v, 11, m.lowerLimit, value);

    if (!m.picture.isNull()) {
        QImage png = m.picture;
        // libxlsxwriter sizes a picture by the resolution its PNG states; at
        // 96 dpi a pixel of the picture is a pixel of the sheet.
        png.setDotsPerMeterX(3780);
        png.setDotsPerMeterY(3780);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // A fast deflate: a workbook of many pictures otherwise spends most
        // of its time compressing them (the package is compressed again anyway).
        if (png.save(&buffer, "PNG", 80)) {
            m_pictures.push_back(bytes);
            const QByteArray& kept = m_pictures.back();
            lxw_image_options options = {};
            // 3780 dots per meter is 96.012 dpi; undo that last bit so the
            // picture keeps its exact pixel size.
            options.x_scale = options.y_scale = 3780 * 0.0254 / 96.0;
            check(worksheet_insert_image_buffer_opt(
                sheet, r, 13, reinterpret_cast<const unsigned char*>(kept.constData()), size_t(kept.size()), &options));
        } else {
            qDebug() << "exportXls: the picture of" << m.name << "could not be encoded; left out";
        }
    }

    lxw_row_t i = 0;
    for (const MeasureData_T& reading : m.readings) {
        ++i;
        const lxw_row_t row = r + i;
        check(worksheet_write_blank(sheet, row, 0, m_border));
        if (i > 1)  // row r + 1 holds the values of the settings there
            for (lxw_col_t c = 5; c < 12; ++c)
                check(worksheet_write_blank(sheet, row, c, m_border));
        check(worksheet_write_number(sheet, row, 1, double(i), m_border));
        dateTime(sheet, row, 2, reading.time.date(), reading.time.time());
        if (reading.isNumber)
            number(sheet, row, 3, decimalValue(reading.value), m_border);
        else
            string(sheet, row, 3, utf8(reading.text), m_border);
        string(sheet, row, 4,
               reading.unit < 8 ? m_units[reading.unit] : utf8(HardnessVocabulary::unitText(reading.unit)), m_border);
    }

    lxw_row_t after = r + n + 2;
    if (!recordLabels.isEmpty()) {
        // Below the readings (or the value row), label in column A and
        // value in B, bordered like the grid.
        const lxw_row_t first = r + std::max<lxw_row_t>(n, 1) + 1;
        for (int f = 0; f < recordLabels.size(); ++f) {
            string(sheet, first + lxw_row_t(f), 0, utf8(recordLabels.at(f)), m_border);
            string(sheet, first + lxw_row_t(f), 1, utf8(recordValues.at(f)), m_border);
        }
        after = first + lxw_row_t(recordLabels.size()) + 1;
    }
    if (!m.picture.isNull() && after < r + kPictureRows)
        after = r + kPictureRows;
    *next = after;
    return m_failure.isEmpty();
}

}  // namespace

QStringList sheetNamesFor(const QStringList& archiveNames)
{
    QStringList names;
    int k = 1;
    for (QString name : archiveNames) {
        const QString suffix = QStringLiteral("(%1)").arg(k);
        while (names.contains(name))
            name += suffix;
        name = validSheetName(name);
        // Still refused by Excel (equal ignoring case, reserved, or equal
        // after being cut to 31 characters): numbered until it is free.
        for (int j = k; clashes(names, name); ++j) {
            const QString numbered = QStringLiteral("(%1)").arg(j);
            name = validSheetName(cut(name, kSheetNameMax - numbered.size()) + numbered);
        }
        ++k;
        names.append(name);
    }
    return names;
}

bool exportXls(const QList<Archive>& archives, const QString& fileName, QString* error, const StoreRecords& records)
{
    qDebug() << "exportXls";
    const QString shownName = QDir::toNativeSeparators(fileName);
    auto fail = [&](const QString& reason) {
        if (error)
            *error = QObject::tr("无法保存 Excel 文件 %1：%2").arg(shownName, reason);
        return false;
    };

    // libxlsxwriter writes the whole file at once under the name it is given;
    // it gets a fresh name beside the target, which replaces the target only
    // when the workbook is complete.
    const QFileInfo target(fileName);
    QTemporaryFile temporary(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                             QStringLiteral(".XXXXXX"));
    if (!temporary.open())
        return fail(temporary.errorString());
    temporary.close();
    const QByteArray temporaryPath = QFile::encodeName(temporary.fileName());

    // The analysis sheet comes last and is named by the same rules, as if it
    // were one more Archive; there is none without Measurements.
    const bool analysis =
        std::any_of(archives.cbegin(), archives.cend(), [](const Archive& a) { return !a.measurements.isEmpty(); });
    const QStringList names = [&] {
        QStringList sheetNames;
        for (const Archive& a : archives)
            sheetNames.append(a.name);
        if (analysis)
            sheetNames.append(QObject::tr("统计分析"));
        return sheetNamesFor(sheetNames);
    }();

    {
        Workbook book(temporaryPath);
        if (!book.isOpen())
            return fail(QObject::tr("无法创建工作簿"));
        for (int i = 0; i < archives.size(); ++i)
            if (!book.addSheet(names.at(i), archives.at(i).measurements, records.value(i)))
                return fail(book.failure());
        if (analysis && !book.addAnalysisSheet(names.last(), archives))
            return fail(book.failure());
        const lxw_error closed = book.close();
        if (closed != LXW_NO_ERROR)
            return fail(
                QObject::tr("写入文件失败，请检查磁盘空间和权限（%1）").arg(QString::fromUtf8(lxw_strerror(closed))));
    }

    // The temporary file is the owner's alone (0600); the workbook gets the
    // mode of the file it replaces, or that of any new file under the umask,
    // as every other file the programs write.
    if (::chmod(temporaryPath.constData(), modeForReplacing(QFile::encodeName(fileName))) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (std::rename(temporaryPath.constData(), QFile::encodeName(fileName).constData()) != 0)
        return fail(QObject::tr("无法以此名称保存文件"));
    temporary.setAutoRemove(false);
    return true;
}
