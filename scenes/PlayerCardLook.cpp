#include "scenes/PlayerCardLook.h"

#include <string>
#include <string_view>

#include "battle/CharacterDataSO.h"
#include "battle/PlayerCard.h"
#include "content/GameContent.h"
#include "platform/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "scenes/CardParts.h"

using battle::CharacterDataSO;
using battle::PlayerCard;

namespace scenes {

using content::GameContent;

namespace {

constexpr float NameY = 137;
// The portrait shares its row with the health, in the left column.
constexpr platform::Vec3 PortraitPosition{card_parts::PortraitColumnX, 62, 0};
constexpr float PortraitSize = 96;
constexpr float LevelY = -16;
constexpr float BarY = -48;
// An experience gain pulses the bar to 1.5 times its size (PlayerCard): at that size it still
// lies inside the card, 7.5 units from either edge.
constexpr platform::Vec2 BarSize{150, 16};
static_assert(BarSize.x * PlayerCard::ExperiencePulseScale < PlayerCardLook::CardSize.x,
              "the pulsed bar stays inside the card");
constexpr card_parts::StatPlaces StatPlaces{.healthIconY = 86, .healthNumberY = 34, .iconY = -88, .numberY = -138};
// 16 CSS pixels and more in the inventory (scale 0.8) on a 360-wide phone.
constexpr float IconSize = 60;

using card_parts::Label;
using card_parts::Part;
using card_parts::Picture;

void Icon(platform::Node& parent, std::string name, std::string_view emoji, platform::Vec3 position) {
    card_parts::Icon(parent, std::move(name), emoji, position, IconSize);
}

// Gold stars thrown up and out of the card when its character levels up.
platform::ParticleBurst LevelUpBurst() {
    platform::ParticleBurst burst;
    burst.count = 18;
    burst.color = {1, 0.86f, 0.3f, 1};
    burst.speed = 520;
    burst.lifetime = 1.0f;
    burst.size = 34;
    burst.gravity = 500;
    burst.direction = 90;
    burst.spreadAngle = 140;
    burst.emoji = "⭐";
    return burst;
}

}  // namespace

void PlayerCardLook::Build(platform::Node& root, CharacterDataSO& character) {
    root.SetSize(CardSize);
    root.SetCatchesTaps(true);
    root.SetLayer(platform::DrawLayer::World);

    // The background first: everything else is drawn on it.
    auto* background = Picture(root, "Background", "", {0, 0, 0}, CardSize);
    background->SetColor(CardColor);
    background->SetCornerRadius(CornerRadius);

    auto* card = root.AddBehaviour<PlayerCard>();
    card->_characterData = &character;

    Label(root, "Name", {0, NameY, 0}, {CardSize.x - 20, 44}, NameFontSize)->SetText(character.Name());
    // The picture is set from the character when the card is created.
    card->_iconImage = Picture(root, "Icon", "", PortraitPosition, {PortraitSize, PortraitSize});
    card->_levelText = Label(root, "Level", {0, LevelY, 0}, {CardSize.x - 20, 44}, LevelFontSize);

    // The track and the fill are two images of one node, so that they pulse together.
    platform::Image* track = Picture(root, "LvlBar", "", {0, BarY, 0}, BarSize);
    track->SetColor(BarTrackColor);
    auto* bar = track->GetNode().AddBehaviour<platform::Image>("");
    bar->SetColor(BarColor);
    bar->SetFillMethod(platform::FillMethod::Horizontal);
    bar->SetFillAmount(0);
    card->_lvlBarImage = bar;

    const card_parts::StatLabels stats = card_parts::StatNumbers(root, StatPlaces, IconSize, NumberFontSize);
    card->_livesText = stats.lives;
    card->_damageText = stats.damage;
    card->_armorText = stats.armor;

    card->_levelUpFX =
        Part(root, "LevelUpFX", {0, 0, 1}, {0, 0}).AddBehaviour<platform::ParticleEffect>(LevelUpBurst());
}

void PlayerCardLook::Install(GameContent& content) { content.SetPlayerCardBuild(&PlayerCardLook::Build); }

}  // namespace scenes
