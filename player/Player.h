#pragma once

#include <SDL.h>

#include <QMetaObject>
#include <QObject>
#include <QSize>

#include <string>

#include "ZuFFHelper/ZuFFmpeg.h"

namespace ZuFFHelper {
class ZuFFCommandLineUtil;
}

namespace ZuFFVideoPlayer {

class PlayerOptions;
class VideoState;

enum class PlayerState : int
{
    NotStarted = 0,
    Running = 1,
    Closed = 2, // final
};

// What the GUI plays one media file with: made per command line, started with the host
// widget's SDL window and renderer, refreshed from its render tick and deleted. Every
// operation runs on the GUI thread. Receivers of its signals must not delete the player
// synchronously (they are emitted from inside refresh and the controls).
class Player : public QObject
{
    Q_OBJECT

public:
    Player();
    ~Player() override;

    // 0 when running, 1 when refused or failed (the player is then Closed). A player plays
    // one file once.
    int start(SDL_Window *p_window, SDL_Renderer *p_renderer, int p_argc, char **p_argv);
    void stop();
    // The render tick: draws what is due and stops the player once its engine gave up.
    void refresh();
    PlayerState state() const { return m_state; }
    // Whether the render tick has work here: playing, a seek, step or redraw under way, or
    // news from the engine not yet reported. A paused, settled player needs no tick until
    // one of the controls is used.
    bool needsRefresh() const;

    // Controls; they do nothing (or give false / 0) unless the player runs.
    void forceRefresh();
    void setDisplaySize(int p_width, int p_height);
    bool isPaused() const;
    void setPaused(bool p_paused);
    void play();
    void pause();
    bool isMuted() const;
    void setMuted(bool p_muted);
    double volume() const;
    void setVolume(double p_volume);
    double relPlayPosition() const;
    void seekToRelPlayPosition(double p_fraction);
    bool isSeeking() const;
    double duration() const;
    void stepToNextFrame();

    // These only need an engine, whatever the state.
    void setVideoFilterGraph(const std::string &p_text);
    void setAudioFilterGraph(const std::string &p_text);
    int displayWidth() const;
    int displayHeight() const;
    int videoWidth() const;
    int videoHeight() const;
    // Both at once: the decoder thread may change the size between two calls.
    QSize videoSize() const;
    // How many pictures the engine has drawn into the renderer; 0 without an engine.
    int displayCount() const;

    void showUsage() const;
    void showHelp() const;

signals:
    void sPauseChanged(bool p_paused);
    void sLooped();
    void sEndReached();
    void sStateChanged(ZuFFVideoPlayer::PlayerState p_from, ZuFFVideoPlayer::PlayerState p_to);
    void sRelPlayPositionChanged(double p_pos);

private slots:
    void onVideoStatePauseChanged(bool p_paused);
    void onVideoStateLooped();
    void onVideoStateEndReached();
    void onVideoStateRelPlayPositionChanged(double p_pos);

private:
    bool isRunning() const;
    int fail(const char *p_message, const char *p_detail = nullptr);

    ZuFFHelper::ZuFFCommandLineUtil *commandLineUtil = nullptr;
    PlayerOptions *options = nullptr;
    VideoState *videoState = nullptr;
    SDL_Window *window = nullptr;
    SDL_Renderer *renderer = nullptr;
    SDL_RendererInfo rendererInfo{};
    // Marks the flush points in the packet queues; never moved into one.
    AVPacket *flushPacket = nullptr;
    PlayerState m_state = PlayerState::NotStarted;
    QMetaObject::Connection m_connections[4];
};

} // namespace ZuFFVideoPlayer

Q_DECLARE_METATYPE(ZuFFVideoPlayer::PlayerState)
