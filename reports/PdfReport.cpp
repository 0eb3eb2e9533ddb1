// Painting the PDF test report. All positions are device pixels of the
// printable area at 300 dpi, (0, 0) at its top left; the layout follows the
// report's fixed design: header, information block, charts, notes, picture,
// readings.
#include "PdfReport.h"

#include "HardnessVocabulary.h"

#include <QDir>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextLayout>
#include <QTextOption>
#include <QTextStream>

#include <algorithm>

namespace {

// The report places its pictures in device pixels of the PDF writer. A picture
// grabbed from a widget on a scaled screen carries that screen's device pixel
// ratio, which the painter would divide its drawn size by: the ratio is
// dropped, so only the picture's pixels count.
QImage inDevicePixels(QImage image)
{
    image.setDevicePixelRatio(1.0);
    return image;
}

// A notes line is taken in pieces of at most this many characters.
constexpr int kNotesPiece = 1000;
// Vertical advance per wrapped notes line.
constexpr int kNotesLineAdvance = 80;
// The Measurement's picture is shrunk to fit this square.
constexpr int kPictureMax = 1000;

QString general(double v)
{
    return QString::number(v, 'g', 6);
}

// Draws one report page after another, keeping the cursor y.
class ReportPainter
{
public:
    ReportPainter(QPdfWriter& writer, QPainter& painter) : m_writer(writer), p(painter) {}

    void paint(const PdfReportData& data);

private:
    void header(const PdfReportData& data, const Measurement& m);
    void information(Measurement& m);
    void charts(const PdfReportData& data);
    void notes(const QString& text);
    void picture(const QImage& source);
    void readings(const Measurement& m);

    // Left-aligned text in the box (x, y, W, L).
    void text(int x, int yTop, const QString& s) { p.drawText(QRect(x, yTop, W, L), Qt::AlignLeft, s); }
    // The same for one line of plain text, placed by its baseline; much
    // cheaper than laying out a box, which matters for long reading tables.
    void line(int x, int yTop, const QString& s) { p.drawText(QPointF(x, yTop + ascent), s); }
    int width(const QString& s) const { return p.fontMetrics().horizontalAdvance(s); }
    void rule() { p.drawLine(0, y, W, y); }
    void newPage()
    {
        m_writer.newPage();
        y = 0;
    }
    // The underline of step 7/9: under a name, 100 pixels longer when that fits.
    void nameUnderline(const QString& name)
    {
        const int w = width(name);
        const int u = w + 100 < W ? w + 100 : w;
        p.drawLine(600, y, 600 + u, y);
    }

    QPdfWriter& m_writer;
    QPainter& p;
    QFont titleFont;
    QFont bodyFont;
    int W = 0;
    int H = 0;
    int L = 0;
    int d = 0;
    int R = 0;
    int M = 0;
    int ascent = 0;
    int y = 0;
};

void ReportPainter::paint(const PdfReportData& data)
{
    W = p.viewport().width();
    H = p.viewport().height();
    M = W / 2;

    titleFont.setFamilies(reportFontFamilies());
    titleFont.setWeight(87);
    titleFont.setPixelSize(100);
    bodyFont.setFamilies(reportFontFamilies());
    bodyFont.setPointSize(14);
    bodyFont.setWeight(50);

    p.setFont(bodyFont);
    L = p.fontMetrics().height();
    ascent = p.fontMetrics().ascent();
    d = L / 10;
    R = 11 * d;

    Measurement m = data.measurement;
    header(data, m);
    information(m);
    charts(data);
    notes(data.notes);
    picture(m.picture);
    readings(m);
}

void ReportPainter::header(const PdfReportData& data, const Measurement& m)
{
    p.setFont(titleFont);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, W, 100), Qt::AlignHCenter, QObject::tr("Test Report"));

    p.setFont(bodyFont);
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const QString project = QObject::tr("project");
    text(0, 150, project);
    if (!data.logo.isNull())
        p.drawImage(W - 200, 0, inDevicePixels(data.logo));
    p.drawLine(0, 150 + R, width(project), 150 + R);

    y = 150 + R + 10;
    text(0, y, QObject::tr("Company name: "));
    text(600, y, data.companyName);
    y += R;
    nameUnderline(data.companyName);

    y += 10;
    text(0, y, QObject::tr("Testing User: "));
    text(600, y, data.testerName);
    y += R;
    nameUnderline(data.testerName);

    y += 10;
    p.drawText(
        QRect(0, y, W, L), Qt::AlignLeft | Qt::TextExpandTabs,
        QObject::tr("First Reading date: ") + QLatin1Char('\t') + m.time.toString(QStringLiteral("yyyy-MM-dd hh:mm")));
    y += 22 * d;
    text(0, y, m.name);
    y += R;
    rule();
    y += 10;
}

void ReportPainter::information(Measurement& m)
{
    const HardnessVocabulary vocabulary;
    const QString labels[] = {QObject::tr("测量次数"),  QObject::tr("测量日期"), QObject::tr("测量材料:"),
                              QObject::tr("单位:"),     QObject::tr("硬度制:"),  QObject::tr("冲击装置:"),
                              QObject::tr("冲击方向:"), QObject::tr("最大值:"),  QObject::tr("最小值:"),
                              QObject::tr("平均值:"),   QObject::tr("S.Dev:"),   QObject::tr("上限阈值:"),
                              QObject::tr("下限阈值:")};
    // Values start 50 pixels after the widest label. In Chinese that is
    // "测量材料:" (the five-character labels are equally wide); a translation
    // with a longer label must not have its values painted over it.
    int widest = 0;
    for (const QString& label : labels)
        widest = std::max(widest, width(label));
    const int V = widest + 50;
    auto row = [&](const QString& leftLabel, const QString& leftValue, const QString& rightLabel,
                   const QString& rightValue) {
        text(0, y, leftLabel);
        text(V, y, leftValue);
        if (!rightLabel.isEmpty()) {
            text(M, y, rightLabel);
            text(V + M, y, rightValue);
        }
    };

    row(QObject::tr("测量次数"), QString::number(m.readings.size()), QObject::tr("测量日期"),
        m.time.toString(QStringLiteral("yyyy-MM-dd")));
    y += R;
    row(QObject::tr("测量材料:"), vocabulary.materialText(m), QString(), QString());
    y += R;
    row(QObject::tr("单位:"), HardnessVocabulary::unitText(m), QObject::tr("硬度制:"), vocabulary.scaleText(m));
    y += R;
    row(QObject::tr("冲击装置:"), vocabulary.impactDeviceText(m), QObject::tr("冲击方向:"),
        vocabulary.directionText(m));
    y += R;
    m.computeStatistics();
    row(QObject::tr("最大值:"), general(double(m.maxValue)), QObject::tr("最小值:"), general(double(m.minValue)));
    y += R;
    row(QObject::tr("平均值:"), QString::number(double(m.meanValue), 'f', 1), QObject::tr("S.Dev:"),
        general(double(m.sDev)));
    y += R;
    row(QObject::tr("上限阈值:"), general(m.upperLimit), QObject::tr("下限阈值:"), general(m.lowerLimit));
    y += R;
    rule();
    y += 30;
}

void ReportPainter::charts(const PdfReportData& data)
{
    const QString histogram = QObject::tr("直方图");
    const QString lineChart = QObject::tr("折线图");
    const QSize box(1024, 768);
    switch (data.chartChoice) {
    case 1:
    case 2: {
        const bool isHistogram = data.chartChoice == 1;
        p.drawText(QRect(0, y, W, L), Qt::AlignCenter, isHistogram ? histogram : lineChart);
        y += R;
        const QImage source = inDevicePixels(isHistogram ? data.histogramImage : data.lineChartImage);
        const QImage picture =
            source.isNull() ? QImage() : source.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (!picture.isNull())
            p.drawImage((W - picture.width()) / 2, y, picture);
        y += 30 + picture.height();
        rule();
        y += 10;
        break;
    }
    case 3: {
        p.drawText(QRect(0, y, M, L), Qt::AlignCenter, histogram);
        p.drawText(QRect(M, y, M, L), Qt::AlignCenter, lineChart);
        y += R;
        const auto exact = [&](const QImage& source) {
            return source.isNull()
                       ? QImage()
                       : inDevicePixels(source).scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        };
        const QImage left = exact(data.histogramImage);
        const QImage right = exact(data.lineChartImage);
        if (!left.isNull())
            p.drawImage((M - left.width()) / 2, y, left);
        if (!right.isNull())
            p.drawImage((M - right.width()) / 2 + M, y, right);
        // Both are 1024 x 768 when present; a missing line chart must not let
        // the histogram overlap what follows.
        y += 30 + std::max(left.height(), right.height());
        rule();
        y += 10;
        break;
    }
    default: break;
    }
}

void ReportPainter::notes(const QString& notesText)
{
    const QString heading = QObject::tr("Notes");
    text(0, y, heading);
    y += R;
    p.drawLine(0, y, width(heading), y);
    y += 10;

    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const int advance = std::max(kNotesLineAdvance, L);

    QString source = notesText;
    QTextStream stream(&source, QIODevice::ReadOnly);
    QString whole;
    while (stream.readLineInto(&whole)) {
        for (int start = 0; start == 0 || start < whole.size(); start += kNotesPiece) {
            const QString piece = whole.mid(start, kNotesPiece);
            const int k = width(piece) / W;
            // Word wrapping can need more lines than the width alone says
            // (a long word moves whole to the next line); the box and the
            // advance take the real count, so no wrapped line is cut off or
            // painted over.
            QTextLayout layout(piece, bodyFont, p.device());
            layout.setTextOption(option);
            layout.beginLayout();
            int wrapped = 0;
            for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
                l.setLineWidth(W);
                ++wrapped;
            }
            layout.endLayout();
            const int lines = std::max(k + 1, wrapped);
            if (lines * advance + y > H)
                newPage();
            p.drawText(QRectF(0, y, W, lines * L), piece, option);
            y += lines * advance;
        }
    }
}

void ReportPainter::picture(const QImage& source)
{
    if (source.isNull())
        return;
    QImage shown = inDevicePixels(source);
    if (shown.width() > kPictureMax || shown.height() > kPictureMax)
        shown = shown.scaled(kPictureMax, kPictureMax, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (y + shown.height() > H)
        newPage();
    p.drawImage(M - shown.width() / 2, y, shown);
    y += shown.height();
    if (y > H)
        newPage();
}

void ReportPainter::readings(const Measurement& m)
{
    text(0, y, QObject::tr("编号"));
    text(W / 3, y, QObject::tr("时间"));
    text(2 * (W / 3), y, QObject::tr("数据"));
    y += R;

    QString units[8];
    for (int u = 0; u < 8; ++u)
        units[u] = HardnessVocabulary::unitText(quint8(u));
    const QString timeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const int timeX = W / 3 - 100;
    const int textX = 2 * (W / 3) + 100;
    int number = 0;
    for (const MeasureData_T& r : m.readings) {
        ++number;
        const QString unit = r.unit < 8 ? units[r.unit] : HardnessVocabulary::unitText(r.unit);
        const QString shown = (r.isNumber ? general(double(r.value)) : r.text) + unit;
        if (y > H)
            newPage();
        line(0, y, QString::number(number));
        // The reading's own clock, formatted as a UTC time so that no time
        // zone is looked up for each row.
        line(timeX, y, QDateTime(r.time.date(), r.time.time(), Qt::UTC).toString(timeFormat));
        line(textX, y, shown);
        y += R;
    }
}

}  // namespace

QStringList reportFontFamilies()
{
    return {QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("WenQuanYi Micro Hei Mono"),
            QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans Mono CJK SC")};
}

QImage scaledReportLogo(const QImage& logo)
{
    if (logo.isNull())
        return logo;
    return logo.scaled(50, 50, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
}

bool writeReportPdf(const QString& fileName, const QString& title, qreal marginPoints,
                    const std::function<void(QPdfWriter&, QPainter&)>& paint, QString* error)
{
    const QString shownName = QDir::toNativeSeparators(fileName);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QObject::tr("无法创建报告文件 %1：%2").arg(shownName, file.errorString());
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Tool by Brenmor"));
        writer.setPageMargins(QMarginsF(marginPoints, marginPoints, marginPoints, marginPoints), QPageLayout::Point);

        QPainter painter;
        if (!painter.begin(&writer)) {
            if (error)
                *error = QObject::tr("无法创建报告文件 %1。").arg(shownName);
            file.cancelWriting();
            return false;
        }
        paint(writer, painter);
        painter.end();
    }
    if (!file.commit()) {
        if (error)
            *error = QObject::tr("报告文件 %1 未能写完（%2），没有保存。请检查磁盘空间和权限。")
                         .arg(shownName, file.errorString());
        return false;
    }
    return true;
}

bool exportPdf(const PdfReportData& data, QString* error)
{
    return writeReportPdf(
        data.fileName, QObject::tr("Test Report"), 30,
        [&data](QPdfWriter& writer, QPainter& painter) { ReportPainter(writer, painter).paint(data); }, error);
}
