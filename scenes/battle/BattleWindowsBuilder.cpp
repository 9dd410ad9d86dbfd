/*
 * Builds the windows that open over a battle: start, upgrade, lose, win, card collection,
 * stalemate notice and leave question. Each method makes a scene root, fills it with panels,
 * labels and buttons, and gives the controlling behaviour pointers to the pieces it works with.
 * Order matters, because later methods use what earlier ones or other builders left in
 * BattleParts: the collection popup needs the win window, the start window needs the upgrade
 * popup, and the stalemate notice needs the start and lose windows. All roots except the start
 * window begin hidden. Button callbacks hold weak references, so a press after the target is gone
 * does nothing.
 */
#include "scenes/battle/BattleWindowsBuilder.h"

#include <functional>

#include "battle/CardsSequenceMover.h"
#include "battle/FinishAction.h"
#include "battle/GameDeck.h"
#include "battle/LevelLoader.h"
#include "battle/PlayerCardMover.h"
#include "battle/StartAction.h"
#include "battle/StartWindow.h"
#include "content/GameContent.h"
#include "map/ScenesChanger.h"
#include "platform/Node.h"
#include "shell/SettingsMenu.h"
#include "platform/Scene.h"
#include "platform/Weak.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/Text.h"
#include "results/CollectCardPopup.h"
#include "results/LoseWindow.h"
#include "results/StalemateEnd.h"
#include "results/UpgradeStatsPopup.h"
#include "results/WinDeck.h"
#include "results/WinWindow.h"
#include "scenes/SceneKit.h"
#include "scenes/battle/BattleAssets.h"
#include "scenes/battle/BattleLayout.h"
#include "scenes/battle/BattleParts.h"
#include "shell/Rotator.h"

using battle::LevelLoader;
using battle::StartWindow;
using results::CollectCardPopup;
using results::LoseWindow;
using results::UpgradeStatsPopup;
using results::WinDeck;
using results::WinWindow;

namespace scenes {

using content::GameContent;

namespace {

namespace layout = battle_layout;
using platform::Node;
using platform::Vec3;
using platform::Weak;

// The loader's operations, as the windows' buttons run them.
std::function<void()> LoaderCall(LevelLoader* loader, void (LevelLoader::*operation)()) {
    // The loader pointer is captured when the window is built, not looked up at the press. The
    // loader must therefore be in parts before AddLoseWindow and AddWinWindow run, as setting it
    // afterwards would not reach these buttons.
    return [weak = Weak<LevelLoader>(loader), operation] {
        if (LevelLoader* l = weak.Get()) (l->*operation)();
    };
}

}  // namespace

// Spreads the upgrade choice over two roots: this one carries the behaviour and the dimming
// backdrop, the second one the visible window. The behaviour reaches the second through
// _windowTransform, so moving or hiding one root does not affect the other.
void BattleWindowsBuilder::AddUpgradePopup(platform::Scene& scene, BattleParts& parts) {
    Node& root = SceneKit::Hidden(SceneKit::Root(scene, "UpgradePopup"));
    auto* popup = root.AddBehaviour<UpgradeStatsPopup>();
    // The popup lets taps through these groups once its last choice is made.
    root.AddBehaviour<platform::PanelGroup>();
    SceneKit::Backdrop(root, 0.35f);

    // Outside the popup's own node: it is placed by world position while that node is still at
    // zero scale.
    Node& window = SceneKit::Hidden(SceneKit::Root(scene, "UpgradeWindow", {}, layout::UpgradePanelSize));
    // The window needs a group of its own, since it is not a child of the popup's root and the
    // group there does not cover its buttons.
    window.AddBehaviour<platform::PanelGroup>();
    Node& body = SceneKit::Child(window, "Body", layout::UpgradePanelOffset, layout::UpgradePanelSize);
    SceneKit::Window(body, "Panel", layout::UpgradePanelSize);
    // Title and buttons are children of the window, not of the shifted body, so the panel's offset
    // is added by hand. The title lands at y 62 + 72 = 134 and the buttons at 62 - 28 = 34, inside
    // a panel that spans y -43 to 167.
    const Vec3 offset = layout::UpgradePanelOffset;
    auto& title = SceneKit::Label(window, "Title", "Level up!", offset + layout::UpgradeTitleOffset, {500, 50}, 40,
                                  layout::TitleColor);
    title.SetShrinkToFit(true);
    popup->_titleText = &title;
    const Vec3 buttons = offset + layout::UpgradeButtonsOffset;
    Weak<UpgradeStatsPopup> weak(popup);
    // With centres at x -132 and 132 and a width of 240, the two buttons leave 24 between them and
    // 18 to each side of the 540 wide panel.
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
    SceneKit::Hidden(armor.GetNode());
    SceneKit::Hidden(damage.GetNode());
    // Centred on the button row and 460 wide, this label overlaps both buttons, so the buttons and
    // the reward are not meant to show together. All three start hidden, and the popup holds a
    // reference to each.
    auto& reward = SceneKit::Label(window, "RewardText", "", buttons, {460, 90}, 64, layout::TitleColor);
    SceneKit::Hidden(reward.GetNode());

    popup->_rewardText = &reward;
    popup->_windowTransform = &window;
    // The armor button is entry 0 and the damage button entry 1; keep this order in step with
    // whatever reads the list.
    popup->_buttons = {Weak<Node>(&armor.GetNode()), Weak<Node>(&damage.GetNode())};
    parts.upgradePopup = popup;
}

// Builds the defeat window with the coin count and two ways on. Try again goes through the level
// loader, while Map goes through a ScenesChanger on this root, which needs the card catalogue
// before it is used. The loader must already be in parts.
void BattleWindowsBuilder::AddLoseWindow(platform::Scene& scene, const GameContent& content, BattleParts& parts) {
    Node& root = SceneKit::Hidden(SceneKit::Root(scene, "LoseWindow", {}, layout::LosePanelSize));
    auto* window = root.AddBehaviour<LoseWindow>();
    SceneKit::Backdrop(root);
    SceneKit::Window(root, "Panel", layout::LosePanelSize);
    SceneKit::Picture(root, "Skull", SceneKit::Emoji("💀"), {0, 250, 0}, {150, 150});
    SceneKit::Label(root, "Title", "DEFEAT", {0, 120, 0}, {700, 100}, 88, {1, 0.38f, 0.32f, 1});
    SceneKit::Label(root, "Subtitle", "Your heroes have fallen", {0, 30, 0}, {760, 60}, 42, layout::TextColor);
    SceneKit::Picture(root, "CoinIcon", SceneKit::Emoji("🪙"), {-75, -80, 0}, {80, 80});
    // The label is centred at x 80 and 200 wide, so its text begins at -20, a gap of 15 after the
    // icon that ends at -35. Left alignment keeps that gap whatever the number of digits.
    auto& coins = SceneKit::Label(root, "CoinsText", "x0", {-20 + 100, -80, 0}, {200, 80}, 64, layout::TitleColor);
    coins.SetAlignment(platform::TextAlignment::Left);
    // Back to the map the way the map's own scene buttons go (ScenesChanger), beside Try again.
    auto* changer = root.AddBehaviour<map::ScenesChanger>();
    changer->_allCardsSO = &content.Catalogue();
    // At x -195 and 195 with a width of 360, the two buttons leave 30 between them and 45 to each
    // edge of the 840 wide panel.
    SceneKit::Button(root, "MapButton", "🗺️ Map", layout::LoseMapButtonPosition, layout::LoseButtonSize,
                     layout::MapButtonColor, "LoadMapScene", [weak = Weak<map::ScenesChanger>(changer)] {
                         if (auto* c = weak.Get()) c->LoadMapScene();
                     });
    SceneKit::Button(root, "RestartButton", "Try again", layout::LoseRestartButtonPosition, layout::LoseButtonSize,
                     layout::ButtonColor, "RestartLevel", LoaderCall(parts.loader, &LevelLoader::RestartLevel));
    window->_coinsText = &coins;
    parts.loseWindow = window;
}

// Builds the victory window: stars, rating, gains, the deck row and the Next button. It reads the
// loader and the deck from parts, so both have to be there first. The collection popup is not made
// here; AddCollectCardPopup attaches it to this window afterwards.
void BattleWindowsBuilder::AddWinWindow(platform::Scene& scene, const GameContent& content, const BattleAssets& assets,
                                        BattleParts& parts) {
    Node& root = SceneKit::Hidden(SceneKit::Root(scene, "WinWindow", {}, layout::WinPanelSize));
    auto* window = root.AddBehaviour<WinWindow>();
    SceneKit::Backdrop(root);
    SceneKit::Window(root, "Panel", layout::WinPanelSize);
    SceneKit::Label(root, "Title", "VICTORY", layout::WinTitlePosition, {700, 80}, 64, layout::TitleColor);

    // The resting places first (dim stars), then the stars, which wait hidden below them.
    for (std::size_t i = 0; i < layout::StarPlaces.size(); ++i) {
        auto& place =
            SceneKit::Picture(root, "StarPlace", SceneKit::Emoji("⭐"), layout::StarPlaces[i], layout::StarSlotSize);
        place.SetColor({0.25f, 0.25f, 0.3f, 0.55f});
        // The turn is set on the resting place only; the star made for it below starts unturned.
        place.GetNode().SetLocalRotation({0, 0, layout::StarTurns[i]});
        // Places and stars are both added from left to right, so equal indexes in _starsPositions
        // and _stars belong together. Changing one loop without the other would break the pairs.
        window->_starsPositions.emplace_back(&place.GetNode());
    }
    for (std::size_t i = 0; i < layout::StarPlaces.size(); ++i) {
        // All three stars wait at the same point, y 250. They are 190 across against 150 for a
        // resting place, so a star at full size covers the dim one under it.
        auto& star = SceneKit::Picture(root, "Star", SceneKit::Emoji("⭐"), layout::StarsStart, layout::StarSize);
        window->_stars.emplace_back(&SceneKit::Hidden(star.GetNode()));
    }

    auto& rating = SceneKit::Label(root, "RewardText", "", layout::WinRatingPosition, {800, 110}, 92, layout::TitleColor);
    SceneKit::Hidden(rating.GetNode());  // grows with the last star
    // Icon, then its left-aligned label: 76 + a gap of 16, the label 160 wide.
    SceneKit::Picture(root, "CoinIcon", SceneKit::Emoji("🪙"), {-250, layout::WinGainsY, 0}, {76, 76});
    // The 54 is half the icon (38) plus the gap, and the 80 is half the label. The centre is then
    // x -116 and the text begins at -196, whatever its length.
    auto& coins = SceneKit::Label(root, "CoinsText", "x0", {-250 + 54 + 80, layout::WinGainsY, 0}, {160, 76}, 58,
                                  layout::TextColor);
    coins.SetAlignment(platform::TextAlignment::Left);
    // The experience says so in a word (a sparkle read as skill charges), and each number says
    // what it counts: the coins this level paid, the experience every hero of the deck gets.
    SceneKit::Label(root, "ExpWord", "EXP", {70, layout::WinGainsY, 0}, {110, 76}, 44, layout::TitleColor);
    // Uses the same offsets as the coins: the centre is x 204 and the text begins at 124, right
    // where the 110 wide EXP word ends.
    auto& totalExp =
        SceneKit::Label(root, "TotalExpText", "", {70 + 54 + 80, layout::WinGainsY, 0}, {160, 76}, 58, layout::TextColor);
    totalExp.SetAlignment(platform::TextAlignment::Left);
    // The two captions are centred at x -170 and 150. With widths of 300 and 320 they cover -320
    // to -20 and -10 to 310, so only 10 units separate them: a wider box on either side would make
    // them overlap.
    SceneKit::Label(root, "CoinsCaption", "coins won", {-250 + 80, layout::WinGainsCaptionY, 0}, {300, 48},
                    layout::GainsCaptionFontSize, layout::GainsCaptionColor);
    SceneKit::Label(root, "ExpCaption", "for each hero", {70 + 80, layout::WinGainsCaptionY, 0}, {320, 48},
                    layout::GainsCaptionFontSize, layout::GainsCaptionColor);
    SceneKit::Label(root, "ExpBeforeCaption", "EXP before win", layout::WinExpBeforePosition, layout::WinExpBeforeSize,
                    layout::GainsCaptionFontSize, layout::GainsCaptionColor);

    Node& deckNode = SceneKit::Child(root, "WinDeck", layout::WinDeckPosition, layout::WinDeckSize);
    auto* rowLayout = deckNode.AddBehaviour<platform::HorizontalLayoutGroup>(layout::WinDeckSpacing);
    rowLayout->SetUseChildScale(true);
    auto* winDeck = deckNode.AddBehaviour<WinDeck>();
    winDeck->_allCardsSO = &content.Catalogue();
    winDeck->_horizLayoutGroup = rowLayout;
    winDeck->_totalExpText = &totalExp;
    // These two are only handed over as prefabs; no experience label or level-up node is put into
    // the row here.
    winDeck->_expTextPrefab = &assets.ExpTextPrefab();
    winDeck->_levelUpPrefab = &assets.LevelUpPrefab();

    auto& next = SceneKit::Button(root, "NextButton", "Next ▶", layout::NextButtonPosition, layout::ButtonSize,
                                  layout::ButtonColor, "LoadNextLevel",
                                  LoaderCall(parts.loader, &LevelLoader::LoadNextLevel));

    // The window gets both decks: the row inside it, made just above, and the battle's own deck
    // from parts.
    window->_winDeck = winDeck;
    window->_gameDeck = parts.deck;
    window->_rewardText = &rating;
    window->_coinsText = &coins;
    // The button starts hidden, so this reference is the window's means of bringing it up when its
    // turn comes.
    window->_buttonNext = &SceneKit::Hidden(next.GetNode());
    parts.winWindow = window;
}

// Builds the popup that shows a won card, as a root of its own and not inside the win window, so
// hiding or scaling that window does not touch it. The win window must exist already, because the
// last line writes to it without a check.
void BattleWindowsBuilder::AddCollectCardPopup(platform::Scene& scene, const BattleAssets& assets, BattleParts& parts) {
    Node& root =
        SceneKit::Hidden(SceneKit::Root(scene, "CollectCardPopup", layout::CollectPopupPosition, layout::CollectPanelSize));
    auto* popup = root.AddBehaviour<CollectCardPopup>();
    // The extra node carries the panel's offset, so the root's origin stays at the won card's
    // centre. The panel then spans y -290 to 250, which holds the title (167 to 243) and the Claim
    // button (-275 to -149).
    SceneKit::Window(SceneKit::Child(root, "PanelPlace", layout::CollectPanelOffset, layout::CollectPanelSize), "Panel",
                     layout::CollectPanelSize);
    auto& title =
        SceneKit::Label(root, "Title", "Collection", layout::CollectTitlePosition, {800, 76}, 58, layout::TitleColor);
    title.SetShrinkToFit(true);
    // A soft glow: faint wide rings under brighter close ones, all scaled by the light's tweens.
    auto& light = SceneKit::Panel(root, "Light", {}, layout::CollectionCardSize * 1.42f, {1, 0.85f, 0.35f, 0.14f}, 150);
    // The rings are children of the light, so hiding or scaling it acts on all of them at once.
    // From the back, the widths are 284, 256 and 228 around a card 200 wide.
    SceneKit::Panel(light.GetNode(), "Ring", {}, layout::CollectionCardSize * 1.28f, {1, 0.87f, 0.4f, 0.22f}, 110);
    SceneKit::Panel(light.GetNode(), "Ring", {}, layout::CollectionCardSize * 1.14f, {1, 0.9f, 0.5f, 0.35f}, 70);
    // Rays behind the won card, turning slowly.
    Node& rays = SceneKit::Child(light.GetNode(), "Rays");
    // The rotator sits on the common parent, so the bars turn as one and keep their angles to each
    // other. At 30 degrees per second and 45 degrees between bars, the figure looks the same again
    // every 1.5 seconds.
    rays.AddBehaviour<shell::Rotator>(layout::RaysSpeed, platform::Vec3{0, 0, 1});
    // Each bar passes through the centre and looks the same after half a turn, so 180 degrees are
    // shared out and not 360: four bars stand at 0, 45, 90 and 135. Spread over 360, bars 2 and 3
    // would lie on top of bars 0 and 1.
    for (int i = 0; i < layout::RaysCount; ++i)
        SceneKit::Panel(rays, "Ray", {}, layout::RaySize, {1, 0.92f, 0.55f, 0.16f}, layout::RaySize.x / 2)
            .GetNode()
            .SetLocalRotation({0, 0, 180.0f * static_cast<float>(i) / layout::RaysCount});
    // The box covers x 170 to 410, to the right of the glow's edge at 142 and inside the panel's
    // edge at 430.
    auto& percentage = SceneKit::Label(root, "PercentageText", "0 %", {290, 0, 0}, {240, 80}, 64, layout::TextColor);
    Weak<CollectCardPopup> weak(popup);
    auto& claim = SceneKit::Button(root, "ClaimButton", CollectCardPopup::ContinueCaption, layout::ClaimButtonPosition, layout::ClaimButtonSize,
                                   layout::ButtonColor,
                                   "HidePopup", [weak] {
                                       if (auto* p = weak.Get()) p->HidePopup();
                                   });
    popup->_collectionCardsPrefabs = assets.CollectionTrack();
    popup->_lightImage = &SceneKit::Hidden(light.GetNode());
    popup->_percentageText = &percentage;
    popup->_buttonClaim = &SceneKit::Hidden(claim.GetNode());
    // The caption is looked up by its node name inside the button. If no child of that name is
    // found, the field is left as it was and the build goes on without a message.
    if (Node* caption = claim.GetNode().FindChild("Caption")) popup->_buttonClaimCaption = caption->GetBehaviour<platform::Text>();
    popup->_titleText = &title;
    parts.winWindow->_collectCardPopup = popup;
}

// Builds the window that is open when the scene starts, the only root here that is not hidden. It
// writes into parts.start and parts.upgradePopup without a check, so both must be built before it.
void BattleWindowsBuilder::AddStartWindow(platform::Scene& scene, BattleParts& parts) {
    Node& root = SceneKit::Root(scene, "StartWindow", {}, layout::CoverSize);
    auto* animator = root.AddBehaviour<platform::Animator>();
    // The closing animation shrinks the whole root to nothing in 0.3 seconds, taking the backdrop
    // and the labels along. The state is registered under the name Close, which has to match the
    // name it is played by.
    platform::AnimatorState close;
    close.duration = static_cast<float>(layout::StartCloseDuration);
    close.scaleTo = Vec3{0, 0, 0};
    animator->AddState("Close", close);
    auto* window = root.AddBehaviour<StartWindow>();  // after the animator, which it finds when created
    SceneKit::Backdrop(root);
    SceneKit::Window(root, "Panel", layout::StartPanelSize);
    SceneKit::Label(root, "Title", "⚔️ To battle! ⚔️", {0, 200, 0}, {760, 100}, 76, layout::TitleColor);
    // The sentence is split by hand into two labels, 65 apart with boxes 60 high, so the lines do
    // not touch. A longer text needs a new split, as wrapping is not turned on for them.
    SceneKit::Label(root, "HowTo", "Pick one of your heroes,", {0, 60, 0}, {760, 60}, 44, layout::TextColor);
    SceneKit::Label(root, "HowTo", "then a card of the front row.", {0, -5, 0}, {760, 60}, 44, layout::TextColor);
    SceneKit::Label(root, "TapToStart", "Tap to start", {0, -170, 0}, {600, 70}, 56, {0.55f, 0.9f, 0.55f, 1});
    // AddStalemateEnd later takes the window from this field, since BattleParts has no entry for
    // it.
    parts.start->_startWindow = window;
    parts.upgradePopup->_startWindow = window;  // a choice owed from the last level waits for it
}

// Builds the stalemate notice and gives its behaviour the field, the deck, the mover and the
// windows it has to deal with. It comes late in the order: besides the battle's own parts, it
// needs the start, upgrade and lose windows in place.
void BattleWindowsBuilder::AddStalemateEnd(platform::Scene& scene, BattleParts& parts) {
    Node& root = SceneKit::Hidden(SceneKit::Root(scene, "StalemateNotice", layout::StalemateNoticePosition, layout::StalematePanelSize));
    SceneKit::Window(root, "Panel", layout::StalematePanelSize);
    SceneKit::Label(root, "Title", "Stalemate", {0, 70, 0}, {700, 80}, 64, {1, 0.38f, 0.32f, 1});
    SceneKit::Label(root, "Why", "No hero can hurt these enemies,", {0, -15, 0}, {760, 56}, 40, layout::TextColor);
    SceneKit::Label(root, "Why", "and none of them can hurt you.", {0, -70, 0}, {760, 56}, 40, layout::TextColor);
    auto* end = root.AddBehaviour<results::StalemateEnd>();
    end->_field = parts.field;
    end->_gameDeck = parts.deck;
    end->_mover = parts.mover;
    end->_finishAction = parts.finish;
    // Read through the start action, so AddStartWindow must have run; before that, the field would
    // not yet hold this scene's window.
    end->_startWindow = parts.start->_startWindow;
    end->_upgradePopup = parts.upgradePopup;
    end->_notice = &root;
    // Finds the line under the defeat title by its node name, so that the behaviour can reach the
    // reason given there. Renaming that label in AddLoseWindow would leave _loseReason unset
    // without any error.
    if (Node* subtitle = parts.loseWindow->GetNode().FindChild("Subtitle"))
        end->_loseReason = subtitle->GetBehaviour<platform::Text>();
}

// Builds the question asked before leaving a level and hooks it into the settings menu. The menu
// is found in the scene by its root's name, not through BattleParts, so it has to be built first.
// If the root or its behaviour is missing, the method returns before making any node, and no
// question is set up.
void BattleWindowsBuilder::AddLeaveQuestion(platform::Scene& scene, BattleParts& parts) {
    Node* settings = scene.FindRoot("Settings");
    auto* menu = settings ? settings->GetBehaviour<shell::SettingsMenu>() : nullptr;
    if (!menu) return;
    Node& root = SceneKit::Hidden(SceneKit::Root(scene, "LeaveQuestion", {}, layout::LeavePanelSize));
    // One step above the windows' order of 2, which gives 3, so the question also covers a window
    // that is already open.
    root.SetSortingOrder(layout::WindowSortingOrder + 1);  // over every window of the level
    SceneKit::Backdrop(root);
    SceneKit::Window(root, "Panel", layout::LeavePanelSize);
    SceneKit::Label(root, "Question", "Leave this level?", layout::LeaveQuestionPosition, layout::LeaveQuestionSize,
                    layout::LeaveQuestionFontSize, layout::TitleColor);
    // What goes and what stays: the level's run goes, unrated; coins and experience are saved as
    // they are won, so they stay.
    auto& warning = SceneKit::Label(root, "Warning", "The level ends with no stars. Coins and EXP won so far are kept.",
                                    layout::LeaveWarningPosition, layout::LeaveWarningSize,
                                    layout::LeaveWarningFontSize, layout::TextColor);
    // The warning is too long for one line at this size, so it wraps inside its 780 x 130 box.
    warning.SetWrap(true);
    Weak<shell::SettingsMenu> weak(menu);
    SceneKit::Button(root, "LeaveButton", "Leave", layout::LeaveButtonPosition, layout::LeaveButtonSize,
                     layout::LeaveButtonColor, "LeaveScene", [weak] {
                         if (auto* m = weak.Get()) m->LeaveScene();
                     });
    // Shares the Leave button's size, so both are 340 wide; at x -190 and 190 they leave 40
    // between them.
    SceneKit::Button(root, "StayButton", "Stay", layout::StayButtonPosition, layout::LeaveButtonSize,
                     layout::ButtonColor, "StayInScene", [weak] {
                         if (auto* m = weak.Get()) m->StayInScene();
                     });
    menu->_leaveQuestion = &root;
    // Once the level has ended (won or lost), leaving loses nothing: no question.
    menu->_leavingLoses = [finish = Weak<battle::FinishAction>(parts.finish)] {
        return finish && !finish->IsActivated();
    };
}

}  // namespace scenes
