#pragma once

// Starts the workbench window and runs the event loop; returns its exit code.
int runWorkbench(int argc, char* argv[]);
