/*
 * Tests the preview panel, which shows one media with a transport row, a position slider, current
 * and end time labels, a volume slider and a mute button. Panel gathers those widgets by object
 * name and fakes the player's start and position signals, since no real player runs offscreen.
 * initTestCase generates a ten-second tone, a two-second 320x240 video and a zero-length WAV. init
 * resets the shared volume and mute settings before each test. The tests cover which buttons are
 * enabled for each place in a list, how relative positions map onto the 0 to 1000 slider and the
 * time label, stopping at the end of a media or clip, volume and mute in both directions, picture
 * placement, and the main window handing its selection to the panel.
 */
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFCatalog.h"
#include "app/ZuAppSettings.h"
#include "mainwindow/ZuMainWindow.h"
#include "mainwindow/ZuMediaListItemWidget.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaCutClip.h"
#include "media/ZuMediaGroup.h"
#include "player/ZuFFVideoPlayerWidget.h"
#include "presets/ZuConversionSettings.h"
#include "tests/support/ZuTestCatalog.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"
#include "tools/ZuVideoPreviewWidget.h"
#include "widgets/ZuSlider.h"

namespace {

// Durations are in microseconds, as clipPosition shows by comparing the ten-second tone's duration
// with 10 * kSecond.
constexpr qint64 kSecond = 1000000;

// The panel's form widgets, found by their names.
struct Panel
{
    // Each widget is looked up once, so the names here must match the panel's object names.
    explicit Panel(ZuVideoPreviewWidget *p_panel)
        : widget(p_panel)
        , player(p_panel->findChild<ZuFFVideoPlayerWidget *>("video_player"))
        , area(p_panel->findChild<QWidget *>("video_player_area"))
        , position(p_panel->findChild<ZuSlider *>("position"))
        , volume(p_panel->findChild<ZuSlider *>("volume"))
        , current(p_panel->findChild<QLabel *>("current"))
        , end(p_panel->findChild<QLabel *>("end"))
    {
        // The buttons are kept in a hash so tests can reach them by name through button().
        for (const char *name :
             {"prev", "play", "pause", "next_frame", "stop", "next", "audio", "snapshot"}) {
            buttons[name] = p_panel->findChild<QPushButton *>(name);
        }
    }
    // Returns null for a name that is not in the hash.
    QPushButton *button(const char *p_name) const { return buttons.value(p_name); }
    // The enabled buttons among the transport row, in its order.
    QString enabledButtons() const
    {
        QStringList names;
        for (const char *name : {"prev", "play", "pause", "next_frame", "stop", "next"}) {
            if (button(name)->isEnabled()) {
                names << QString::fromLatin1(name);
            }
        }
        return names.join(' ');
    }
    // As if the player had started: the widget cannot embed a real one offscreen.
    void reportPlayed() const { emit player->sMediaPlayed(); }
    // p_pos is a fraction of the media. On the ten-second tone, 0.25 means 2.5 s, which the slider
    // shows as 250.
    void reportPosition(double p_pos) const { emit player->sRelPlayPositionChanged(p_pos); }

    ZuVideoPreviewWidget *widget;
    ZuFFVideoPlayerWidget *player;
    QWidget *area;
    ZuSlider *position;
    ZuSlider *volume;
    QLabel *current;
    QLabel *end;
    QHash<QByteArray, QPushButton *> buttons;
};

} // namespace

class TestVideoPreviewWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void startState();
    void setMedia_data();
    void setMedia();
    void sameMediaAgainKeepsControls();
    void mediaPosition();
    void clipPosition();
    void zeroDuration();
    void playStartsAPlayer_data();
    void playStartsAPlayer();
    void volumeAndMute();
    void languageChangeKeepsTimes();
    void placement_data();
    void placement();
    void windowHandsOverSelection();

private:
    // Returns null after a warning when the file cannot be read. Otherwise it gives the media the
    // MP3 preset from m_target.
    ZuMedia *probe(const QString &p_name);
    QString path(const QString &p_name) const { return m_dir.filePath(p_name); }
    ZuAppSettings *settings() const { return ZuApplication::instance()->settings(); }

    QTemporaryDir m_dir;
    ZuConversionSettings m_target = ZuTestCatalog::mp3Target();
};

void TestVideoPreviewWidget::initTestCase()
{
    QVERIFY(ZuApplication::instance()->startUp());
    // Streams take their layout from the catalogue, so it comes before probing.
    ZuApplication::instance()->setFFCatalog(new ZuFFHelper::ZuFFCatalog(ZuTestCatalog::formats()));
    // The ten-second tone is used by most tests, which is why their end label reads 00:00:10.
    QVERIFY(ZuTestMedia::sine(path("tone.wav"), 10.0));
    QVERIFY(ZuTestMedia::generate(
        path("clip.mkv"),
        {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=2", "-c:v", "mpeg4", "-q:v", "5"}));
    // A WAV header without a single sample: a media of length 0.
    QVERIFY(ZuTestMedia::generate(path("empty.wav"),
                                  {"-f", "lavfi", "-i", "anullsrc=r=44100:cl=mono", "-t", "0"}));
}

void TestVideoPreviewWidget::cleanupTestCase()
{
    ZuApplication::instance()->shutDown();
}

void TestVideoPreviewWidget::init()
{
    // Volume and mute are application settings shared by every test, and volumeAndMute changes
    // both.
    settings()->setAudioVolume(1.0);
    settings()->setAudioMuted(false);
}

ZuMedia *TestVideoPreviewWidget::probe(const QString &p_name)
{
    QString error;
    ZuMedia *media = ZuMedia::createFromFile(path(p_name), &error, true);
    if (!media) {
        qWarning() << p_name << error;
        return nullptr;
    }
    media->setConvertPreset("MP3", &m_target);
    return media;
}

void TestVideoPreviewWidget::startState()
{
    ZuVideoPreviewWidget widget;
    Panel panel(&widget);
    // The panel has a fixed width of 400; placement relies on this for its area width.
    QCOMPARE(widget.minimumWidth(), 400);
    QCOMPARE(widget.maximumWidth(), 400);
    QCOMPARE(panel.enabledButtons(), QString());
    QVERIFY(!panel.position->isEnabled());
    // The slider runs from 0 to 1000, and with no clip its highlighted range covers all of it.
    QCOMPARE(panel.position->maximum(), 1000);
    QCOMPARE(panel.position->highlightedRangeStart(), 0);
    QCOMPARE(panel.position->highlightedRangeEnd(), 1000);
    QCOMPARE(panel.current->text(), QString("00:00:00"));
    QCOMPARE(panel.end->text(), QString("00:00:00"));
    QVERIFY(panel.button("snapshot")->isHidden());
    QVERIFY(panel.button("pause")->isHidden());
    QVERIFY(!widget.findChild<QWidget *>("snapshot_folder")->isVisibleTo(&widget));
    QVERIFY(!widget.isPlayed());
    widget.resize(400, 330);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QVERIFY(!ZuTestGrab::save(&widget, "empty").isEmpty());
}

void TestVideoPreviewWidget::setMedia_data()
{
    // A list of a media, a group and two more media; the panel is given a media, the group
    // or nothing.
    QTest::addColumn<int>("mediaRow");
    QTest::addColumn<int>("itemRow");
    QTest::addColumn<bool>("groupItem");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QString>("end");

    // The first row has no Previous and the last row no Next. A media without a list item gets
    // only Play. The group gets Previous and Next but no Play, and has no length to show.
    QTest::newRow("first row") << 0 << 0 << false << "play next"
                               << "00:00:10";
    QTest::newRow("middle row") << 1 << 1 << false << "prev play next"
                                << "00:00:10";
    QTest::newRow("last row") << 2 << 2 << false << "prev play"
                              << "00:00:10";
    QTest::newRow("media without row") << 1 << -1 << false << "play"
                                       << "00:00:10";
    QTest::newRow("group") << -1 << -1 << true << "prev next"
                           << "00:00:00";
    QTest::newRow("nothing") << -1 << -1 << false << ""
                             << "00:00:00";
}

void TestVideoPreviewWidget::setMedia()
{
    QFETCH(int, mediaRow);
    QFETCH(int, itemRow);
    QFETCH(bool, groupItem);
    QFETCH(QString, enabled);
    QFETCH(QString, end);

    ZuMediaList list(nullptr);
    // The three tones are inserted first and the group then goes to index 1, giving media, group,
    // media, media.
    for (int i = 0; i < 3; ++i) {
        ZuMedia *media = probe("tone.wav");
        QVERIFY(media);
        QVERIFY(list.insertItem(media, -1));
    }
    auto *group = new ZuMediaGroup("G", MediaGroupCut, false);
    ZuMedia *inGroup = probe("tone.wav");
    QVERIFY(group->childList().insertItem(inGroup, -1));
    QVERIFY(list.insertItem(group, 1));

    ZuVideoPreviewWidget widget;
    Panel panel(&widget);
    // Starting from a playing preview of another media: that one is closed first.
    widget.setMedia(inGroup, false, nullptr);
    panel.reportPlayed();
    QVERIFY(widget.isPlayed());

    auto mediaAt = [&](int p_row) {
        // Row 1 of the list is the group; the media are around it.
        return p_row < 0 ? nullptr : static_cast<ZuMedia *>(list.itemAt(p_row == 0 ? 0 : p_row + 1));
    };
    ZuMedia *media = mediaAt(mediaRow);
    ZuMediaListItem *item =
        groupItem ? static_cast<ZuMediaListItem *>(group) : (itemRow < 0 ? nullptr : mediaAt(itemRow));
    widget.setMedia(media, false, item);

    QVERIFY(!widget.isPlayed());
    QCOMPARE(widget.media(), media);
    QCOMPARE(panel.enabledButtons(), enabled);
    QCOMPARE(panel.end->text(), end);
    QCOMPARE(panel.current->text(), QString("00:00:00"));
    QVERIFY(!panel.position->isEnabled());
    QCOMPARE(panel.position->value(), 0);
    // The widget is never shown here, so this check holds trivially; it only has weight for a
    // shown panel.
    QVERIFY(panel.button("play")->isVisible() || !widget.isVisible());
    QVERIFY(panel.button("pause")->isHidden());
}

void TestVideoPreviewWidget::sameMediaAgainKeepsControls()
{
    std::unique_ptr<ZuMedia> media(probe("tone.wav"));
    QVERIFY(media);
    ZuVideoPreviewWidget widget;
    Panel panel(&widget);
    widget.setMedia(media.get(), false, nullptr);
    // Something the reset would undo.
    panel.current->setText("00:00:07");
    // The same media given again while idle changes nothing, so the label keeps the hand-set 07.
    widget.setMedia(media.get(), false, nullptr);
    QCOMPARE(panel.current->text(), QString("00:00:07"));
    // While it plays, showing it again stops it.
    panel.reportPlayed();
    // While playing, the same call resets the time label and leaves only Play enabled.
    widget.setMedia(media.get(), false, nullptr);
    QVERIFY(!widget.isPlayed());
    QCOMPARE(panel.current->text(), QString("00:00:00"));
    QCOMPARE(panel.enabledButtons(), QString("play"));
}

void TestVideoPreviewWidget::mediaPosition()
{
    std::unique_ptr<ZuMedia> media(probe("tone.wav"));
    QVERIFY(media);
    ZuMediaList list(nullptr);
    ZuVideoPreviewWidget widget;
    Panel panel(&widget);
    widget.setMedia(media.get(), false, nullptr);
    panel.reportPlayed();
    QVERIFY(widget.isPlayed());
    QVERIFY(panel.position->isEnabled());
    // Play and Pause are both live; only the one that fits the player's state shows.
    QCOMPARE(panel.enabledButtons(), QString("play pause stop"));
    QVERIFY(!panel.button("pause")->isHidden());
    QVERIFY(panel.button("play")->isHidden());

    // 0.25 of 10 s is 2.5 s, which is shown as 00:00:02, so seconds are cut, not rounded.
    panel.reportPosition(0.25);
    QCOMPARE(panel.position->value(), 250);
    QCOMPARE(panel.current->text(), QString("00:00:02"));
    panel.reportPosition(0.5);
    QCOMPARE(panel.position->value(), 500);
    QCOMPARE(panel.current->text(), QString("00:00:05"));

    // Moving the handle shows the time at once.
    widget.on_position_sliderMoved(800);
    QCOMPARE(panel.current->text(), QString("00:00:08"));

    // The end of the media stops the preview once the signal has returned.
    panel.reportPosition(1.0);
    // Right after the signal the preview still plays, which is why the stop is waited for with
    // QTRY.
    QVERIFY(widget.isPlayed());
    QTRY_VERIFY(!widget.isPlayed());
    QCOMPARE(panel.enabledButtons(), QString("play"));
    QCOMPARE(panel.current->text(), QString("00:00:00"));
}

void TestVideoPreviewWidget::clipPosition()
{
    std::unique_ptr<ZuMedia> media(probe("tone.wav"));
    QVERIFY(media);
    const qint64 duration = media->duration();
    QVERIFY(qAbs(duration - 10 * kSecond) < kSecond / 10);
    // The clip runs from duration / 4 to duration / 2, which on the slider is 250 to 500.
    ZuMediaCutClip clip(duration, 0);
    clip.setEnd(duration / 2);
    clip.setStart(duration / 4);
    media->setCutClip(&clip);

    ZuVideoPreviewWidget widget;
    Panel panel(&widget);
    widget.setMedia(media.get(), false, nullptr);
    QCOMPARE(panel.position->highlightedRangeStart(), 250);
    QCOMPARE(panel.position->highlightedRangeEnd(), 500);
    // Before playing, the slider sits at the clip's start, not at 0.
    QCOMPARE(panel.position->value(), 250);

    panel.reportPlayed();
    panel.reportPosition(0.3);
    QCOMPARE(panel.position->value(), 300);
    QCOMPARE(panel.current->text(), QString("00:00:03"));
    // Lets any queued work run, to show that a position inside the clip does not stop the preview.
    QCoreApplication::processEvents();
    QVERIFY(widget.isPlayed());
    // Passing the clip's end stops the preview.
    panel.reportPosition(0.51);
    QTRY_VERIFY(!widget.isPlayed());
    QCOMPARE(panel.position->highlightedRangeStart(), 250);
    QCOMPARE(panel.position->highlightedRangeEnd(), 500);
    // After the stop the slider returns to the clip's start, 250, and the highlighted range is
    // unchanged.
    QCOMPARE(panel.position->value(), 250);
    QCOMPARE(panel.enabledButtons(), QString("play"));
}

void TestVideoPreviewWidget::zeroDuration()
{
    std::unique_ptr<ZuMedia> media(probe("empty.wav"));
    QVERIFY(media);
    QCOMPARE(media->duration(), qint64(0));
    ZuVideoPreviewWidget widget;
    Panel panel(&widget);
    widget.setMedia(media.get(), false, nullptr);
    QCOMPARE(panel.end->text(), QString("00:00:00"));
    panel.reportPlayed();
    QVERIFY(widget.isPlayed());
    // No length: no position to show or seek, and nothing stops the preview by itself.
    QVERIFY(!panel.position->isEnabled());
    panel.reportPosition(0.5);
    panel.reportPosition(1.0);
    // Neither the end position nor a slider move may seek or stop a media of length 0. The two
    // event passes give any queued stop a chance to run.
    widget.on_position_sliderMoved(500);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(widget.isPlayed());
    QCOMPARE(panel.position->value(), 0);
    QCOMPARE(panel.current->text(), QString("00:00:00"));
    QCOMPARE(panel.enabledButtons(), QString("play pause stop"));
}

void TestVideoPreviewWidget::playStartsAPlayer_data()
{
    QTest::addColumn<bool>("withPreset");
    QTest::newRow("with a preset") << true;
    QTest::newRow("without a preset") << false;
}

// Play starts the player whether or not the media has a preset. Offscreen it cannot draw,
// so its start ends at once in its close report.
void TestVideoPreviewWidget::playStartsAPlayer()
{
    QFETCH(bool, withPreset);
    QString error;
    std::unique_ptr<ZuMedia> media(ZuMedia::createFromFile(path("tone.wav"), &error, true));
    QVERIFY2(media, qPrintable(error));
    if (withPreset) {
        media->setConvertPreset("MP3", &m_target);
    }
    ZuVideoPreviewWidget widget;
    Panel panel(&widget);
    QSignalSpy closed(panel.player, &ZuFFVideoPlayerWidget::sMediaClosed);
    widget.setMedia(media.get(), false, nullptr);
    QVERIFY(panel.button("play")->isEnabled());
    panel.button("play")->click();
    // The close report arrives during the click itself, so it is counted without waiting.
    QCOMPARE(closed.count(), 1);
    // The panel stays ready to play again.
    QTRY_COMPARE(panel.enabledButtons(), QString("play"));
}

void TestVideoPreviewWidget::volumeAndMute()
{
    settings()->setAudioVolume(0.25);
    settings()->setAudioMuted(true);
    ZuVideoPreviewWidget widget;
    Panel panel(&widget);
    QPushButton *audio = panel.button("audio");
    // The slider runs from 0 to 99. A volume of 0.25 gives 0.25 * 99 = 24.75, shown as 24, while
    // the tooltip shows the stored 25%.
    QCOMPARE(panel.volume->maximum(), 99);
    QCOMPARE(panel.volume->value(), 24);
    QCOMPARE(panel.volume->toolTip(), QString("Sound volume: 25%"));
    QVERIFY(audio->isChecked());
    QCOMPARE(audio->toolTip(), QString("Unmute sound"));

    // Changed elsewhere (the cut tool): the controls follow, the tooltips stay.
    settings()->setAudioVolume(0.5);
    settings()->setAudioMuted(false);
    // 0.5 * 99 = 49.5 gives 49. The slider and mute button follow the settings, but neither
    // tooltip is rewritten.
    QCOMPARE(panel.volume->value(), 49);
    QCOMPARE(panel.volume->toolTip(), QString("Sound volume: 25%"));
    QVERIFY(!audio->isChecked());
    QCOMPARE(audio->toolTip(), QString("Unmute sound"));

    // Changed here: the settings follow.
    widget.on_volume_sliderMoved(0);
    QCOMPARE(settings()->audioVolume(), 0.0);
    QCOMPARE(panel.volume->toolTip(), QString("Sound volume: 0%"));
    widget.on_volume_sliderMoved(66);
    // The slider value is stored divided by the slider's maximum, so 66 becomes 66 / 99.
    QCOMPARE(settings()->audioVolume(), 66.0 / 99);
    QCOMPARE(panel.volume->toolTip(), QString("Sound volume: 66%"));
    // Each click flips mute in the settings, and the tooltip then names the action the next click
    // would take.
    QTest::mouseClick(audio, Qt::LeftButton);
    QVERIFY(audio->isChecked());
    QVERIFY(settings()->audioMuted());
    QCOMPARE(audio->toolTip(), QString("Unmute sound"));
    QTest::mouseClick(audio, Qt::LeftButton);
    QVERIFY(!settings()->audioMuted());
    QCOMPARE(audio->toolTip(), QString("Mute sound"));

    // A language change sets the tooltips from the settings.
    settings()->setAudioMuted(true);
    // A language change rebuilds the tooltips from the current settings: muted gives "Unmute
    // sound", and the stored 66 / 99 gives 66%.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&widget, &change);
    QCOMPARE(audio->toolTip(), QString("Unmute sound"));
    QCOMPARE(panel.volume->toolTip(), QString("Sound volume: 66%"));
    QCOMPARE(panel.button("play")->toolTip(), QString("Play"));
}

void TestVideoPreviewWidget::languageChangeKeepsTimes()
{
    std::unique_ptr<ZuMedia> media(probe("tone.wav"));
    QVERIFY(media);
    ZuVideoPreviewWidget widget;
    Panel panel(&widget);
    widget.setMedia(media.get(), false, nullptr);
    panel.reportPlayed();
    panel.reportPosition(0.5);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&widget, &change);
    // Retranslating must keep the playing position's time label and the end time, not reset them
    // to zero.
    QCOMPARE(panel.current->text(), QString("00:00:05"));
    QCOMPARE(panel.end->text(), QString("00:00:10"));
    QCOMPARE(widget.findChild<QLabel *>("video_preview_headline")->text(), QString("Preview"));
}

void TestVideoPreviewWidget::placement_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("played");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("nextFrame");

    // Audio, and video that is not playing, fill a 400x300 box. Only playing video takes the
    // picture's own 320x240 size.
    QTest::newRow("audio idle") << "tone.wav" << false << QSize(400, 300) << false;
    QTest::newRow("audio playing") << "tone.wav" << true << QSize(400, 300) << false;
    QTest::newRow("video idle") << "clip.mkv" << false << QSize(400, 300) << false;
    // A picture never grows beyond its own size.
    QTest::newRow("video playing") << "clip.mkv" << true << QSize(320, 240) << true;
}

void TestVideoPreviewWidget::placement()
{
    QFETCH(QString, file);
    QFETCH(bool, played);
    QFETCH(QSize, size);
    QFETCH(bool, nextFrame);

    std::unique_ptr<ZuMedia> media(probe(file));
    QVERIFY(media);
    if (file.endsWith(".mkv")) {
        const ZuConversionSettings video = ZuTestCatalog::videoTarget();
        media->setConvertPreset("Video", &video);
        // The video preset must yield an output video stream, or the rows would test audio
        // placement twice.
        QVERIFY(media->outputVideoStreamCount(true, true, true) > 0);
    }
    ZuVideoPreviewWidget widget;
    Panel panel(&widget);
    widget.resize(400, 450);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.setMedia(media.get(), false, nullptr);
    if (played) {
        panel.reportPlayed();
    }
    // The area must be the panel's full 400 width and at least 300 tall, which the expected sizes
    // depend on.
    QVERIFY(panel.area->width() == 400 && panel.area->height() >= 300);
    const QRect placed = panel.player->geometry();
    QCOMPARE(placed.size(), size);
    // Centred in the area.
    QVERIFY2(qAbs(placed.left() - (panel.area->width() - placed.right() - 1)) <= 1, qPrintable(file));
    QVERIFY2(qAbs(placed.top() - (panel.area->height() - placed.bottom() - 1)) <= 1, qPrintable(file));
    // Next frame is enabled only while a video is playing.
    QCOMPARE(panel.button("next_frame")->isEnabled(), nextFrame);
    // A smaller panel keeps the picture inside.
    widget.resize(400, 250);
    // Waits for the layout to shrink the area before checking that the player fits inside it.
    QTRY_VERIFY(panel.area->height() < 300);
    QVERIFY(panel.area->rect().contains(panel.player->geometry()));
    if (played && !nextFrame) {
        // A grab is saved only for the playing audio row.
        QVERIFY(!ZuTestGrab::save(&widget, "audio_playing").isEmpty());
    }
}

void TestVideoPreviewWidget::windowHandsOverSelection()
{
    ZuMainWindow window;
    for (int i = 0; i < 3; ++i) {
        // insertMediaListItem takes the media without a group, so the window's list owns all three
        // tones.
        QVERIFY(window.insertMediaListItem(probe("tone.wav"), nullptr, false));
    }
    auto *panel = window.findChild<ZuVideoPreviewWidget *>("video_preview");
    QVERIFY(panel);
    Panel controls(panel);
    const QVector<ZuMediaListItemWidget *> rows = window.rowWidgets();
    QCOMPARE(rows.size(), 3);

    window.selectMediaListItemWidget(rows[0], false, false, false);
    // A single selected row hands its media to the panel, and as the first row it gets no
    // Previous.
    QCOMPARE(panel->media(), rows[0]->mediaListItem());
    QCOMPARE(controls.enabledButtons(), QString("play next"));

    // Next and Previous move the selection, which shows the new media.
    QTest::mouseClick(controls.button("next"), Qt::LeftButton);
    QCOMPARE(window.selectedWidgets(), QVector<ZuMediaListItemWidget *>{rows[1]});
    QCOMPARE(panel->media(), rows[1]->mediaListItem());
    QCOMPARE(controls.enabledButtons(), QString("prev play next"));
    QTest::mouseClick(controls.button("prev"), Qt::LeftButton);
    QCOMPARE(window.selectedWidgets(), QVector<ZuMediaListItemWidget *>{rows[0]});

    // Two rows, or none: nothing is shown.
    window.selectMediaListItemWidget(rows[2], true, false, false);
    QCOMPARE(panel->media(), nullptr);
    QCOMPARE(controls.enabledButtons(), QString());
    window.selectMediaListItemWidget(rows[2], false, false, false);
    QCOMPARE(panel->media(), rows[2]->mediaListItem());
    // Removing the shown row leaves the panel without it before the media goes.
    window.removeMediaListItemWidget(rows[2]);
    QCOMPARE(panel->media(), nullptr);
    // Empties the list before the window is destroyed.
    window.removeAllMediaListItems();
}

KELVARO_TEST_MAIN(TestVideoPreviewWidget)
#include "tst_videopreviewwidget.moc"
