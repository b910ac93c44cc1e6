#include "player/ZuSDLWidget.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QTimer>

#include "platform/ZuDisplayPlatform.h"

ZuSDLWidget::ZuSDLWidget(QWidget *p_parent, int p_renderInterval)
    : QWidget(p_parent), m_renderInterval(p_renderInterval)
{
    setAutoFillBackground(false);
    if (ZuDisplayPlatform::canEmbedSdlWindows(QGuiApplication::platformName())) {
        // SDL owns the pixels of the native window: Qt must not paint or clear it.
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
        m_sdlWindow = SDL_CreateWindowFrom(reinterpret_cast<const void *>(winId()));
        if (m_sdlWindow) {
            // SDL only learns the size of a foreign window from us.
            SDL_SetWindowSize(m_sdlWindow, qMax(1, int(width() * devicePixelRatioF())),
                              qMax(1, int(height() * devicePixelRatioF())));
        }
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    createRenderer();
}

ZuSDLWidget::~ZuSDLWidget()
{
    destroyRenderer();
    if (m_sdlWindow) {
        SDL_DestroyWindow(m_sdlWindow);
        m_sdlWindow = nullptr;
    }
}

QPaintEngine *ZuSDLWidget::paintEngine() const
{
    return m_sdlWindow ? nullptr : QWidget::paintEngine();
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
    m_renderTimer = new QTimer(this);
    m_renderTimer->setSingleShot(true);
    m_renderTimer->setTimerType(Qt::PreciseTimer);
    m_renderTimer->setInterval(m_renderInterval);
    connect(m_renderTimer, &QTimer::timeout, this, &ZuSDLWidget::onSDLRenderPrivate);
    m_renderTimer->start();
}

void ZuSDLWidget::paintEvent(QPaintEvent *p_event)
{
    QWidget::paintEvent(p_event);
}

void ZuSDLWidget::resizeEvent(QResizeEvent *p_event)
{
    QWidget::resizeEvent(p_event);
    if (m_sdlWindow) {
        SDL_SetWindowSize(m_sdlWindow, qMax(1, int(p_event->size().width() * devicePixelRatioF())),
                          qMax(1, int(p_event->size().height() * devicePixelRatioF())));
    }
}

void ZuSDLWidget::onSDLRender() {}

void ZuSDLWidget::onSDLRenderPrivate()
{
    if (m_sdlRenderer) {
        onSDLRender();
    }
    // Restarted only now, so a slow render stretches the period instead of queueing ticks.
    if (m_renderTimer) {
        m_renderTimer->start();
    }
}
