/*
 * Runs the cut tool for real on two kinds of input, a WAV tone and an MKV film made with ffmpeg,
 * and then converts the list to MP3. Each data row gets its own output folder and picks MP3
 * through the preset chooser's signal. It adds its input folder through the add-folder button and
 * selects the one row. The answer given to the cut tool waits for the real player, moves the
 * position slider, cuts and accepts. The test then checks the new group, lets
 * ZuTestRun::closeWhenDone answer the conversion, and reads the written files back with outputsIn
 * to compare their names and lengths.
 */
#include <algorithm>

#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/ZuAppSettings.h"
#include "mainwindow/ZuMainWindow.h"
#include "mainwindow/ZuMediaListItemWidget.h"
#include "media/ZuMediaCutClip.h"
#include "media/ZuMediaGroup.h"
#include "player/ZuFFVideoPlayerWidget.h"
#include "presets/ZuConversionPresetChooseDialog.h"
#include "tests/support/ZuModalAnswerer.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"
#include "tests/support/ZuTestRun.h"
#include "tools/ZuVideoCutToolDialog.h"
#include "widgets/ZuSlider.h"

namespace {

// Upper bound, in milliseconds, for the waits on the real player inside the tool.
constexpr int kTimeout = 60000;
const QString Mp3 = QStringLiteral("MP3 (*.mp3)");

QString labelText(const QWidget *p_dialog, const char *p_name)
{
    return p_dialog->findChild<QLabel *>(QLatin1String(p_name))->text();
}

// The files a run wrote anywhere below the folder, with their lengths in seconds.
QMap<QString, double> outputsIn(const QString &p_folder)
{
    // QMap keeps its keys sorted by code unit, so a base name comes before its clips: the '.' in
    // "tone.mp3" sorts ahead of the '_' in "tone_Clip 1.mp3". The expected lists at the end of
    // cutThenConvert rely on that order.
    QMap<QString, double> result;
    QDirIterator files(p_folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        result.insert(QDir(p_folder).relativeFilePath(path), ZuTestRun::durationOf(path));
    }
    return result;
}

} // namespace

// A new user's road through the real window with the real player and ffmpeg: add a file,
// cut it in two with the cut tool, convert the list with a built-in preset.
class TestMainWindowCutRun : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { ZuApplication::instance()->shutDown(); }
    void cutThenConvert_data();
    void cutThenConvert();

private:
    QTemporaryDir m_dir;
};

void TestMainWindowCutRun::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(ZuApplication::instance()->startUp());
    // The inputs sit in separate subfolders, so adding one folder brings in exactly one file.
    QVERIFY(QDir().mkpath(m_dir.filePath("wav")) && QDir().mkpath(m_dir.filePath("mkv")));
    QVERIFY(ZuTestMedia::sine(m_dir.filePath("wav/tone.wav"), 10.0));
    // Both ffmpeg inputs last 10 seconds, which is the whole-media length that the conversion
    // check expects.
    QVERIFY(ZuTestMedia::generate(m_dir.filePath("mkv/film.mkv"),
                                  {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=10", "-f",
                                   "lavfi", "-i", "sine=duration=10", "-c:v", "mpeg4", "-c:a", "flac"}));
}

void TestMainWindowCutRun::cutThenConvert_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("base");
    QTest::newRow("wav") << "wav"
                         << "tone";
    QTest::newRow("mkv") << "mkv"
                         << "film";
}

void TestMainWindowCutRun::cutThenConvert()
{
    QFETCH(QString, folder);
    QFETCH(QString, base);
    // A fresh output folder per data row keeps one row's outputs from being counted by the other.
    const QString out = m_dir.filePath("out-" + folder);
    QVERIFY(QDir().mkpath(out));
    ZuApplication::instance()->settings()->setOutputFolder(out);

    ZuMainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The preset is chosen by emitting the chooser's signal rather than clicking inside the popup.
    // The tolerance at the end is based on MP3 frames.
    window.on_convert_preset_clicked();
    QVERIFY(window.convertPresetChooseDialog());
    emit window.convertPresetChooseDialog()->sPresetSelected(Mp3);
    {
        // The adding progress shows only when adding takes a while.
        ZuModalAnswerer adding;
        adding.answerFileDialog(m_dir.filePath(folder));
        adding.answerWith([](QWidget *) {});
        window.findChild<QPushButton *>("add_media_folder")->click();
        // Retries while adding runs, until the row exists and the progress dialog is gone.
        QTRY_COMPARE(window.rowWidgets().size(), 1);
        QTRY_VERIFY(!window.addProgressDialog());
        QCOMPARE(adding.unexpectedCount(), 0);
    }
    window.selectMediaListItemWidget(window.rowWidgets().front(), false, false, false);
    auto *toolCut = window.findChild<QPushButton *>("tool_cut");
    QVERIFY(toolCut->isEnabled());

    // In the tool: paused at the start, seek to 4 s, cut, OK. Whatever fails inside the
    // modal tool, the tool is closed, so no failure hangs the test.
    ZuModalAnswerer answerer;
    QString openedAt;
    QString end;
    answerer.answerWith([&openedAt, &end](QWidget *p_widget) {
        auto *dialog = static_cast<ZuVideoCutToolDialog *>(p_widget);
        auto *player = dialog->findChild<ZuFFVideoPlayerWidget *>(QStringLiteral("video_player"));
        // Waits until the player is ready, paused and not seeking, so the current-position label
        // read next shows the start.
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isPlayerReady() && player->isPaused() && !player->isSeeking(),
                                 kTimeout);
        openedAt = labelText(dialog, "current");
        end = labelText(dialog, "end");
        auto *position = dialog->findChild<ZuSlider *>(QStringLiteral("position"));
        // setValue alone does not emit sliderMoved, so the signal is emitted by hand as a drag
        // would. 400 is the position the test expects to be 4 s, which gives clips of 4 and 6
        // seconds.
        position->setValue(400);
        emit position->sliderMoved(400);
        dialog->findChild<QPushButton *>(QStringLiteral("cut"))->click();
        // The cut takes a snapshot for the clip's preview, and OK is only pressed once that is
        // done.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isSnapshotScheduled(), kTimeout);
        if (!QTest::currentTestFailed()) {
            dialog->findChild<QPushButton *>(QStringLiteral("ok"))->click();
        }
        if (dialog->isVisible()) {
            dialog->done(QDialog::Rejected);
        }
    });
    toolCut->click();
    // A failed check inside the answer returns only from the lambda, so the test has to stop here
    // on its own.
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(answerer.unexpectedCount(), 0);
    QCOMPARE(openedAt, QStringLiteral("00:00:00.000"));
    QCOMPARE(end, QStringLiteral("00:00:10.000"));
    auto *group = dynamic_cast<ZuMediaGroup *>(window.mediaList().itemAt(1));
    QVERIFY(group);
    QCOMPARE(group->name(), "Cut-" + base);
    QCOMPARE(group->childList().count(), 2);

    answerer.answerWith(ZuTestRun::closeWhenDone);
    window.findChild<QPushButton *>("convert")->click();
    QCOMPARE(answerer.unexpectedCount(), 0);
    // The files are read right after the click, so they are expected to be complete when it
    // returns.
    const QMap<QString, double> outputs = outputsIn(out);
    QCOMPARE(outputs.size(), 3);
    // The whole media and its two clips, named after the media's output name.
    QStringList names;
    QList<double> seconds;
    for (auto it = outputs.cbegin(); it != outputs.cend(); ++it) {
        names << QFileInfo(it.key()).completeBaseName();
        seconds << it.value();
    }
    QCOMPARE(names, (QStringList{base, base + "_Clip 1", base + "_Clip 2"}));
    // Two MP3 frames of 1152 samples at 44.1 kHz either way.
    const double tolerance = 2 * 1152.0 / 44100.0;
    const double expected[] = {10.0, 4.0, 6.0};
    for (int i = 0; i < 3; ++i) {
        QVERIFY2(qAbs(seconds[i] - expected[i]) <= tolerance,
                 qPrintable(QStringLiteral("%1: %2 s").arg(names[i]).arg(seconds[i])));
    }
}

KELVARO_TEST_MAIN(TestMainWindowCutRun)
#include "tst_mainwindowcutrun.moc"
