#pragma once

#include <atomic>

namespace ZuFFVideoPlayer {

class PacketQueue;

// A playback clock running on the system time at a chosen speed. Set by one thread and
// read by others without a lock, hence the atomic fields; a reader may combine values of
// two neighbouring updates, which costs at most one update's drift.
class Clock
{
public:
    Clock() = default;

    void init(const PacketQueue *p_queue);
    double time() const;
    void setTimeAt(double p_pts, int p_serial, double p_when);
    void setTime(double p_pts, int p_serial);
    void setSpeed(double p_speed);
    // Jumps to the other clock when this one is unset or more than 10 s away from it.
    void syncTo(const Clock &p_other);

    double pts() const { return m_pts.load(); }
    double lastUpdated() const { return m_lastUpdated.load(); }
    double speed() const { return m_speed.load(); }
    int serial() const { return m_serial.load(); }
    bool isPaused() const { return m_paused.load(); }
    void setPaused(bool p_paused) { m_paused = p_paused; }

    // The system time in seconds that every clock runs on.
    static double now();

private:
    std::atomic<double> m_pts{0.0};
    std::atomic<double> m_ptsDrift{0.0};
    std::atomic<double> m_lastUpdated{0.0};
    std::atomic<double> m_speed{0.0};
    std::atomic<int> m_serial{0};
    std::atomic<bool> m_paused{false};
    const PacketQueue *m_queue = nullptr;
};

} // namespace ZuFFVideoPlayer
