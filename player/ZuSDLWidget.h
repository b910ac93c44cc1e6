#pragma once

#include <SDL.h>

#include <QWidget>

class QTimer;

// A widget whose native window SDL draws into: an SDL window made from the widget's own
// window, a renderer on it and a render tick that calls onSDLRender. SDL must be
// initialised with its video subsystem before one is made. SDL can only embed into an X11
// window while it uses its own x11 driver; elsewhere (offscreen Qt, Wayland) the widget has
// no SDL window, no renderer and no tick.
class ZuSDLWidget : public QWidget
{
    Q_OBJECT

public:
    ZuSDLWidget(QWidget *p_parent, int p_renderInterval);
    ~ZuSDLWidget() override;

    SDL_Window *sdlWindow() const { return m_sdlWindow; }
    SDL_Renderer *sdlRenderer() const { return m_sdlRenderer; }

    // Null while SDL draws into the window, so Qt neither paints over it nor warns.
    QPaintEngine *paintEngine() const override;

protected:
    void paintEvent(QPaintEvent *p_event) override;
    void resizeEvent(QResizeEvent *p_event) override;

    // Called on every render tick while a renderer exists; subclasses draw and present.
    // Ticks go on while the widget is hidden.
    virtual void onSDLRender();

    void createRenderer();

private slots:
    void onSDLRenderPrivate();

private:
    // Stops and drops the tick, then the renderer.
    void destroyRenderer();

    SDL_Window *m_sdlWindow = nullptr;
    SDL_Renderer *m_sdlRenderer = nullptr;
    QTimer *m_renderTimer = nullptr;
    int m_renderInterval;
};
