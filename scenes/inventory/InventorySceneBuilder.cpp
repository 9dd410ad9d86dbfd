/*
 * Assembles the inventory screen as a tree of nodes and wires its behaviours together before they
 * run. Each build step makes one or more root nodes, and an Inventory record carries pointers to
 * the finished behaviours from one step to the next. The order of steps therefore matters twice:
 * later roots draw over earlier ones, and a step may dereference what an earlier one stored.
 * Details come first, then the deck and collection that report to them, then the pager, remove
 * button and scene buttons, and last the tutorial targets, which need nearly all of it. Click
 * handlers hold weak handles, so a click after its behaviour is gone does nothing.
 */
#include "scenes/inventory/InventorySceneBuilder.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "battle/AllCardsSO.h"
#include "battle/PlayerCard.h"
#include "content/GameContent.h"
#include "content/TutorialTargets.h"
#include "inventory/InventoryCardDataShower.h"
#include "inventory/InventoryCardMover.h"
#include "inventory/InventoryCards.h"
#include "inventory/InventoryDeck.h"
#include "inventory/InventoryDeckSlot.h"
#include "inventory/InventoryScroll.h"
#include "inventory/InventorySkillShower.h"
#include "inventory/InventorySlot.h"
#include "inventory/SkillChargeShop.h"
#include "inventory/SkillsChargesCounter.h"
#include "map/ScenesChanger.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenEdgeAnchor.h"
#include "platform/Weak.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/SavedProgress.h"
#include "scenes/PlayerCardLook.h"
#include "scenes/SceneContent.h"
#include "scenes/SceneKit.h"
#include "scenes/ScenePieces.h"
#include "scenes/battle/BattleAssets.h"
#include "scenes/battle/BattleLayout.h"
#include "scenes/inventory/InventoryLayout.h"
#include "shell/EnableScaler.h"

namespace scenes {

using content::GameContent;
using content::TutorialTargets;

namespace {

namespace layout = inventory_layout;
namespace look = battle_layout;
using platform::Node;
using platform::Vec2;
using platform::Vec3;
using platform::Weak;

// The behaviours that other parts of the scene refer to, gathered while the scene is built.
struct Inventory {
    // Set by BuildDetails and read by BuildInventory, which hands it to the mover.
    inventory::InventoryCardDataShower* details = nullptr;
    // Set at the end of BuildInventory; BuildRemoveButtonAndNotice dereferences it without a null
    // check, so it has to run later.
    inventory::InventoryCardMover* mover = nullptr;
    // Set by BuildDeck; BuildSceneButtons takes the card catalogue from it, and the tutorial its
    // first slot.
    inventory::InventoryDeck* deck = nullptr;
    // Set by BuildCollection; the pager and the tutorial both read its slot list, in slot order.
    inventory::InventoryCards* cards = nullptr;
    // Kept for the tutorial, which finds the first upgrade button through it.
    inventory::SkillsChargesCounter* charges = nullptr;
    // Set by BuildSceneButtons; its node is where the tutorial looks up the map and battle buttons
    // by name.
    map::ScenesChanger* changer = nullptr;
};

// Roots draw in the order they are created, so moving a call to this changes what covers what.
// Left at the default position, a root makes its children's local positions the same as world
// positions, which is how most of the layout constants are used here.
Node& Root(platform::Scene& scene, std::string name, Vec3 position = {}, Vec2 size = {100, 100}) {
    Node* root = scene.CreateRoot(std::move(name));
    root->SetLocalPosition(position);
    root->SetSize(size);
    return *root;
}

// Hidden the way the game hides values and panels: squeezed to zero.
template <typename Element>
Element& Hidden(Element& element) {
    // Only the scale changes: the node stays active, and everything under it shrinks with it.
    // Returning the element lets a call wrap a freshly made label inside an assignment.
    element.GetNode().SetLocalScale(0);
    return element;
}

// The view is copied into a string first because std::string has no operator+ for a string_view
// before C++26.
std::string Emoji(std::string_view emoji) { return std::string(platform::Image::EmojiPrefix) + std::string(emoji); }

// A button whose click runs `operation` on the behaviour, while it lives.
template <typename Target>
platform::Button& OperationButton(Node& parent, std::string name, std::string caption, Vec3 position, Vec2 size,
                                  platform::Color color, std::string operation, Target* target,
                                  void (Target::*call)()) {
    // The handler keeps a weak handle and the member pointer, and looks the target up anew at each
    // click, so the button may outlive its target.
    return SceneKit::Button(parent, std::move(name), std::move(caption), position, size, color, std::move(operation),
                            [weak = Weak<Target>(target), call] {
                                if (Target* t = weak.Get()) (t->*call)();
                            });
}

void BuildBackground(platform::Scene& scene) {
    Node& background = Root(scene, "Background");
    SceneKit::Panel(background, "Fill", {}, look::CoverSize, layout::BackgroundColor, 0);
    // Broad faint bands behind the deck and the collection, so that the two rows read as areas.
    SceneKit::Panel(background, "DeckBand", {0, layout::DeckY + 20, 0}, {1080, 400}, layout::StripeColor, 0);
    SceneKit::Panel(background, "CollectionBand", {0, layout::CollectionY + 20, 0}, {1080, 400},
                    layout::StripeColor, 0);

    Node& bar = Root(scene, "TopBar");
    // The anchor is on the root, so the bar and its title move together as one piece.
    bar.AddBehaviour<platform::ScreenEdgeAnchor>(platform::ScreenEdge::Top);
    SceneKit::Panel(bar, "Bar", layout::TopBarPosition, layout::TopBarSize, look::TopBarColor, 0);
    SceneKit::Label(bar, "Title", "🎒 Your heroes", layout::TitlePosition, {560, 76}, layout::TitleFontSize,
                    look::TitleColor);
}

inventory::InventorySkillShower& BuildSkillRow(Node& details, int index, inventory::SkillsChargesCounter& counter,
                                               inventory::SkillChargeShop& shop) {
    // The index must be below SkillRowsY.size(); BuildDetails keeps to that by looping over the
    // same array.
    const float y = layout::SkillRowsY[index];
    auto& background = SceneKit::Panel(details, "SkillRow" + std::to_string(index), {0, y, 0}, layout::SkillRowSize,
                                       {1, 1, 1, 0.06f}, 24);
    Node& row = background.GetNode();
    auto* shower = row.AddBehaviour<inventory::InventorySkillShower>();
    // The row's background stays visible from the start, while the icon, three texts and button on
    // it are squeezed to zero one by one. Whatever shows a skill has to bring each of them back
    // separately.
    shower->_skillIcon = &Hidden(SceneKit::Picture(row, "Icon", "", {layout::SkillIconX, 0, 0}, layout::SkillIconSize));
    shower->_skillNameText = &Hidden(SceneKit::Label(row, "Name", "", layout::SkillNameOffset, {330, 46},
                                                     layout::SkillNameFontSize, look::TextColor));
    shower->_skillLevelText = &Hidden(SceneKit::Label(row, "Level", "", layout::SkillLevelOffset, {330, 42},
                                                      layout::SkillSmallFontSize, {0.75f, 0.85f, 1, 1}));
    shower->_skillChanceText = &Hidden(SceneKit::Label(row, "Chance", "", layout::SkillChanceOffset, {300, 50},
                                                       layout::SkillNameFontSize, look::TitleColor));
    // One charge per upgrade: the counter spends it, and only a spent charge raises the skill.
    Weak<inventory::SkillsChargesCounter> weakCounter(&counter);
    // The counter, shower and shop sit on different nodes, so each gets its own handle and is
    // checked by itself when the button is clicked.
    Weak<inventory::InventorySkillShower> weakShower(shower);
    Weak<inventory::SkillChargeShop> weakShop(&shop);
    auto& upgrade = SceneKit::Button(row, "UpgradeButton", "⬆️", {layout::UpgradeButtonX, 0, 0},
                                     layout::UpgradeButtonSize, look::ButtonColor, "AddLevel",
                                     [weakCounter, weakShower, weakShop] {
                                         auto* c = weakCounter.Get();
                                         auto* s = weakShower.Get();
                                         // With either the counter or the shower gone there is
                                         // nothing to pay with or to raise, and the shop's refresh
                                         // is skipped as well.
                                         if (!c || !s) return;
                                         {
                                             // The charge spent and the skill's new level, together.
                                             auto batch = progress::SavedProgress(c->GetEngine()).Batch();
                                             // The charge is taken first, and AddLevel runs only
                                             // if that succeeded, so a refused charge leaves the
                                             // skill as it was. The inner block ends the batch
                                             // before the shop refreshes; the refresh itself runs
                                             // whether or not a charge was spent.
                                             if (c->TryGetCharges(layout::ChargesPerUpgrade)) s->AddLevel();
                                         }
                                         // A first upgrade opens the charge shop.
                                         if (auto* opened = weakShop.Get()) opened->Refresh();
                                     });
    // Besides being squeezed, the button is switched off, so scaling it up alone does not make it
    // clickable.
    Hidden(upgrade).SetInteractable(false);
    // Rows are built in index order, so the front entry is row 0's button.
    // InventoryTutorialTargets relies on that for its SkillUpgrade hint.
    counter._upgradeButtons.emplace_back(&upgrade);
    return *shower;
}

void BuildDetails(platform::Scene& scene, Inventory& inventory) {
    Node& details = Root(scene, "Details", {}, layout::DetailsSize);
    auto* shower = details.AddBehaviour<inventory::InventoryCardDataShower>();
    // The panel's own frame, drawn first: the values lie on it.
    Node& frame = SceneKit::Child(details, "Panel", layout::DetailsPosition, layout::DetailsSize);
    SceneKit::Window(frame, "Body", layout::DetailsSize);

    // Left at full scale, unlike the values below: it fills the panel until a hero is chosen.
    shower->_preTitleText = &SceneKit::Label(details, "PreTitle", "Tap a hero to see it here", layout::PreTitlePosition,
                                             {900, 70}, layout::PreTitleFontSize, {0.75f, 0.8f, 0.9f, 1});
    auto& icon = SceneKit::Picture(details, "Icon", "", layout::IconPosition, layout::IconSize);
    // The icon is hidden through its alpha, not its scale, so code that shows it must restore the
    // alpha.
    icon.SetAlpha(0);
    shower->_iconImage = &icon;
    shower->_nameText = &Hidden(
        SceneKit::Label(details, "Name", "", layout::NamePosition, {460, 76}, layout::NameFontSize, look::TitleColor));
    auto& level = Hidden(
        SceneKit::Label(details, "Level", "", layout::LevelPosition, {300, 56}, layout::LevelFontSize, look::TextColor));
    shower->_levelText = &level;

    // Charges hangs under the Level label, so Level's zero scale hides the whole group and showing
    // Level brings it back, at places relative to that label.
    Node& charges = SceneKit::Child(level.GetNode(), "Charges");
    auto* counter = charges.AddBehaviour<inventory::SkillsChargesCounter>();
    SceneKit::Label(charges, "Caption", "✨ Charges", layout::ChargesCaptionOffset, {240, 40},
                    layout::ChargesCaptionFontSize, {0.75f, 0.85f, 1, 1});
    // The count is squeezed on its own as well: scaling Level up reveals the caption, but the
    // number appears only when its own scale is restored.
    counter->_countText = &Hidden(SceneKit::Label(charges, "CountText", "0", layout::ChargesCountOffset, {200, 60},
                                                  layout::ChargesCountFontSize, look::TitleColor));

    auto& exp = Hidden(SceneKit::Label(details, "ExpText", "", layout::ExpTextPosition, {560, 46}, layout::ExpFontSize,
                                       look::TextColor));
    shower->_expText = &exp;
    // The track and the bar share one place and size. The track is made first, so the bar covers
    // it as far as it is filled, and both hide and show with the experience text they hang under.
    SceneKit::Panel(exp.GetNode(), "ExpBarTrack", layout::ExpBarOffset, layout::ExpBarSize, look::TopBarColor, 12);
    auto& bar = SceneKit::Panel(exp.GetNode(), "ExpBar", layout::ExpBarOffset, layout::ExpBarSize,
                                PlayerCardLook::BarColor, 12);
    bar.SetFillMethod(platform::FillMethod::Horizontal);
    // At zero fill only the track shows; at 0.5 the bar would cover half of its width.
    bar.SetFillAmount(0);
    shower->_expFillImage = &bar;

    const char* statNames[] = {"HealthText", "ArmorText", "DamageText"};
    // Pointers to the shower's fields let one loop make all three labels. Names, fields and StatsX
    // go by the same index, so a new stat needs an entry in each, in the same position, and a
    // higher loop bound.
    Weak<platform::Text>* statFields[] = {&shower->_healthText, &shower->_armorText, &shower->_damageText};
    for (int i = 0; i < 3; ++i)
        *statFields[i] = &Hidden(SceneKit::Label(details, statNames[i], "", {layout::StatsX[i], layout::StatsY, 0},
                                                 layout::StatSize, layout::StatFontSize, look::TextColor));

    // The charge for coins: hidden until a card is selected, its price on its caption.
    Node& shopNode = SceneKit::Child(details, "ChargeShop");
    // The shop's node itself stays visible and at full scale; only the button on it is hidden, so
    // the behaviour can show it later.
    auto* shop = shopNode.AddBehaviour<inventory::SkillChargeShop>();
    auto& buy = SceneKit::Button(shopNode, "BuyChargeButton",
                                 inventory::SkillChargeShop::Caption(inventory::SkillChargeShop::FirstPrice),
                                 layout::BuyChargePosition, layout::BuyChargeSize, layout::BuyButtonColor,
                                 "TryBuyCharge", [weak = Weak<inventory::SkillChargeShop>(shop)] {
                                     if (auto* owner = weak.Get()) owner->TryBuyCharge();
                                 });
    Hidden(buy).SetInteractable(false);
    // The caption is found by the child name "Caption" and used without a null check, so this
    // depends on SceneKit::Button giving its text child exactly that name.
    platform::Text* caption = buy.GetNode().FindChild("Caption")->GetBehaviour<platform::Text>();
    caption->SetFontSize(layout::BuyChargeFontSize);
    shop->_buyButton = &buy;
    shop->_priceText = caption;
    shop->_skillsChargesCounter = counter;
    shower->_skillChargeShop = shop;
    // The rows come after the counter and the shop because each upgrade button takes handles to
    // both. SkillRowsY sets how many rows there are.
    for (int i = 0; i < static_cast<int>(layout::SkillRowsY.size()); ++i)
        shower->_skillsShowers.emplace_back(&BuildSkillRow(details, i, *counter, *shop));
    shower->_skillsChargesCounter = counter;

    inventory.details = shower;
    inventory.charges = counter;
}

// A slot's frame: a dim card-sized place that the cards lie on.
Node& SlotFrame(Node& parent, std::string name, Vec3 position) {
    auto& frame = SceneKit::Panel(parent, std::move(name), position, layout::SlotSize, layout::SlotColor,
                                  layout::SlotRadius);
    Node& node = frame.GetNode();
    // Everything parented to the slot is scaled too, so lock offsets and sizes are in card units.
    // The buy buttons and missing-coins texts hang on the deck node instead and keep their full
    // size.
    node.SetLocalScale(layout::CardScale);
    return node;
}

void BuildDeck(Node& parent, const GameContent& content, Inventory& inventory) {
    Node& deckNode = SceneKit::Child(parent, "Deck");
    auto* deck = deckNode.AddBehaviour<inventory::InventoryDeck>();
    deck->_allCardsSO = &content.Catalogue();
    SceneKit::Label(deckNode, "Caption", "Deck", layout::DeckCaptionPosition, {400, 60}, layout::CaptionFontSize,
                    look::TitleColor);
    std::vector<inventory::InventoryDeckSlot*> slots;
    // DeckX and DeckSlotCosts are read with the same index, so the costs need at least as many
    // entries as there are places.
    for (std::size_t i = 0; i < layout::DeckX.size(); ++i) {
        Node& node = SlotFrame(deckNode, "DeckSlot" + std::to_string(i), {layout::DeckX[i], layout::DeckY, 0});
        // The frame itself takes taps, so a slot with no card on it can still be tapped and the
        // tap can bubble up to the mover.
        node.SetCatchesTaps(true);
        auto* slot = node.AddBehaviour<inventory::InventoryDeckSlot>();
        slot->_cost = layout::DeckSlotCosts[i];
        // A cost of zero marks the free slot. It is unlocked here and gets no lock picture, and
        // the second loop skips it, so its button, opened picture and missing-coins text are not
        // set by this builder.
        if (slot->_cost == 0)
            slot->IsLocked = false;  // the free slot: no lock, no price
        else
            slot->_lockImage =
                &SceneKit::Picture(node, "Lock", Emoji("🔒"), layout::LockOffset, layout::LockSize).GetNode();
        // Slots are added from left index to right, so the front one is DeckSlot0, the slot the
        // tutorial's FirstDeckSlot hint points at.
        deck->_deckSlots.emplace_back(slot);
        slots.push_back(slot);
    }
    // The price buttons lie on their slots, above the lock.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (layout::DeckSlotCosts[i] == 0) continue;
        // The caption is made from the same cost that the slot holds: a cost of 50 reads "🪙 50".
        auto& buy = OperationButton(deckNode, "BuyButton" + std::to_string(i), fmt::format("🪙 {0}", layout::DeckSlotCosts[i]),
                                    {layout::DeckX[i], layout::BuyButtonY, 0}, layout::BuyButtonSize,
                                    layout::BuyButtonColor, "BuyUnlock", slots[i], &inventory::InventoryDeckSlot::BuyUnlock);
        slots[i]->_buyButton = &buy;  // shown: a bought slot's button shrinks away as the scene opens
        Node& slotNode = slots[i]->GetNode();
        // The opened lock has the same offset and size as the closed one, so it can take its place
        // without a jump. SceneKit::Hidden is called with a node, whereas this file's own Hidden
        // takes an element.
        slots[i]->_openedImage = &SceneKit::Hidden(
            SceneKit::Picture(slotNode, "Opened", Emoji("🔓"), layout::LockOffset, layout::LockSize).GetNode());
        auto& missing = SceneKit::Label(deckNode, "MissingCoins" + std::to_string(i), "",
                                        {layout::DeckX[i], layout::MissingCoinsY, 0}, layout::MissingCoinsSize,
                                        layout::MissingCoinsFontSize, look::TitleColor);
        // The text is empty here and filled in later, so its length is not known; shrinking keeps
        // a long one inside the box.
        missing.SetShrinkToFit(true);
        slots[i]->_missingText = &missing;
        SceneKit::Hidden(missing.GetNode());
        // Declared inside the loop, so each button's handler captures the handle of its own slot.
        platform::Weak<inventory::InventoryDeckSlot> slot(slots[i]);
        buy.Refused().Subscribe(slots[i], [slot] {
            if (inventory::InventoryDeckSlot* owner = slot.Get()) owner->RefuseBuy();
        });
    }
    inventory.deck = deck;
}

void BuildCollection(Node& parent, const GameContent& content, Inventory& inventory) {
    Node& collection = SceneKit::Child(parent, "Collection");
    auto* cards = collection.AddBehaviour<inventory::InventoryCards>();
    cards->_allCardsSO = &content.Catalogue();
    const auto& catalogue = content.Catalogue().CardsPrefabs();
    // The cap keeps the copy below inside the catalogue: with 5 starters asked for and 3 cards
    // present, 3 are copied, and an empty catalogue gives an empty list.
    const std::size_t starters = std::min<std::size_t>(BattleAssets::StarterCharacters, catalogue.size());
    cards->_firstCardsPrefabs.assign(catalogue.begin(), catalogue.begin() + static_cast<std::ptrdiff_t>(starters));
    SceneKit::Label(collection, "Caption", "Collection", layout::CollectionCaptionPosition, {500, 60},
                    layout::CaptionFontSize, look::TitleColor);
    // Three pages of three; each page's slots share the row's three places, and only the first
    // page shows at the start.
    for (int i = 0; i < layout::CollectionSlots; ++i) {
        // With three places, slot 7 stands at place 1 (7 % 3) on the third page (7 / 3 = 2),
        // exactly over slots 1 and 4. Only the page scales keep them from showing at once.
        const int place = i % static_cast<int>(layout::CollectionX.size());
        Node& node = SlotFrame(collection, "Slot" + std::to_string(i), {layout::CollectionX[place], layout::CollectionY, 0});
        // This replaces the card scale set by SlotFrame with zero. Cards lying under such a slot
        // get a world scale of zero too, which the tutorial uses to tell which page is in view.
        if (i >= inventory::InventoryScroll::SlotsPerPage) node.SetLocalScale(0);
        cards->_inventorySlots.emplace_back(node.AddBehaviour<inventory::InventorySlot>());
    }
    inventory.cards = cards;
}

void BuildInventory(platform::Scene& scene, const GameContent& content, Inventory& inventory) {
    Node& root = Root(scene, "Inventory");
    auto* mover = root.AddBehaviour<inventory::InventoryCardMover>();
    // Made before the deck and the collection, so the outline is drawn beneath the slots and cards
    // and shows only around their edges.
    auto& outline = SceneKit::Panel(root, "SelectedOutline", {}, layout::OutlineSize, layout::OutlineColor, 40);
    Hidden(outline);
    BuildDeck(root, content, inventory);
    BuildCollection(root, content, inventory);
    // The deck and the collection are both built by now; the deck needs the collection, so this
    // link cannot be made inside BuildDeck, which runs first.
    inventory.deck->_inventoryCards = inventory.cards;
    mover->_selectedOutline = &outline;
    // Null unless BuildDetails has already run on the same record.
    mover->_inventoryCardDataShower = inventory.details;
    mover->_inventoryDeck = inventory.deck;
    mover->_inventoryCards = inventory.cards;
    inventory.mover = mover;
}

void BuildPager(platform::Scene& scene, Inventory& inventory) {
    Node& root = Root(scene, "Pager");
    auto* scroll = root.AddBehaviour<inventory::InventoryScroll>();
    // The order of the slots is kept, since pages are consecutive groups of them: slots 0 to 2, 3
    // to 5 and 6 to 8.
    for (const auto& slot : inventory.cards->_inventorySlots) scroll->_slots.emplace_back(&slot->GetNode());
    auto& prev = OperationButton(root, "PrevButton", "◀", {-layout::PagerX, layout::CollectionY, 0},
                                 layout::PagerButtonSize, layout::PagerButtonColor, "ShowPreviousPage", scroll,
                                 &inventory::InventoryScroll::ShowPreviousPage);
    auto& next = OperationButton(root, "NextButton", "▶", {layout::PagerX, layout::CollectionY, 0},
                                 layout::PagerButtonSize, layout::PagerButtonColor, "ShowNextPage", scroll,
                                 &inventory::InventoryScroll::ShowNextPage);
    prev.SetInteractable(false);  // the first page shows at the start
    scroll->_prevButton = &prev;
    scroll->_nextButton = &next;
}

void BuildRemoveButtonAndNotice(platform::Scene& scene, Inventory& inventory) {
    Node& root = Root(scene, "RemoveButton");
    // The button sits at its root's origin, so moving the root places the button.
    OperationButton(root, "Button", "↩ Remove", {}, layout::RemoveButtonSize, layout::RemoveButtonColor,
                    "TryRemoveFromDeck", inventory.mover, &inventory::InventoryCardMover::TryRemoveFromDeck);
    // Here the whole root is deactivated, not squeezed to zero, so showing it takes SetActive
    // rather than a scale.
    root.SetActive(false);  // shown under a selected deck card
    // The mover is given the root, not the button on it, so that it controls both the place and
    // the active state.
    inventory.mover->_removeCardButton = &root;

    Node& notice = Root(scene, "FullNotice");
    inventory.mover->_fullInventoryText =
        &Hidden(SceneKit::Label(notice, "Text", "Collection full: free a slot first", layout::FullNoticePosition,
                                {960, 60}, layout::FullNoticeFontSize, {1, 0.55f, 0.45f, 1}));
}

void BuildSceneButtons(platform::Scene& scene, Inventory& inventory) {
    Node& root = Root(scene, "SceneButtons");
    root.AddBehaviour<platform::ScreenEdgeAnchor>(platform::ScreenEdge::Bottom);
    auto* changer = root.AddBehaviour<map::ScenesChanger>();
    OperationButton(root, "MapButton", "🗺️ Map", layout::MapButtonPosition, layout::SceneButtonSize,
                    layout::MapButtonColor, "LoadMapScene", changer, &map::ScenesChanger::LoadMapScene);
    auto& battle = OperationButton(root, "BattleButton", "⚔️ Battle", layout::BattleButtonPosition,
                                   layout::SceneButtonSize, look::ButtonColor, "LoadGameScene", changer,
                                   &map::ScenesChanger::LoadGameScene);
    changer->_battleButton = &battle;
    // The changer shares the deck's catalogue, so both look cards up in the same one. BuildDeck
    // must have run before.
    changer->_allCardsSO = inventory.deck->_allCardsSO;
    // The deck gets the changer back, so that a change in the deck can reach the battle button.
    inventory.deck->_scenesButtonChanger = changer;
    // The map button is looked up by the name it was given above, so the two strings must match.
    // Both buttons get the same delay and duration and so pop in together.
    for (Node* button : {root.FindChild("MapButton"), &battle.GetNode()})
        button->AddBehaviour<shell::EnableScaler>(layout::ButtonsScaleInDelay, layout::ButtonsScaleInDuration);
    inventory.changer = changer;
}

// The node is chosen now but looked up at each call, so a target whose node has been destroyed
// gives null instead of a dangling pointer.
std::function<Node*()> Fixed(Node& node) {
    return [weak = Weak<Node>(&node)] { return weak.Get(); };
}

// What the inventory's hints point at: the first card of the collection's page in view, the
// free deck slot, the scene buttons and the first skill's upgrade button.
TutorialTargets InventoryTutorialTargets(const Inventory& inventory) {
    // The handles are copied because the record is a local of BuildInventoryScene and is gone by
    // the time a hint asks for its target.
    std::vector<Weak<inventory::InventorySlot>> slots(inventory.cards->_inventorySlots.begin(),
                                                     inventory.cards->_inventorySlots.end());
    Node& sceneButtons = inventory.changer->GetNode();
    return {
        {"FirstCard",
         [slots]() -> Node* {
             // Searched afresh at each call, as cards move and pages turn. With the second page in
             // view, slots 0 to 2 are squeezed to zero and skipped; if slot 3 is empty and slot 4
             // holds a card, slot 4's card is the target.
             for (const auto& slot : slots)
                 if (battle::PlayerCard* card = slot ? slot->CurrentCard.Get() : nullptr;
                     card && card->GetNode().WorldScale().x > 0)
                     return &card->GetNode();
             // No card on the page in view means no target.
             return nullptr;
         }},
        {"FirstDeckSlot", Fixed(inventory.deck->_deckSlots.front()->GetNode())},
        {"BattleButton", Fixed(*sceneButtons.FindChild("BattleButton"))},
        {"MapButton", Fixed(*sceneButtons.FindChild("MapButton"))},
        {"SkillUpgrade", Fixed(inventory.charges->_upgradeButtons.front()->GetNode())},
    };
}

}  // namespace

void BuildInventoryScene(platform::Scene& scene, const SceneContent& sceneContent) {
    const GameContent& content = sceneContent.Game();
    // Lives only during this call. The nodes and behaviours it points at belong to the scene, so
    // handlers must capture those, not a reference to this record.
    Inventory inventory;
    ScenePieces::AddCameraFit(scene);
    ScenePieces::AddCoinsCounter(scene);
    BuildBackground(scene);
    // Must precede BuildInventory, which reads the details pointer, and everything after it builds
    // on what BuildInventory stores.
    BuildDetails(scene, inventory);
    BuildInventory(scene, content, inventory);
    BuildPager(scene, inventory);
    BuildRemoveButtonAndNotice(scene, inventory);
    BuildSceneButtons(scene, inventory);
    // Reads the deck, cards, charges and changer pointers at once, so it comes after the steps
    // that set them.
    ScenePieces::AddTutorial(scene, sceneContent.Tutorial(), InventoryTutorialTargets(inventory));
    ScenePieces::AddSettingsMenu(scene, sceneContent);
}

}  // namespace scenes
