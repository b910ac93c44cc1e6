#pragma once

#include <SDL.h>

#include <QWidget>

class QTimer;

// A widget whose native window SDL draws into: an SDL window made from the widget's own
// window, a renderer on it and a render tick that calls onSDLRender. The tick runs again
// after each one only while needsRenderTick says so; otherwise it waits for
// requestRender. SDL must be initialised with its video subsystem before one is made.
// The SDL window and renderer are made when the widget is first shown on screen, or
// earlier when asked for: loading the graphics driver stays off the road of a window that
// is about to show. SDL can only embed into an X11 window while it uses its own x11
// driver; elsewhere (offscreen Qt, Wayland) the widget has no SDL window, no renderer and
// no tick.
class ZuSDLWidget : public QWidget
{
    Q_OBJECT

public:
    ZuSDLWidget(QWidget *p_parent, int p_renderInterval);
    ~ZuSDLWidget() override;

    // Both are made by the first call when not yet there.
    SDL_Window *sdlWindow() const;
    SDL_Renderer *sdlRenderer() const;

    // A render tick after the render interval, unless one is already due.
    void requestRender();
    // Whether a render tick is due.
    bool isRenderPending() const;

    // Null while SDL draws into the window, so Qt neither paints over it nor warns.
    QPaintEngine *paintEngine() const override;

protected:
    void paintEvent(QPaintEvent *p_event) override;
    void resizeEvent(QResizeEvent *p_event) override;

    // Called on every render tick while a renderer exists; subclasses draw and present.
    virtual void onSDLRender();
    // Asked after every tick: whether the next one follows by itself. Here always, so
    // ticks go on while the widget is hidden; subclasses that draw only on change say no
    // and call requestRender when there is something new.
    virtual bool needsRenderTick() const;

    void createRenderer();
    // Called once a renderer exists, for what subclasses make on it.
    virtual void onRendererCreated();

private slots:
    void onSDLRenderPrivate();

private:
    // The SDL window from the widget's native window, then the renderer; once.
    void createSdlWindow();
    // Stops and drops the tick, then the renderer.
    void destroyRenderer();
    // SDL's own X connection is read only when SDL pumps its events: with no tick running
    // they would pile up, so its socket wakes a pump.
    void watchSdlConnection();

    // Whether SDL can draw into this widget's window, and whether it was tried.
    bool m_embeds = false;
    bool m_sdlWindowTried = false;
    SDL_Window *m_sdlWindow = nullptr;
    SDL_Renderer *m_sdlRenderer = nullptr;
    QTimer *m_renderTimer = nullptr;
    int m_renderInterval;
};
