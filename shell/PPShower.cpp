#include "shell/PPShower.h"

#include "platform/Engine.h"
#include "platform/LinkOpener.h"
#include "platform/Members.h"

namespace shell {

void PPShower::ShowPolicy() { GetEngine().Links().Open(_policyAddress); }

void PPShower::DescribeMembers(platform::Members& members) const { members.Field("_policyAddress", _policyAddress); }

}  // namespace shell
