/*
 * Runs the player widget embedded in a real X11 window, where showing it yields an SDL renderer.
 * initTestCase starts SDL and the audio device mutex, then generates a two-second two-channel tone
 * and a two-second 320x180 test video; cleanupTestCase undoes the SDL side. Tests play these
 * through playMedia, watch the signals with spies, poll with the QTRY macros, and read the screen
 * back with grabWidget to check drawn pixels. PointerWidget replaces the global mouse read with a
 * pointer and button held by the test, so edit-rectangle drags and override cursors can be checked
 * without input devices.
 */
#include <SDL.h>

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFCommandLineUtil.h"
#include "platform/ZuDisplayPlatform.h"
#include "player/VideoState.h"
#include "player/ZuFFVideoPlayerWidget.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"

namespace {
// Timeout in milliseconds for the QTRY waits on playback, which can be slow on a loaded machine.
constexpr int Patience = 30000;

// A player widget whose pointer the test holds, so drags need no real mouse.
class PointerWidget : public ZuFFVideoPlayerWidget
{
public:
    // Global screen position reported by readGlobalMouse; tests derive it from mapToGlobal of the
    // widget's origin.
    QPoint pointer;
    // Button state returned by readGlobalMouse; setting it false ends a drag.
    bool pressed = false;
    // How often the widget saw the button down: a drag starts where the press was first seen.
    int pressedReads = 0;

    // Presses the button where the pointer is and waits until the widget has seen it there.
    void press()
    {
        pressed = true;
        // Resets the count, then polls until the widget has read the mouse at least once with the
        // button down. A following pointer move is then seen as a drag from this place, not as a
        // press at the new place.
        pressedReads = 0;
        QTRY_VERIFY(pressedReads > 0);
    }

protected:
    // Stands in for the real mouse: hands the widget the test's pointer and counts each read made
    // while the button is down.
    bool readGlobalMouse(QPoint *p_position) override
    {
        *p_position = pointer;
        if (pressed) {
            ++pressedReads;
        }
        return pressed;
    }
};

// Returns the application's override cursor shape, or Qt::BlankCursor when there is none, so
// QTRY_COMPARE can compare a plain value.
Qt::CursorShape overrideShape()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BlankCursor;
}

// Counts the pixels that pass the test, row by row; used for thresholds such as the number of
// white wave pixels.
int countPixels(const QImage &p_image, const std::function<bool(QRgb)> &p_test)
{
    int count = 0;
    for (int y = 0; y < p_image.height(); ++y) {
        for (int x = 0; x < p_image.width(); ++x) {
            if (p_test(p_image.pixel(x, y))) {
                ++count;
            }
        }
    }
    return count;
}

// Colour test for the idle logo; tests use it both to find the logo and to prove it is gone.
bool isLogoOrange(QRgb p_pixel)
{
    return qRed(p_pixel) > 200 && qGreen(p_pixel) > 130 && qGreen(p_pixel) < 200 && qBlue(p_pixel) < 120;
}

QImage grabWidget(QWidget *p_widget)
{
    // Reads the widget's native window back from the screen, so what SDL drew there is what gets
    // checked. Converting to RGB32 lets pixel() compare directly with qRgb values.
    return p_widget->screen()->grabWindow(p_widget->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}
} // namespace

// The player widget embedded in a real X11 window: playing, closing, drawing and the edit
// rectangle's cursor.
class tst_FFVideoPlayerWidgetXcb : public QObject
{
    Q_OBJECT

private:
    // Holds the generated tone and clip for the whole run.
    QTemporaryDir m_dir;

    // Joins the player options and a file from the temporary directory, path passed through
    // quoteArgument, into one wide-string command line.
    std::wstring line(const QString &p_options, const char *p_file) const
    {
        return (QStringLiteral("ffplay.exe ") + p_options + QLatin1Char(' ') +
                ZuFFHelper::ZuFFCommandLineUtil::quoteArgument(m_dir.filePath(QString::fromLatin1(p_file))))
            .toStdWString();
    }

    static void showWidget(ZuFFVideoPlayerWidget *p_widget, const QSize &p_size = QSize(400, 200))
    {
        p_widget->resize(p_size);
        p_widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(p_widget));
        // Showing must have produced an SDL renderer, or the drawing checks would have nothing to
        // look at.
        QVERIFY(p_widget->sdlRenderer());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        ZuDisplayPlatform::configureSdl(QGuiApplication::platformName());
        QVERIFY2(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_TIMER) == 0, SDL_GetError());
        ZuFFVideoPlayer::VideoState::createAudioDeviceMutex();
        // Two tones an octave apart, so the waves are easy to see.
        QVERIFY(
            ZuTestMedia::generate(m_dir.filePath(QStringLiteral("tone.wav")),
                                  {"-f", "lavfi", "-i", "sine=frequency=220:duration=2", "-f", "lavfi", "-i",
                                   "sine=frequency=440:duration=2", "-filter_complex", "amerge=inputs=2"}));
        // 320x180 at 25 frames per second for two seconds; videoWithTheEditRectangle shows it
        // doubled at 640x360.
        QVERIFY(ZuTestMedia::generate(
            m_dir.filePath(QStringLiteral("clip.mkv")),
            {"-f", "lavfi", "-i", "testsrc=size=320x180:rate=25:duration=2", "-c:v", "mpeg4", "-q:v", "3"}));
    }
    void cleanupTestCase()
    {
        ZuFFVideoPlayer::VideoState::destroyAudioDeviceMutex();
        SDL_Quit();
    }

    void playsToTheEndWithAutoExit()
    {
        ZuFFVideoPlayerWidget widget;
        showWidget(&widget);
        QSignalSpy played(&widget, &ZuFFVideoPlayerWidget::sMediaPlayed);
        QSignalSpy closed(&widget, &ZuFFVideoPlayerWidget::sMediaClosed);
        QSignalSpy positions(&widget, &ZuFFVideoPlayerWidget::sRelPlayPositionChanged);
        QSignalSpy ended(&widget, &ZuFFVideoPlayerWidget::sEndReached);
        // Read while it plays: on a loaded machine the whole tone may have played, and the
        // player closed, by the time the test looks again.
        double durationWhilePlaying = -1;
        // Only the first position update stores the duration, taken while the media is still open.
        connect(&widget, &ZuFFVideoPlayerWidget::sRelPlayPositionChanged, &widget, [&] {
            if (durationWhilePlaying < 0) {
                durationWhilePlaying = widget.duration();
            }
        });
        widget.playMedia(line(QStringLiteral("-autoexit -showmode waves"), "tone.wav"));
        QCOMPARE(played.count(), 1);
        QCOMPARE(closed.count(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!positions.isEmpty(), Patience);
        // The duration is in microseconds: the two-second tone gives 2e6, accepted within 1e5
        // either way.
        QVERIFY2(qAbs(durationWhilePlaying - 2e6) < 1e5, qPrintable(QString::number(durationWhilePlaying)));
        // With -autoexit the player closes itself at the end, giving exactly one close and one
        // end-reached signal.
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, Patience);
        QCOMPARE(played.count(), 1);
        QCOMPARE(ended.count(), 1);
        // The last reported position is above 0.9 of the length.
        QVERIFY2(positions.last().at(0).toDouble() > 0.9, qPrintable(positions.last().at(0).toString()));
        // The closed player answers as none.
        QCOMPARE(widget.duration(), 0.0);
    }

    void playingTwiceClosesTheFirstSilently()
    {
        ZuFFVideoPlayerWidget widget;
        showWidget(&widget);
        QSignalSpy played(&widget, &ZuFFVideoPlayerWidget::sMediaPlayed);
        QSignalSpy closed(&widget, &ZuFFVideoPlayerWidget::sMediaClosed);
        widget.playMedia(line(QStringLiteral("-showmode waves"), "tone.wav"));
        // The second playMedia replaces the first without emitting sMediaClosed for it, and both
        // count as played.
        widget.playMedia(line(QStringLiteral("-autoexit"), "clip.mkv"));
        QCOMPARE(played.count(), 2);
        QCOMPARE(closed.count(), 0);
        // The single close comes from the clip ending under -autoexit.
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, Patience);
        // Closing an already closed widget emits nothing more.
        widget.closeMedia();
        QCOMPARE(closed.count(), 1);
    }

    void unreadableFileReportsClose()
    {
        ZuFFVideoPlayerWidget widget;
        showWidget(&widget);
        QSignalSpy played(&widget, &ZuFFVideoPlayerWidget::sMediaPlayed);
        QSignalSpy closed(&widget, &ZuFFVideoPlayerWidget::sMediaClosed);
        widget.playMedia(line(QString(), "missing.wav"));
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, Patience);
        // Zero or one played signal is accepted, depending on when the missing file fails; the
        // close must come either way.
        QVERIFY(played.count() <= 1);
    }

    // Receivers may close the media from inside the player's own signals; the sanitizer
    // build checks that nothing is used after it was freed.
    void closingFromInsideItsSignals_data()
    {
        // Each row names the signal whose receiver closes the media. Only the closed row needs
        // -autoexit so the player closes by itself, and the pause row is triggered by the pause
        // call below.
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QString>("options");
        QTest::newRow("media closed") << QStringLiteral("closed") << QStringLiteral("-autoexit");
        QTest::newRow("end reached") << QStringLiteral("ended") << QString();
        QTest::newRow("position") << QStringLiteral("position") << QString();
        QTest::newRow("pause") << QStringLiteral("pause") << QString();
    }
    void closingFromInsideItsSignals()
    {
        QFETCH(QString, signal);
        QFETCH(QString, options);
        ZuFFVideoPlayerWidget widget;
        showWidget(&widget);
        int calls = 0;
        QMetaObject::Connection connection;
        // Once: the next media must play on.
        auto close = [&widget, &calls, &connection]() {
            ++calls;
            QObject::disconnect(connection);
            widget.closeMedia();
        };
        if (signal == QLatin1String("closed")) {
            connection = connect(&widget, &ZuFFVideoPlayerWidget::sMediaClosed, &widget, close);
        } else if (signal == QLatin1String("ended")) {
            connection = connect(&widget, &ZuFFVideoPlayerWidget::sEndReached, &widget, close);
        } else if (signal == QLatin1String("position")) {
            connection = connect(&widget, &ZuFFVideoPlayerWidget::sRelPlayPositionChanged, &widget, close);
        } else {
            connection = connect(&widget, &ZuFFVideoPlayerWidget::sPauseChanged, &widget, close);
        }
        QSignalSpy played(&widget, &ZuFFVideoPlayerWidget::sMediaPlayed);
        widget.playMedia(line(options + QStringLiteral(" -showmode waves"), "tone.wav"));
        QCOMPARE(played.count(), 1);
        if (signal == QLatin1String("pause")) {
            // Emits sPauseChanged for the pause row; the other rows wait for playback to emit
            // their signal.
            widget.pause();
        }
        QTRY_COMPARE_WITH_TIMEOUT(calls, 1, Patience);
        // After the close from inside the signal, the widget gives idle answers: position 0 and
        // not paused.
        QCOMPARE(widget.relPlayPosition(), 0.0);
        QVERIFY(!widget.isPaused());
        // The widget goes on: idle ticks, then another media plays.
        widget.playMedia(line(QStringLiteral("-autoexit"), "clip.mkv"));
        QCOMPARE(played.count(), 2);
        // The clip must really advance, proving the widget recovered from the nested close.
        QTRY_VERIFY_WITH_TIMEOUT(widget.relPlayPosition() > 0.1, Patience);
        widget.closeMedia();
    }

    void destroyedWhilePlayingIsSilent()
    {
        int closes = 0;
        {
            ZuFFVideoPlayerWidget widget;
            showWidget(&widget);
            // The counter lives outside the block and outlives the widget, so a close emitted
            // during its destruction would still be counted.
            connect(&widget, &ZuFFVideoPlayerWidget::sMediaClosed, [&closes]() { ++closes; });
            widget.playMedia(line(QString(), "clip.mkv"));
            QTRY_VERIFY_WITH_TIMEOUT(widget.relPlayPosition() > 0.1, Patience);
        }
        // Destroying a playing widget emits no sMediaClosed.
        QCOMPARE(closes, 0);
    }

    void wavesOfAnAudioFile()
    {
        ZuFFVideoPlayerWidget widget;
        showWidget(&widget, QSize(480, 270));
        widget.playMedia(line(QStringLiteral("-showmode waves"), "tone.wav"));
        // Pausing after 0.3 of the tone keeps the grabbed picture still.
        QTRY_VERIFY_WITH_TIMEOUT(widget.relPlayPosition() > 0.3, Patience);
        widget.pause();
        QTRY_VERIFY(widget.isPaused());
        // On a busy machine the window may still hold a corner of the idle picture it showed
        // before the player's first drawing at the window's final size.
        QImage picture;
        // Grabs again until no logo pixel remains, keeping the last grab in picture for the checks
        // below.
        QTRY_VERIFY_WITH_TIMEOUT((picture = grabWidget(&widget), countPixels(picture, isLogoOrange) == 0),
                                 Patience);
        ZuTestGrab::saveImage(picture, QStringLiteral("waves"));
        // ffplay-style waves: white traces on black, one band per channel, no idle logo.
        const int white = countPixels(picture, [](QRgb p) { return qGray(p) > 200; });
        const int black = countPixels(picture, [](QRgb p) { return qGray(p) < 16; });
        QVERIFY2(white > 400, qPrintable(QString::number(white)));
        // Black must cover more than half the window; for 480x270 that is over 64800 pixels.
        QVERIFY2(black > picture.width() * picture.height() / 2, qPrintable(QString::number(black)));
        QCOMPARE(countPixels(picture, isLogoOrange), 0);
        widget.closeMedia();
    }

    void videoWithTheEditRectangle()
    {
        ZuFFVideoPlayerWidget widget;
        showWidget(&widget, QSize(640, 360));
        widget.playMedia(line(QString(), "clip.mkv"));
        QTRY_VERIFY_WITH_TIMEOUT(widget.relPlayPosition() > 0.3, Patience);
        widget.pause();
        // The rectangle is in the video's pixels: 320x180 shown at twice the size.
        widget.setEditRect(40, 30, 160, 90);
        widget.setEditRectVisible(true);
        QImage picture;
        // The 320x180 video doubled maps the rectangle 40,30,160,90 to window pixels 80,60 up to
        // 400,240. So (160,60) lies on its top edge, (80,150) on its left edge and (399,100) on
        // its right edge, and all three must show the same colour.
        QTRY_VERIFY((picture = grabWidget(&widget), picture.pixel(160, 60) == qRgb(255, 177, 89)));
        ZuTestGrab::saveImage(picture, QStringLiteral("video_editrect"));
        QCOMPARE(picture.pixel(80, 150), qRgb(255, 177, 89));
        QCOMPARE(picture.pixel(399, 100), qRgb(255, 177, 89));
        widget.closeMedia();
    }

    void idlePictureWithTheLogo()
    {
        ZuFFVideoPlayerWidget widget;
        showWidget(&widget);
        QImage picture;
        // The logo is fitted into 400x200 as 200x200 at (100, 0): its ring passes (125, 100).
        QTRY_VERIFY((picture = grabWidget(&widget), isLogoOrange(picture.pixel(126, 100))));
        ZuTestGrab::saveImage(picture, QStringLiteral("idle_logo"));
        // Points left and right of the 200x200 logo square at (100,0) carry no logo colour.
        QVERIFY(!isLogoOrange(picture.pixel(50, 100)));
        QVERIFY(!isLogoOrange(picture.pixel(350, 100)));
        // Shrinks with the widget's smaller side.
        widget.resize(200, 120);
        // The smaller side 120 gives a 120x120 logo at (40,0), so the ring point 126 scales to 40
        // + 26*120/200 = 55.6, hence x = 55.
        QTRY_VERIFY((picture = grabWidget(&widget),
                     picture.size() == QSize(200, 120) && isLogoOrange(picture.pixel(55, 60))));
        ZuTestGrab::saveImage(picture, QStringLiteral("idle_logo_small"));
        // Hiding the logo redraws the idle picture without any orange.
        widget.setLogoVisible(false);
        QTRY_VERIFY((picture = grabWidget(&widget), countPixels(picture, isLogoOrange) == 0));
        ZuTestGrab::saveImage(picture, QStringLiteral("idle_nologo"));
    }

    // Nothing new, no tick: the idle picture is drawn once, and again when the window was
    // covered, resized or changed.
    void idlePictureIsDrawnOnlyOnChange()
    {
        ZuFFVideoPlayerWidget widget;
        showWidget(&widget);
        QImage picture;
        QTRY_VERIFY((picture = grabWidget(&widget), isLogoOrange(picture.pixel(126, 100))));
        // After the first idle drawing nothing stays pending; this state is checked again after
        // each change below.
        QTRY_VERIFY(!widget.isRenderPending());

        // Another window over it and away again: X forgets what was under it.
        QWidget cover;
        // Bypassing the window manager lets the frameless cover land exactly over the widget's
        // global rectangle.
        cover.setWindowFlags(Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
        cover.setStyleSheet(QStringLiteral("background: rgb(0, 0, 255)"));
        cover.setGeometry(QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()));
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        cover.raise();
        // While the blue cover is raised, the screen grab of the widget's area no longer shows the
        // ring.
        QTRY_VERIFY((picture = grabWidget(&widget), !isLogoOrange(picture.pixel(126, 100))));
        cover.hide();
        // The logo must return after the cover leaves, so the widget redrew the uncovered window.
        QTRY_VERIFY((picture = grabWidget(&widget), isLogoOrange(picture.pixel(126, 100))));
        ZuTestGrab::saveImage(picture, QStringLiteral("idle_logo_uncovered"));
        // That redraw, too, leaves nothing pending.
        QTRY_VERIFY(!widget.isRenderPending());

        widget.resize(200, 120);
        QTRY_VERIFY((picture = grabWidget(&widget),
                     picture.size() == QSize(200, 120) && isLogoOrange(picture.pixel(55, 60))));
        QTRY_VERIFY(!widget.isRenderPending());
        widget.setLogoVisible(false);
        QTRY_VERIFY((picture = grabWidget(&widget), countPixels(picture, isLogoOrange) == 0));
        // The logo change also ends with no pending render.
        QTRY_VERIFY(!widget.isRenderPending());
    }

    // A paused player is not refreshed until something changes: a seek shows the waves of
    // the new place, and the ticks stop again.
    void pausedPlayerWaitsForAChange()
    {
        ZuFFVideoPlayerWidget widget;
        showWidget(&widget, QSize(480, 270));
        widget.playMedia(line(QStringLiteral("-showmode waves"), "tone.wav"));
        QTRY_VERIFY_WITH_TIMEOUT(widget.relPlayPosition() > 0.1, Patience);
        // While playing, a render is pending.
        QVERIFY(widget.isRenderPending());
        widget.pause();
        // Pausing lets the pending render clear.
        QTRY_VERIFY_WITH_TIMEOUT(!widget.isRenderPending(), Patience);

        widget.seekToRelPlayPosition(0.5);
        // A seek while paused asks for a render at once.
        QVERIFY(widget.isRenderPending());
        // Waits until both the seek and its render are done; the player stays paused within 0.05
        // of 0.5.
        QTRY_VERIFY_WITH_TIMEOUT(!widget.isSeeking() && !widget.isRenderPending(), Patience);
        QVERIFY(widget.isPaused());
        QVERIFY2(qAbs(widget.relPlayPosition() - 0.5) < 0.05,
                 qPrintable(QString::number(widget.relPlayPosition())));
        QImage picture;
        QTRY_VERIFY_WITH_TIMEOUT((picture = grabWidget(&widget),
                                  countPixels(picture, [](QRgb p) { return qGray(p) > 200; }) > 400),
                                 Patience);
        ZuTestGrab::saveImage(picture, QStringLiteral("waves_paused_seek"));

        widget.play();
        // Resuming asks for a render at once.
        QVERIFY(widget.isRenderPending());
        // A position beyond 0.6 shows playback went on from the seek point.
        QTRY_VERIFY_WITH_TIMEOUT(widget.relPlayPosition() > 0.6, Patience);
        widget.closeMedia();
    }

    void idleEditRectangleInReferenceCoordinates()
    {
        PointerWidget widget;
        showWidget(&widget);
        widget.setLogoVisible(false);
        widget.setEditRectReferenceSize(200, 100);
        widget.setEditRect(10, 10, 100, 50);
        widget.setEditRectVisible(true);
        QImage picture;
        // Reference 200x100 in a 400x200 widget scales by 2, so the rectangle 10,10,100,50 spans
        // window pixels 20,20 to 220,120. (100,20), (20,60), (219,60) and (100,119) lie on its
        // four edges, and (15,15) just outside the top-left corner is also expected in the colour.
        // The centre (100,60) is not.
        QTRY_VERIFY((picture = grabWidget(&widget), picture.pixel(100, 20) == qRgb(255, 177, 89)));
        ZuTestGrab::saveImage(picture, QStringLiteral("idle_editrect"));
        QCOMPARE(picture.pixel(20, 60), qRgb(255, 177, 89));
        QCOMPARE(picture.pixel(219, 60), qRgb(255, 177, 89));
        QCOMPARE(picture.pixel(100, 119), qRgb(255, 177, 89));
        QCOMPARE(picture.pixel(15, 15), qRgb(255, 177, 89));
        QVERIFY(picture.pixel(100, 60) != qRgb(255, 177, 89));
        // A zero width draws nothing.
        widget.setEditRect(10, 10, 0, 50);
        QTRY_VERIFY((picture = grabWidget(&widget), picture.pixel(20, 60) != qRgb(255, 177, 89)));
        // No pixel of that colour remains anywhere in the window.
        QCOMPARE(countPixels(picture, [](QRgb p) { return p == qRgb(255, 177, 89); }), 0);
    }

    void dragRequestsAndCursor()
    {
        PointerWidget widget;
        showWidget(&widget);
        widget.setEditRectReferenceSize(200, 100);
        widget.setEditRect(10, 10, 100, 50);
        QSignalSpy requests(&widget, &ZuFFVideoPlayerWidget::sEditRectRequest);
        const QPoint origin = widget.mapToGlobal(QPoint(0, 0));
        // At scale 2, window point (20,20) is the rectangle's top-left corner, so the diagonal
        // resize cursor shows once the rectangle is visible.
        widget.pointer = origin + QPoint(20, 20);
        // Hidden rectangle: no cursor of its own.
        QTest::qWait(50);
        QVERIFY(!QGuiApplication::overrideCursor());
        widget.setEditRectVisible(true);
        QTRY_COMPARE(overrideShape(), Qt::SizeFDiagCursor);
        widget.press();
        // The 3-pixel move is 1.5 in reference units at scale 2, the value the fourth request
        // argument carries; the drag reports the top-left point.
        widget.pointer += QPoint(3, 0);
        QTRY_COMPARE(requests.count(), 1);
        const QList<QVariant> request = requests.takeFirst();
        QCOMPARE(request.at(0).value<ZuEditableRectPointOrSide>(), ZuEditableRectPointOrSide::TopLeftPoint);
        QCOMPARE(request.at(3).toDouble(), 1.5);
        QCOMPARE(request.at(5).toDouble(), 10.0);
        // Switched off mid-drag: the cursor comes back at once.
        widget.setEditRectVisible(false);
        // Hiding the rectangle clears the override cursor within the call, without waiting for a
        // poll.
        QVERIFY(!QGuiApplication::overrideCursor());
        // The button is released before the rectangle shows again, so no drag resumes.
        widget.pressed = false;
        widget.setEditRectVisible(true);
        // (100,60) lies inside the scaled rectangle, 20..220 by 20..120, so the move cursor shows.
        widget.pointer = origin + QPoint(100, 60);
        QTRY_COMPARE(overrideShape(), Qt::SizeAllCursor);
        // (300,180) lies outside it: no override cursor and no request.
        widget.pointer = origin + QPoint(300, 180);
        QTRY_VERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(requests.count(), 0);
    }

    void hidingMidDragRestoresTheCursor()
    {
        PointerWidget widget;
        showWidget(&widget);
        widget.setEditRectReferenceSize(200, 100);
        widget.setEditRect(10, 10, 100, 50);
        widget.setEditRectVisible(true);
        // Another override cursor of the application stays where it is.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const QPoint origin = widget.mapToGlobal(QPoint(0, 0));
        // (220,70) lies on the scaled rectangle's right edge, which gives the horizontal resize
        // cursor.
        widget.pointer = origin + QPoint(220, 70);
        widget.press();
        QTRY_COMPARE(overrideShape(), Qt::SizeHorCursor);
        widget.pointer += QPoint(4, 2);
        // Created after the press, so the spy counts only requests from the 4-pixel move.
        QSignalSpy requests(&widget, &ZuFFVideoPlayerWidget::sEditRectRequest);
        QTRY_COMPARE(requests.count(), 1);
        // Hiding mid-drag removes only the widget's own cursor; the application's wait cursor is
        // still the current override.
        widget.hide();
        QCOMPARE(overrideShape(), Qt::WaitCursor);
        // Shown again with the button still down: a new grab, no jump from the old place.
        widget.pointer += QPoint(40, 0);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        // Gives the widget time to poll; the 40-pixel jump made while hidden must not produce a
        // request.
        QTest::qWait(50);
        QCOMPARE(requests.count(), 1);
        widget.pressed = false;
        widget.hide();
        // After release and hide, the wait cursor set by the test is still current, and the test
        // then restores it itself.
        QCOMPARE(overrideShape(), Qt::WaitCursor);
        QGuiApplication::restoreOverrideCursor();
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

KELVARO_TEST_MAIN(tst_FFVideoPlayerWidgetXcb)
#include "tst_ffvideoplayerwidget_xcb.moc"
