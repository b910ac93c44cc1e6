/*
 * Implements the playback clock: one State under a mutex, copied whole by state() and turned into
 * a time by timeOf. Each setter rewrites pts, drift, update time and serial together. setToCurrent
 * and setSpeed first rebase the clock at the present moment, so the reported time does not jump
 * when the speed or the pause state changes.
 */
#include "player/Clock.h"

#include <algorithm>
#include <cmath>

#include "ZuFFHelper/ZuFFmpeg.h"
#include "player/PacketQueue.h"

namespace ZuFFVideoPlayer {

namespace {
// A clock value farther than this from its reference is taken as a jump, not a drift.
constexpr double NoSyncThreshold = 10.0;
} // namespace

double Clock::now()
{
    // av_gettime_relative counts microseconds, so a reading of 2500000 becomes 2.5 s.
    return double(av_gettime_relative()) / 1000000.0;
}

void Clock::init(const PacketQueue *p_queue)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state.speed = 1.0;
    m_state.paused = false;
    m_queue = p_queue;
    // A NaN pts makes the drift NaN, so time() reads NaN until the first set, and syncTo treats
    // the clock as unset.
    setTimeAt(&m_state, NAN, -1, now(), INFINITY);
}

Clock::State Clock::state() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state;
}

double Clock::timeOf(const State &p_state, double p_now) const
{
    if (m_queue && m_queue->serial() != p_state.serial) {
        return NAN;
    }
    if (p_state.paused) {
        return p_state.pts;
    }
    // This equals pts + (now - lastUpdated) * speed, capped at the limit. For example, pts 10 set
    // at 100 s with speed 0.5 reads 10 + 4 * 0.5 = 12 at 104 s, or 11 with a limit of 11.
    return std::min(p_state.ptsDrift + p_now - (p_now - p_state.lastUpdated) * (1.0 - p_state.speed),
                    p_state.limit);
}

double Clock::time() const
{
    return timeOf(state(), now());
}

void Clock::setTimeAt(State *p_state, double p_pts, int p_serial, double p_when, double p_limit)
{
    p_state->limit = p_limit;
    p_state->pts = p_pts;
    p_state->lastUpdated = p_when;
    p_state->ptsDrift = p_pts - p_when;
    p_state->serial = p_serial;
}

void Clock::setTimeAt(double p_pts, int p_serial, double p_when)
{
    setTimeAt(p_pts, p_serial, p_when, INFINITY);
}

void Clock::setTimeAt(double p_pts, int p_serial, double p_when, double p_limit)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    setTimeAt(&m_state, p_pts, p_serial, p_when, p_limit);
}

void Clock::setTime(double p_pts, int p_serial)
{
    setTimeAt(p_pts, p_serial, now());
}

void Clock::setToCurrent()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const double current = now();
    setTimeAt(&m_state, timeOf(m_state, current), m_state.serial, current, m_state.limit);
}

void Clock::setSpeed(double p_speed)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const double current = now();
    setTimeAt(&m_state, timeOf(m_state, current), m_state.serial, current, m_state.limit);
    // The clock is rebased at the old speed first, so the time already elapsed is not scaled by
    // the new one.
    m_state.speed = p_speed;
}

void Clock::syncTo(const Clock &p_other)
{
    // The other clock's time and serial from one update.
    const State other = p_other.state();
    const double current = now();
    const double otherTime = p_other.timeOf(other, current);
    if (std::isnan(otherTime)) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    const double own = timeOf(m_state, current);
    // A NaN own time (unset, or a stale serial) or a gap larger than NoSyncThreshold makes the
    // clock jump and drops any limit. A smaller drift is left alone.
    if (std::isnan(own) || std::fabs(own - otherTime) > NoSyncThreshold) {
        setTimeAt(&m_state, otherTime, other.serial, current, INFINITY);
    }
}

double Clock::pts() const
{
    return state().pts;
}

double Clock::lastUpdated() const
{
    return state().lastUpdated;
}

double Clock::speed() const
{
    return state().speed;
}

int Clock::serial() const
{
    return state().serial;
}

bool Clock::isPaused() const
{
    return state().paused;
}

void Clock::setPaused(bool p_paused)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_state.paused = p_paused;
}

} // namespace ZuFFVideoPlayer
