#include "ZuFFHelper/ZuFFCommandLineUtil.h"
