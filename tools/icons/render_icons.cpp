// Renders every SVG drawing of a folder to a PNG of the drawing's own size, so
// the built-in pictures are made from the sources kept beside them.
//
//   qh-render-icons <svg folder> <png folder>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "usage: qh-render-icons <svg folder> <png folder>\n";
        return 2;
    }
    const QDir source(args.at(1));
    const QDir target(args.at(2));
    const QFileInfoList drawings = source.entryInfoList({"*.svg"}, QDir::Files, QDir::Name);
    if (drawings.isEmpty()) {
        err << "no SVG files in " << source.path() << "\n";
        return 1;
    }
    int failures = 0;
    for (const QFileInfo& drawing : drawings) {
        QSvgRenderer renderer(drawing.filePath());
        if (!renderer.isValid() || renderer.defaultSize().isEmpty()) {
            err << "cannot read " << drawing.filePath() << "\n";
            ++failures;
            continue;
        }
        QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                               | QPainter::SmoothPixmapTransform);
        renderer.render(&painter);
        painter.end();
        const QString out = target.filePath(drawing.completeBaseName() + ".png");
        if (!image.convertToFormat(QImage::Format_ARGB32).save(out, "PNG")) {
            err << "cannot write " << out << "\n";
            ++failures;
            continue;
        }
        QTextStream(stdout) << out << " " << image.width() << "x" << image.height() << "\n";
    }
    return failures == 0 ? 0 : 1;
}
