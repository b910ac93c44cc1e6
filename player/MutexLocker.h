#pragma once

#include <SDL.h>

#include "ZuFFHelper/ZuFFmpeg.h"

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

// Makes the mutex and the condition of a queue; AVERROR(ENOMEM) after a fatal log line
// when SDL cannot.
inline int createMutexAndCond(SDL_mutex **p_mutex, SDL_cond **p_cond)
{
    *p_mutex = SDL_CreateMutex();
    if (!*p_mutex) {
        av_log(nullptr, AV_LOG_FATAL, "SDL_CreateMutex(): %s\n", SDL_GetError());
        return AVERROR(ENOMEM);
    }
    *p_cond = SDL_CreateCond();
    if (!*p_cond) {
        av_log(nullptr, AV_LOG_FATAL, "SDL_CreateCond(): %s\n", SDL_GetError());
        return AVERROR(ENOMEM);
    }
    return 0;
}

} // namespace ZuFFVideoPlayer
