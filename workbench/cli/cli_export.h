// tesmara's report commands: the Excel workbook and the CSV table of a data
// file and the PDF report of one of its Measurements, written without a window.
#pragma once

class QCommandLineParser;

namespace cli {

// Declares --export-xlsx, --export-pdf and --export-csv, so that --help lists them.
void addExportOptions(QCommandLineParser& parser);

// True when the arguments ask for --export-xlsx, --export-pdf or --export-csv.
bool isExportCommandLine(int argc, char* argv[]);

// Runs the export and returns the exit code: 0 written, 1 failed (input,
// output), 2 wrong arguments (missing operands, indices that are not numbers
// or name no Measurement). Creates its own application object, on the
// offscreen platform, so no display is needed.
int runExport(int argc, char* argv[]);

}  // namespace cli
