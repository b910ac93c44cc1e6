#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/ZuAppSettings.h"
#include "conversion/ZuConversionProgressDialog.h"
#include "conversion/ZuConversionProgressProgressCell.h"
#include "mainwindow/ZuMainWindow.h"
#include "mainwindow/ZuMediaListItemWidget.h"
#include "media/ZuMedia.h"
#include "presets/ZuConversionPresetChooseDialog.h"
#include "tests/support/ZuModalAnswerer.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"
#include "tests/support/ZuTestRun.h"

namespace {

const QString Mp3 = QStringLiteral("MP3 (*.mp3)");
const QString Ogg = QStringLiteral("OGG (*.ogg)");
// Two MP3 frames of 1152 samples at 44.1 kHz.
const double Tolerance = 2 * 1152.0 / 44100.0;

// The conversions this process runs now: child processes of ours, named ffmpeg, that
// report their progress. A dead child that is not reaped yet still counts.
QList<qint64> runningConversions()
{
    QList<qint64> found;
    const qint64 self = QCoreApplication::applicationPid();
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QFile stat("/proc/" + entry + "/stat");
        if (!number || !stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        // "pid (name) state ppid ...": the name may hold blanks and parentheses.
        const QByteArray text = stat.readAll();
        const int nameEnd = text.lastIndexOf(')');
        const QList<QByteArray> fields = text.mid(nameEnd + 2).split(' ');
        if (nameEnd < 0 || fields.size() < 2 || fields[1].toLongLong() != self ||
            !text.contains("(ffmpeg)")) {
            continue;
        }
        QFile commandLine("/proc/" + entry + "/cmdline");
        if (commandLine.open(QIODevice::ReadOnly) &&
            commandLine.readAll().split('\0').contains("-progress")) {
            found << pid;
        }
    }
    return found;
}

bool processExists(qint64 p_pid)
{
    return QFileInfo::exists(QString("/proc/%1").arg(p_pid));
}

QString filesIn(const QString &p_folder)
{
    return QDir(p_folder).entryList(QDir::Files, QDir::Name).join(',');
}

// The row's audio track picker: the owner of the combo box's model.
QListWidget *trackList(ZuMediaListItemWidget *p_row)
{
    auto *combo = p_row->findChild<QComboBox *>("audio_tracks");
    return combo ? qobject_cast<QListWidget *>(combo->model()->parent()) : nullptr;
}

using ZuTestRun::audioStreamsOf;
using ZuTestRun::closeWhenDone;
using ZuTestRun::durationOf;

} // namespace

// Runs the real window with the real ffmpeg program, from adding to the converted files.
class TestMainWindowRun : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void addChooseConvert();
    void mergeIntoOneFile();
    void stopEndsEveryFfmpeg();
    void severalAudioTracksNeedAFormatThatHoldsThem();

private:
    // Sets the output folder (made in the temporary folder), shows the window, picks the
    // MP3 preset in the combo's chooser and adds the folder of inputs.
    void prepare(ZuMainWindow &p_window, const QString &p_folder, int p_count, const QString &p_output);

    QTemporaryDir m_dir;
};

void TestMainWindowRun::initTestCase()
{
    ZuApplication *app = ZuApplication::instance();
    QVERIFY(app->startUp());
    QVERIFY(QDir().mkpath(m_dir.filePath("in")) && QDir().mkpath(m_dir.filePath("out")));
    app->settings()->setOutputFolder(m_dir.filePath("out"));
    app->settings()->setMaxSimultanousRunningConvertTasks(2);
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("in/a.wav"), 1.0));
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("in/b.wav"), 1.5));
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("in/c.wav"), 2.0));
    // Long enough to be still converting when Stop is pressed, small at a low sample rate.
    QVERIFY(QDir().mkpath(m_dir.filePath("long")));
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("long/x.wav"), 2400.0, 4000));
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("long/y.wav"), 2400.0, 4000));
    QVERIFY(QDir().mkpath(m_dir.filePath("tracks")));
    QVERIFY(ZuTestMedia::generate(m_dir.filePath("tracks/two.mka"),
                                  {"-f", "lavfi", "-i", "sine=d=1", "-f", "lavfi", "-i", "sine=f=660:d=1",
                                   "-map", "0", "-map", "1", "-c:a", "libvorbis"}));
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("extra.wav"), 1.0));
}

void TestMainWindowRun::prepare(ZuMainWindow &p_window, const QString &p_folder, int p_count,
                                const QString &p_output)
{
    QVERIFY(QDir().mkpath(m_dir.filePath(p_output)));
    ZuApplication::instance()->settings()->setOutputFolder(m_dir.filePath(p_output));
    p_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p_window));
    p_window.on_convert_preset_clicked();
    QVERIFY(p_window.convertPresetChooseDialog());
    emit p_window.convertPresetChooseDialog()->sPresetSelected(Mp3);
    QCOMPARE(p_window.clipboardConvertPresetName(), Mp3);

    // The adding progress shows only when adding takes a while: a second answerer,
    // left with an answer it did not need, goes with this scope.
    ZuModalAnswerer adding;
    adding.answerFileDialog(p_folder);
    adding.answerWith([](QWidget *) {});
    p_window.findChild<QPushButton *>("add_media_folder")->click();
    QTRY_COMPARE(p_window.rowWidgets().size(), p_count);
    QTRY_VERIFY(!p_window.addProgressDialog());
    QCOMPARE(adding.unexpectedCount(), 0);
}

void TestMainWindowRun::cleanupTestCase()
{
    ZuApplication::instance()->shutDown();
}

void TestMainWindowRun::addChooseConvert()
{
    ZuMainWindow window;
    prepare(window, m_dir.filePath("in"), 3, "out");
    if (QTest::currentTestFailed()) {
        return;
    }

    ZuModalAnswerer answerer;
    answerer.answerWith(closeWhenDone);
    window.findChild<QPushButton *>("convert")->click();
    QVERIFY(window.isVisible());
    const QStringList names{"a", "b", "c"};
    const double seconds[] = {1.0, 1.5, 2.0};
    for (int i = 0; i < 3; ++i) {
        const QString output = m_dir.filePath("out/" + names[i] + ".mp3");
        QVERIFY2(QFile::exists(output), qPrintable(output));
        QVERIFY2(qAbs(durationOf(output) - seconds[i]) <= Tolerance, qPrintable(output));
    }

    // Again, keeping the existing files: numbered names.
    for (int i = 0; i < 3; ++i) {
        answerer.answerMessageBox(QMessageBox::No);
    }
    answerer.answerWith(closeWhenDone);
    window.findChild<QPushButton *>("convert")->click();
    for (const QString &name : names) {
        QVERIFY2(QFile::exists(m_dir.filePath("out/" + name + "_1.mp3")), qPrintable(name));
    }
    QCOMPARE(answerer.unexpectedCount(), 0);
}

void TestMainWindowRun::mergeIntoOneFile()
{
    ZuMainWindow window;
    prepare(window, m_dir.filePath("in"), 3, "merged");
    if (QTest::currentTestFailed()) {
        return;
    }
    auto *merge = window.findChild<QCheckBox *>("convert_merge");
    merge->click();
    QVERIFY(merge->isChecked());

    ZuModalAnswerer answerer;
    answerer.answerWith(closeWhenDone);
    window.findChild<QPushButton *>("convert")->click();
    QCOMPARE(answerer.unexpectedCount(), 0);
    // The parts and the concat list are gone; the merged file holds all three.
    QCOMPARE(filesIn(m_dir.filePath("merged")), QString("Merged.mp3"));
    const double merged = durationOf(m_dir.filePath("merged/Merged.mp3"));
    QVERIFY2(qAbs(merged - 4.5) <= Tolerance, qPrintable(QString::number(merged)));
}

void TestMainWindowRun::stopEndsEveryFfmpeg()
{
    ZuMainWindow window;
    prepare(window, m_dir.filePath("long"), 2, "stopped");
    if (QTest::currentTestFailed()) {
        return;
    }

    QList<qint64> seen;
    QList<qint64> runningAtStop;
    bool hiddenDuringRun = false;
    bool startedInTime = false;
    ZuModalAnswerer answerer;
    answerer.answerWith([&](QWidget *p_dialog) {
        auto *dialog = qobject_cast<ZuConversionProgressDialog *>(p_dialog);
        hiddenDuringRun = !window.isVisible();
        // Both conversions run (two at once) and the first has made progress.
        startedInTime = QTest::qWaitFor(
            [&]() {
                for (qint64 pid : runningConversions()) {
                    if (!seen.contains(pid)) {
                        seen << pid;
                    }
                }
                ZuConversionProgressProgressCell *cell = dialog ? dialog->progressCell(0) : nullptr;
                return seen.size() >= 2 && cell && cell->progressBar()->value() > 0;
            },
            120000);
        runningAtStop = runningConversions();
        p_dialog->findChild<QPushButton *>("stop")->click();
        closeWhenDone(p_dialog);
    });
    window.findChild<QPushButton *>("convert")->click();
    QCOMPARE(answerer.unexpectedCount(), 0);
    QVERIFY(startedInTime);
    QVERIFY(hiddenDuringRun);
    QVERIFY(window.isVisible());
    QCOMPARE(seen.size(), 2);
    // Stop came while both were still converting.
    std::sort(seen.begin(), seen.end());
    std::sort(runningAtStop.begin(), runningAtStop.end());
    QCOMPARE(runningAtStop, seen);
    for (qint64 pid : qAsConst(seen)) {
        QTRY_VERIFY2(!processExists(pid), qPrintable(QString("ffmpeg %1 is still there").arg(pid)));
    }
    QVERIFY(runningConversions().isEmpty());
    // Ended, not finished: what the conversions had written is removed with them.
    QCOMPARE(QDir(m_dir.filePath("stopped")).entryList(QDir::Files), QStringList());
}

void TestMainWindowRun::severalAudioTracksNeedAFormatThatHoldsThem()
{
    ZuMainWindow window;
    prepare(window, m_dir.filePath("tracks"), 1, "tracks-out");
    if (QTest::currentTestFailed()) {
        return;
    }
    const QString out = m_dir.filePath("tracks-out");
    ZuMediaListItemWidget *row = window.rowWidgets().first();
    QListWidget *tracks = trackList(row);
    QVERIFY(tracks);
    QCOMPARE(row->findChild<QComboBox *>("audio_tracks")->currentText(), QString("All audio tracks"));
    auto *convert = window.findChild<QPushButton *>("convert");
    const auto refused = [&](const QString &p_named) {
        ZuModalAnswerer answerer;
        answerer.answerMessageBox(QMessageBox::Ok);
        convert->click();
        QCOMPARE(answerer.unexpectedCount(), 0);
        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen().first().className, QString("QMessageBox"));
        QVERIFY2(answerer.seen().first().text.contains("\n\n" + p_named + "\n\nChoose one audio track"),
                 qPrintable(answerer.seen().first().text));
        QVERIFY(runningConversions().isEmpty());
        QVERIFY(window.isVisible());
    };

    // Both tracks chosen for MP3: refused before any ffmpeg starts, naming the file.
    refused("two.mka as two.mp3");
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(filesIn(out), QString());

    // The first track alone converts.
    emit tracks->itemPressed(tracks->item(1));
    {
        ZuModalAnswerer answerer;
        answerer.answerWith(closeWhenDone);
        convert->click();
        QCOMPARE(answerer.unexpectedCount(), 0);
    }
    QCOMPARE(filesIn(out), QString("two.mp3"));
    QCOMPARE(audioStreamsOf(out + "/two.mp3"), 1);

    // A track added with "+" is a second one again.
    {
        ZuModalAnswerer answerer;
        answerer.answerFileDialog(m_dir.filePath("extra.wav"));
        row->findChild<QPushButton *>("audio_tracks_add")->click();
        QCOMPARE(answerer.unexpectedCount(), 0);
    }
    QCOMPARE(row->media()->outputAudioStreamCount(true, false, true), 2);
    refused("two.mka as two.mp3");
    if (QTest::currentTestFailed()) {
        return;
    }

    // OGG holds them all: every track converts.
    window.on_convert_preset_clicked();
    QVERIFY(window.convertPresetChooseDialog());
    emit window.convertPresetChooseDialog()->sPresetSelected(Ogg);
    window.findChild<QPushButton *>("convert_settings_apply_to_all")->click();
    tracks = trackList(row);
    QVERIFY(tracks);
    emit tracks->itemPressed(tracks->item(3)); // "All audio tracks"
    QCOMPARE(row->media()->outputAudioStreamCount(true, false, true), 3);
    {
        ZuModalAnswerer answerer;
        answerer.answerWith(closeWhenDone);
        convert->click();
        QCOMPARE(answerer.unexpectedCount(), 0);
    }
    QCOMPARE(filesIn(out), QString("two.mp3,two.ogg"));
    QCOMPARE(audioStreamsOf(out + "/two.ogg"), 3);
}

KELVARO_TEST_MAIN(TestMainWindowRun)
#include "tst_mainwindowrun.moc"
