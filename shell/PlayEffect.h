#pragma once
// The one way behaviours play a sound effect: by name, through the audio manager's single
// instance. While no manager lives (a scene built without audio, a test) it plays nothing.
#include <string_view>

namespace shell {

void PlayEffect(std::string_view clipName);

}  // namespace shell
