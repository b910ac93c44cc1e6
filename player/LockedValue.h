#pragma once

#include <mutex>

namespace ZuFFVideoPlayer {

// A value of several fields that one thread writes and others read as a whole, for values
// too wide for a lock-free atomic. The lock is held only to copy the value.
template <typename T> class LockedValue
{
public:
    T load() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_value;
    }
    void store(const T &p_value)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_value = p_value;
    }

private:
    mutable std::mutex m_mutex;
    T m_value{};
};

} // namespace ZuFFVideoPlayer
