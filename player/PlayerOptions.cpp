#include "player/PlayerOptions.h"

namespace ZuFFVideoPlayer {

PlayerOptions::PlayerOptions(ZuFFHelper::ZuFFCommandLineUtil *commandLineUtil)
    : commandLineUtil(commandLineUtil)
{}

PlayerOptions::~PlayerOptions() = default;

} // namespace ZuFFVideoPlayer
