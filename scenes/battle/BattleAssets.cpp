#include "scenes/battle/BattleAssets.h"

#include <string>
#include <utility>

#include "battle/CharacterDataSO.h"
#include "battle/PlayerCardTemplate.h"
#include "content/GameContent.h"
#include "platform/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "results/CollectionCard.h"
#include "scenes/PlayerCardLook.h"
#include "scenes/SceneKit.h"
#include "scenes/battle/BattleLayout.h"

using battle::CharacterDataSO;
using battle::PlayerCardTemplate;
using results::CollectionCardTemplate;

namespace scenes {

using content::GameContent;
using sound::SoundLibrary;

namespace {

namespace layout = battle_layout;
using platform::Node;

constexpr platform::Color CollectionCardColor{0.20f, 0.16f, 0.30f, 1};
constexpr platform::Color CollectionFillColor{0.95f, 0.72f, 0.20f, 0.9f};
constexpr float CollectionPortraitSize = 150;

// A collection card: the character's portrait and name on a card of the player cards' size, with
// the progress rising behind the portrait from the bottom in gold.
platform::Image* CollectionCardLook(Node& root, const PlayerCardTemplate* cardPrefab) {
    const CharacterDataSO* character = cardPrefab ? cardPrefab->CharacterData() : nullptr;
    const platform::Vec2 size = layout::CollectionCardSize;
    root.SetSize(size);
    SceneKit::Panel(root, "Background", {}, size, CollectionCardColor, PlayerCardLook::CornerRadius);
    platform::Image& fill = SceneKit::Panel(root, "Fill", {}, size, CollectionFillColor, PlayerCardLook::CornerRadius);
    fill.SetFillMethod(platform::FillMethod::Vertical);
    fill.SetFillAmount(0);
    SceneKit::Picture(root, "Portrait", character ? character->IconSprite() : "", {0, -10, 0},
                      {CollectionPortraitSize, CollectionPortraitSize});
    SceneKit::Label(root, "Name", character ? character->Name() : "", {0, size.y / 2 - 32, 0}, {size.x - 16, 44},
                    38, layout::TextColor)
        .SetShrinkToFit(true);
    return &fill;
}

void BuildExpText(Node& root) {
    root.SetSize({220, 56});
    auto* label = root.AddBehaviour<platform::Text>("", 44.0f);
    label->SetBold(true);
    label->SetColor(layout::TextColor);
    label->SetOutline(platform::TextOutline{{0, 0, 0, 0.85f}, 3});
    // The card's experience before this win (its bar shows it after); the window's one line
    // above the row says so.
}

// A gold disc with an up arrow on the card's top right corner.
void BuildLevelUpMarker(Node& root) {
    // The window puts the marker at (100, 150) of the card, where the name runs: the disc itself
    // sits on the card's top right corner, beside the name.
    Node& disc = SceneKit::Child(root, "Disc", {18, 30, 0}, {72, 72});
    disc.AddBehaviour<platform::Image>("", layout::PanelEdgeColor)->SetCornerRadius(36);
    SceneKit::Picture(disc, "Arrow", "emoji:⏫", {}, {52, 52});
}

}  // namespace

BattleAssets::BattleAssets(const GameContent& content, SoundLibrary sounds)
    : _sounds(std::move(sounds)),
      _expTextPrefab("ExpText", &BuildExpText),
      _levelUpPrefab("LevelUpMarker", &BuildLevelUpMarker) {
    const auto& catalogue = content.Catalogue().CardsPrefabs();
    for (std::size_t i = StarterCharacters; i < catalogue.size(); ++i) {
        const PlayerCardTemplate* prefab = catalogue[i];
        std::string name = "Collection" + (prefab ? prefab->Name() : std::string());
        _trackTemplates.push_back(std::make_unique<CollectionCardTemplate>(
            std::move(name), prefab, [prefab](Node& root) { return CollectionCardLook(root, prefab); }));
        _track.push_back(_trackTemplates.back().get());
    }
}

BattleAssets::~BattleAssets() = default;

}  // namespace scenes
