/*
 * Forwards a clip name to the living audio manager, or drops it.
 */
#include "shell/PlayEffect.h"

#include "shell/AudioManager.h"

namespace shell {

void PlayEffect(std::string_view clipName) {
    if (auto* audio = AudioManager::Instance()) audio->PlayEffect(clipName);
}

}  // namespace shell
