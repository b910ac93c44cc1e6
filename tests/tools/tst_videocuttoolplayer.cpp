/*
 * Runs the cut tool with its real player in a shown window, first opened alone on a generated tone
 * and film, then twice from the main window. initTestCase starts the application, sends its output
 * to a temporary folder and generates a 10 s sine WAV and a 10 s MKV test pattern with sound.
 * cleanupTestCase shuts the application down. Real decoding finishes later, so the helpers wait up
 * to kTimeout for the player to be ready, to play, and for snapshots to finish. The main-window
 * test drives the modal tool through ZuModalAnswerer with a function that runs while the tool is
 * open.
 */
#include <memory>

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

#include "app/ZuAppSettings.h"
#include "mainwindow/ZuMainWindow.h"
#include "mainwindow/ZuMediaListItemWidget.h"
#include "media/ZuMedia.h"
#include "media/ZuMediaCutClip.h"
#include "media/ZuMediaGroup.h"
#include "player/ZuFFVideoPlayerWidget.h"
#include "tests/support/ZuModalAnswerer.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"
#include "tools/ZuVideoCutToolDialog.h"
#include "widgets/ZuSlider.h"

namespace {

constexpr qint64 kSecond = 1000000;
// In milliseconds, for the QTRY waits on real decoding.
constexpr int kTimeout = 60000;

QString text(const QWidget *p_dialog, const char *p_name)
{
    return p_dialog->findChild<QLabel *>(QLatin1String(p_name))->text();
}

void click(const QWidget *p_dialog, const char *p_name)
{
    p_dialog->findChild<QPushButton *>(QLatin1String(p_name))->click();
}

void seek(QWidget *p_dialog, int p_value)
{
    auto *position = p_dialog->findChild<ZuSlider *>(QStringLiteral("position"));
    position->setValue(p_value);
    emit position->sliderMoved(p_value);
}

// The button rows follow play and pause through posted layout requests: they are settled
// and painted before the picture is taken.
void saveScreen(QWidget *p_dialog, const QString &p_name)
{
    // Only the layout requests are delivered now, and repaint() paints at once. grabWindow then
    // reads the window's pixels from the screen, so the shot matches what is shown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    p_dialog->repaint();
    ZuTestGrab::saveImage(p_dialog->screen()->grabWindow(p_dialog->winId()).toImage(), p_name);
}

void cutAndPlay(ZuVideoCutToolDialog *p_dialog, int p_position)
{
    // A failing QTRY returns from this function, so the caller checks currentTestFailed
    // afterwards.
    QTRY_VERIFY_WITH_TIMEOUT(p_dialog->isPlayerReady(), kTimeout);
    seek(p_dialog, p_position);
    click(p_dialog, "cut");
    // After the cut the player is started, and the function waits for it to run and for the new
    // clip's snapshot.
    click(p_dialog, "play");
    QTRY_VERIFY_WITH_TIMEOUT(
        !p_dialog->findChild<ZuFFVideoPlayerWidget *>(QStringLiteral("video_player"))->isPaused(), kTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(!p_dialog->isSnapshotScheduled(), kTimeout);
}

} // namespace

// The cut tool with its real player in an X11 window, as a new user meets it.
class TestVideoCutToolPlayer : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase();
    void cleanupTestCase() { ZuApplication::instance()->shutDown(); }
    void opensPausedAtTheStart_data();
    void opensPausedAtTheStart();
    void reCutWhileThePlayerPlays();
};

void TestVideoCutToolPlayer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    ZuApplication *app = ZuApplication::instance();
    QVERIFY(app->startUp());
    app->settings()->setOutputFolder(m_dir.path());
    QVERIFY(ZuTestMedia::sine(m_dir.filePath(QStringLiteral("tone.wav")), 10.0));
    QVERIFY(ZuTestMedia::generate(m_dir.filePath(QStringLiteral("film.mkv")),
                                  {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=10", "-f",
                                   "lavfi", "-i", "sine=duration=10", "-c:v", "mpeg4", "-c:a", "flac"}));
}

void TestVideoCutToolPlayer::opensPausedAtTheStart_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("waves");
    QTest::newRow("wav") << "tone.wav" << true;
    QTest::newRow("mkv") << "film.mkv" << false;
}

void TestVideoCutToolPlayer::opensPausedAtTheStart()
{
    QFETCH(QString, file);
    QFETCH(bool, waves);
    std::unique_ptr<ZuMedia> media(ZuMedia::createFromFile(m_dir.filePath(file), nullptr, true));
    QVERIFY(media);
    ZuVideoCutToolDialog dialog(nullptr, media.get(), nullptr);
    dialog.show();
    // The player needs a mapped window before it can show anything.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *player = dialog.findChild<ZuFFVideoPlayerWidget *>(QStringLiteral("video_player"));
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isPlayerReady(), kTimeout);
    // A settled start means paused with no seek still pending.
    QTRY_VERIFY_WITH_TIMEOUT(player->isPaused() && !player->isSeeking(), kTimeout);
    QCOMPARE(text(&dialog, "current"), QStringLiteral("00:00:00.000"));
    QCOMPARE(text(&dialog, "end"), QStringLiteral("00:00:10.000"));
    // Paused, the player still shows where it stands: white waves on black for a sound, the
    // first coloured picture for a film.
    QImage shown;
    // A tone must show over 400 near-white pixels with more than half near black. A film must show
    // over half strongly coloured pixels.
    const auto showsTheStart = [&] {
        shown = ZuTestGrab::grabNativeWindow(player);
        const int area = shown.width() * shown.height();
        if (waves) {
            return ZuTestGrab::countPixels(shown, [](QRgb p) { return qGray(p) > 200; }) > 400 &&
                   ZuTestGrab::countPixels(shown, [](QRgb p) { return qGray(p) < 16; }) > area / 2;
        }
        return ZuTestGrab::countPixels(shown, [](QRgb p) { return QColor(p).saturation() > 150; }) > area / 2;
    };
    QTRY_VERIFY_WITH_TIMEOUT(showsTheStart(), kTimeout);
    // Settled, the paused player draws nothing more until something changes; its picture
    // stays.
    QTRY_VERIFY_WITH_TIMEOUT(!player->isRenderPending(), kTimeout);
    QVERIFY(showsTheStart());
    saveScreen(&dialog, QStringLiteral("start_") + file);
    QCOMPARE(text(&dialog, "current"), QStringLiteral("00:00:00.000"));

    // 400 is 4 s of 10 s, so the cut gives clips 0-4 and 4-10.
    seek(&dialog, 400);
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("cut"))->isEnabled());
    click(&dialog, "cut");
    QCOMPARE(dialog.clips().size(), size_t(2));
    QCOMPARE(dialog.clips()[0]->end(), 4 * kSecond);
    QCOMPARE(dialog.clips()[1]->start(), 4 * kSecond);
    // Let the player show the sought frame and the pictures arrive before the screenshot.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isSnapshotScheduled() && dialog.clips()[1]->snapshotImage(), kTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(!player->isSeeking(), kTimeout);
    // A further pause lets the painted snapshots reach the screen.
    QTest::qWait(300);
    saveScreen(&dialog, QStringLiteral("screen_") + file);
    // No clip is empty, so OK accepts.
    click(&dialog, "ok");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestVideoCutToolPlayer::reCutWhileThePlayerPlays()
{
    ZuMainWindow window;
    ZuMedia *media = ZuMedia::createFromFile(m_dir.filePath(QStringLiteral("film.mkv")), nullptr, true);
    QVERIFY(media);
    window.insertMediaListItem(media, nullptr, false);
    window.show();
    window.selectMediaListItemWidget(qobject_cast<ZuMediaListItemWidget *>(media->widget()), false, false,
                                     false);
    ZuModalAnswerer answerer;
    // Taken by reference, so the second round cuts at 200 without a new function.
    int cutAt = 400;
    // Whatever fails inside the modal tool, the tool is closed, so no failure hangs the test.
    auto cutWhilePlaying = [&cutAt](QWidget *p_widget) {
        auto *dialog = static_cast<ZuVideoCutToolDialog *>(p_widget);
        cutAndPlay(dialog, cutAt);
        // OK is clicked only when everything passed. A tool still open after that is rejected, so
        // the modal call returns.
        if (!QTest::currentTestFailed()) {
            click(dialog, "ok");
        }
        if (dialog->isVisible()) {
            dialog->done(QDialog::Rejected);
        }
    };
    answerer.answerWith(cutWhilePlaying);
    // The tool opens modally here, and the answerer's function runs inside it.
    window.on_tool_cut_clicked();
    // A failure inside the tool is already recorded, so the test only returns.
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(answerer.unexpectedCount(), 0);
    // The cut at 4 s gave a group of two clips after the first list item.
    auto *group = dynamic_cast<ZuMediaGroup *>(window.mediaList().itemAt(1));
    QVERIFY(group);
    QCOMPARE(group->childList().count(), 2);

    // Again from the group's first clip row, while its tool plays: the old group goes after
    // the tool that still held its media.
    auto *member = dynamic_cast<ZuMedia *>(group->childList().itemAt(0));
    window.selectMediaListItemWidget(qobject_cast<ZuMediaListItemWidget *>(member->widget()), false, false,
                                     false);
    // 200 is 2 s inside the first clip of the group.
    cutAt = 200;
    answerer.answerWith(cutWhilePlaying);
    window.on_tool_cut_clicked();
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(answerer.unexpectedCount(), 0);
    auto *replacement = dynamic_cast<ZuMediaGroup *>(window.mediaList().itemAt(1));
    QVERIFY(replacement && replacement != group);
    // The count stays at two, so the new group took the old one's place and was not added beside
    // it.
    QCOMPARE(window.mediaList().count(), 2);
    // The first clip [0, 4 s], selected, was cut at 2 s.
    QCOMPARE(replacement->childList().count(), 3);
}

KELVARO_TEST_MAIN(TestVideoCutToolPlayer)
#include "tst_videocuttoolplayer.moc"
