#include "shell/GAInstance.h"

#include "platform/Engine.h"
#include "platform/Members.h"
#include "platform/SingleInstance.h"

namespace shell {

GAInstance* GAInstance::Instance() { return platform::SingleInstance<GAInstance>::Get(); }

void GAInstance::OnCreated() {
    if (!platform::SingleInstance<GAInstance>::RegisterFirstWins(this)) return;
    GetEngine().MarkPersistent(GetNode());
}

// The hooks accept what a level reports and keep nothing of it.
void GAInstance::LevelStartedEvent(int /*currentLevel*/, int /*totalLevel*/) {}
void GAInstance::LevelCompleteEvent(int /*currentLevel*/, float /*sessionCountSec*/) {}
void GAInstance::LevelFailEvent(int /*currentLevel*/, float /*sessionCountSec*/, const std::string& /*reason*/) {}

DECK_MEMBERS(GAInstance,
    DECK_SHOWN(Instance, Instance()))

}  // namespace shell
