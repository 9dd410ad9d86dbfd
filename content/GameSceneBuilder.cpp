/*
 * Builds the battle scene as a tree of nodes, adds the behaviours to them and links those
 * behaviours by filling in their reference fields by hand. Each Build function makes one part, and
 * the local Battle record carries the pointers that later parts need, so the order of the calls in
 * BuildGameScene matters: background and top bar before the field, the field before the Game node,
 * the Game node before the windows whose buttons call the level loader. Links that point forward
 * to something built later are closed at the end. Content and assets are linked by address, so
 * both must outlive the scene.
 */
#include "content/GameSceneBuilder.h"

#include <array>
#include <string>
#include <vector>

#include "battle/CardsSequenceMover.h"
#include "battle/FinishAction.h"
#include "battle/GameDeck.h"
#include "battle/LevelLoader.h"
#include "battle/LevelProgressBar.h"
#include "battle/PlayerCardMover.h"
#include "battle/StartAction.h"
#include "battle/StartWindow.h"
#include "content/BattleAssets.h"
#include "content/BattleLayout.h"
#include "content/GameContent.h"
#include "content/SceneContent.h"
#include "content/ScenePieces.h"
#include "content/SceneKit.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Weak.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "results/feedback/CoinsCounter.h"
#include "results/CollectCardPopup.h"
#include "results/feedback/DamageShower.h"
#include "results/ExpCounter.h"
#include "results/LoseWindow.h"
#include "results/feedback/SkillsShower.h"
#include "results/UpgradeStatsPopup.h"
#include "results/WinDeck.h"
#include "results/WinWindow.h"

using battle::CardsSequenceMover;
using battle::FinishAction;
using battle::GameDeck;
using battle::LevelLoader;
using battle::LevelProgressBar;
using battle::PlayerCardMover;
using battle::StartAction;
using battle::StartWindow;
using results::CoinsCounter;
using results::CollectCardPopup;
using results::DamageShower;
using results::ExpCounter;
using results::LoseWindow;
using results::SkillsShower;
using results::UpgradeStatsPopup;
using results::WinDeck;
using results::WinWindow;

namespace content {
namespace {

namespace layout = battle_layout;
using platform::Color;
using platform::Node;
using platform::Vec2;
using platform::Vec3;
using platform::Weak;

// The behaviours that other parts of the scene refer to, gathered while the scene is built.
struct Battle {
    // Like the other pointers here, null until its builder has run; the later builders use them
    // without a check, so a builder moved ahead of its source would dereference null or pass null
    // on.
    LevelProgressBar* progressBar = nullptr;
    platform::Text* levelText = nullptr;
    Node* background = nullptr;
    // BuildField copies this list into the card sequence, so a tile added after that call would
    // not reach it.
    std::vector<Weak<platform::Image>> backgrounds;
    CardsSequenceMover* field = nullptr;
    GameDeck* deck = nullptr;
    // Set by BuildGame. The button callbacks of the lose and win windows capture the value it has
    // when those windows are built, so setting it later would not reach them.
    LevelLoader* loader = nullptr;
    FinishAction* finish = nullptr;
    StartAction* start = nullptr;
    WinWindow* winWindow = nullptr;
    LoseWindow* loseWindow = nullptr;
    ExpCounter* expCounter = nullptr;
    UpgradeStatsPopup* upgradePopup = nullptr;
};

// Makes a top-level node that is then placed and sized. The windows pass their panel size; roots
// that only group other nodes keep the default of 100 by 100.
Node& Root(platform::Scene& scene, std::string name, Vec3 position = {}, Vec2 size = {100, 100}) {
    Node* root = scene.CreateRoot(std::move(name));
    root->SetLocalPosition(position);
    root->SetSize(size);
    return *root;
}

// Hidden the way the game hides panels: squeezed to zero.
Node& Hidden(Node& node) {
    // Only the scale changes: the node stays active and keeps its place, size and children, so
    // restoring the scale brings back the whole subtree. Returning the same node lets the call
    // wrap a creation or an assignment.
    node.SetLocalScale(0);
    return node;
}

// Joins prefix and glyph into a new string, so call sites write just the glyph and the result does
// not depend on the lifetime of the argument.
std::string Emoji(std::string_view emoji) { return std::string(platform::Image::EmojiPrefix) + std::string(emoji); }

// The last four arguments are all floats, so swapping two of them still compiles; the order is
// speed, lifetime, size, gravity. Fields of the burst not set here keep their defaults.
platform::ParticleBurst Burst(int count, Color color, float speed, float lifetime, float size, float gravity) {
    platform::ParticleBurst burst;
    burst.count = count;
    burst.color = color;
    burst.speed = speed;
    burst.lifetime = lifetime;
    burst.size = size;
    burst.gravity = gravity;
    return burst;
}

// Tiles and stones all hang from one node, so moving that node carries the whole ground along. The
// node and the tile images go to the card sequence in BuildField.
void BuildBackground(platform::Scene& scene, Battle& battle) {
    Node& background = Root(scene, "Background");
    battle.background = &background;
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
    // The second tile sits exactly one tile height above the first, so the two meet with neither a
    // gap nor an overlap.
    for (int i = 0; i < 2; ++i) {
        auto& tile = SceneKit::Picture(background, "Tile", "", {0, i * layout::BackgroundTileSize.y, 0},
                                       layout::BackgroundTileSize);
        tile.SetColor(layout::BackgroundTint);
        tile.SetCornerRadius(1);
        battle.backgrounds.emplace_back(&tile);
    }
    // The remainder of i by 3 cycles the heights 70, 100 and 130. Stone 4, for example, has
    // remainder 1, so it is 100 high and 140 wide. A radius of half the height rounds the short
    // ends completely.
    for (std::size_t i = 0; i < Stones.size(); ++i) {
        float size = 70 + 30 * static_cast<float>(i % 3);
        SceneKit::Panel(background, "Stone", Stones[i], {size * 1.4f, size}, {0, 0, 0, layout::BackgroundDecorAlpha},
                        size / 2);
    }
}

// Needs nothing from earlier steps, but has to run before BuildField, which takes the progress
// bar, and before BuildGame, which takes the level text.
void BuildTopBar(platform::Scene& scene, Battle& battle) {
    Node& bar = Root(scene, "TopBar");
    SceneKit::Panel(bar, "Bar", layout::TopBarPosition, layout::TopBarSize, layout::TopBarColor, 0);
    battle.levelText = &SceneKit::Label(bar, "LevelText", "", layout::LevelTextPosition, {420, 70},
                                        layout::LevelFontSize, layout::TextColor);

    Node& progress = SceneKit::Child(bar, "LevelProgress", layout::ProgressPosition, layout::ProgressSize);
    auto* progressBar = progress.AddBehaviour<LevelProgressBar>();
    Node& sliderNode = SceneKit::Child(progress, "Slider", {}, layout::ProgressSize);
    auto* slider = sliderNode.AddBehaviour<platform::Slider>(0.0f, 1.0f, 0.0f);
    slider->SetFillColor({1, 0.78f, 0.2f, 1});
    slider->SetBackgroundColor({0.08f, 0.10f, 0.16f, 0.9f});
    SceneKit::Picture(bar, "StartFlag", Emoji("⚔️"), layout::StartFlagPosition, {56, 56});
    auto& finishCard = SceneKit::Picture(bar, "FinishCard", Emoji("🏁"), layout::FinishCardPosition,
                                         layout::FinishCardSize);
    // The finish card is a child of the bar and not of the LevelProgress node, so its position is
    // in the bar's coordinates and this pointer is what ties it to the progress bar.
    progressBar->_slider = slider;
    progressBar->_finishCardImage = &finishCard;
    battle.progressBar = progressBar;
}

// Appends the slots to `into` in anchor order, so in a list that starts empty, index i belongs to
// anchors[i]. The list is not cleared first: a second call with the same list would add three more
// slots.
void BuildRow(Node& rows, std::string name, const std::array<layout::RowAnchor, 3>& anchors,
              std::vector<Weak<Node>>& into) {
    Node& row = SceneKit::Child(rows, std::move(name));
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        Node& slot = SceneKit::Child(row, "Slot" + std::to_string(i), anchors[i].position, {240, 330});
        // Turn and scale sit on the slot itself, so a node placed under it takes on the slant and
        // size of that place in the row.
        slot.SetLocalRotation({0, 0, anchors[i].rotationZ});
        slot.SetLocalScale(anchors[i].scale);
        into.emplace_back(&slot);
    }
}

// Reads the progress bar, background node and tiles from Battle, and leaves the card sequence and
// the deck there for BuildGame and the win window.
void BuildField(platform::Scene& scene, const GameContent& content, Battle& battle) {
    Node& field = Root(scene, "Field");
    auto* mover = field.AddBehaviour<PlayerCardMover>();

    // The sequence has to exist before the rows, because BuildRow writes straight into its three
    // slot lists.
    auto* sequence = SceneKit::Child(field, "Cards").AddBehaviour<CardsSequenceMover>();
    Node& rows = SceneKit::Child(field, "Rows");
    BuildRow(rows, "FrontRow", layout::FrontRow, sequence->_firstRaw);
    BuildRow(rows, "SecondRow", layout::SecondRow, sequence->_secondRaw);
    BuildRow(rows, "ThirdRow", layout::ThirdRow, sequence->_thirdRaw);
    // Holds the address of the presets inside the content object, not a copy; the same goes for
    // the card catalogue given to the deck below.
    sequence->_levelsDataSO = &content.Levels();
    sequence->_levelProgressBar = battle.progressBar;
    sequence->_backgroundTransform = battle.background;
    sequence->_backgrounds = battle.backgrounds;
    battle.field = sequence;

    SceneKit::Panel(field, "DeckTray", layout::DeckPosition, {1000, 400}, {0, 0, 0, 0.25f}, 48);
    Node& deckNode = SceneKit::Child(field, "Deck", layout::DeckPosition, layout::DeckSize);
    auto* layoutGroup = deckNode.AddBehaviour<platform::HorizontalLayoutGroup>(layout::DeckSpacing);
    auto* deck = deckNode.AddBehaviour<GameDeck>();
    deck->_allCardsSO = &content.Catalogue();
    deck->_horizLayoutGroup = layoutGroup;
    // The mover was added to the field's root before there was a deck, so this link can only be
    // made here.
    mover->_gameDeck = deck;
    battle.deck = deck;
}

// Records nothing in Battle, as no later step links to the damage shower. The number, the critical
// hit and both splashes start at zero scale, each on its own node, so each can be shown
// separately.
void BuildDamageShower(platform::Scene& scene) {
    Node& root = Root(scene, "DamageShower");
    auto* shower = root.AddBehaviour<DamageShower>();

    Node& number = Hidden(SceneKit::Child(root, "HpDamage"));
    auto& text = SceneKit::Label(number, "DamageText", "", {}, {240, 90}, layout::DamageFontSize, layout::DamageColor);
    text.SetOutline(platform::TextOutline{{0.15f, 0, 0, 1}, 5});

    // Both splashes share this parent, which the shower receives as a separate reference, so they
    // can be moved together without moving the numbers.
    Node& back = SceneKit::Child(root, "Back");
    Node& hpBack = Hidden(SceneKit::Child(back, "HpBack", {}, layout::BackSplashSize));
    hpBack.AddBehaviour<platform::Image>(Emoji("💥"));
    // Takes the same picture as the normal splash but 1.3 times its size, which sets a critical
    // hit apart.
    Node& critBack = Hidden(SceneKit::Child(back, "CritBack", {}, layout::BackSplashSize * 1.3f));
    critBack.AddBehaviour<platform::Image>(Emoji("💥"));
    Node& crit = Hidden(SceneKit::Child(root, "CritDamage", {}, {300, 110}));

    // A short, small burst for a plain hit: at a steady speed of 460 for 0.5 seconds a particle
    // would cover 230 units. The two death bursts below differ from each other only in colour and
    // would reach 620 * 0.9 = 558.
    auto* hitFX = SceneKit::Child(root, "HitFX").AddBehaviour<platform::ParticleEffect>(
        Burst(14, {1, 0.62f, 0.2f, 1}, 460, 0.5f, 20, 500));
    auto* blueFX = SceneKit::Child(root, "DeathBlueFX").AddBehaviour<platform::ParticleEffect>(
        Burst(34, {0.35f, 0.62f, 1, 1}, 620, 0.9f, 30, 350));
    auto* redFX = SceneKit::Child(root, "DeathRedFX").AddBehaviour<platform::ParticleEffect>(
        Burst(34, {1, 0.28f, 0.25f, 1}, 620, 0.9f, 30, 350));

    // The number and the hit effect move under the card that was hit, but must show above the
    // player card that flew onto it: their own sorting order goes with them.
    for (Node* feedback : {&root, &number, &hitFX->GetNode()}) feedback->SetSortingOrder(layout::FeedbackSortingOrder);
    // The squeezed node is the parent of the label, whose own scale is untouched, so it is this
    // node that must be scaled up for the damage text to appear.
    shower->_hpDamageTransform = &number;
    shower->_takeDamageText = &text;
    shower->_takeDamageFX = hitFX;
    shower->_deathBlueFX = blueFX;
    shower->_deathRedFX = redFX;
    shower->_backTransform = &back;
    shower->_hpBackDamageTransform = &hpBack;
    shower->_critDamageTransform = &crit;
    shower->_critBackDamageTransform = &critBack;
}

// There is a single caption label, so a new caption reuses the node of the previous one. It starts
// empty and squeezed, and like the damage shower it is not needed by later steps.
void BuildCaptions(platform::Scene& scene) {
    Node& root = Root(scene, "Captions");
    auto* shower = root.AddBehaviour<SkillsShower>();
    auto& caption =
        SceneKit::Label(root, "CaptionText", "", {}, {520, 80}, layout::CaptionFontSize, layout::CaptionColor);
    Hidden(caption.GetNode());
    caption.GetNode().SetSortingOrder(layout::FeedbackSortingOrder);  // shows above the cards it rides on
    shower->_nameText = &caption;
}

// Puts the three controlling behaviours on one node. It must follow BuildTopBar and BuildField,
// whose results it links, and precede the lose, win and start windows, which use the loader and
// the start action.
void BuildGame(platform::Scene& scene, Battle& battle) {
    Node& root = Root(scene, "Game");
    battle.loader = root.AddBehaviour<LevelLoader>();
    battle.finish = root.AddBehaviour<FinishAction>();
    battle.start = root.AddBehaviour<StartAction>();
    battle.loader->_cardsSequenceMover = battle.field;
    battle.loader->_levelNumberText = battle.levelText;
    // The field and the deck were built before the finish action existed, so their references to
    // it are filled in from here.
    battle.field->_finishAction = battle.finish;
    battle.deck->_finishAction = battle.finish;
}

// The loader's operations, as the windows' buttons run them.
std::function<void()> LoaderCall(LevelLoader* loader, void (LevelLoader::*operation)()) {
    // The callback holds the loader weakly and looks it up at each press, so a press after the
    // loader is gone does nothing. The member pointer lets one helper serve both restarting and
    // moving on to the next level.
    return [weak = Weak<LevelLoader>(loader), operation] {
        if (LevelLoader* l = weak.Get()) (l->*operation)();
    };
}

// Makes two roots, the popup with its backdrop and the window with the visible panel. Both names
// must stay in the list at the end of BuildGameScene, or one of them would miss the window sorting
// order.
void BuildUpgradePopup(platform::Scene& scene, Battle& battle) {
    Node& root = Hidden(Root(scene, "UpgradePopup"));
    auto* popup = root.AddBehaviour<UpgradeStatsPopup>();
    SceneKit::Backdrop(root).SetColor({0, 0, 0, 0.35f});

    // Outside the popup's own node: it is placed by world position while that node is still at
    // zero scale.
    Node& window = Hidden(Root(scene, "UpgradeWindow", {}, layout::UpgradePanelSize));
    // The window node itself is the point that gets placed in the world, and the panel is drawn at
    // an offset from it. The title, buttons and reward are children of the window and not of this
    // body, so each adds the same offset itself.
    Node& body = SceneKit::Child(window, "Body", layout::UpgradePanelOffset, layout::UpgradePanelSize);
    SceneKit::Window(body, "Panel", layout::UpgradePanelSize);
    const Vec3 offset = layout::UpgradePanelOffset;
    SceneKit::Label(window, "Title", "Level up!", offset + layout::UpgradeTitleOffset, {460, 56}, 44,
                    layout::TitleColor);
    // Centre of the button row: the armor button goes to its left, the damage button to its right
    // by the same distance, and the reward text exactly on it.
    const Vec3 buttons = offset + layout::UpgradeButtonsOffset;
    // Both button callbacks copy this weak handle and check it before the call, so they do nothing
    // once the popup is gone.
    Weak<UpgradeStatsPopup> weak(popup);
    auto& armor = SceneKit::Button(window, "ArmorButton", "🛡️ +1", buttons + Vec3{-layout::UpgradeButtonX, 0, 0},
                                   layout::UpgradeButtonSize,
                                   layout::ArmorButtonColor, "UpgradeArmor", [weak] {
                                       if (auto* p = weak.Get()) p->UpgradeArmor();
                                   });
    auto& damage = SceneKit::Button(window, "DamageButton", "⚔️ +1", buttons + Vec3{layout::UpgradeButtonX, 0, 0},
                                    layout::UpgradeButtonSize,
                                    layout::DamageButtonColor, "UpgradeDamage", [weak] {
                                        if (auto* p = weak.Get()) p->UpgradeDamage();
                                    });
    // The window's zero scale hides these only until it opens. Their own zero scale keeps the
    // buttons and the reward, which share one area, from all appearing with it.
    Hidden(armor.GetNode());
    Hidden(damage.GetNode());
    auto& reward = SceneKit::Label(window, "RewardText", "", buttons, {460, 90}, 64, layout::TitleColor);
    Hidden(reward.GetNode());

    popup->_rewardText = &reward;
    popup->_windowTransform = &window;
    // The order is armor, then damage; code that goes by index depends on it.
    popup->_buttons = {Weak<Node>(&armor.GetNode()), Weak<Node>(&damage.GetNode())};
    battle.upgradePopup = popup;
}

// Its root is hidden as a whole, so the parts inside need no hiding of their own and appear
// together when the root is scaled up.
void BuildLoseWindow(platform::Scene& scene, Battle& battle) {
    Node& root = Hidden(Root(scene, "LoseWindow", {}, layout::LosePanelSize));
    auto* window = root.AddBehaviour<LoseWindow>();
    SceneKit::Backdrop(root);
    SceneKit::Window(root, "Panel", layout::LosePanelSize);
    SceneKit::Picture(root, "Skull", Emoji("💀"), {0, 250, 0}, {150, 150});
    SceneKit::Label(root, "Title", "DEFEAT", {0, 120, 0}, {700, 100}, 88, {1, 0.38f, 0.32f, 1});
    SceneKit::Label(root, "Subtitle", "Your heroes have fallen", {0, 30, 0}, {760, 60}, 42, layout::TextColor);
    SceneKit::Picture(root, "CoinIcon", Emoji("🪙"), {-75, -80, 0}, {80, 80});
    // The icon's right edge is at -75 + 40 = -35. The label is 200 wide and centred at 80, so its
    // left edge is at -20, leaving a gap of 15. Left alignment keeps that gap however many digits
    // follow.
    auto& coins = SceneKit::Label(root, "CoinsText", "x0", {-20 + 100, -80, 0}, {200, 80}, 64, layout::TitleColor);
    coins.SetAlignment(platform::TextAlignment::Left);
    SceneKit::Button(root, "RestartButton", "Try again", {0, -250, 0}, layout::ButtonSize, layout::ButtonColor,
                     "RestartLevel", LoaderCall(battle.loader, &LevelLoader::RestartLevel));
    window->_coinsText = &coins;
    battle.loseWindow = window;
}

// Needs the deck from BuildField and the loader from BuildGame, and must come before the
// collection popup, which writes into this window.
void BuildWinWindow(platform::Scene& scene, const GameContent& content, const BattleAssets& assets, Battle& battle) {
    Node& root = Hidden(Root(scene, "WinWindow", {}, layout::WinPanelSize));
    auto* window = root.AddBehaviour<WinWindow>();
    SceneKit::Backdrop(root);
    SceneKit::Window(root, "Panel", layout::WinPanelSize);
    SceneKit::Label(root, "Title", "VICTORY", layout::WinTitlePosition, {700, 80}, 64, layout::TitleColor);

    // The resting places first (dim stars), then the stars, which wait hidden below them.
    for (std::size_t i = 0; i < layout::StarPlaces.size(); ++i) {
        auto& place = SceneKit::Picture(root, "StarPlace", Emoji("⭐"), layout::StarPlaces[i], layout::StarSlotSize);
        place.SetColor({0.25f, 0.25f, 0.3f, 0.55f});
        // StarTurns is indexed by the position in StarPlaces, so it needs at least as many
        // entries.
        place.GetNode().SetLocalRotation({0, 0, layout::StarTurns[i]});
        window->_starsPositions.emplace_back(&place.GetNode());
    }
    for (std::size_t i = 0; i < layout::StarPlaces.size(); ++i) {
        // All stars start at one common point. They are added in the same number and order as the
        // places, so star i pairs with place i.
        auto& star = SceneKit::Picture(root, "Star", Emoji("⭐"), layout::StarsStart, layout::StarSize);
        window->_stars.emplace_back(&Hidden(star.GetNode()));
    }

    auto& rating = SceneKit::Label(root, "RewardText", "", {0, 260, 0}, {800, 110}, 92, layout::TitleColor);
    // Icon, then its left-aligned label: 76 + a gap of 16, the label 160 wide.
    SceneKit::Picture(root, "CoinIcon", Emoji("🪙"), {-250, 120, 0}, {76, 76});
    auto& coins = SceneKit::Label(root, "CoinsText", "x0", {-250 + 54 + 80, 120, 0}, {160, 76}, 58, layout::TextColor);
    coins.SetAlignment(platform::TextAlignment::Left);
    // The coins label ends at -116 + 80 = -36 and this icon begins at 70 - 38 = 32, so the two
    // pairs stay 68 apart. Widening the coins label uses up that space.
    SceneKit::Picture(root, "ExpIcon", Emoji("✨"), {70, 120, 0}, {76, 76});
    auto& totalExp =
        SceneKit::Label(root, "TotalExpText", "", {70 + 54 + 80, 120, 0}, {160, 76}, 58, layout::TextColor);
    totalExp.SetAlignment(platform::TextAlignment::Left);

    Node& deckNode = SceneKit::Child(root, "WinDeck", layout::WinDeckPosition, layout::WinDeckSize);
    auto* rowLayout = deckNode.AddBehaviour<platform::HorizontalLayoutGroup>(layout::WinDeckSpacing);
    rowLayout->SetUseChildScale(true);
    auto* winDeck = deckNode.AddBehaviour<WinDeck>();
    winDeck->_allCardsSO = &content.Catalogue();
    winDeck->_horizLayoutGroup = rowLayout;
    winDeck->_totalExpText = &totalExp;
    // Both prefabs are linked by address and stay the property of the assets, which must remain
    // alive while the win deck can use them.
    winDeck->_expTextPrefab = &assets.ExpTextPrefab();
    winDeck->_levelUpPrefab = &assets.LevelUpPrefab();

    auto& next = SceneKit::Button(root, "NextButton", "Next ▶", layout::NextButtonPosition, layout::ButtonSize,
                                  layout::ButtonColor, "LoadNextLevel",
                                  LoaderCall(battle.loader, &LevelLoader::LoadNextLevel));

    window->_winDeck = winDeck;
    window->_gameDeck = battle.deck;
    window->_rewardText = &rating;
    window->_coinsText = &coins;
    // Hidden separately from the window, so opening the window does not yet offer the next level;
    // the button has to be scaled up on its own.
    window->_buttonNext = &Hidden(next.GetNode());
    battle.winWindow = window;
}

// Has to run after BuildWinWindow, because its last line stores the popup in that window without a
// null check.
void BuildCollectCardPopup(platform::Scene& scene, const BattleAssets& assets, Battle& battle) {
    Node& root = Hidden(Root(scene, "CollectCardPopup", {}, layout::CollectPanelSize));
    auto* popup = root.AddBehaviour<CollectCardPopup>();
    SceneKit::Backdrop(root).SetColor({0, 0, 0, 0.3f});  // over the win window's own backdrop
    SceneKit::Window(root, "Panel", layout::CollectPanelSize);
    SceneKit::Label(root, "Title", "Collection", {0, 385, 0}, {600, 80}, 64, layout::TitleColor);
    // A soft glow: faint wide rings under brighter close ones, all scaled by the light's tweens.
    auto& light = SceneKit::Panel(root, "Light", {}, layout::CollectionCardSize * 1.42f, {1, 0.85f, 0.35f, 0.14f}, 150);
    // The rings are children of the light, so scaling the light scales them too. Inwards the size
    // factor falls from 1.42 to 1.28 to 1.14 while opacity rises from 0.14 to 0.22 to 0.35, and
    // the layers add up towards the card.
    SceneKit::Panel(light.GetNode(), "Ring", {}, layout::CollectionCardSize * 1.28f, {1, 0.87f, 0.4f, 0.22f}, 110);
    SceneKit::Panel(light.GetNode(), "Ring", {}, layout::CollectionCardSize * 1.14f, {1, 0.9f, 0.5f, 0.35f}, 70);
    auto& percentage = SceneKit::Label(root, "PercentageText", "0 %", {0, 295, 0}, {400, 80}, 64, layout::TextColor);
    Weak<CollectCardPopup> weak(popup);
    auto& claim = SceneKit::Button(root, "ClaimButton", "Claim", {0, -345, 0}, layout::ButtonSize, layout::ButtonColor,
                                   "HidePopup", [weak] {
                                       if (auto* p = weak.Get()) p->HidePopup();
                                   });
    popup->_collectionCardsPrefabs = assets.CollectionTrack();
    // Light and claim button have their own zero scale, so neither shows just because the popup's
    // root has been opened.
    popup->_lightImage = &Hidden(light.GetNode());
    popup->_percentageText = &percentage;
    popup->_buttonClaim = &Hidden(claim.GetNode());
    battle.winWindow->_collectCardPopup = popup;
}

// Unlike the other windows, this one is not squeezed to zero, so it is visible as soon as the
// scene is built. Its root covers the whole screen size, not only the panel.
void BuildStartWindow(platform::Scene& scene, Battle& battle) {
    Node& root = Root(scene, "StartWindow", {}, layout::ScreenSize);
    auto* animator = root.AddBehaviour<platform::Animator>();
    platform::AnimatorState close;
    // The state shrinks the root to zero scale over this time, which leaves it hidden in the same
    // way as the other windows. Whatever plays the state must use the exact name "Close".
    close.duration = static_cast<float>(layout::StartCloseDuration);
    close.scaleTo = Vec3{0, 0, 0};
    animator->AddState("Close", close);
    auto* window = root.AddBehaviour<StartWindow>();  // after the animator, which it finds when created
    SceneKit::Backdrop(root);
    SceneKit::Window(root, "Panel", layout::StartPanelSize);
    SceneKit::Label(root, "Title", "⚔️ To battle! ⚔️", {0, 200, 0}, {760, 100}, 76, layout::TitleColor);
    SceneKit::Label(root, "HowTo", "Pick one of your heroes,", {0, 60, 0}, {760, 60}, 44, layout::TextColor);
    SceneKit::Label(root, "HowTo", "then a card of the front row.", {0, -5, 0}, {760, 60}, 44, layout::TextColor);
    SceneKit::Label(root, "TapToStart", "Tap to start", {0, -170, 0}, {600, 70}, 56, {0.55f, 0.9f, 0.55f, 1});
    battle.start->_startWindow = window;
}

// Runs late in the build, so the finish action gets this counter only in the closing links of
// BuildGameScene.
void BuildExpCounter(platform::Scene& scene, Battle& battle) {
    Node& root = Root(scene, "ExpCounter", layout::ExpCounterPosition);
    root.SetLayer(platform::DrawLayer::Overlay);
    auto* counter = root.AddBehaviour<ExpCounter>();
    SceneKit::Picture(root, "Icon", Emoji("✨"), layout::CounterIconOffset, layout::CounterIconSize);
    auto& count = SceneKit::Label(root, "CountText", "", layout::CounterTextOffset,
                                  layout::CounterTextSize, layout::CounterFontSize, layout::TextColor);
    count.SetAlignment(platform::TextAlignment::Left);
    // The count at a win, which no part of the game raises: kept off screen.
    auto& win = SceneKit::Label(root, "WinText", "", {0, -70, 0}, layout::CounterTextSize, layout::CounterFontSize,
                                layout::TextColor);
    // Switched off instead of squeezed, so restoring a scale would not bring it back; it must be
    // activated. The counter still gets a valid reference to it.
    win.GetNode().SetActive(false);
    counter->_countText = &count;
    counter->_winText = &win;
    // The flying images wait at zero scale exactly on the counter's icon. Their number is fixed
    // here, so the counter has StarImagesCount of them to work with.
    for (int i = 0; i < layout::StarImagesCount; ++i) {
        auto& star =
            SceneKit::Picture(root, "FlyingStar", Emoji("✨"), layout::CounterIconOffset, layout::FlyingImageSize);
        counter->_starsImages.emplace_back(&Hidden(star.GetNode()));
    }
    battle.expCounter = counter;
}

}  // namespace

// Battle lives only for this call; what lasts are the links stored in the behaviours. The closing
// loop finds the windows by root name and silently skips a name it cannot find, so renaming a
// window root above without changing that list would leave it at its default sorting order.
void BuildGameScene(platform::Scene& scene, const SceneContent& sceneContent) {
    const GameContent& content = sceneContent.Game();
    const BattleAssets& assets = sceneContent.Assets();
    Battle battle;
    ScenePieces::AddAudio(scene, sceneContent);
    BuildBackground(scene, battle);
    BuildTopBar(scene, battle);
    BuildField(scene, content, battle);
    BuildDamageShower(scene);
    BuildCaptions(scene);
    BuildGame(scene, battle);
    BuildUpgradePopup(scene, battle);
    BuildLoseWindow(scene, battle);
    BuildWinWindow(scene, content, assets, battle);
    BuildCollectCardPopup(scene, assets, battle);
    BuildStartWindow(scene, battle);
    ScenePieces::AddCoinsCounter(scene);
    BuildExpCounter(scene, battle);

    // Drawn below the win window, but it holds the window back while a choice is open.
    battle.upgradePopup->_winWindow = battle.winWindow;
    // Set only now because the three nodes come from different steps, the exp counter from the
    // last of them. They are held weakly, so the list does not keep a node alive.
    battle.finish->_finishableObjects = {Weak<Node>(&battle.winWindow->GetNode()),
                                         Weak<Node>(&battle.expCounter->GetNode()),
                                         Weak<Node>(&battle.loseWindow->GetNode())};

    // Windows stay above everything on the field (damage numbers included).
    for (const char* name : {"UpgradePopup", "UpgradeWindow", "LoseWindow", "WinWindow", "CollectCardPopup", "StartWindow"})
        if (Node* root = scene.FindRoot(name)) root->SetSortingOrder(layout::WindowSortingOrder);
}

}  // namespace content
