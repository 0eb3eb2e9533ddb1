/*
 * Helpers for report tests that run external programs and read back what they print: the text,
 * words, page count, images and fonts of a PDF through poppler's command-line tools, and workbooks
 * and CSV files through Python scripts. Each of these goes through runTool, so a tool that fails
 * yields a null string and a warning, and its caller then returns an empty or -1 result.
 * pdfReportLabels and missingInOrder check that a report's labels appear in order,
 * reportMeasurement builds a fully filled Measurement, and FileSizeLimit lowers the process's
 * file-size limit while it lives.
 */
#include "ReportTools.h"

#include <QColor>
#include <QImage>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <csignal>

#include <sys/resource.h>

QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A timeout of -1 waits without limit; a program that cannot start fails waitForStarted and
    // gives a null string.
    if (!process.waitForStarted(-1) || !process.waitForFinished(-1)) {
        qWarning("%s could not run", qPrintable(program));
        return QString();
    }
    // A crash or a non-zero exit code also gives a null string, with the program's error output in
    // the warning.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfText(const QString& path, int first, int last)
{
    QStringList args{QStringLiteral("-layout")};
    // Zero or a negative number leaves its option out, so pdftotext uses its own default for the
    // first or last page; the trailing "-" sends the text to standard output.
    if (first > 0)
        args << QStringLiteral("-f") << QString::number(first);
    if (last > 0)
        args << QStringLiteral("-l") << QString::number(last);
    args << path << QStringLiteral("-");
    return runTool(QStringLiteral("pdftotext"), args);
}

int pdfPageCount(const QString& path)
{
    const QStringList lines = runTool(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n'));
    for (const QString& line : lines)
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

QList<PdfWord> pdfWords(const QString& path)
{
    const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // yMax is matched but not captured, so captures 1 to 4 are xMin, yMin, xMax and the text,
    // reordered below to match PdfWord's fields.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    QList<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.append({m.captured(4), m.captured(1).toDouble(), m.captured(3).toDouble(), m.captured(2).toDouble()});
    }
    return words;
}

QList<QSize> pdfImageSizes(const QString& path)
{
    // page num type width height ...; soft masks ("smask") belong to the image before them.
    QList<QSize> sizes;
    const QStringList lines = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first two lines are the table's headings. Rows whose third field is not "image", such as
    // soft masks, are skipped, and fields 3 and 4 give the width and height.
    for (const QString& line : lines.mid(2)) {
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() > 4 && f.at(2) == QLatin1String("image"))
            sizes.append(QSize(f.at(3).toInt(), f.at(4).toInt()));
    }
    return sizes;
}

QStringList pdfFonts(const QString& path)
{
    QStringList lines = runTool(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A failed run gives a null string, which splits into no parts, so the result is empty.
    return lines.mid(2);
}

QJsonArray workbookDump(const QString& path)
{
    const QString python = qEnvironmentVariable("QH_PYTHON", QStringLiteral("python3"));
    // Without QH_SOURCE_DIR the script path starts at "/tests". A failed run gives text that is
    // not JSON, and so an empty array.
    const QString script = qEnvironmentVariable("QH_SOURCE_DIR") + QStringLiteral("/tests/reports/dump_workbook.py");
    const QString json = runTool(python, {script, path});
    return QJsonDocument::fromJson(json.toUtf8()).array();
}

QList<QStringList> csvRows(const QString& path)
{
    const QString python = qEnvironmentVariable("QH_PYTHON", QStringLiteral("python3"));
    const QString script = qEnvironmentVariable("QH_SOURCE_DIR") + QStringLiteral("/tests/reports/read_csv.py");
    QList<QStringList> rows;
    // Each record arrives as a JSON array of strings and becomes one QStringList.
    for (const QJsonValue& record : QJsonDocument::fromJson(runTool(python, {script, path}).toUtf8()).array())
        rows.append(record.toVariant().toStringList());
    return rows;
}

QStringList pdfReportLabels(int language)
{
    // Language 1 selects English; any other value gets the Chinese labels.
    if (language == 1)
        return {QStringLiteral("Test Report"), QStringLiteral("Project"),     QStringLiteral("Company name:"),
                QStringLiteral("Tested by:"),  QStringLiteral("First reading date:"),
                QStringLiteral("Readings"),    QStringLiteral("Date"),        QStringLiteral("Material:"),
                QStringLiteral("Unit:"),       QStringLiteral("Scale:"),      QStringLiteral("Device:"),
                QStringLiteral("Direction:"),  QStringLiteral("Maximum:"),    QStringLiteral("Minimum:"),
                QStringLiteral("Mean:"),       QStringLiteral("S.Dev:"),      QStringLiteral("Upper limit:"),
                QStringLiteral("Lower limit:"), QStringLiteral("Histogram"),  QStringLiteral("Line chart"),
                QStringLiteral("Notes"),       QStringLiteral("No."),         QStringLiteral("Time"),
                QStringLiteral("Value")};
    return {QStringLiteral("测试报告"), QStringLiteral("项目"),     QStringLiteral("公司名称:"),
            QStringLiteral("测试人员:"), QStringLiteral("首次读数日期:"),
            QStringLiteral("测量次数"), QStringLiteral("测量日期"), QStringLiteral("测量材料:"),
            QStringLiteral("单位:"),    QStringLiteral("硬度制:"),  QStringLiteral("冲击装置:"),
            QStringLiteral("冲击方向:"), QStringLiteral("最大值:"),  QStringLiteral("最小值:"),
            QStringLiteral("平均值:"),  QStringLiteral("标准差:"),  QStringLiteral("上限阈值:"),
            QStringLiteral("下限阈值:"), QStringLiteral("直方图"),   QStringLiteral("折线图"),
            QStringLiteral("备注"),     QStringLiteral("编号"),     QStringLiteral("时间"),
            QStringLiteral("数据")};
}

// Each search starts past the end of the previous match, so the needles must appear in order
// without overlapping. In "a b a", the needles {"b","a"} give -1 and {"b","b"} give 1.
int missingInOrder(const QString& haystack, const QStringList& needles)
{
    int from = 0;
    for (int i = 0; i < needles.size(); ++i) {
        const int at = haystack.indexOf(needles.at(i), from);
        if (at < 0)
            return i;
        from = at + needles.at(i).size();
    }
    return -1;
}

Measurement reportMeasurement()
{
    Measurement m;
    m.name = QStringLiteral("轴承座 A-17");
    m.time = QDateTime(QDate(2021, 3, 2), QTime(14, 3, 7, 42));
    m.material = 1;         // 钢和铸钢
    m.unit = 1;             // HL
    m.scale = 1;            // 硬度制
    m.impactDevice = 1;     // D型探头
    m.impactDirection = 3;  // 水平
    m.upperLimit = 900;
    m.lowerLimit = 300.5;
    m.picture = QImage(120, 80, QImage::Format_RGB32);
    m.picture.fill(QColor(40, 120, 200));

    // Each row sets one reading. Readings that are not numbers get isDashed and carry their text,
    // and second becomes the reading's time, 14:01:second.500 on the Measurement's day.
    const struct {
        float value;
        bool isNumber;
        quint8 unit;
        const char* text;
        int second;
    } rows[] = {{412.0f, true, 1, "", 10},
                {12.5f, true, 2, "", 21},
                {0, false, 1, "--", 32},
                {523.25f, true, 4, "", 43},
                {0, false, 7, "E01", 54}};
    for (const auto& row : rows) {
        MeasureData_T r;
        r.value = row.value;
        r.isNumber = row.isNumber;
        r.isDashed = !row.isNumber;
        r.unit = row.unit;
        r.text = QString::fromUtf8(row.text);
        r.time = QDateTime(QDate(2021, 3, 2), QTime(14, 1, row.second, 500));
        m.readings.append(r);
    }
    return m;
}

FileSizeLimit::FileSizeLimit(long long bytes)
{
    // A negative size leaves m_set false, so the destructor restores nothing.
    if (bytes < 0)
        return;
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    // Only the soft limit is saved and lowered. setrlimit fails when bytes exceeds the hard limit,
    // and that leaves m_set false.
    m_saved = limit.rlim_cur;
    // A write past the limit then fails instead of killing the process.
    std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = rlim_t(bytes);
    m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    // The saved soft limit is put back only when the constructor actually changed it.
    if (!m_set)
        return;
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_saved);
    setrlimit(RLIMIT_FSIZE, &limit);
}
