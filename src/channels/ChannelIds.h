#pragma once
// Channel ids of the builds served here beside those of start-up's table. OuPeng's and PPW's
// ids are build settings the channel table leaves open; these are the ones our builds use.

#include "frame/StartUp.h"

namespace Channels {

using namespace StartUp;
inline constexpr int OUPENG_SERVER = 73;
inline constexpr int PPW_SERVER = 74;
inline constexpr int YYH_CHANNEL = YYH_SERVER;

inline int loginChannel() { return StartUp::globals().LOGIN_CHANNEL; }

}  // namespace Channels
