#include "scenes/GameServices.h"

#include "battle/CharacterDataSO.h"
#include "battle/SkillDataSO.h"
#include "content/GameContent.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ads/LocalAdsService.h"
#include "progress/SavedProgress.h"
#include "scenes/SceneContent.h"
#include "shell/AudioManager.h"
#include "shell/GAInstance.h"
#include "shell/GoogleAdMobController.h"
#include "sound/SoundLibrary.h"

namespace scenes {

using content::GameContent;
using sound::SoundLibrary;

namespace {

void CreateAudio(platform::Scene& persistent, const SoundLibrary& sounds) {
    if (shell::AudioManager::Instance()) return;
    persistent.CreateRoot("Audio")->AddBehaviour<shell::AudioManager>(sounds.Effects(), sounds.Music());
}

// The ad units of the game's account: the ads service's sample units, which always serve test
// ads. A phone build sets the published units here.
void ConfigureAdUnits(shell::GoogleAdMobController& ads) {
    ads.bannerAd_ID = "ca-app-pub-3940256099942544/6300978111";
    ads.rectBannerAd_ID = "ca-app-pub-3940256099942544/6300978111";
    ads.interstitialAd_ID = "ca-app-pub-3940256099942544/1033173712";
    ads._rewarded_VideoAd_ID = "ca-app-pub-3940256099942544/5224354917";
    ads._rewarded_interstitialAd_ID = "ca-app-pub-3940256099942544/5354046379";
    ads.appOpenAd_ID = "ca-app-pub-3940256099942544/9257395921";
    ads.BannerPosition = platform::AdPosition::Bottom;
}

void CreateAds(platform::Engine& engine, const GameContent& game) {
    if (shell::GoogleAdMobController::instance()) return;
    // The local ads service advertises the game itself, with its own characters.
    if (auto* local = dynamic_cast<platform::LocalAdsService*>(&engine.Ads())) {
        platform::HouseAd house;
        house.pictures.clear();
        for (const auto& character : game.Characters())
            if (!character->IconSprite().empty()) house.pictures.push_back(character->IconSprite());
        if (house.pictures.empty()) house.pictures.push_back("emoji:🃏");
        local->SetHouseAd(std::move(house));
    }
    auto* ads = engine.PersistentScene().CreateRoot("Ads")->AddBehaviour<shell::GoogleAdMobController>();
    ConfigureAdUnits(*ads);
}

// The analytics hook points, kept for the whole run like the sound.
void CreateAnalytics(platform::Scene& persistent) {
    if (shell::GAInstance::Instance()) return;
    persistent.CreateRoot("Analytics")->AddBehaviour<shell::GAInstance>();
}

}  // namespace

void CreateServices(platform::Engine& engine, const SceneContent& content) {
    CreateAudio(engine.PersistentScene(), content.Assets().Sounds());
    CreateAds(engine, content.Game());
    CreateAnalytics(engine.PersistentScene());
    // A renamed skill keeps the level its player raised under the old name.
    progress::SavedProgress progress(engine);
    for (const auto& skill : content.Game().Skills()) skill->CarryOverFormerLevel(progress);
}

}  // namespace scenes
