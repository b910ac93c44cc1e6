/*
 * Exercises ZuSDLWidget embedded in an X11 window. A probe subclass paints a fixed colour, counts
 * render ticks in a shared log and records any tick that starts while another is still running.
 * The tests check that ticks never overlap, go on while the widget is hidden, stop once no more
 * are wanted and start again on request, and stop after deletion. They also check that the SDL
 * renderer paints the whole native window and follows resizes. initTestCase insists on the xcb
 * platform and SDL's x11 driver before any of this runs.
 */
#include <SDL.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "platform/ZuDisplayPlatform.h"
#include "player/ZuSDLWidget.h"
#include "tests/support/ZuTestGrab.h"
#include "tests/support/ZuTestMain.h"

namespace {
// The tick interval in milliseconds handed to the widget base. It also scales the slow tick (three
// intervals) and the wait after deletion (ten intervals).
constexpr int Interval = 10;

// Lives in the test function, outside the widget, so the counts stay readable after the widget is
// deleted.
struct TickLog
{
    int ticks = 0;
    int overlaps = 0;
};

// Clears to a fixed colour on every tick; the tick itself is slow and keeps the event loop
// running, which would let a periodic timer fire into it again.
class ProbeWidget : public ZuSDLWidget
{
public:
    // The log is not owned and must outlive the widget.
    ProbeWidget(TickLog *p_log) : ZuSDLWidget(nullptr, Interval), m_log(p_log) {}

    // Whether a tick follows by itself.
    bool keepTicking = true;

protected:
    void onSDLRender() override
    {
        // If m_inside is still set, this call began while an earlier tick was inside processEvents
        // below, which counts as an overlap.
        if (m_inside) {
            ++m_log->overlaps;
        }
        m_inside = true;
        ++m_log->ticks;
        SDL_SetRenderDrawColor(sdlRenderer(), 0, 128, 255, 255);
        SDL_RenderClear(sdlRenderer());
        SDL_RenderPresent(sdlRenderer());
        QElapsedTimer slow;
        slow.start();
        // Pumps events for three intervals. A plain periodic timer of Interval milliseconds would
        // get about three chances to fire inside this one tick.
        while (slow.elapsed() < 3 * Interval) {
            QCoreApplication::processEvents();
        }
        m_inside = false;
    }
    // The base reads this to decide whether another tick follows. ticksWaitForARequest switches it
    // off and on again.
    bool needsRenderTick() const override { return keepTicking; }

private:
    TickLog *m_log;
    bool m_inside = false;
};

// Width and height start at 0, so a failed query reports an empty size instead of garbage.
QSize rendererSize(SDL_Renderer *p_renderer)
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(p_renderer, &width, &height);
    return QSize(width, height);
}
} // namespace

class tst_SDLWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Embedding needs X11, so any other platform fails here once rather than in every test.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        ZuDisplayPlatform::configureSdl(QGuiApplication::platformName());
        QVERIFY2(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) == 0, SDL_GetError());
        QCOMPARE(QByteArray(SDL_GetCurrentVideoDriver()), QByteArray("x11"));
        QVERIFY(ZuDisplayPlatform::canEmbedSdlWindows(QGuiApplication::platformName()));
    }
    void cleanupTestCase() { SDL_Quit(); }

    void ticksRunWithoutOverlapping()
    {
        TickLog log;
        ProbeWidget widget(&log);
        widget.resize(320, 180);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QVERIFY(widget.sdlWindow());
        QVERIFY(widget.sdlRenderer());
        // Having no Qt paint engine means Qt does not paint over what SDL draws.
        QVERIFY(widget.paintEngine() == nullptr);
        // Twenty ticks, each lasting at least three intervals, give many chances for a timer to
        // fire into a running tick.
        QTRY_VERIFY(log.ticks >= 20);
        QCOMPARE(log.overlaps, 0);
        // Ticks go on while hidden; subclasses decide what to draw.
        widget.hide();
        const int hiddenFrom = log.ticks;
        QTRY_VERIFY(log.ticks >= hiddenFrom + 5);
        QCOMPARE(log.overlaps, 0);
    }

    void drawsIntoTheNativeWindow()
    {
        TickLog log;
        ProbeWidget widget(&log);
        widget.resize(320, 180);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QImage picture;
        // The comma expression takes a fresh grab on each retry until the centre pixel shows the
        // clear colour. The corner checks below then use that same grab.
        QTRY_VERIFY((picture = widget.screen()->grabWindow(widget.winId()).toImage(),
                     picture.pixel(160, 90) == qRgb(0, 128, 255)));
        QCOMPARE(picture.pixel(0, 0), qRgb(0, 128, 255));
        QCOMPARE(picture.pixel(319, 179), qRgb(0, 128, 255));
    }

    void rendererFollowsResizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("larger") << QSize(500, 300);
        QTest::newRow("smaller") << QSize(120, 80);
        QTest::newRow("tall") << QSize(90, 400);
    }
    void rendererFollowsResizes()
    {
        QFETCH(QSize, size);
        TickLog log;
        ProbeWidget widget(&log);
        widget.resize(320, 180);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        // Waits for the starting size first, so the comparison after the resize reflects the
        // resize and not startup.
        QTRY_COMPARE(rendererSize(widget.sdlRenderer()), QSize(320, 180));
        widget.resize(size);
        QTRY_COMPARE(rendererSize(widget.sdlRenderer()), size);
        QImage picture;
        // The grab itself must also have the new size, with the far corner painted in the clear
        // colour.
        QTRY_VERIFY((picture = widget.screen()->grabWindow(widget.winId()).toImage(),
                     picture.size() == size &&
                         picture.pixel(size.width() - 1, size.height() - 1) == qRgb(0, 128, 255)));
    }

    // A widget that draws only on change waits for a request instead of ticking on.
    void ticksWaitForARequest()
    {
        TickLog log;
        ProbeWidget widget(&log);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QTRY_VERIFY(log.ticks >= 1);
        widget.keepTicking = false;
        // Lets any tick already scheduled run out before the count is taken as the baseline.
        QTRY_VERIFY(!widget.isRenderPending());
        const int settled = log.ticks;
        widget.requestRender();
        // The request is recorded at once, before any tick runs.
        QVERIFY(widget.isRenderPending());
        // A second request while one is due neither adds a tick nor postpones it.
        widget.requestRender();
        QTRY_VERIFY(!widget.isRenderPending());
        QCOMPARE(log.ticks, settled + 1);
        QCOMPARE(log.overlaps, 0);
        widget.keepTicking = true;
        widget.requestRender();
        // Switching keepTicking back is not enough on its own; one request restarts the chain of
        // ticks.
        QTRY_VERIFY(log.ticks >= settled + 5);
    }

    void deletedWidgetTicksNoMore()
    {
        TickLog log;
        auto *widget = new ProbeWidget(&log);
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget));
        QTRY_VERIFY(log.ticks >= 3);
        // The widget owns its timer, so deleting it must end the ticks. The log stays readable
        // because it lives on the stack.
        delete widget;
        const int ticks = log.ticks;
        // Nothing to wait for but the absence of ticks: give a deleted timer ample chance.
        QTest::qWait(10 * Interval);
        QCOMPARE(log.ticks, ticks);
    }
};

KELVARO_TEST_MAIN(tst_SDLWidget)
#include "tst_sdlwidget.moc"
