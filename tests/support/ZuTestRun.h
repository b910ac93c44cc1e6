#pragma once

#include <QMap>
#include <QString>
#include <QVector>

class QWidget;
class ZuApplication;
class ZuMedia;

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

// The tags libavformat reads from a file, keys in lower case: the file's own or, where it
// has none (an Ogg file keeps them on its streams), its first stream's.
QMap<QString, QString> tagsOf(const QString &p_path);

// Every set of tags libavformat reads from a file, keys in lower case: the file's own
// first, then each stream's in order. Empty when the file cannot be read.
QVector<QMap<QString, QString>> tagSetsOf(const QString &p_path);

// Runs the media's conversion line with the ffmpeg program, writing over an existing
// output; false, with the line and what ffmpeg said, when it fails.
bool convert(ZuMedia &p_media, QString *p_error);

} // namespace ZuTestRun
