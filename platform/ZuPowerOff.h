#pragma once

#include <functional>

// Powers the computer off after a finished job, as the user asked.
class ZuPowerOff
{
public:
    // Starts the power-off without waiting for it; true only when it was started, so the
    // caller can stay when it was not.
    static bool request();

    // For tests: what request() does instead; an empty handler restores the real one.
    using Handler = std::function<bool()>;
    static void setHandler(Handler p_handler);
};
