/*
 * Builds the ground, the top bar and the playing field of a battle as separate scene roots and
 * connects the behaviours on them. AddBackground and AddTopBar leave pointers to what they made in
 * BattleParts, and AddField reads some of them back, so it has to run after both. Places, sizes
 * and most colours come from the layout constants. The behaviours get their references by direct
 * assignment to their fields, which is all the wiring there is.
 */
#include "scenes/battle/BattleFieldBuilder.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "battle/CardsSequenceMover.h"
#include "battle/GameDeck.h"
#include "battle/LevelProgressBar.h"
#include "battle/PlayerCardMover.h"
#include "content/GameContent.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenEdgeAnchor.h"
#include "platform/Weak.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"
#include "scenes/battle/BattleLayout.h"
#include "scenes/battle/BattleParts.h"

using battle::CardsSequenceMover;
using battle::GameDeck;
using battle::LevelProgressBar;
using battle::PlayerCardMover;

namespace scenes {

using content::GameContent;

namespace {

namespace layout = battle_layout;
using platform::Node;
using platform::Vec3;
using platform::Weak;

// Makes one row node with a slot per anchor and appends the slots to the caller's list, here one
// of the three lists of CardsSequenceMover. Anchors run from left to right, so index 0 is the left
// column. Every row has to keep that order for an index to mean the same column in all three.
void BuildRow(Node& rows, std::string name, const std::array<layout::RowAnchor, 3>& anchors,
              std::vector<Weak<Node>>& into) {
    Node& row = SceneKit::Child(rows, std::move(name));
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        Node& slot = SceneKit::Child(row, "Slot" + std::to_string(i), anchors[i].position, {240, 330});
        slot.SetLocalRotation({0, 0, anchors[i].rotationZ});
        slot.SetLocalScale(anchors[i].scale);
        into.emplace_back(&slot);
    }
}

}  // namespace

void BattleFieldBuilder::AddBackground(platform::Scene& scene, BattleParts& parts) {
    Node& background = SceneKit::Root(scene, "Background");
    parts.background = &background;
    // Faint stones scattered over both tiles, so that the ground visibly moves with every move.
    static constexpr std::array<Vec3, 10> Stones{{{-380, -700, 0},
                                                 {260, -420, 0},
                                                 {-180, 120, 0},
                                                 {420, 460, 0},
                                                 {-440, 780, 0},
                                                 {120, 1150, 0},
                                                 {-300, 1500, 0},
                                                 {380, 1800, 0},
                                                 {-60, 2250, 0},
                                                 {300, 2600, 0}}};
    for (int i = 0; i < 2; ++i) {
        // The second tile sits one tile height up: centres at y 0 and 2700, so the edges meet at y
        // 1350 without a gap.
        auto& tile = SceneKit::Picture(background, "Tile", "", {0, i * layout::BackgroundTileSize.y, 0},
                                       layout::BackgroundTileSize);
        tile.SetColor(layout::BackgroundTint);
        tile.SetCornerRadius(1);
        parts.backgrounds.emplace_back(&tile);
    }
    for (std::size_t i = 0; i < Stones.size(); ++i) {
        // Heights cycle through 70, 100 and 130 by index, and the width is 1.4 times the height,
        // so stone 1 is 140 x 100. Stones hang on the background node, not on a tile, so they move
        // with the whole ground.
        float size = 70 + 30 * static_cast<float>(i % 3);
        SceneKit::Panel(background, "Stone", Stones[i], {size * 1.4f, size}, {0, 0, 0, layout::BackgroundDecorAlpha},
                        size / 2);
    }
}

void BattleFieldBuilder::AddTopBar(platform::Scene& scene, BattleParts& parts) {
    Node& bar = SceneKit::Root(scene, "TopBar");
    // The anchor is on the root, so the bar, the level text, the progress line and its icons shift
    // together and keep their spacing.
    bar.AddBehaviour<platform::ScreenEdgeAnchor>(platform::ScreenEdge::Top);
    SceneKit::Panel(bar, "Bar", layout::TopBarPosition, layout::TopBarSize, layout::TopBarColor, 0);
    parts.levelText = &SceneKit::Label(bar, "LevelText", "", layout::LevelTextPosition, {420, 70},
                                        layout::LevelFontSize, layout::TextColor);

    Node& progress = SceneKit::Child(bar, "LevelProgress", layout::ProgressPosition, layout::ProgressSize);
    auto* progressBar = progress.AddBehaviour<LevelProgressBar>();
    Node& sliderNode = SceneKit::Child(progress, "Slider", {}, layout::ProgressSize);
    auto* slider = sliderNode.AddBehaviour<platform::Slider>(0.0f, 1.0f, 0.0f);
    slider->SetFillColor({1, 0.78f, 0.2f, 1});
    slider->SetBackgroundColor({0.08f, 0.10f, 0.16f, 0.9f});
    SceneKit::Picture(bar, "StartFlag", SceneKit::Emoji("⚔️"), layout::StartFlagPosition, {56, 56});
    // The progress line is 680 wide around x -90 and ends at x 250. The finish card, 56 wide
    // around x 300, begins at 272, which leaves a gap of 22.
    auto& finishCard = SceneKit::Picture(bar, "FinishCard", SceneKit::Emoji("🏁"), layout::FinishCardPosition,
                                         layout::FinishCardSize);
    progressBar->_slider = slider;
    progressBar->_finishCardImage = &finishCard;
    parts.progressBar = progressBar;
}

void BattleFieldBuilder::AddField(platform::Scene& scene, const GameContent& content, BattleParts& parts) {
    Node& field = SceneKit::Root(scene, "Field");
    auto* mover = field.AddBehaviour<PlayerCardMover>();

    auto* sequence = SceneKit::Child(field, "Cards").AddBehaviour<CardsSequenceMover>();
    Node& rows = SceneKit::Child(field, "Rows");
    BuildRow(rows, "FrontRow", layout::FrontRow, sequence->_firstRaw);
    BuildRow(rows, "SecondRow", layout::SecondRow, sequence->_secondRaw);
    BuildRow(rows, "ThirdRow", layout::ThirdRow, sequence->_thirdRaw);
    sequence->_levelsDataSO = &content.Levels();
    // These three values are taken from parts as they stand now. Without the earlier builders the
    // field would get null pointers and an empty list, and nothing here would fill them in later.
    sequence->_levelProgressBar = parts.progressBar;
    sequence->_backgroundTransform = parts.background;
    sequence->_backgrounds = parts.backgrounds;
    parts.field = sequence;
    parts.mover = mover;

    // The deck stays at the bottom of any screen.
    SceneKit::Panel(field, "DeckTray", layout::DeckPosition, {1000, 400}, {0, 0, 0, 0.25f}, 48)
        .GetNode()
        .AddBehaviour<platform::ScreenEdgeAnchor>(platform::ScreenEdge::Bottom);
    // Under the deck's cards, over the tray: where a hero fell.
    Node& fallen = SceneKit::Child(field, "FallenMarkers", layout::DeckPosition);
    // Same position and same screen edge as the tray and the deck, so the markers stay level with
    // the cards.
    fallen.AddBehaviour<platform::ScreenEdgeAnchor>(platform::ScreenEdge::Bottom);
    std::vector<platform::Weak<Node>> fallenMarkers;
    for (int i = 0; i < 3; ++i) {
        // All three markers are made hidden at the same spot; no place in the row is chosen here.
        // The grave and the caption are children of the plate, so hiding the plate's node takes
        // them with it.
        auto& marker = SceneKit::Panel(fallen, "FallenMarker", {}, layout::FallenMarkerSize, layout::FallenMarkerColor, 28);
        SceneKit::Picture(marker.GetNode(), "Grave", SceneKit::Emoji("🪦"), {0, 20, 0}, {120, 120});
        SceneKit::Label(marker.GetNode(), "Caption", "Fallen", {0, -90, 0}, {200, 50}, 40, layout::TextColor);
        fallenMarkers.emplace_back(&SceneKit::Hidden(marker.GetNode()));
    }
    Node& deckNode = SceneKit::Child(field, "Deck", layout::DeckPosition, layout::DeckSize);
    deckNode.AddBehaviour<platform::ScreenEdgeAnchor>(platform::ScreenEdge::Bottom);
    // Cards resting at 216 wide with a spacing of 40 stand 256 apart, so three of them take 728 of
    // the deck's 900 units.
    auto* layoutGroup = deckNode.AddBehaviour<platform::HorizontalLayoutGroup>(layout::DeckSpacing);
    auto* deck = deckNode.AddBehaviour<GameDeck>();
    deck->_allCardsSO = &content.Catalogue();
    deck->_horizLayoutGroup = layoutGroup;
    deck->_fallenMarkers = std::move(fallenMarkers);
    // The mover was added at the top of this method, before there was a deck, so this reference
    // can only be set now.
    mover->_gameDeck = deck;
    parts.deck = deck;
}

}  // namespace scenes
