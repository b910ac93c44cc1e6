#pragma once

#include <SDL.h>

namespace ZuFFVideoPlayer {

// Holds an SDL mutex that may be missing; the guarded work is skipped when it is, so a
// state whose mutex could not be made never waits.
class MutexLocker
{
public:
    explicit MutexLocker(SDL_mutex *p_mutex)
        : m_mutex(p_mutex && SDL_LockMutex(p_mutex) == 0 ? p_mutex : nullptr)
    {}
    ~MutexLocker()
    {
        if (m_mutex) {
            SDL_UnlockMutex(m_mutex);
        }
    }
    MutexLocker(const MutexLocker &) = delete;
    MutexLocker &operator=(const MutexLocker &) = delete;

    explicit operator bool() const { return m_mutex != nullptr; }

private:
    SDL_mutex *m_mutex;
};

} // namespace ZuFFVideoPlayer
