#pragma once

#include <QString>

class QWidget;

// Helpers for tests that run real conversions through the main window.
namespace ZuTestRun {

// An answer for ZuModalAnswerer: waits until the run shown by the conversion progress
// window has ended, then closes the window.
void closeWhenDone(QWidget *p_dialog);

// The length libavformat reads from a file, in seconds; 0 when it cannot be read.
double durationOf(const QString &p_path);

} // namespace ZuTestRun
