// The window's exports: the export button with its dialog, the Excel workbook
// and the CSV table of every Archive, and the PDF report of the current
// Measurement. Each file goes to the data folder under a time-stamped name,
// is named on the message line and opened with the desktop's handler once it
// is written; when one cannot be written the user is told why and nothing is
// opened.
#pragma once

#include <QImage>
#include <QObject>

#include <functional>

class ArchiveStore;
class FormExport;
class QUrl;
class UserPrompts;
struct AppConfig;
namespace Ui {
class MainWindow;
}

class ExportPanel : public QObject
{
    Q_OBJECT

public:
    // How an exported file is handed to the desktop (default:
    // QDesktopServices::openUrl); returns whether a program took it.
    using DesktopOpener = std::function<bool(const QUrl&)>;
    // The current Measurement's chart picture for the PDF report: which 1 the
    // histogram, 2 the line chart; null without a current Measurement.
    using ChartPicture = std::function<QImage(int which)>;

    ExportPanel(ArchiveStore& store, Ui::MainWindow* ui, UserPrompts& prompts, const AppConfig& config,
                ChartPicture chartPicture, QObject* parent = nullptr);

    void setDesktopOpener(DesktopOpener opener) { m_openWithDesktop = std::move(opener); }
    // The open export dialog's form, while it exists.
    FormExport* dialogForm() const { return m_form; }

    // The export button: the dialog, then the chosen export.
    void exportClicked();
    // The PDF needs a current Measurement (without one the user is told to
    // select one).
    void exportXlsFile();
    void exportPdfFile();
    void exportCsvFile();

signals:
    // A text for the message line.
    void message(const QString& text);

private:
    // The data folder made ready and the file named, or an empty name after
    // telling the user why not.
    QString prepareFile(const QString& suffix);
    void openExported(const QString& fileName);

    ArchiveStore& m_store;
    Ui::MainWindow* ui;
    UserPrompts& m_prompts;
    const AppConfig& m_config;
    ChartPicture m_chartPicture;
    FormExport* m_form = nullptr;
    DesktopOpener m_openWithDesktop;
};
