/*
 * Implements the player widget on top of ZuSDLWidget's render tick. Every player call that may
 * emit goes through callPlayer, which counts nesting so that a player closed by a receiver of its
 * own signal is parked in m_retiredPlayers and deleted only when the outermost call returns.
 * onSDLRender lets a running player refresh and compares its display count to tell whether it
 * drew; otherwise it draws the background and logo when m_idleDirty is set. processEditRect runs
 * on every tick: it draws the edit rectangle only onto a new picture, polls the pointer, and turns
 * the overlay's tracking into a cursor shape and sEditRectRequest emissions. needsRenderTick keeps
 * the tick going only while there is something to draw or a pointer to follow.
 */
#include "player/ZuFFVideoPlayerWidget.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QHideEvent>
#include <QResizeEvent>

#include "ZuFFHelper/ZuFFCommandLineUtil.h"
#include "media/ZuRectFitter.h"
#include "player/Player.h"

using ZuFFVideoPlayer::Player;
using ZuFFVideoPlayer::PlayerState;

namespace {
// Milliseconds between ticks. The base restarts its single-shot timer only after a tick ends, so
// the real period is this plus the render time.
constexpr int RenderInterval = 10;
// Side of the square the logo is fitted from, into the widget's rectangle.
constexpr int LogoSide = 256;

SDL_Rect toSdlRect(const QRect &p_rect)
{
    return SDL_Rect{p_rect.x(), p_rect.y(), p_rect.width(), p_rect.height()};
}
} // namespace

ZuFFVideoPlayerWidget::ZuFFVideoPlayerWidget(QWidget *p_parent) : ZuSDLWidget(p_parent, RenderInterval)
{
    // The enum is registered so that sEditRectRequest can also travel through queued connections.
    qRegisterMetaType<ZuEditableRectPointOrSide>();
    setAttribute(Qt::WA_MouseTracking);

    // The bitmap is read from the Qt resource into memory. SDL_RWFromConstMem does not copy it, so
    // bytes must outlive SDL_LoadBMP_RW; the 1 passed there closes the stream.
    QFile background(QStringLiteral(":/icons/videoplayer/video_bg.bmp"));
    if (background.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = background.readAll();
        if (SDL_RWops *stream = SDL_RWFromConstMem(bytes.constData(), bytes.size())) {
            m_backgroundSurface.reset(SDL_LoadBMP_RW(stream, 1));
        }
    }
    // Only surfaces are made here because no renderer exists yet. The textures are built from them
    // in onRendererCreated.
    m_logoSurface = ZuImageHelper().loadSurface(QStringLiteral(":/icons/videoplayer/video_bg_logo.png"));
}

// The base calls this once its renderer exists. Because the surfaces are kept, the textures can be
// rebuilt for any new renderer.
void ZuFFVideoPlayerWidget::onRendererCreated()
{
    updateBackgroundTexture();
    updateLogoTexture();
}

ZuFFVideoPlayerWidget::~ZuFFVideoPlayerWidget()
{
    // Receivers must not hear of a close while this widget is being destroyed.
    if (m_player) {
        disconnect(m_player, nullptr, this, nullptr);
        delete m_player;
        m_player = nullptr;
    }
    // Players parked while a call was running are still owned here and go too.
    dropRetiredPlayers();
    // Otherwise an override cursor pushed by this widget would outlive it.
    releaseCursor();
    // The textures go with the members, before the base class destroys the renderer.
}

void ZuFFVideoPlayerWidget::updateBackgroundTexture()
{
    // The old texture is dropped first, so a failed creation leaves null rather than a texture
    // from an earlier renderer.
    m_backgroundTexture.reset();
    if (m_backgroundSurface && sdlRenderer()) {
        m_backgroundTexture.reset(SDL_CreateTextureFromSurface(sdlRenderer(), m_backgroundSurface.get()));
    }
}

void ZuFFVideoPlayerWidget::updateLogoTexture()
{
    m_logoTexture.reset();
    if (m_logoSurface && sdlRenderer()) {
        m_logoTexture = ZuImageHelper().surfaceToTexture(sdlRenderer(), m_logoSurface.get());
    }
}

template <typename Call> void ZuFFVideoPlayerWidget::callPlayer(Call p_call)
{
    if (!m_player) {
        return;
    }
    // The pointer is copied because a receiver inside p_call may run closeMedia, which nulls
    // m_player while this player is still executing.
    Player *player = m_player;
    ++m_playerCallDepth;
    p_call(player);
    --m_playerCallDepth;
    // A control may start what the tick has to follow: playing, a seek, a step. Inside
    // the tick, whether another one follows is asked once it is over.
    if (!m_rendering) {
        requestRender();
    }
    // Only the outermost call deletes retired players; a nested one still has a player's engine on
    // the stack.
    if (m_playerCallDepth == 0) {
        dropRetiredPlayers();
    }
}

void ZuFFVideoPlayerWidget::dropRetiredPlayers()
{
    // Deleting stops each one: its threads end and its textures go while the renderer lives.
    const std::vector<Player *> retired = std::move(m_retiredPlayers);
    m_retiredPlayers.clear();
    for (Player *player : retired) {
        delete player;
    }
}

void ZuFFVideoPlayerWidget::playMedia(const std::wstring &p_commandLine)
{
    // closeMedia disconnects before deleting, so replacing a player emits nothing for the old one.
    closeMedia();
    m_player = new Player;
    connect(m_player, &Player::sPauseChanged, this, &ZuFFVideoPlayerWidget::sPauseChanged);
    connect(m_player, &Player::sLooped, this, &ZuFFVideoPlayerWidget::sLooped);
    connect(m_player, &Player::sEndReached, this, &ZuFFVideoPlayerWidget::sEndReached);
    connect(m_player, &Player::sRelPlayPositionChanged, this,
            &ZuFFVideoPlayerWidget::sRelPlayPositionChanged);
    // State changes go to onPlayerStateChanged, which maps them to sMediaPlayed and sMediaClosed
    // instead of forwarding them.
    connect(m_player, &Player::sStateChanged, this, &ZuFFVideoPlayerWidget::onPlayerStateChanged);

    int argc = 0;
    char **argv = nullptr;
    if (!ZuFFHelper::ZuFFCommandLineUtil::commandLineToUtf8Argv(p_commandLine, &argc, &argv)) {
        return;
    }
    // start runs through callPlayer because a receiver of the signals it emits may close or
    // replace the media. argv is freed only after start has returned.
    callPlayer(
        [this, argc, argv](Player *p_player) { p_player->start(sdlWindow(), sdlRenderer(), argc, argv); });
    ZuFFHelper::ZuFFCommandLineUtil::freeUtf8Argv(argc, &argv);
}

void ZuFFVideoPlayerWidget::closeMedia()
{
    if (!m_player) {
        return;
    }
    disconnect(m_player, nullptr, this, nullptr);
    Player *player = m_player;
    m_player = nullptr;
    // A positive depth means this player is somewhere up the call stack, so deleting it now would
    // pull it from under its own call.
    if (m_playerCallDepth > 0) {
        // Closed from inside one of the player's own signals: its engine is still on the stack.
        m_retiredPlayers.push_back(player);
    } else {
        delete player;
    }
    // The player's picture is gone, so the idle picture must be drawn. update() also leads to
    // paintEvent, which asks for a refresh.
    m_idleDirty = true;
    requestRender();
    update();
}

void ZuFFVideoPlayerWidget::onPlayerStateChanged(PlayerState p_from, PlayerState p_to)
{
    // Notifications that keep the same state change nothing and are ignored.
    if (p_from == p_to) {
        return;
    }
    m_idleDirty = true;
    requestRender();
    if (p_to == PlayerState::Running) {
        if (m_player) {
            // The display size is given on entering Running as well as on every resize.
            m_player->setDisplaySize(width(), height());
        }
        emit sMediaPlayed();
    } else if (p_to == PlayerState::Closed) {
        emit sMediaClosed();
    }
}

bool ZuFFVideoPlayerWidget::isPaused() const
{
    return m_player && m_player->isPaused();
}

void ZuFFVideoPlayerWidget::setPaused(bool p_paused)
{
    callPlayer([p_paused](Player *p_player) { p_player->setPaused(p_paused); });
}

void ZuFFVideoPlayerWidget::play()
{
    callPlayer([](Player *p_player) { p_player->play(); });
}

void ZuFFVideoPlayerWidget::pause()
{
    callPlayer([](Player *p_player) { p_player->pause(); });
}

bool ZuFFVideoPlayerWidget::isMuted() const
{
    return m_player && m_player->isMuted();
}

void ZuFFVideoPlayerWidget::setMuted(bool p_muted)
{
    callPlayer([p_muted](Player *p_player) { p_player->setMuted(p_muted); });
}

double ZuFFVideoPlayerWidget::volume() const
{
    return m_player ? m_player->volume() : 0.0;
}

void ZuFFVideoPlayerWidget::setVolume(double p_volume)
{
    callPlayer([p_volume](Player *p_player) { p_player->setVolume(p_volume); });
}

double ZuFFVideoPlayerWidget::relPlayPosition() const
{
    return m_player ? m_player->relPlayPosition() : 0.0;
}

void ZuFFVideoPlayerWidget::seekToRelPlayPosition(double p_fraction)
{
    callPlayer([p_fraction](Player *p_player) { p_player->seekToRelPlayPosition(p_fraction); });
}

bool ZuFFVideoPlayerWidget::isSeeking() const
{
    return m_player && m_player->isSeeking();
}

double ZuFFVideoPlayerWidget::duration() const
{
    return m_player ? m_player->duration() : 0.0;
}

int ZuFFVideoPlayerWidget::videoWidth() const
{
    return m_player ? m_player->videoWidth() : 0;
}

int ZuFFVideoPlayerWidget::videoHeight() const
{
    return m_player ? m_player->videoHeight() : 0;
}

void ZuFFVideoPlayerWidget::stepToNextFrame()
{
    callPlayer([](Player *p_player) { p_player->stepToNextFrame(); });
}

void ZuFFVideoPlayerWidget::setVideoFilterGraph(const std::string &p_graph)
{
    // Capturing p_graph by reference is sound here: callPlayer runs the lambda before returning.
    callPlayer([&p_graph](Player *p_player) { p_player->setVideoFilterGraph(p_graph); });
}

void ZuFFVideoPlayerWidget::setAudioFilterGraph(const std::string &p_graph)
{
    callPlayer([&p_graph](Player *p_player) { p_player->setAudioFilterGraph(p_graph); });
}

void ZuFFVideoPlayerWidget::forceRefresh()
{
    // While a player runs this flag waits; the idle picture is drawn once playback is no longer
    // running.
    m_idleDirty = true;
    if (m_player) {
        m_player->forceRefresh();
    }
    requestRender();
}

void ZuFFVideoPlayerWidget::setEditRectVisible(bool p_visible)
{
    m_editRectVisible = p_visible;
    if (!p_visible) {
        // Once hidden, processEditRect stops running whenever needsRenderTick stops the tick, so
        // the drag and cursor are ended here.
        m_overlay.endDrag();
        releaseCursor();
    }
    forceRefresh();
}

void ZuFFVideoPlayerWidget::setEditRect(int p_x, int p_y, int p_width, int p_height)
{
    m_editRect = QRect(p_x, p_y, p_width, p_height);
    forceRefresh();
}

void ZuFFVideoPlayerWidget::setEditRectOverlayTexture(SDL_Texture *p_texture)
{
    // Resetting a unique_ptr to the pointer it already holds would destroy that texture and keep a
    // dangling pointer.
    if (p_texture != m_overlayTexture.get()) {
        m_overlayTexture.reset(p_texture);
    }
    forceRefresh();
}

void ZuFFVideoPlayerWidget::setEditRectOverlayOpacity(double p_opacity)
{
    m_overlayOpacity = qBound(0.0, p_opacity, 1.0);
    forceRefresh();
}

void ZuFFVideoPlayerWidget::setLogoVisible(bool p_visible)
{
    m_logoVisible = p_visible;
    forceRefresh();
}

void ZuFFVideoPlayerWidget::setEditRectReferenceSize(int p_width, int p_height)
{
    m_referenceSize = QSize(p_width, p_height);
    forceRefresh();
}

void ZuFFVideoPlayerWidget::paintEvent(QPaintEvent *p_event)
{
    // Each expose asks for a new picture; the base paintEvent then starts the tick.
    forceRefresh();
    ZuSDLWidget::paintEvent(p_event);
}

void ZuFFVideoPlayerWidget::resizeEvent(QResizeEvent *p_event)
{
    // The base resizes the SDL window first, then the player learns the new size.
    ZuSDLWidget::resizeEvent(p_event);
    if (m_player) {
        m_player->setDisplaySize(p_event->size().width(), p_event->size().height());
    }
    forceRefresh();
}

void ZuFFVideoPlayerWidget::showEvent(QShowEvent *p_event)
{
    ZuSDLWidget::showEvent(p_event);
    // Nothing was drawn while hidden.
    forceRefresh();
}

void ZuFFVideoPlayerWidget::hideEvent(QHideEvent *p_event)
{
    // The tick stops tracking while hidden: a cursor set by a drag would stick.
    m_overlay.endDrag();
    releaseCursor();
    ZuSDLWidget::hideEvent(p_event);
}

void ZuFFVideoPlayerWidget::onSDLRender()
{
    // isVisible also covers a hidden window around the widget.
    if (!isVisible()) {
        return;
    }
    SDL_Renderer *renderer = sdlRenderer();
    bool playerDrew = false;
    bool playing = false;
    if (m_player && m_player->state() == PlayerState::Running) {
        // The player and its display count are recorded before refresh. If a receiver replaced the
        // player, or the count moved (for example from 41 to 42), the player drew a new picture.
        const Player *before = m_player;
        const int count = m_player->displayCount();
        // This keeps callPlayer from restarting the timer; after this tick, onSDLRenderPrivate
        // asks needsRenderTick whether another one follows.
        m_rendering = true;
        callPlayer([](Player *p_player) { p_player->refresh(); });
        m_rendering = false;
        playing = m_player && m_player->state() == PlayerState::Running;
        playerDrew = playing && (m_player != before || m_player->displayCount() != count);
        if (!playing) {
            // Playback stopped during this tick, so the idle picture has to replace the last
            // frame.
            m_idleDirty = true;
        }
    }
    const bool drawn = playerDrew || (!playing && m_idleDirty);
    if (playerDrew) {
        // With blending on and alpha 0, the fill leaves the pixel's colour as it was. The caller's
        // draw blend mode is restored afterwards.
        SDL_BlendMode blendMode = SDL_BLENDMODE_NONE;
        SDL_GetRenderDrawBlendMode(renderer, &blendMode);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 0);
        const SDL_Rect pixel{0, 0, 1, 1};
        SDL_RenderFillRect(renderer, &pixel);
        SDL_SetRenderDrawBlendMode(renderer, blendMode);
    } else if (drawn) {
        drawIdlePicture();
        m_idleDirty = false;
    }
    // The pointer is followed on every tick, the overlay drawn only onto a new picture.
    processEditRect(drawn);
    if (drawn) {
        SDL_RenderPresent(renderer);
    }
}

bool ZuFFVideoPlayerWidget::needsRenderTick() const
{
    // Showing the widget asks for a tick again.
    if (!isVisible()) {
        return false;
    }
    if (m_player && m_player->state() == PlayerState::Running) {
        // While a player runs, m_idleDirty is ignored; only the player's own need to refresh or
        // the edit rectangle keeps the tick going.
        if (m_player->needsRefresh()) {
            return true;
        }
    } else if (m_idleDirty) {
        return true;
    }
    // The edit rectangle follows the pointer by polling it on the tick.
    return m_editRectVisible && m_editRect.width() > 0 && m_editRect.height() > 0;
}

void ZuFFVideoPlayerWidget::drawIdlePicture()
{
    SDL_Renderer *renderer = sdlRenderer();
    // The frame is cleared to black, then the background is stretched over the whole target (null
    // destination). The logo is drawn on top only when it is visible and loaded.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (m_backgroundTexture) {
        SDL_RenderCopy(renderer, m_backgroundTexture.get(), nullptr, nullptr);
    }
    if (m_logoVisible && m_logoTexture) {
        const SDL_Rect logo = toSdlRect(ZuRectFitter::fitRect(
            QRect(0, 0, LogoSide, LogoSide), QRect(0, 0, width(), height()), ZuRectFitter::FitInside, false));
        SDL_RenderCopy(renderer, m_logoTexture.get(), nullptr, &logo);
    }
}

ZuEditRectOverlay::Scale ZuFFVideoPlayerWidget::editRectScale() const
{
    if (m_player && m_player->state() == PlayerState::Running) {
        // While running, the overlay maps between the player's display size and the video size.
        return {QSize(m_player->displayWidth(), m_player->displayHeight()), m_player->videoSize()};
    }
    // Sides of 0 or less fall back to the widget's. Example: a reference of 0x720 on a 640x360
    // widget gives 640x720.
    const QSize reference(m_referenceSize.width() > 0 ? m_referenceSize.width() : width(),
                          m_referenceSize.height() > 0 ? m_referenceSize.height() : height());
    return {size(), reference};
}

bool ZuFFVideoPlayerWidget::readGlobalMouse(QPoint *p_position)
{
    // SDL's global pointer state on X11 is only refreshed by XInput2 raw motion, which
    // never reaches a window made from a foreign one: it kept the position SDL started
    // with. Qt asks the X server for the position, and the native window's own button
    // events keep its button state.
    *p_position = QCursor::pos();
    return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

void ZuFFVideoPlayerWidget::drawEditRect(const ZuEditRectOverlay::Zones &p_zones)
{
    SDL_Renderer *renderer = sdlRenderer();
    SDL_BlendMode blendMode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &blendMode);
    // Zone 0 is Inside, the rectangle itself.
    const SDL_Rect inside = toSdlRect(p_zones[0]);
    if (m_overlayTexture) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        // Example: an opacity of 0.5 gives int(127.5) = 127. Opacity is clamped to 0..1, so the
        // value stays within 0..255.
        SDL_SetTextureAlphaMod(m_overlayTexture.get(), Uint8(int(255 * m_overlayOpacity) & 0xff));
        SDL_RenderCopy(renderer, m_overlayTexture.get(), nullptr, &inside);
    }
    SDL_SetRenderDrawColor(renderer, 255, 177, 89, 255);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderDrawRect(renderer, &inside);
    // Only the handles, from TopLeftPoint up to ZoneCount, get outlines; the side zones 1 to 4 are
    // not drawn.
    for (int zone = int(ZuEditableRectPointOrSide::TopLeftPoint); zone < ZuEditRectOverlay::ZoneCount;
         ++zone) {
        const SDL_Rect outline = toSdlRect(p_zones[size_t(zone)]);
        SDL_RenderDrawRect(renderer, &outline);
    }
    SDL_SetRenderDrawBlendMode(renderer, blendMode);
}

void ZuFFVideoPlayerWidget::processEditRect(bool p_draw)
{
    const ZuEditRectOverlay::Scale scale = editRectScale();
    // When there is nothing to edit or no valid scale, any drag ends and the cursor is released,
    // so no request can be emitted.
    if (!m_editRectVisible || m_editRect.width() <= 0 || m_editRect.height() <= 0 || !scale.isValid()) {
        m_overlay.endDrag();
        releaseCursor();
        return;
    }
    const ZuEditRectOverlay::Zones zones = ZuEditRectOverlay::zones(m_editRect, scale);
    if (p_draw) {
        drawEditRect(zones);
    }

    QPoint global;
    const bool pressed = readGlobalMouse(&global);
    const ZuEditRectOverlay::Step step =
        m_overlay.track(zones, scale, global, pressed, mapToGlobal(QPoint(0, 0)));
    applyCursor(step.cursorPart);
    if (step.hasRequest) {
        const ZuEditRectOverlay::Request &request = step.request;
        emit sEditRectRequest(request.part, request.x, request.y, request.deltaX, request.deltaY,
                              request.xOnLDown, request.yOnLDown);
    }
}

void ZuFFVideoPlayerWidget::applyCursor(ZuEditableRectPointOrSide p_part)
{
    // An arrow shape means no override is needed, so any override held here is dropped.
    const Qt::CursorShape shape = ZuEditRectOverlay::cursorShape(p_part);
    if (shape == Qt::ArrowCursor) {
        releaseCursor();
        return;
    }
    // At most one override is pushed by this widget; later shapes replace it, so releaseCursor's
    // single restore undoes it. The shape is compared first, so an unchanged shape is not set
    // again on every tick.
    if (!m_cursorOverridden) {
        QGuiApplication::setOverrideCursor(QCursor(shape));
        m_cursorOverridden = true;
    } else if (!QGuiApplication::overrideCursor() || QGuiApplication::overrideCursor()->shape() != shape) {
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    }
}

void ZuFFVideoPlayerWidget::releaseCursor()
{
    // Only the cursor this widget set is undone; another one (a busy cursor) stays.
    if (m_cursorOverridden) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorOverridden = false;
    }
}
