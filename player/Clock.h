#pragma once

#include <cmath>
#include <mutex>

namespace ZuFFVideoPlayer {

class PacketQueue;

// A playback clock running on the system time at a chosen speed. Set by one thread (the
// external clock by several) and read by others: its fields change together under a small
// lock, so a reader never combines the time of one update with the serial of another.
class Clock
{
public:
    Clock() = default;

    void init(const PacketQueue *p_queue);
    double time() const;
    void setTimeAt(double p_pts, int p_serial, double p_when);
    // The same, with a time the clock does not run past until it is set again: the end of
    // the sound handed to the device, which a late callback has not refilled yet.
    void setTimeAt(double p_pts, int p_serial, double p_when, double p_limit);
    void setTime(double p_pts, int p_serial);
    // Sets the clock to its own current value, so it resumes without a jump.
    void setToCurrent();
    void setSpeed(double p_speed);
    // Jumps to the other clock when this one is unset or more than 10 s away from it.
    void syncTo(const Clock &p_other);

    double pts() const;
    double lastUpdated() const;
    double speed() const;
    int serial() const;
    bool isPaused() const;
    void setPaused(bool p_paused);

    // The system time in seconds that every clock runs on.
    static double now();

private:
    struct State
    {
        double pts = 0.0;
        double ptsDrift = 0.0;
        double lastUpdated = 0.0;
        double speed = 0.0;
        double limit = INFINITY;
        int serial = 0;
        bool paused = false;
    };
    State state() const;
    // The time the state tells at the given system time; NaN for a stale serial.
    double timeOf(const State &p_state, double p_now) const;
    static void setTimeAt(State *p_state, double p_pts, int p_serial, double p_when, double p_limit);

    mutable std::mutex m_mutex;
    State m_state;
    const PacketQueue *m_queue = nullptr;
};

} // namespace ZuFFVideoPlayer
