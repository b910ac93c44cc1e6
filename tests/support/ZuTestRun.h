#pragma once

#include <QString>

class QWidget;
class ZuApplication;

// Helpers for tests that run real conversions through the main window.
namespace ZuTestRun {

// The whole run of the program, as its main does: start-up, the main window and the event
// loop, then the shutdown with the window destroyed first. The process's exit code.
int runProgram(ZuApplication *p_app);

// An answer for ZuModalAnswerer: waits until the run shown by the conversion progress
// window has ended, then closes the window.
void closeWhenDone(QWidget *p_dialog);

// The length libavformat reads from a file, in seconds; 0 when it cannot be read.
double durationOf(const QString &p_path);

// The number of audio streams libavformat reads in a file; -1 when it cannot be read.
int audioStreamsOf(const QString &p_path);

} // namespace ZuTestRun
