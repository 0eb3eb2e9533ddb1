// Renders every SVG drawing of a folder to PNG, so the pictures are made from
// the sources kept beside them: at the drawing's own size (the built-in
// pictures of resource/QH77), or at each of a list of square sizes into an
// icon theme's <size>x<size>/apps folders (the programs' launcher icons), or
// at N times the drawing's size as "<name>@Nx.png" (the built-in pictures for
// screens scaled by N, loaded in their place there).
//
//   qh-render-icons <svg folder> <png folder>
//   qh-render-icons --theme SIZE,SIZE,... <svg folder> <theme folder>
//   qh-render-icons --scale N <svg folder> <png folder>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

namespace {

QImage render(QSvgRenderer& renderer, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    renderer.render(&painter);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool save(const QImage& image, const QString& out, QTextStream& err)
{
    if (!QDir().mkpath(QFileInfo(out).path()) || !image.save(out, "PNG")) {
        err << "cannot write " << out << "\n";
        return false;
    }
    QTextStream(stdout) << out << " " << image.width() << "x" << image.height() << "\n";
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    QList<int> sizes;
    int scale = 1;
    if (args.size() == 4 && args.at(0) == QLatin1String("--scale")) {
        bool ok = false;
        scale = args.at(1).toInt(&ok);
        if (!ok || scale < 2 || scale > 9) {
            err << "not a scale from 2 to 9: " << args.at(1) << "\n";
            return 2;
        }
        args = args.mid(2);
    } else if (args.size() == 4 && args.at(0) == QLatin1String("--theme")) {
        for (const QString& s : args.at(1).split(QLatin1Char(','))) {
            bool ok = false;
            const int size = s.toInt(&ok);
            if (!ok || size <= 0) {
                err << "not a size: " << s << "\n";
                return 2;
            }
            sizes.append(size);
        }
        args = args.mid(2);
    }
    if (args.size() != 2) {
        err << "usage: qh-render-icons [--theme SIZE,SIZE,... | --scale N] <svg folder> <png folder>\n";
        return 2;
    }
    const QDir source(args.at(0));
    const QDir target(args.at(1));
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
        const QString name = drawing.completeBaseName() + QLatin1String(".png");
        if (scale > 1) {
            const QString scaledName = drawing.completeBaseName() + QStringLiteral("@%1x.png").arg(scale);
            failures += !save(render(renderer, renderer.defaultSize() * scale), target.filePath(scaledName), err);
            continue;
        }
        if (sizes.isEmpty()) {
            failures += !save(render(renderer, renderer.defaultSize()), target.filePath(name), err);
            continue;
        }
        for (int size : sizes) {
            const QString folder = QStringLiteral("%1x%1/apps/").arg(size);
            failures += !save(render(renderer, QSize(size, size)), target.filePath(folder + name), err);
        }
    }
    return failures == 0 ? 0 : 1;
}
