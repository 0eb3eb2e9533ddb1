// The laboratory report. Laid out first into pages of drawing steps, so that
// every page's header can say "page k of n" with n known, then painted.
// Positions are device pixels of the printable area at 300 dpi.
#include "LaboratoryReport.h"

#include "HardnessVocabulary.h"
#include "MeasurementAnalysis.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Six significant digits in the shortest form: 412.35 stays "412.35", 1234567 becomes
// "1.23457e+06".
QString general(double v)
{
    return QString::number(v, 'g', 6);
}

// "HLD" for a value in HL, else the unit's own text ("HRC").
QString unitNotation(quint8 unit, quint8 impactDevice)
{
    // Unit 1 is shown as the impact device's Leeb scale, or plain HL when the device has none.
    if (unit == 1) {
        const QString scale = HardnessVocabulary::leebScale(impactDevice);
        return scale.isEmpty() ? QStringLiteral("HL") : scale;
    }
    return HardnessVocabulary::unitText(unit);
}

// The acceptance zone in words: "550 – 650 HLD", "≥ 550 HLD", "≤ 650 HLD".
QString zoneText(std::optional<double> low, std::optional<double> high, const QString& unit)
{
    // conformityStatement, which builds the zone, returns before calling this when neither limit
    // is set, so at least one bound is present.
    if (low && high)
        return QStringLiteral("%1 – %2 %3").arg(general(*low), general(*high), unit);
    if (low)
        return QStringLiteral("≥ %1 %2").arg(general(*low), unit);
    return QStringLiteral("≤ %1 %2").arg(general(*high), unit);
}

// A text broken into the lines that fit `width` with `font` on `device`;
// an empty text is one empty line, each line break starts a new line.
QStringList wrapped(const QString& text, const QFont& font, QPaintDevice* device, int width)
{
    QStringList lines;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        // Each paragraph is laid out on its own so that line breaks in the text always start a new
        // line.
        QTextLayout layout(paragraph, font, device);
        QTextOption option;
        // Breaking anywhere as a fallback keeps a long word without spaces from running past the
        // width.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        bool any = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
            any = true;
        }
        layout.endLayout();
        // A paragraph that yields no line still gives one blank line, so empty lines between
        // paragraphs survive.
        if (!any)
            lines << QString();
    }
    return lines;
}

// Pages of drawing steps. A step draws at positions of its page; the page's
// header is painted with them once the number of pages is known.
class Layout
{
public:
    using Step = std::function<void(QPainter&)>;

    // The first page exists from the start, so add() always has a page to append to.
    Layout(int width, int height, int top) : W(width), H(height), m_top(top) { newPage(); }

    // Starts a new page when `height` does not fit on this one.
    bool need(int height)
    {
        // A page still at its top takes the block even when it is taller than the page; otherwise
        // the block would break page after page forever. Example: H 3300, y 3250, height 80 gives
        // a new page.
        if (y + height <= H || y == m_top)
            return false;
        newPage();
        return true;
    }
    void newPage()
    {
        m_pages.append(QVector<Step>());
        // y is reset before onNewPage runs, so a repeated table heading lands at the top of the
        // fresh page; its own need() there does nothing, because y equals the top.
        y = m_top;
        if (onNewPage)
            onNewPage();
    }
    void add(Step step) { m_pages.last().append(std::move(step)); }
    const QVector<QVector<Step>>& pages() const { return m_pages; }

    // Width and height of the printable area; H is the bottom edge that need() measures against.
    const int W;
    const int H;
    // The vertical position where the next step will draw, advanced by each caller after it adds
    // its step.
    int y = 0;
    // Called after each page break (the readings table repeats its heading).
    std::function<void()> onNewPage;

private:
    const int m_top;
    QVector<QVector<Step>> m_pages;
};

class LaboratoryPainter
{
public:
    // m is a copy of the report's measurement, so computeStatistics can run on it while the data
    // stays const; the analysis and unit text are derived once and used by every section.
    LaboratoryPainter(QPdfWriter& writer, QPainter& painter, const LaboratoryReportData& data)
        : m_writer(writer), p(painter), d(data), m(data.report.measurement)
    {
        const QStringList families = reportFontFamilies();
        // All four fonts share the report's font families and differ only in size and weight.
        for (QFont* f : {&body, &small, &heading, &title})
            f->setFamilies(families);
        body.setPointSize(10);
        small.setPointSize(8);
        heading.setPointSize(11);
        heading.setWeight(QFont::Bold);
        title.setPointSize(16);
        title.setWeight(QFont::Bold);
        m.computeStatistics();
        analysis = analyseMeasurement(m);
        unit = unitNotation(m.unit, m.impactDevice);
    }

    void paint();

private:
    int lineHeight(const QFont& font) const { return QFontMetrics(font, p.device()).height(); }
    int textWidth(const QFont& font, const QString& s) const
    {
        return QFontMetrics(font, p.device()).horizontalAdvance(s);
    }

    void line(const QFont& font, int x, const QString& s, Qt::Alignment align = Qt::AlignLeft, int width = -1);
    void paragraph(const QFont& font, const QString& s);
    void section(const QString& name);
    void field(const QString& label, const QString& value);
    void gap(int pixels) { flow->y += pixels; }
    void image(const QImage& source, int maxWidth, int maxHeight);

    void titleBlock();
    void laboratory();
    void reportFacts();
    void item();
    void method();
    void instrument();
    void results();
    void conformity();
    void chartsAndPicture();
    void notes();
    void readings();
    void closing();
    void header(int page, int pages);

    QPdfWriter& m_writer;
    QPainter& p;
    const LaboratoryReportData& d;
    Measurement m;
    MeasurementAnalysis analysis;
    QString unit;
    QFont body;
    QFont small;
    QFont heading;
    QFont title;
    // Points at the Layout living in paint(); only valid while paint() runs.
    Layout* flow = nullptr;
    // Width of the label column, set in paint() before any section is laid out.
    int labelWidth = 0;
};

void LaboratoryPainter::line(const QFont& font, int x, const QString& s, Qt::Alignment align, int width)
{
    // need() runs before y is read, so the step draws on the page it is added to.
    const int h = lineHeight(font);
    flow->need(h);
    const int y = flow->y;
    // A negative width means the rest of the line from x to the right edge.
    const int w = width < 0 ? flow->W - x : width;
    // Everything is captured by value because steps run only after the whole layout is done.
    flow->add([=](QPainter& painter) {
        painter.setFont(font);
        painter.drawText(QRect(x, y, w, h), int(align | Qt::AlignVCenter), s);
    });
    flow->y += h;
}

void LaboratoryPainter::paragraph(const QFont& font, const QString& s)
{
    for (const QString& l : wrapped(s, font, p.device(), flow->W))
        line(font, 0, l);
}

void LaboratoryPainter::section(const QString& name)
{
    // The heading is kept with room for three body lines after it.
    const int h = lineHeight(heading);
    // A heading never stands alone at the foot of a page.
    flow->need(h + 3 * lineHeight(body));
    gap(h / 2);
    line(heading, 0, name);
    // The rule is drawn 4 pixels below the heading text, and the next content starts 14 pixels
    // below the heading.
    const int y = flow->y + 4;
    const int w = flow->W;
    flow->add([=](QPainter& painter) {
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(0, y, w, y);
    });
    flow->y += 14;
}

// A label and its value, the value wrapped in its column; an empty value
// shows as a dash, so an empty field is seen as empty, not forgotten.
void LaboratoryPainter::field(const QString& label, const QString& value)
{
    const QStringList lines =
        wrapped(value.trimmed().isEmpty() ? QStringLiteral("—") : value.trimmed(), body, p.device(),
                flow->W - labelWidth);
    // Labels wrap 30 pixels short of their column, which leaves a gutter before the value.
    const QStringList labels = wrapped(label, body, p.device(), labelWidth - 30);
    const int h = lineHeight(body);
    // Up front the first up to three rows are kept together; longer fields then break line by line
    // through the need() inside the loop.
    flow->need(h * std::min<int>(int(std::max(lines.size(), labels.size())), 3));
    for (int i = 0; i < std::max(lines.size(), labels.size()); ++i) {
        flow->need(h);
        const int y = flow->y;
        // When the label and the value wrap to different numbers of lines, the shorter side is
        // padded with empty text.
        const QString l = i < labels.size() ? labels.at(i) : QString();
        const QString v = i < lines.size() ? lines.at(i) : QString();
        const QFont f = body;
        const int lw = labelWidth;
        const int w = flow->W;
        flow->add([=](QPainter& painter) {
            painter.setFont(f);
            painter.drawText(QRect(0, y, lw, h), Qt::AlignLeft | Qt::AlignVCenter, l);
            painter.drawText(QRect(lw, y, w - lw, h), Qt::AlignLeft | Qt::AlignVCenter, v);
        });
        flow->y += h;
    }
}

void LaboratoryPainter::image(const QImage& source, int maxWidth, int maxHeight)
{
    if (source.isNull())
        return;
    QImage shown = source;
    // A pixel ratio of 1 makes drawImage use the image's pixel size, which is what the layout
    // measured.
    shown.setDevicePixelRatio(1.0);
    // Images are only scaled down, keeping their aspect ratio, never enlarged.
    if (shown.width() > maxWidth || shown.height() > maxHeight)
        shown = shown.scaled(maxWidth, maxHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    flow->need(shown.height());
    // Centred horizontally; the next content starts 20 pixels below the image.
    const int x = (flow->W - shown.width()) / 2;
    const int y = flow->y;
    flow->add([=](QPainter& painter) { painter.drawImage(x, y, shown); });
    flow->y += shown.height() + 20;
}

void LaboratoryPainter::titleBlock()
{
    if (!d.report.logo.isNull()) {
        QImage logo = d.report.logo;
        logo.setDevicePixelRatio(1.0);
        // The logo is right-aligned at its own size and does not advance y, so the title line
        // shares its top.
        const int x = flow->W - logo.width();
        const int y = flow->y;
        flow->add([=](QPainter& painter) { painter.drawImage(x, y, logo); });
    }
    line(title, 0, QObject::tr("Leeb Hardness Test Report"), Qt::AlignHCenter);
}

void LaboratoryPainter::laboratory()
{
    section(QObject::tr("Laboratory"));
    field(QObject::tr("Laboratory:"), d.laboratory.name);
    field(QObject::tr("Address:"), d.laboratory.address);
    if (!d.laboratory.accreditation.trimmed().isEmpty())
        field(QObject::tr("Accreditation No.:"), d.laboratory.accreditation);
}

void LaboratoryPainter::reportFacts()
{
    section(QObject::tr("Report"));
    field(QObject::tr("Report No.:"), d.reportNumber);
    field(QObject::tr("Report date:"), d.reportDate.toString(QStringLiteral("yyyy-MM-dd")));
    field(QObject::tr("Customer:"), d.record.customer);
    field(QObject::tr("Order / job No.:"), d.record.order);
}

void LaboratoryPainter::item()
{
    section(QObject::tr("Item tested"));
    field(QObject::tr("Sample ID:"), d.record.sampleId);
    field(QObject::tr("Description:"), d.record.description);
    field(QObject::tr("Position on the piece:"), d.record.position);
    field(QObject::tr("Surface condition:"), d.record.surface);
    field(QObject::tr("Place of testing:"), d.record.place);
    field(QObject::tr("Measurement:"), m.name);
}

void LaboratoryPainter::method()
{
    const HardnessVocabulary vocabulary;
    section(QObject::tr("Method"));
    const QString standard = testStandardName(d.record.standard);
    field(QObject::tr("Test standard:"), standard.isEmpty() ? QObject::tr("none stated") : standard);
    const QString device = vocabulary.impactDeviceText(m);
    const QString scale = HardnessVocabulary::leebScale(m.impactDevice);
    field(QObject::tr("Impact device:"), scale.isEmpty() ? device : QStringLiteral("%1 (%2)").arg(device, scale));
    field(QObject::tr("Impact direction:"), vocabulary.directionText(m));
    field(QObject::tr("Material:"), vocabulary.materialText(m));
    QStringList scaleAndUnit{vocabulary.scaleText(m), m.unit == 0 ? QString() : unit};
    scaleAndUnit.removeAll(QString());
    field(QObject::tr("Scale and unit:"), scaleAndUnit.join(QStringLiteral(", ")));
    field(QObject::tr("Deviations from the method:"),
          d.record.deviations.trimmed().isEmpty() ? QObject::tr("none") : d.record.deviations);
    if (d.record.standard == TestStandard::Iso16859_1 && !isIso16859Scale(m.impactDevice))
        paragraph(small,
                  QObject::tr("Note: %1 is not one of the Leeb scales ISO 16859-1 names (HLD, HLS, HLE, HLDL, HLD+15, HLC, "
                     "HLG); the values of this device are outside that standard.")
                      .arg(scale.isEmpty() ? QObject::tr("the impact device's scale") : scale));
}

void LaboratoryPainter::instrument()
{
    section(QObject::tr("Instrument and test"));
    field(QObject::tr("Instrument:"), QObject::tr("QH77 Leeb hardness tester"));
    QString verified = QObject::tr("no passing verification on record before the first reading");
    const QString id = d.record.verification.trimmed();
    if (!id.isEmpty()) {
        // The first 16 characters are read as "yyyy-MM-dd hh:mm"; when that parses and more
        // follows, everything after the character at index 16 is taken as the block. Anything else
        // is shown whole.
        const QDateTime time = QDateTime::fromString(id.left(16), QStringLiteral("yyyy-MM-dd hh:mm"));
        verified = time.isValid() && id.size() > 17
                       ? QObject::tr("Instrument verified %1 on block %2: pass").arg(id.left(16), id.mid(17))
                       : QObject::tr("Instrument verified: %1").arg(id);
    }
    field(QObject::tr("Verification:"), verified);
    if (!d.record.verificationOverdue.trimmed().isEmpty())
        field(QString(), QObject::tr("Readings were taken while the instrument's verification was overdue (from %1).")
                             .arg(d.record.verificationOverdue.trimmed()));
    // The operator from the test record wins; without one, the report's tester name is used.
    field(QObject::tr("Operator:"), d.record.operatorName.trimmed().isEmpty() ? d.report.testerName : d.record.operatorName);
    QDateTime first;
    QDateTime last;
    // The earliest and latest reading times bound the test dates.
    for (const MeasureData_T& r : m.readings) {
        const QDateTime t = r.time;
        if (!first.isValid() || t < first)
            first = t;
        if (!last.isValid() || t > last)
            last = t;
    }
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm");
    // Without valid reading times the measurement's own time is shown; equal first and last
    // minutes give one time, otherwise a range.
    field(QObject::tr("Test date(s):"),
          !first.isValid() ? m.time.toString(format)
          : first.date() == last.date() && first.toString(format) == last.toString(format)
              ? first.toString(format)
              : QObject::tr("%1 to %2 (first and last reading)").arg(first.toString(format), last.toString(format)));
}

void LaboratoryPainter::results()
{
    section(QObject::tr("Results"));
    const int dec = analysis.decimals;
    auto figure = [&](std::optional<double> v, AnalysisFigure kind) {
        // Mean, minimum and maximum go through leebNotation, which adds the scale or the
        // conversion note; the standard deviation and the range below only get the unit text.
        return v ? leebNotation(analysisFigureText(*v, kind, dec), m.unit, m.impactDevice) : QString();
    };
    // n differs from total when some readings are not numbers; the line then names both counts.
    field(QObject::tr("Number of readings (n):"), analysis.n == analysis.total
                                             ? QString::number(analysis.n)
                                             : QObject::tr("%1 (of %2 readings; the others are not numbers)")
                                                   .arg(analysis.n)
                                                   .arg(analysis.total));
    field(QObject::tr("Mean:"), figure(analysis.mean, AnalysisFigure::Mean));
    field(QObject::tr("Standard deviation:"),
          analysis.sd ? QStringLiteral("%1 %2").arg(analysisFigureText(*analysis.sd, AnalysisFigure::Mean, dec), unit)
                      : QString());
    field(QObject::tr("Range (max − min):"),
          analysis.range
              ? QStringLiteral("%1 %2").arg(analysisFigureText(*analysis.range, AnalysisFigure::Range, dec), unit)
              : QString());
    field(QObject::tr("Minimum:"), analysis.min ? figure(decimalValue(*analysis.min), AnalysisFigure::Reading) : QString());
    field(QObject::tr("Maximum:"), analysis.max ? figure(decimalValue(*analysis.max), AnalysisFigure::Reading) : QString());
    const bool lower = hasLowerLimit(m);
    const bool upper = hasUpperLimit(m);
    if (lower || upper) {
        field(QObject::tr("Lower limit:"), lower ? QStringLiteral("%1 %2").arg(general(m.lowerLimit), unit) : QObject::tr("none"));
        field(QObject::tr("Upper limit:"), upper ? QStringLiteral("%1 %2").arg(general(m.upperLimit), unit) : QObject::tr("none"));
        field(QObject::tr("Limits specified by:"), d.record.limitsSource);
        auto index = [](std::optional<double> v) {
            return v ? analysisFigureText(*v, AnalysisFigure::Capability, 0) : QStringLiteral("—");
        };
        field(QObject::tr("Cp / Cpk:"), QStringLiteral("%1 / %2").arg(index(analysis.cp), index(analysis.cpk)));
    }
    QString outliers;
    // No outlier list means the test was not run, and an empty list means it ran and found none.
    if (!analysis.outliers)
        outliers = QObject::tr("not tested: the readings are in more than one unit");
    else if (analysis.outliers->isEmpty())
        outliers = QObject::tr("none (Grubbs' test, α = 0.05)");
    else {
        QStringList numbers;
        for (int n : *analysis.outliers)
            numbers << QString::number(n);
        outliers = QObject::tr("readings %1 (Grubbs' test, α = 0.05): flagged, not removed; every figure above includes them")
                       .arg(numbers.join(QStringLiteral(", ")));
    }
    field(QObject::tr("Outliers:"), outliers);
}

void LaboratoryPainter::conformity()
{
    section(QObject::tr("Statement of conformity"));
    // Without limits only the statement is printed, with no decision rule or basis.
    if (!hasLowerLimit(m) && !hasUpperLimit(m)) {
        paragraph(body, conformityStatement(m, d.laboratory).statement);
        return;
    }
    field(QObject::tr("Decision rule:"), decisionRuleText(d.laboratory, m));
    field(QObject::tr("Judged by:"), d.laboratory.conformity == ConformityBasis::EveryReading
                                ? QObject::tr("every reading against the limits")
                                : QObject::tr("the mean against the limits"));
    field(QObject::tr("Statement:"), conformityStatement(m, d.laboratory).statement);
    paragraph(small, QObject::tr("The marks of single readings in the table below are information only."));
}

void LaboratoryPainter::chartsAndPicture()
{
    const PdfReportData& r = d.report;
    // chartChoice 1 shows the histogram, 2 the line chart and 3 both; any other value shows no
    // chart, and a missing image is skipped.
    const bool histogram = (r.chartChoice == 1 || r.chartChoice == 3) && !r.histogramImage.isNull();
    const bool lineChart = (r.chartChoice == 2 || r.chartChoice == 3) && !r.lineChartImage.isNull();
    if (histogram || lineChart) {
        section(QObject::tr("Charts"));
        if (histogram)
            image(r.histogramImage, flow->W * 3 / 4, 1000);
        if (lineChart)
            image(r.lineChartImage, flow->W * 3 / 4, 1000);
    }
    if (!m.picture.isNull()) {
        section(QObject::tr("Picture"));
        image(m.picture, flow->W / 2, 1000);
    }
}

void LaboratoryPainter::notes()
{
    // Notes made only of whitespace leave the section out.
    if (d.report.notes.trimmed().isEmpty())
        return;
    section(QObject::tr("Notes"));
    paragraph(body, d.report.notes.trimmed());
}

void LaboratoryPainter::readings()
{
    section(QObject::tr("Individual values"));
    const int h = lineHeight(body);
    const int W = flow->W;
    const int numberX = 0;
    // Column starts as fractions of the width: with W 2400 the time starts at 300, the value at
    // 960 and the remark at 1680.
    const int timeX = W / 8;
    const int valueX = W * 2 / 5;
    const int remarkX = W * 7 / 10;
    // Captures by reference: it is called again through onNewPage while this function is still
    // running.
    auto tableHeading = [&](bool continued) {
        if (continued)
            line(small, 0, QObject::tr("Individual values (continued)"));
        const int y = flow->y;
        const QFont f = heading;
        const QString number = QObject::tr("No.");
        const QString time = QObject::tr("Time");
        const QString value = QObject::tr("Value");
        const QString remark = QObject::tr("Remark");
        flow->add([=](QPainter& painter) {
            painter.setFont(f);
            painter.drawText(QRect(numberX, y, timeX, h), Qt::AlignLeft | Qt::AlignVCenter, number);
            painter.drawText(QRect(timeX, y, valueX - timeX, h), Qt::AlignLeft | Qt::AlignVCenter, time);
            painter.drawText(QRect(valueX, y, remarkX - valueX, h), Qt::AlignLeft | Qt::AlignVCenter, value);
            painter.drawText(QRect(remarkX, y, W - remarkX, h), Qt::AlignLeft | Qt::AlignVCenter, remark);
            painter.setPen(QPen(Qt::black, 1));
            painter.drawLine(0, y + h + 2, W, y + h + 2);
        });
        flow->y += h + 8;
    };
    // The table heading and the page-break hook are skipped entirely when there are no readings.
    if (m.readings.isEmpty()) {
        paragraph(body, QObject::tr("No readings."));
        return;
    }
    // The heading and at least two rows stay together.
    flow->need(3 * h);
    tableHeading(false);
    flow->onNewPage = [&] { tableHeading(true); };
    // Indexed by the 1-based reading number, so it has one slot more than there are readings;
    // numbers outside 1..n are ignored.
    QVector<bool> outlier(m.readings.size() + 1, false);
    if (analysis.outliers)
        for (int n : *analysis.outliers)
            if (n >= 1 && n <= m.readings.size())
                outlier[n] = true;
    const QString timeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const QString outlierText = QObject::tr("outlier");
    const QString belowText = QObject::tr("below the lower limit");
    const QString aboveText = QObject::tr("above the upper limit");
    for (int i = 0; i < m.readings.size(); ++i) {
        const MeasureData_T& r = m.readings.at(i);
        flow->need(h);
        const int y = flow->y;
        const QString number = QString::number(i + 1);
        // Rebuilding the time as UTC prints the stored clock time unchanged, even one that the
        // local zone would skip.
        const QString time = QDateTime(r.time.date(), r.time.time(), Qt::UTC).toString(timeFormat);
        const QString value = r.isNumber ? leebNotation(general(double(r.value)), r.unit, m.impactDevice) : r.text;
        QStringList remarks;
        if (outlier.at(i + 1))
            remarks << outlierText;
        // Strictly beyond a limit: a value on it is inside, as the
        // statement of conformity judges it.
        if (r.isNumber && hasLowerLimit(m) && decimalValue(r.value) < m.lowerLimit)
            remarks << belowText;
        else if (r.isNumber && hasUpperLimit(m) && decimalValue(r.value) > m.upperLimit)
            remarks << aboveText;
        const QString remark = remarks.join(QStringLiteral("; "));
        const QFont f = body;
        flow->add([=](QPainter& painter) {
            painter.setFont(f);
            // Rows are drawn on a baseline, ascent below the row's top, rather than centred in a
            // rectangle.
            const int base = y + QFontMetrics(f, painter.device()).ascent();
            painter.drawText(QPointF(numberX, base), number);
            painter.drawText(QPointF(timeX, base), time);
            painter.drawText(QPointF(valueX, base), value);
            if (!remark.isEmpty())
                painter.drawText(QPointF(remarkX, base), remark);
        });
        flow->y += h;
    }
    // Must be cleared before returning, since the hook refers to locals of this function and later
    // page breaks would call it.
    flow->onNewPage = nullptr;
}

void LaboratoryPainter::closing()
{
    gap(lineHeight(body));
    paragraph(body, QObject::tr("The results relate only to the items tested."));
    paragraph(body,
              QObject::tr("This report shall not be reproduced except in full without the written approval of the laboratory."));
    const int h = lineHeight(body);
    // The signature block stays together with the end of the report.
    flow->need(7 * h);
    gap(h);
    field(QObject::tr("Authorised signatory:"), d.laboratory.signatory);
    gap(2 * h);
    const int y = flow->y;
    const int lw = labelWidth;
    const QFont f = body;
    const QString signature = QObject::tr("Signature:");
    const QString date = QObject::tr("Date:");
    const int W = flow->W;
    flow->add([=](QPainter& painter) {
        painter.setFont(f);
        painter.drawText(QRect(0, y, lw, h), Qt::AlignLeft | Qt::AlignVCenter, signature);
        painter.setPen(QPen(Qt::black, 2));
        // The signature line runs from the label column to three fifths of the width; the date
        // label starts 40 pixels further right, and its line starts 20 pixels after that label's
        // text.
        painter.drawLine(lw, y + h, W * 3 / 5, y + h);
        painter.drawText(QRect(W * 3 / 5 + 40, y, W, h), Qt::AlignLeft | Qt::AlignVCenter, date);
        painter.drawLine(W * 3 / 5 + 40 + QFontMetrics(f, painter.device()).horizontalAdvance(date) + 20, y + h, W,
                         y + h);
    });
    flow->y += 2 * h;
    gap(h);
    line(heading, 0, QObject::tr("End of report"), Qt::AlignHCenter);
}

// Painted straight onto the page, not as a step, in the band above the layout's top; the rule at
// 2h + 10 lies inside the top margin, which is 2h + 50.
void LaboratoryPainter::header(int page, int pages)
{
    const int W = p.viewport().width();
    const int h = lineHeight(body);
    p.setPen(Qt::black);
    p.setFont(heading);
    // A laboratory name of only whitespace falls back to the company name, elided to fit three
    // fifths of the width.
    const QString name = d.laboratory.name.trimmed().isEmpty() ? d.report.companyName : d.laboratory.name;
    p.drawText(QRect(0, 0, W * 3 / 5, h), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(heading, p.device()).elidedText(name, Qt::ElideRight, W * 3 / 5));
    p.drawText(QRect(W * 2 / 5, 0, W * 3 / 5, h), Qt::AlignRight | Qt::AlignVCenter,
               QObject::tr("Report No. %1").arg(d.reportNumber));
    p.setFont(body);
    p.drawText(QRect(0, h, W / 2, h), Qt::AlignLeft | Qt::AlignVCenter, QObject::tr("Leeb Hardness Test Report"));
    p.drawText(QRect(W / 2, h, W / 2, h), Qt::AlignRight | Qt::AlignVCenter,
               QObject::tr("Page %1 of %2").arg(page).arg(pages));
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(0, 2 * h + 10, W, 2 * h + 10);
}

void LaboratoryPainter::paint()
{
    const int W = p.viewport().width();
    const int H = p.viewport().height();
    // Content starts below the two header lines and their rule, with room to spare.
    const int top = 2 * lineHeight(body) + 50;
    Layout layout(W, H, top);
    flow = &layout;

    // Labels take the width of the widest, at most two fifths of the page.
    for (const QString& label :
         {QObject::tr("Laboratory:"), QObject::tr("Accreditation No.:"), QObject::tr("Order / job No.:"),
          QObject::tr("Position on the piece:"), QObject::tr("Surface condition:"), QObject::tr("Place of testing:"),
          QObject::tr("Deviations from the method:"), QObject::tr("Number of readings (n):"),
          QObject::tr("Limits specified by:"), QObject::tr("Authorised signatory:"), QObject::tr("Range (max − min):"),
          QObject::tr("Standard deviation:")})
        labelWidth = std::max(labelWidth, textWidth(body, label));
    // Labels take the widest of these texts plus 60 pixels, capped at two fifths of the width.
    labelWidth = std::min(labelWidth + 60, W * 2 / 5);

    // The sections are laid out in the order they appear in the report; readings() changes
    // onNewPage and clears it again before closing().
    titleBlock();
    laboratory();
    reportFacts();
    item();
    method();
    instrument();
    results();
    conformity();
    chartsAndPicture();
    notes();
    readings();
    closing();

    const QVector<QVector<Layout::Step>>& pages = layout.pages();
    for (int k = 0; k < pages.size(); ++k) {
        // The writer starts on its first page, so a new page is opened only before each page after
        // the first.
        if (k > 0)
            m_writer.newPage();
        // The total page count is known only now, after the whole layout is done.
        header(k + 1, int(pages.size()));
        for (const Layout::Step& step : pages.at(k)) {
            // The pen is reset before every step because section, closing and the table heading
            // leave other pens set.
            p.setPen(Qt::black);
            step(p);
        }
    }
}

}  // namespace

QString leebNotation(const QString& value, quint8 unit, quint8 impactDevice)
{
    // Example: value "412" with unit 1 gives "412 HLD", or "412 HL" when the device has no scale.
    if (unit == 1)
        return value + QLatin1Char(' ') + unitNotation(unit, impactDevice);
    const QString unitText = HardnessVocabulary::unitText(unit);
    const QString shown = unitText.isEmpty() ? value : value + QLatin1Char(' ') + unitText;
    const QString scale = HardnessVocabulary::leebScale(impactDevice);
    // Unit 0 shows the value with whatever unitText gives and without a conversion note; any other
    // unit gets one, such as "42 HRC (converted from HLD)".
    if (unit == 0)
        return shown;
    return scale.isEmpty() ? QObject::tr("%1 (converted by the instrument)").arg(shown)
                           : QObject::tr("%1 (converted from %2)").arg(shown, scale);
}

bool isIso16859Scale(quint8 impactDevice)
{
    static const QStringList named{QStringLiteral("HLD"),    QStringLiteral("HLS"), QStringLiteral("HLE"),
                                   QStringLiteral("HLDL"),   QStringLiteral("HLD+15"), QStringLiteral("HLC"),
                                   QStringLiteral("HLG")};
    // An impact device with no Leeb scale gives empty text, which is not in the list.
    return named.contains(HardnessVocabulary::leebScale(impactDevice));
}

QString decisionRuleText(const LaboratorySettings& laboratory, const Measurement& measurement)
{
    // Written as a negation so that a guard band of zero, a negative one or NaN all give simple
    // acceptance.
    if (!(laboratory.guardBand > 0))
        return QObject::tr(
            "simple acceptance: a value inside the limits passes; measurement uncertainty is not taken into account");
    return QObject::tr("guarded acceptance: a value passes when it lies inside the limits narrowed by a guard band of "
                       "%1 on each side")
        .arg(QStringLiteral("%1 %2").arg(general(laboratory.guardBand),
                                         unitNotation(measurement.unit, measurement.impactDevice)));
}

Conformity conformityStatement(const Measurement& measurement, const LaboratorySettings& laboratory)
{
    Conformity c;
    const bool lowerSet = hasLowerLimit(measurement);
    const bool upperSet = hasUpperLimit(measurement);
    if (!lowerSet && !upperSet) {
        c.statement = QObject::tr("No limits were set: no statement of conformity is made.");
        return c;
    }
    const MeasurementAnalysis analysis = analyseMeasurement(measurement);
    if (analysis.n == 0 || !analysis.mean) {
        c.verdict = Conformity::NoReadings;
        c.statement = QObject::tr("There are no numeric readings: no statement of conformity is made.");
        return c;
    }
    if (analysis.mixedUnits) {
        c.verdict = Conformity::MixedUnits;
        c.statement = QObject::tr("The readings are in more than one unit: no statement of conformity is made.");
        return c;
    }
    // The guard band narrows the zone on each side: limits 550 and 650 with a band of 5 give the
    // zone 555 to 645.
    const double g = laboratory.guardBand > 0 ? laboratory.guardBand : 0;
    const std::optional<double> low = lowerSet ? std::optional<double>(measurement.lowerLimit + g) : std::nullopt;
    const std::optional<double> high = upperSet ? std::optional<double>(measurement.upperLimit - g) : std::nullopt;
    const QString unit = unitNotation(measurement.unit, measurement.impactDevice);
    const QString zone = zoneText(low, high, unit);
    const QString limits = QObject::tr("the limits %1").arg(zone);

    // On the mean basis, a mean exactly on a narrowed limit conforms, because both tests are
    // strict.
    if (laboratory.conformity == ConformityBasis::Mean) {
        const double mean = *analysis.mean;
        const QString meanText = QStringLiteral("%1 %2").arg(
            analysisFigureText(mean, AnalysisFigure::Mean, analysis.decimals), unit);
        if (low && mean < *low) {
            c.verdict = Conformity::Below;
            c.statement = QObject::tr("The item does not conform to its requirements: the mean %1 is below %2.")
                              .arg(meanText, limits);
        } else if (high && mean > *high) {
            c.verdict = Conformity::Above;
            c.statement = QObject::tr("The item does not conform to its requirements: the mean %1 is above %2.")
                              .arg(meanText, limits);
        } else {
            c.verdict = Conformity::Conforms;
            c.statement =
                QObject::tr("The item conforms to its requirements: the mean %1 lies within %2.").arg(meanText, limits);
        }
        return c;
    }

    int below = 0;
    int above = 0;
    int n = 0;
    // Readings that are not numbers or not finite are not counted; a reading counts either as
    // below or as above, never both.
    for (const MeasureData_T& r : measurement.readings) {
        if (!r.isNumber || !std::isfinite(r.value))
            continue;
        ++n;
        const double v = decimalValue(r.value);
        if (low && v < *low)
            ++below;
        else if (high && v > *high)
            ++above;
    }
    if (below == 0 && above == 0) {
        c.verdict = Conformity::Conforms;
        c.statement = QObject::tr("The item conforms to its requirements: all %1 readings lie within %2.")
                          .arg(n)
                          .arg(limits);
        return c;
    }
    // Readings only below give Below, only above give Above, and readings on both sides give
    // Outside.
    c.verdict = above == 0 ? Conformity::Below : below == 0 ? Conformity::Above : Conformity::Outside;
    c.statement = QObject::tr("The item does not conform to its requirements: of %1 readings, %2 are below and %3 "
                              "above %4.")
                      .arg(n)
                      .arg(below)
                      .arg(above)
                      .arg(limits);
    return c;
}

bool exportLaboratoryPdf(const LaboratoryReportData& data, QString* error)
{
    // The painter is built afresh inside the callback, for the writer and painter it is handed.
    return writeReportPdf(
        data.report.fileName, QObject::tr("Leeb Hardness Test Report") + QLatin1Char(' ') + data.reportNumber, 40,
        [&data](QPdfWriter& writer, QPainter& painter) { LaboratoryPainter(writer, painter, data).paint(); }, error);
}
