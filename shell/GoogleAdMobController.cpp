#include "shell/GoogleAdMobController.h"

#include "platform/SingleInstance.h"

namespace shell {

GoogleAdMobController* GoogleAdMobController::instance() {
    return platform::SingleInstance<GoogleAdMobController>::Get();
}

void GoogleAdMobController::OnCreated() { platform::SingleInstance<GoogleAdMobController>::RegisterNewestWins(this); }

}  // namespace shell
