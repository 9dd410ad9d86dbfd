/*
 * Hands the scene's policy address to the engine's link opener when asked.
 */
#include "shell/PPShower.h"

#include "platform/Engine.h"
#include "platform/LinkOpener.h"
#include "platform/Members.h"

namespace shell {

void PPShower::ShowPolicy() { GetEngine().Links().Open(_policyAddress); }

DECK_MEMBERS(PPShower, DECK_FIELD(_policyAddress))

}  // namespace shell
