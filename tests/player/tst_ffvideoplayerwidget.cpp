/*
 * Exercises the player widget under Qt's offscreen platform, where embedding SDL windows is
 * refused, so the widget never gets an SDL window or renderer. initTestCase must run first: it
 * sets SDL up for the platform, starts SDL and the audio device mutex, and writes a one-second
 * tone into a temporary directory. cleanupTestCase undoes the SDL side in reverse order. Each test
 * builds a fresh widget and uses signal spies and getters to check that starts fail or do nothing,
 * and that control calls leave the idle answers unchanged.
 */
#include <SDL.h>

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "ZuFFHelper/ZuFFCommandLineUtil.h"
#include "platform/ZuDisplayPlatform.h"
#include "player/VideoState.h"
#include "player/ZuFFVideoPlayerWidget.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"
#include "tests/support/ZuTestMedia.h"

// The player widget where SDL cannot embed into it: Qt's offscreen platform, whatever
// SDL's video driver. It must stay idle without a renderer and take every call calmly.
class tst_FFVideoPlayerWidget : public QObject
{
    Q_OBJECT

private:
    // Holds the generated tone for the whole run; initTestCase first checks that it is valid.
    QTemporaryDir m_dir;

    // Builds a wide-string player command line: the options, then the tone's path passed through
    // quoteArgument.
    std::wstring toneLine() const
    {
        return (QStringLiteral("ffplay.exe -showmode waves ") +
                ZuFFHelper::ZuFFCommandLineUtil::quoteArgument(m_dir.filePath(QStringLiteral("tone.wav"))))
            .toStdWString();
    }

    // Calls each control on a widget with no running player, then requires the idle answers: not
    // paused, not muted, volume, position and duration 0, not seeking. These hold even though
    // setPaused(true), setMuted(true) and setVolume(0.5) were just called, and a second closeMedia
    // on nothing must be accepted.
    static void exerciseControls(ZuFFVideoPlayerWidget *p_widget)
    {
        p_widget->setPaused(true);
        p_widget->play();
        p_widget->pause();
        p_widget->setMuted(true);
        p_widget->setVolume(0.5);
        p_widget->seekToRelPlayPosition(0.5);
        p_widget->stepToNextFrame();
        p_widget->setVideoFilterGraph("hflip");
        p_widget->setAudioFilterGraph("volume=0.5");
        p_widget->setEditRectVisible(true);
        p_widget->setEditRect(10, 10, 100, 50);
        p_widget->setEditRectReferenceSize(200, 100);
        p_widget->setLogoVisible(false);
        QCOMPARE(p_widget->isPaused(), false);
        QCOMPARE(p_widget->isMuted(), false);
        QCOMPARE(p_widget->volume(), 0.0);
        QCOMPARE(p_widget->relPlayPosition(), 0.0);
        QCOMPARE(p_widget->isSeeking(), false);
        QCOMPARE(p_widget->duration(), 0.0);
        p_widget->closeMedia();
        p_widget->closeMedia();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The checks below rely on the offscreen platform, so a run under another Qt platform
        // stops here.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        // SDL is set up for Qt's platform before SDL_Init runs.
        ZuDisplayPlatform::configureSdl(QGuiApplication::platformName());
        QVERIFY2(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_TIMER) == 0, SDL_GetError());
        // Created once for the run and destroyed in cleanupTestCase, after every widget is gone.
        ZuFFVideoPlayer::VideoState::createAudioDeviceMutex();
        // The one-second sine tone that toneLine points to.
        QVERIFY(ZuTestMedia::sine(m_dir.filePath(QStringLiteral("tone.wav")), 1.0));
    }
    void cleanupTestCase()
    {
        ZuFFVideoPlayer::VideoState::destroyAudioDeviceMutex();
        SDL_Quit();
    }

    void staysIdleWithoutRenderer()
    {
        // Precondition: offscreen Qt must refuse embedding, or the null window and renderer checks
        // below would prove nothing.
        QVERIFY(!ZuDisplayPlatform::canEmbedSdlWindows(QGuiApplication::platformName()));
        ZuFFVideoPlayerWidget widget;
        widget.resize(320, 180);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        // Exposed, yet still without an SDL window or renderer.
        QVERIFY(!widget.sdlWindow());
        QVERIFY(!widget.sdlRenderer());
        exerciseControls(&widget);
        // Qt paints the widget normally; nothing of its own is drawn.
        QVERIFY(!ZuTestGrab::save(&widget, QStringLiteral("idle_offscreen")).isEmpty());
    }

    // A start without a renderer fails inside playMedia and reports the close there.
    void playWithoutRendererReportsClose()
    {
        ZuFFVideoPlayerWidget widget;
        QSignalSpy played(&widget, &ZuFFVideoPlayerWidget::sMediaPlayed);
        QSignalSpy closed(&widget, &ZuFFVideoPlayerWidget::sMediaClosed);
        // The failure is reported before playMedia returns: exactly one sMediaClosed and no
        // sMediaPlayed.
        widget.playMedia(toneLine());
        QCOMPARE(played.count(), 0);
        QCOMPARE(closed.count(), 1);
        exerciseControls(&widget);
        // Controls called after the failed start emit no further close.
        QCOMPARE(closed.count(), 1);
    }

    void lineWithoutWordsStartsNothing()
    {
        ZuFFVideoPlayerWidget widget;
        QSignalSpy played(&widget, &ZuFFVideoPlayerWidget::sMediaPlayed);
        QSignalSpy closed(&widget, &ZuFFVideoPlayerWidget::sMediaClosed);
        // A line of only spaces emits neither played nor closed.
        widget.playMedia(L"   ");
        QCOMPARE(played.count(), 0);
        QCOMPARE(closed.count(), 0);
        exerciseControls(&widget);
        // The never started player goes silently.
        QCOMPARE(closed.count(), 0);
    }

    // Qt offscreen while SDL speaks X11 would end in a fatal X error if the widget embedded.
    void offscreenQtWithX11Sdl()
    {
        // SDL's x11 driver needs an X display, so the test is skipped when DISPLAY is unset.
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            QSKIP("no X display to start SDL's x11 driver on");
        }
        // Restarts only SDL's video part on the x11 driver; audio and timer keep running.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        QVERIFY2(SDL_VideoInit("x11") == 0, SDL_GetError());
        QCOMPARE(QByteArray(SDL_GetCurrentVideoDriver()), QByteArray("x11"));
        // Even with SDL on x11, offscreen Qt must refuse embedding.
        QVERIFY(!ZuDisplayPlatform::canEmbedSdlWindows(QGuiApplication::platformName()));
        {
            // The inner scope destroys the widget before SDL's video part is shut down below.
            ZuFFVideoPlayerWidget widget;
            widget.show();
            QVERIFY(QTest::qWaitForWindowExposed(&widget));
            QVERIFY(!widget.sdlWindow());
            QVERIFY(!widget.sdlRenderer());
            QSignalSpy closed(&widget, &ZuFFVideoPlayerWidget::sMediaClosed);
            widget.playMedia(toneLine());
            QCOMPARE(closed.count(), 1);
            exerciseControls(&widget);
        }
        // Brings the video part back through the normal subsystem init, so later tests run as
        // configured.
        SDL_VideoQuit();
        QVERIFY2(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0, SDL_GetError());
    }

    void overlayOpacityIsClamped_data()
    {
        QTest::addColumn<double>("opacity");
        QTest::addColumn<double>("stored");
        // Rows check clamping into 0..1: 1.7 stores 1.0, -0.2 stores 0.0, and values inside or on
        // the edge are kept.
        QTest::newRow("above one") << 1.7 << 1.0;
        QTest::newRow("below zero") << -0.2 << 0.0;
        QTest::newRow("inside") << 0.25 << 0.25;
        QTest::newRow("one") << 1.0 << 1.0;
    }
    void overlayOpacityIsClamped()
    {
        QFETCH(double, opacity);
        ZuFFVideoPlayerWidget widget;
        // The default opacity is 1.0.
        QCOMPARE(widget.editRectOverlayOpacity(), 1.0);
        widget.setEditRectOverlayOpacity(opacity);
        QTEST(widget.editRectOverlayOpacity(), "stored");
    }

    void editRectSettersStore()
    {
        ZuFFVideoPlayerWidget widget;
        QVERIFY(!widget.isEditRectVisible());
        QVERIFY(widget.isLogoVisible());
        // Defaults: rectangle hidden, logo visible, rectangle empty at the origin.
        QCOMPARE(widget.editRect(), QRect(0, 0, 0, 0));
        widget.setEditRect(3, 4, 50, 60);
        QCOMPARE(widget.editRect(), QRect(3, 4, 50, 60));
        widget.setEditRectVisible(true);
        QVERIFY(widget.isEditRectVisible());
        widget.setLogoVisible(false);
        QVERIFY(!widget.isLogoVisible());
        // Without a renderer no overlay texture exists, even with the rectangle shown.
        QVERIFY(!widget.editRectOverlayTexture());
    }
};

KELVARO_TEST_MAIN(tst_FFVideoPlayerWidget)
#include "tst_ffvideoplayerwidget.moc"
