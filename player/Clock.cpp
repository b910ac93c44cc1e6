#include "player/Clock.h"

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
    return double(av_gettime_relative()) / 1000000.0;
}

void Clock::init(const PacketQueue *p_queue)
{
    m_speed = 1.0;
    m_paused = false;
    m_queue = p_queue;
    setTime(NAN, -1);
}

double Clock::time() const
{
    if (m_queue && m_queue->serial() != m_serial) {
        return NAN;
    }
    if (m_paused) {
        return m_pts;
    }
    const double current = now();
    return m_ptsDrift + current - (current - m_lastUpdated) * (1.0 - m_speed);
}

void Clock::setTimeAt(double p_pts, int p_serial, double p_when)
{
    m_pts = p_pts;
    m_lastUpdated = p_when;
    m_ptsDrift = p_pts - p_when;
    m_serial = p_serial;
}

void Clock::setTime(double p_pts, int p_serial)
{
    setTimeAt(p_pts, p_serial, now());
}

void Clock::setSpeed(double p_speed)
{
    setTime(time(), m_serial);
    m_speed = p_speed;
}

void Clock::syncTo(const Clock &p_other)
{
    const double own = time();
    const double other = p_other.time();
    if (!std::isnan(other) && (std::isnan(own) || std::fabs(own - other) > NoSyncThreshold)) {
        setTime(other, p_other.serial());
    }
}

} // namespace ZuFFVideoPlayer
