/*
 * Assembles the node builders and card templates that a battle draws on. Each builder sizes a root
 * node it is given and adds the pictures and texts to it; the constructor passes the builders on
 * as functions. It also walks the card catalogue past the starters and makes one collection
 * template per card, owned by _trackTemplates and listed in the same order as plain pointers in
 * _track.
 */
#include "content/BattleAssets.h"

#include <string>
#include <utility>

#include "battle/CharacterDataSO.h"
#include "battle/PlayerCardTemplate.h"
#include "content/BattleLayout.h"
#include "content/GameContent.h"
#include "content/PlayerCardLook.h"
#include "content/SceneKit.h"
#include "platform/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "results/CollectionCard.h"

namespace content {
namespace {

namespace layout = battle_layout;
using platform::Node;

constexpr platform::Color CollectionCardColor{0.20f, 0.16f, 0.30f, 1};
// The 0.45 alpha keeps the portrait visible through the fill.
constexpr platform::Color CollectionFillColor{1, 0.80f, 0.22f, 0.45f};
constexpr float CollectionPortraitSize = 170;

// A collection card: the character's portrait and name on a card of the player cards' size, with
// the progress rising over it from the bottom.
platform::Image* CollectionCardLook(Node& root, const PlayerCardTemplate* cardPrefab) {
    // A null prefab or a prefab without character data still gives a whole card, with an empty
    // picture name and an empty caption.
    const CharacterDataSO* character = cardPrefab ? cardPrefab->CharacterData() : nullptr;
    root.SetSize(PlayerCardLook::CardSize);
    SceneKit::Panel(root, "Background", {}, PlayerCardLook::CardSize, CollectionCardColor, PlayerCardLook::CornerRadius);
    SceneKit::Picture(root, "Portrait", character ? character->IconSprite() : "", {0, 20, 0},
                      {CollectionPortraitSize, CollectionPortraitSize});
    platform::Image& fill = SceneKit::Panel(root, "Fill", {}, PlayerCardLook::CardSize, CollectionFillColor,
                                            PlayerCardLook::CornerRadius);
    fill.SetFillMethod(platform::FillMethod::Vertical);
    // The card starts with no progress shown; the returned image is the part whose fill amount has
    // to change as progress grows.
    fill.SetFillAmount(0);
    SceneKit::Label(root, "Name", character ? character->Name() : "", {0, 130, 0}, {220, 44},
                    PlayerCardLook::NameFontSize, layout::TextColor);
    return &fill;
}

void BuildExpText(Node& root) {
    root.SetSize({220, 56});
    auto* label = root.AddBehaviour<platform::Text>("", 44.0f);
    label->SetBold(true);
    label->SetColor(layout::TextColor);
    label->SetOutline(platform::TextOutline{{0, 0, 0, 0.85f}, 3});
}

void BuildLevelUpMarker(Node& root) {
    root.SetSize({90, 90});
    root.AddBehaviour<platform::Image>("emoji:⏫");
    SceneKit::Label(root, "Caption", "LEVEL UP", {0, -58, 0}, {200, 40}, 30, layout::TitleColor);
}

}  // namespace

BattleAssets::BattleAssets(const GameContent& content, SoundLibrary sounds)
    : _sounds(std::move(sounds)),
      _expTextPrefab("ExpText", &BuildExpText),
      _levelUpPrefab("LevelUpMarker", &BuildLevelUpMarker) {
    const auto& catalogue = content.Catalogue().CardsPrefabs();
    // A catalogue no longer than StarterCharacters leaves the track empty, since the loop body
    // never runs.
    for (std::size_t i = StarterCharacters; i < catalogue.size(); ++i) {
        const PlayerCardTemplate* prefab = catalogue[i];
        std::string name = "Collection" + (prefab ? prefab->Name() : std::string());
        // The builder captures the prefab pointer by value, not the loop's state, so the
        // catalogue's templates must outlive every use of it.
        _trackTemplates.push_back(std::make_unique<CollectionCardTemplate>(
            std::move(name), prefab, [prefab](Node& root) { return CollectionCardLook(root, prefab); }));
        // The pointer stays good while _trackTemplates grows, because growth moves the owning
        // pointers and not the templates.
        _track.push_back(_trackTemplates.back().get());
    }
}

BattleAssets::~BattleAssets() = default;

}  // namespace content
