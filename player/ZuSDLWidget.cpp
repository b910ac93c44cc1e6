#include "player/ZuSDLWidget.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QSocketNotifier>
#include <QTimer>

#include "platform/ZuDisplayPlatform.h"

// Last: Xlib's macros (None, Bool, ...) would clash with the names above.
#include <SDL_syswm.h>

namespace {
// SDL keeps one X connection for the whole process, watched once for all widgets.
QSocketNotifier *s_connectionNotifier = nullptr;
int s_connectionWatchers = 0;

void pumpSdlEvents()
{
    // The widgets follow Qt's events; SDL's are read only so they do not pile up.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

int sdlConnectionSocket(SDL_Window *p_window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(p_window, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display) {
        return ConnectionNumber(info.info.x11.display);
    }
#else
    Q_UNUSED(p_window);
#endif
    return -1;
}
} // namespace

ZuSDLWidget::ZuSDLWidget(QWidget *p_parent, int p_renderInterval)
    : QWidget(p_parent), m_renderInterval(p_renderInterval)
{
    setAutoFillBackground(false);
    m_embeds = ZuDisplayPlatform::canEmbedSdlWindows(QGuiApplication::platformName());
    if (m_embeds) {
        // SDL owns the pixels of the native window: Qt must not paint or clear it.
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

void ZuSDLWidget::createSdlWindow()
{
    if (!m_embeds || m_sdlWindowTried) {
        return;
    }
    m_sdlWindowTried = true;
    m_sdlWindow = SDL_CreateWindowFrom(reinterpret_cast<const void *>(winId()));
    if (!m_sdlWindow) {
        return;
    }
    // SDL only learns the size of a foreign window from us.
    SDL_SetWindowSize(m_sdlWindow, qMax(1, int(width() * devicePixelRatioF())),
                      qMax(1, int(height() * devicePixelRatioF())));
    watchSdlConnection();
    createRenderer();
}

SDL_Window *ZuSDLWidget::sdlWindow() const
{
    const_cast<ZuSDLWidget *>(this)->createSdlWindow();
    return m_sdlWindow;
}

SDL_Renderer *ZuSDLWidget::sdlRenderer() const
{
    const_cast<ZuSDLWidget *>(this)->createSdlWindow();
    return m_sdlRenderer;
}

ZuSDLWidget::~ZuSDLWidget()
{
    destroyRenderer();
    if (m_sdlWindow) {
        SDL_DestroyWindow(m_sdlWindow);
        m_sdlWindow = nullptr;
        if (s_connectionWatchers > 0 && --s_connectionWatchers == 0) {
            delete s_connectionNotifier;
            s_connectionNotifier = nullptr;
        }
    }
}

void ZuSDLWidget::watchSdlConnection()
{
    ++s_connectionWatchers;
    if (s_connectionNotifier) {
        return;
    }
    const int socket = sdlConnectionSocket(m_sdlWindow);
    if (socket < 0) {
        return;
    }
    s_connectionNotifier = new QSocketNotifier(socket, QSocketNotifier::Read);
    QObject::connect(s_connectionNotifier, &QSocketNotifier::activated, s_connectionNotifier, &pumpSdlEvents);
}

QPaintEngine *ZuSDLWidget::paintEngine() const
{
    return m_embeds ? nullptr : QWidget::paintEngine();
}

void ZuSDLWidget::destroyRenderer()
{
    if (m_renderTimer) {
        m_renderTimer->stop();
        disconnect(m_renderTimer, &QTimer::timeout, this, &ZuSDLWidget::onSDLRenderPrivate);
        delete m_renderTimer;
        m_renderTimer = nullptr;
    }
    if (m_sdlRenderer) {
        SDL_DestroyRenderer(m_sdlRenderer);
        m_sdlRenderer = nullptr;
    }
}

void ZuSDLWidget::createRenderer()
{
    destroyRenderer();
    if (!m_sdlWindow) {
        return;
    }
    m_sdlRenderer = SDL_CreateRenderer(m_sdlWindow, -1, SDL_RENDERER_ACCELERATED);
    if (!m_sdlRenderer) {
        m_sdlRenderer = SDL_CreateRenderer(m_sdlWindow, -1, 0);
    }
    if (!m_sdlRenderer) {
        return;
    }
    onRendererCreated();
    m_renderTimer = new QTimer(this);
    m_renderTimer->setSingleShot(true);
    m_renderTimer->setTimerType(Qt::PreciseTimer);
    m_renderTimer->setInterval(m_renderInterval);
    connect(m_renderTimer, &QTimer::timeout, this, &ZuSDLWidget::onSDLRenderPrivate);
    m_renderTimer->start();
}

void ZuSDLWidget::requestRender()
{
    if (!m_sdlWindowTried) {
        // Nothing to draw on until the window is on screen.
        if (!isVisible() || !(testAttribute(Qt::WA_Mapped) || window()->testAttribute(Qt::WA_Mapped))) {
            return;
        }
        createSdlWindow();
    }
    if (m_renderTimer && !m_renderTimer->isActive()) {
        m_renderTimer->start();
    }
}

bool ZuSDLWidget::isRenderPending() const
{
    return m_renderTimer && m_renderTimer->isActive();
}

void ZuSDLWidget::paintEvent(QPaintEvent *p_event)
{
    QWidget::paintEvent(p_event);
    requestRender();
}

void ZuSDLWidget::resizeEvent(QResizeEvent *p_event)
{
    QWidget::resizeEvent(p_event);
    if (m_sdlWindow) {
        // SDL resizes a foreign X11 window at the position it last knew, which would undo a
        // move that came with this resize.
        SDL_SetWindowPosition(m_sdlWindow, int(x() * devicePixelRatioF()), int(y() * devicePixelRatioF()));
        SDL_SetWindowSize(m_sdlWindow, qMax(1, int(p_event->size().width() * devicePixelRatioF())),
                          qMax(1, int(p_event->size().height() * devicePixelRatioF())));
    }
}

void ZuSDLWidget::onSDLRender() {}

void ZuSDLWidget::onRendererCreated() {}

bool ZuSDLWidget::needsRenderTick() const
{
    return true;
}

void ZuSDLWidget::onSDLRenderPrivate()
{
    pumpSdlEvents();
    if (m_sdlRenderer) {
        onSDLRender();
    }
    // Restarted only now, so a slow render stretches the period instead of queueing ticks.
    if (m_renderTimer && !m_renderTimer->isActive() && needsRenderTick()) {
        m_renderTimer->start();
    }
}
