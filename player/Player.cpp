/*
 * Wraps one VideoState engine behind a Qt object. start parses the command line, checks the host's
 * SDL renderer, opens the engine and forwards four of its signals. refresh draws and stops the
 * player once the engine asks to quit, and stop tears everything down. The state goes NotStarted,
 * Running, Closed, and each change is announced through sStateChanged. A failed start goes
 * straight to Closed.
 */
#include "player/Player.h"

#include <cstdio>

#include "ZuFFHelper/ZuFFCommandLineUtil.h"
#include "player/PlayerOptions.h"
#include "player/VideoState.h"

namespace ZuFFVideoPlayer {

namespace {
const char *const ProgramName = "Kelvaro";
constexpr int BirthYear = 2020;
} // namespace

Player::Player() : QObject(nullptr) {}

Player::~Player()
{
    stop();
}

// Logs p_message as the format with p_detail as its argument, so a message without a conversion
// ignores the detail. It then closes the player and returns start's failure code.
int Player::fail(const char *p_message, const char *p_detail)
{
    av_log(nullptr, AV_LOG_FATAL, p_message, p_detail);
    stop();
    return 1;
}

int Player::start(SDL_Window *p_window, SDL_Renderer *p_renderer, int p_argc, char **p_argv)
{
    // A second start, even after a failure, is refused without changing state.
    if (m_state != PlayerState::NotStarted) {
        return 1;
    }
    commandLineUtil = new ZuFFHelper::ZuFFCommandLineUtil(ProgramName, BirthYear);
    options = new PlayerOptions(commandLineUtil);
    videoState = new VideoState;

    // An informational or bad option ends this player only, never the program.
    if (options->parseArguments(p_argc, p_argv) < 0) {
        stop();
        return 1;
    }
    if (options->inputFileName.empty()) {
        showUsage();
        av_log(nullptr, AV_LOG_FATAL, "An input file must be specified\n");
        return fail("Use -h to get full help\n");
    }
    // Without a display there is nothing to draw video into, so the video stream is dropped too.
    if (options->displayDisable) {
        options->videoDisable = true;
    }
    flushPacket = av_packet_alloc();
    if (!flushPacket) {
        stop();
        return 1;
    }
    // The marker's data points at the packet itself, so it is not empty. The queues tell it apart
    // by address.
    flushPacket->data = reinterpret_cast<uint8_t *>(flushPacket);

    if (!options->displayDisable) {
        window = p_window;
        renderer = p_renderer;
        if (!window || !renderer) {
            return fail("Failed to create window or renderer: %s", SDL_GetError());
        }
        // SDL_GetRendererInfo returns 0 on success. On failure, rendererInfo stays zeroed and the
        // next check fails the start.
        if (!SDL_GetRendererInfo(renderer, &rendererInfo)) {
            av_log(nullptr, AV_LOG_VERBOSE, "Initialized %s renderer.\n", rendererInfo.name);
        }
        if (!rendererInfo.num_texture_formats) {
            return fail("Failed to create window or renderer: %s", SDL_GetError());
        }
    }
    // With -nodisp the renderer is null and rendererInfo stays zeroed.
    if (videoState->open(options, commandLineUtil, renderer, &rendererInfo, options->inputFileName.c_str(),
                         options->inputFormat, flushPacket) != 0) {
        return fail("Failed to initialize VideoState!\n");
    }
    // The connections are kept so stop can cut them before the engine is deleted.
    m_connections[0] =
        connect(videoState, &VideoState::sPauseChanged, this, &Player::onVideoStatePauseChanged);
    m_connections[1] = connect(videoState, &VideoState::sLooped, this, &Player::onVideoStateLooped);
    m_connections[2] = connect(videoState, &VideoState::sEndReached, this, &Player::onVideoStateEndReached);
    m_connections[3] = connect(videoState, &VideoState::sRelPlayPositionChanged, this,
                               &Player::onVideoStateRelPlayPositionChanged);
    const PlayerState previous = m_state;
    m_state = PlayerState::Running;
    emit sStateChanged(previous, m_state);
    return 0;
}

void Player::stop()
{
    // The engine goes first because open received the options, the command-line utility and the
    // flush packet, and these are freed only after it is closed and deleted.
    if (videoState) {
        for (QMetaObject::Connection &connection : m_connections) {
            disconnect(connection);
        }
        videoState->close();
        delete videoState;
        videoState = nullptr;
    }
    if (commandLineUtil) {
        commandLineUtil->freeLibraryOptions();
    }
    if (options && options->showStatus) {
        printf("\n");
    }
    // Flushes the count of a repeated message still pending.
    av_log(nullptr, AV_LOG_QUIET, "%s", "");
    delete options;
    options = nullptr;
    delete commandLineUtil;
    commandLineUtil = nullptr;
    av_packet_free(&flushPacket);
    window = nullptr;
    renderer = nullptr;

    // stop runs from start's failures, from refresh and from the destructor. Only the first call
    // announces the change, so a failed start reports NotStarted to Closed exactly once.
    const PlayerState previous = m_state;
    m_state = PlayerState::Closed;
    if (previous != PlayerState::Closed) {
        emit sStateChanged(previous, m_state);
    }
}

bool Player::isRunning() const
{
    return videoState && m_state == PlayerState::Running;
}

void Player::refresh()
{
    if (!isRunning()) {
        return;
    }
    // The engine queues its loop and end events before it asks to quit, and the refresh
    // reports one event a time: a quit seen now is acted on once those are reported.
    const bool quitRequested = videoState->isQuitRequested();
    double remaining = 0.01;
    bool refreshed = false;
    // One mode for the whole tick: the read thread settles it while the media opens.
    const int showMode = videoState->showMode();
    // A mode of -1 means the engine has not settled one yet, so nothing is drawn. A paused player
    // draws only when a redraw was forced.
    if (showMode != -1 && (!videoState->isPaused() || videoState->isForceRefreshPending())) {
        videoState->refresh(&remaining, showMode);
        refreshed = true;
    }
    // With a quit pending and two events queued, this tick reports one, the next reports the
    // second, and the tick after that sees none pending and stops. If nothing was drawn, it stops
    // at once. Receivers of sStateChanged are then called from inside refresh.
    if (quitRequested && videoState && (!refreshed || videoState->pendingEventCount() == 0)) {
        stop();
    }
}

bool Player::needsRefresh() const
{
    if (!isRunning()) {
        return false;
    }
    // Read in the reverse order of how the engine's threads write: a seek is reported done
    // after its preview and redraw are asked for, and a preview after its redraw, so one
    // that ends between these reads still leaves the redraw to be seen.
    if (videoState->isSeeking()) {
        return true;
    }
    return !videoState->isPaused() || videoState->isPreviewPending() || videoState->isForceRefreshPending() ||
           videoState->isQuitRequested() || videoState->pendingEventCount() > 0;
}

void Player::forceRefresh()
{
    if (isRunning()) {
        videoState->forceRedraw();
    }
}

void Player::setDisplaySize(int p_width, int p_height)
{
    if (isRunning()) {
        // The size is also kept in the options, beside the engine's copy.
        options->screenWidth = p_width;
        options->screenHeight = p_height;
        videoState->setDisplaySize(p_width, p_height);
    }
}

bool Player::isPaused() const
{
    return isRunning() && videoState->isPaused();
}

void Player::setPaused(bool p_paused)
{
    if (isRunning()) {
        videoState->setPaused(p_paused);
    }
}

void Player::play()
{
    if (isRunning()) {
        videoState->play();
    }
}

void Player::pause()
{
    if (isRunning()) {
        videoState->pause();
    }
}

bool Player::isMuted() const
{
    return isRunning() && videoState->isMuted();
}

void Player::setMuted(bool p_muted)
{
    if (isRunning()) {
        videoState->setMuted(p_muted);
    }
}

double Player::volume() const
{
    // Returns 0.0 when not running, which also covers a closed player.
    return isRunning() ? videoState->volume() : 0.0;
}

void Player::setVolume(double p_volume)
{
    if (isRunning()) {
        videoState->setVolume(p_volume);
    }
}

double Player::relPlayPosition() const
{
    return isRunning() ? videoState->relPlayPosition() : 0.0;
}

void Player::seekToRelPlayPosition(double p_fraction)
{
    if (isRunning()) {
        videoState->seekToRelPlayPosition(p_fraction);
    }
}

bool Player::isSeeking() const
{
    return isRunning() && videoState->isSeeking();
}

double Player::duration() const
{
    return isRunning() ? videoState->duration() : 0.0;
}

void Player::stepToNextFrame()
{
    if (isRunning()) {
        videoState->stepToNextFrame();
    }
}

void Player::setVideoFilterGraph(const std::string &p_text)
{
    if (videoState) {
        // Works in any state that still has an engine, so a graph can be set before the player
        // runs.
        videoState->setVideoFilterGraph(p_text);
    }
}

void Player::setAudioFilterGraph(const std::string &p_text)
{
    if (videoState) {
        videoState->setAudioFilterGraph(p_text);
    }
}

int Player::displayWidth() const
{
    return videoState ? videoState->displayWidth() : 0;
}

int Player::displayHeight() const
{
    return videoState ? videoState->displayHeight() : 0;
}

int Player::videoWidth() const
{
    return videoState ? videoState->videoWidth() : 0;
}

int Player::videoHeight() const
{
    return videoState ? videoState->videoHeight() : 0;
}

QSize Player::videoSize() const
{
    if (!videoState) {
        return QSize(0, 0);
    }
    const VideoState::Size size = videoState->videoSize();
    return QSize(size.width, size.height);
}

int Player::displayCount() const
{
    return videoState ? videoState->displayCount() : 0;
}

void Player::showUsage() const
{
    // Outside start there is no utility of the player's own; the help needs only its name.
    if (!commandLineUtil) {
        // Uses a temporary utility that lives only for this call.
        const ZuFFHelper::ZuFFCommandLineUtil util(ProgramName, BirthYear);
        PlayerOptions::showUsage(&util);
        return;
    }
    PlayerOptions::showUsage(commandLineUtil);
}

void Player::showHelp() const
{
    if (!commandLineUtil) {
        const ZuFFHelper::ZuFFCommandLineUtil util(ProgramName, BirthYear);
        PlayerOptions::showHelp(&util, nullptr);
        return;
    }
    PlayerOptions::showHelp(commandLineUtil, nullptr);
}

void Player::onVideoStatePauseChanged(bool p_paused)
{
    // Forwarded only while Running. stop disconnects the engine's signals, so none arrive after
    // Closed.
    if (isRunning()) {
        emit sPauseChanged(p_paused);
    }
}

void Player::onVideoStateLooped()
{
    if (isRunning()) {
        emit sLooped();
    }
}

void Player::onVideoStateEndReached()
{
    if (isRunning()) {
        emit sEndReached();
    }
}

void Player::onVideoStateRelPlayPositionChanged(double p_pos)
{
    if (isRunning()) {
        emit sRelPlayPositionChanged(p_pos);
    }
}

} // namespace ZuFFVideoPlayer
