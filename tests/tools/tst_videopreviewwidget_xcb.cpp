/*
 * Drives the main window on a real X display through one scenario, run once with an MP3 preset set
 * on every row and once without. Two generated WAV files become rows. The first row is played,
 * then paused, and the player's native window is grabbed until it shows the paused wave picture.
 * Selecting the second row must then stop playback and bring the idle picture back. initTestCase
 * must run first: it starts the application, installs the test format catalog and writes both
 * files into the temporary folder that path() resolves against. Screenshots are saved under names
 * that carry the data tag.
 */
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "mainwindow/ZuMainWindow.h"
#include "mainwindow/ZuMediaListItemWidget.h"
#include "media/ZuMedia.h"
#include "player/ZuFFVideoPlayerWidget.h"
#include "presets/ZuConversionSettings.h"
#include "tests/support/ZuTestCatalog.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"
#include "tools/ZuVideoPreviewWidget.h"

namespace {

// Timeout in milliseconds for the waits on playback progress and on the grabbed picture, both of
// which depend on real decoding and on the X server.
constexpr int Patience = 30000;

// Tests fixed channel thresholds: red above 200, green strictly between 130 and 200, blue below
// 120. A pixel (230, 150, 60) passes, while (230, 210, 60) fails on green. The count of such
// pixels tells the idle picture (some) from the paused wave picture (none).
bool isLogoOrange(QRgb p_pixel)
{
    return qRed(p_pixel) > 200 && qGreen(p_pixel) > 130 && qGreen(p_pixel) < 200 && qBlue(p_pixel) < 120;
}

} // namespace

// The preview panel in the main window on a real X display: Play on the selected row,
// and another selection closing the player.
class TestVideoPreviewWidgetXcb : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void playSelectedRowThenSelectAnother_data();
    void playSelectedRowThenSelectAnother();

private:
    // Resolves a name inside the temporary folder, which lives as long as the test object, so both
    // generated files serve every data row.
    QString path(const QString &p_name) const { return m_dir.filePath(p_name); }
    QTemporaryDir m_dir;
};

void TestVideoPreviewWidgetXcb::initTestCase()
{
    ZuApplication *app = ZuApplication::instance();
    QVERIFY(app->startUp());
    app->setFFCatalog(new ZuFFHelper::ZuFFCatalog(ZuTestCatalog::formats()));
    // Two tones an octave apart, so the waves are easy to see.
    QVERIFY(ZuTestMedia::generate(path("tone.wav"),
                                  {"-f", "lavfi", "-i", "sine=frequency=220:duration=5", "-f", "lavfi", "-i",
                                   "sine=frequency=440:duration=5", "-filter_complex", "amerge=inputs=2"}));
    // The three-second length is why the end label for the second row is expected to read
    // 00:00:03.
    QVERIFY(ZuTestMedia::sine(path("other.wav"), 3.0));
}

void TestVideoPreviewWidgetXcb::cleanupTestCase()
{
    ZuApplication::instance()->shutDown();
}

void TestVideoPreviewWidgetXcb::playSelectedRowThenSelectAnother_data()
{
    QTest::addColumn<bool>("withPreset");
    QTest::newRow("with a preset") << true;
    // A fresh start: no preset chosen yet, the source itself plays.
    QTest::newRow("without a preset") << false;
}

void TestVideoPreviewWidgetXcb::playSelectedRowThenSelectAnother()
{
    QFETCH(bool, withPreset);
    const ZuConversionSettings mp3 = ZuTestCatalog::mp3Target();

    ZuMainWindow window;
    for (const char *name : {"tone.wav", "other.wav"}) {
        QString error;
        ZuMedia *media = ZuMedia::createFromFile(path(name), &error, true);
        QVERIFY2(media, qPrintable(error));
        // In the "without a preset" row this is skipped, so the panel plays rows that have no
        // preset chosen.
        if (withPreset) {
            media->setConvertPreset("MP3", &mp3);
        }
        QVERIFY(window.insertMediaListItem(media, nullptr, false));
    }
    // Both rows are inserted first and the list is refreshed once, so rowWidgets() below must
    // return exactly these two rows.
    window.refreshAfterMediaListChange();
    window.resize(1000, 700);
    window.show();
    // The SDL renderer check and the native-window grabs need a mapped window, so everything after
    // this waits for exposure.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The children are found by object name, so these names must match the ones the panel sets.
    auto *panel = window.findChild<ZuVideoPreviewWidget *>("video_preview");
    auto *player = panel->findChild<ZuFFVideoPlayerWidget *>("video_player");
    auto *play = panel->findChild<QPushButton *>("play");
    auto *pause = panel->findChild<QPushButton *>("pause");
    QVERIFY(player->sdlRenderer());
    const QVector<ZuMediaListItemWidget *> rows = window.rowWidgets();
    QCOMPARE(rows.size(), 2);

    window.selectMediaListItemWidget(rows[0], false, false, false);
    QVERIFY(play->isEnabled());
    QVERIFY(!panel->isPlayed());
    // Play and Pause swap visibility: after this click only Pause is shown, and after pausing only
    // Play is shown.
    QTest::mouseClick(play, Qt::LeftButton);
    QVERIFY(panel->isPlayed());
    QVERIFY(pause->isVisible());
    QVERIFY(!play->isVisible());
    // The audio-only picture fills the area at 4:3.
    QCOMPARE(player->size(), QSize(400, 300));

    // Lets playback advance before pausing, so the paused frame comes from audio that has actually
    // played rather than from the start.
    QTRY_VERIFY_WITH_TIMEOUT(player->relPlayPosition() > 0.2, Patience);
    QTest::mouseClick(pause, Qt::LeftButton);
    QTRY_VERIFY(player->isPaused());
    QTRY_VERIFY(play->isVisible());
    QVERIFY(!pause->isVisible());
    // White traces on black, no idle logo, once the paused picture has reached the X window.
    QImage waves;
    // Each call grabs the native window again and keeps the last grab in waves so it can be saved.
    // It passes when more than 400 pixels have a gray level above 200 and more than half of all
    // pixels are below 16. For the 400x300 player that means over 60000 dark pixels.
    const auto showsWaves = [&] {
        waves = ZuTestGrab::grabNativeWindow(player);
        const int white = ZuTestGrab::countPixels(waves, [](QRgb p) { return qGray(p) > 200; });
        const int black = ZuTestGrab::countPixels(waves, [](QRgb p) { return qGray(p) < 16; });
        return white > 400 && black > waves.width() * waves.height() / 2;
    };
    // Retried because the paused picture reaches the X window some time after isPaused() turns
    // true.
    QTRY_VERIFY_WITH_TIMEOUT(showsWaves(), Patience);
    // Spaces become underscores, so the row "with a preset" saves as waves_with_a_preset.
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
    QVERIFY(!ZuTestGrab::saveImage(waves, "waves_" + tag).isEmpty());
    QVERIFY(!ZuTestGrab::saveImage(ZuTestGrab::grabNativeWindow(&window), "window_waves_" + tag).isEmpty());
    // Runs on the last grab that passed showsWaves: no pixel of the wave picture may match the
    // logo test.
    QCOMPARE(ZuTestGrab::countPixels(waves, isLogoOrange), 0);

    // Another row: the player is closed at once and the new media waits idle.
    window.selectMediaListItemWidget(rows[1], false, false, false);
    QVERIFY(!panel->isPlayed());
    QCOMPARE(panel->media(), rows[1]->mediaListItem());
    QCOMPARE(player->duration(), 0.0);
    QVERIFY(play->isEnabled());
    QVERIFY(play->isVisible());
    QVERIFY(!pause->isVisible());
    QCOMPARE(panel->findChild<QLabel *>("end")->text(), QString("00:00:03"));
    QImage idle;
    // The comma operator stores each new grab in idle and then counts logo pixels, so every retry
    // grabs afresh until the idle picture appears.
    QTRY_VERIFY(
        (idle = ZuTestGrab::grabNativeWindow(player), ZuTestGrab::countPixels(idle, isLogoOrange) > 0));
    QVERIFY(!ZuTestGrab::saveImage(ZuTestGrab::grabNativeWindow(&window), "window_idle_" + tag).isEmpty());
}

KELVARO_TEST_MAIN(TestVideoPreviewWidgetXcb)
#include "tst_videopreviewwidget_xcb.moc"
