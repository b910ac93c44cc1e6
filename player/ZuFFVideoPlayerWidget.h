#pragma once

#include <string>
#include <vector>

#include <QRect>
#include <QSize>

#include "player/ZuEditRectOverlay.h"
#include "player/ZuEditableRectPointOrSide.h"
#include "player/ZuImageHelper.h"
#include "player/ZuSDLWidget.h"

namespace ZuFFVideoPlayer {
class Player;
enum class PlayerState : int;
} // namespace ZuFFVideoPlayer

// The widget that plays a media: it owns at most one player, started from an ffplay-style
// command line, forwards the controls to it, shows an idle picture with the logo while
// nothing plays, and draws an editable rectangle whose drags it reports as requests. It
// draws only what is new: its tick runs while a player plays, seeks or steps, and otherwise
// once per change, expose or resize.
//
// Receivers of any of its signals may call closeMedia and playMedia: a player closed from
// inside one of its own signals is stopped as soon as that signal's call into it returns,
// still inside the same render tick. The widget itself must not be deleted by them.
class ZuFFVideoPlayerWidget : public ZuSDLWidget
{
    Q_OBJECT

public:
    explicit ZuFFVideoPlayerWidget(QWidget *p_parent = nullptr);
    ~ZuFFVideoPlayerWidget() override;

    // The line starts with the program name and holds ffplay-style options and the input,
    // quoted so that it splits back into the exact arguments. sMediaPlayed, or sMediaClosed
    // for a start that failed, comes before this returns. A current player is closed first
    // without a signal.
    void playMedia(const std::wstring &p_commandLine);
    // Stops and drops the current player; emits nothing.
    void closeMedia();

    // Controls of the current player; without one the getters give false or 0.
    bool isPaused() const;
    void setPaused(bool p_paused);
    void play();
    void pause();
    bool isMuted() const;
    void setMuted(bool p_muted);
    double volume() const;
    void setVolume(double p_volume);
    // The play position as a fraction 0 to 1 of the whole media's duration.
    double relPlayPosition() const;
    void seekToRelPlayPosition(double p_fraction);
    bool isSeeking() const;
    // In microseconds.
    double duration() const;
    // The size of the picture the player shows, 0 without a player.
    int videoWidth() const;
    int videoHeight() const;
    void stepToNextFrame();
    // Filter graphs (the texts of "vf" and "af") applied while playing.
    void setVideoFilterGraph(const std::string &p_graph);
    void setAudioFilterGraph(const std::string &p_graph);

    // The edit rectangle, in the coordinates of the video picture while a player runs and of
    // the reference size otherwise.
    bool isEditRectVisible() const { return m_editRectVisible; }
    void setEditRectVisible(bool p_visible);
    QRect editRect() const { return m_editRect; }
    void setEditRect(int p_x, int p_y, int p_width, int p_height);
    // A picture drawn inside the edit rectangle; the widget takes ownership.
    SDL_Texture *editRectOverlayTexture() const { return m_overlayTexture.get(); }
    void setEditRectOverlayTexture(SDL_Texture *p_texture);
    double editRectOverlayOpacity() const { return m_overlayOpacity; }
    // Clamped to 0..1.
    void setEditRectOverlayOpacity(double p_opacity);
    bool isLogoVisible() const { return m_logoVisible; }
    void setLogoVisible(bool p_visible);
    // The picture size the edit rectangle refers to while no player exists; a side of 0 or
    // less stands for the widget's own side.
    void setEditRectReferenceSize(int p_width, int p_height);

signals:
    void sPauseChanged(bool p_paused);
    void sLooped();
    void sEndReached();
    void sRelPlayPositionChanged(double p_pos);
    void sMediaPlayed();
    void sMediaClosed();
    // A drag on the edit rectangle, in reference coordinates: the pointer's position, its
    // movement since the last render tick and where the button went down.
    void sEditRectRequest(ZuEditableRectPointOrSide p_selectedEditableRectPointOrSide, double p_x, double p_y,
                          double p_deltaX, double p_deltaY, double p_xOnLDown, double p_yOnLDown);

protected:
    void paintEvent(QPaintEvent *p_event) override;
    void resizeEvent(QResizeEvent *p_event) override;
    void showEvent(QShowEvent *p_event) override;
    void hideEvent(QHideEvent *p_event) override;
    void onSDLRender() override;
    bool needsRenderTick() const override;
    void onRendererCreated() override;

    // The global pointer position and whether the left button is down.
    virtual bool readGlobalMouse(QPoint *p_position);

private:
    void onPlayerStateChanged(ZuFFVideoPlayer::PlayerState p_from, ZuFFVideoPlayer::PlayerState p_to);
    void updateBackgroundTexture();
    void updateLogoTexture();
    void drawIdlePicture();
    void processEditRect(bool p_draw);
    void drawEditRect(const ZuEditRectOverlay::Zones &p_zones);
    ZuEditRectOverlay::Scale editRectScale() const;
    void applyCursor(ZuEditableRectPointOrSide p_part);
    void releaseCursor();
    // Asks for a new picture: the player's redraw, or the idle picture at the next tick.
    void forceRefresh();
    // Calls into the player that may emit its signals go through this, so that a receiver
    // closing the media never deletes the player under its own feet.
    template <typename Call> void callPlayer(Call p_call);
    void dropRetiredPlayers();

    ZuFFVideoPlayer::Player *m_player = nullptr;
    bool m_logoVisible = true;
    ZuSDLSurfacePtr m_backgroundSurface;
    ZuSDLSurfacePtr m_logoSurface;
    ZuSDLTexturePtr m_backgroundTexture;
    ZuSDLTexturePtr m_logoTexture;
    ZuEditRectOverlay m_overlay;
    bool m_editRectVisible = false;
    QRect m_editRect{0, 0, 0, 0};
    ZuSDLTexturePtr m_overlayTexture;
    double m_overlayOpacity = 1.0;
    QSize m_referenceSize{0, 0};
    // Whether this widget holds an application override cursor.
    bool m_cursorOverridden = false;
    // Presenting costs a full-window copy: it happens only when the picture changed.
    bool m_idleDirty = true;
    bool m_rendering = false;
    int m_playerCallDepth = 0;
    std::vector<ZuFFVideoPlayer::Player *> m_retiredPlayers;
};
