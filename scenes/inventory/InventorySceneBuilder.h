#pragma once
// Builds the inventory scene, "InventoryScene": the collection, the deck, the details panel with
// skill upgrades, and the buttons to the map and into a level. The tree, in scene order (which is
// also the drawing order: later is on top); scenes/inventory/InventoryLayout.h has the places:
//
//   Coins          CoinsCounter on the overlay (only while none lives; it survives scene changes);
//                  built before the deck slots, which read the coins when they are enabled
//   Background, TopBar (Title)
//   Details        InventoryCardDataShower: Panel, PreTitle, Icon, Name, Level (with Charges:
//                  SkillsChargesCounter, Caption, CountText), ExpText (with ExpBar), HealthText,
//                  ArmorText, DamageText, SkillRow0 and SkillRow1 (InventorySkillShower: Icon,
//                  Name, Level, Chance, UpgradeButton (button:AddLevel))
//   Inventory      InventoryCardMover: every tap on a card or a deck slot bubbles up to it
//     SelectedOutline
//     Deck         InventoryDeck: Caption, DeckSlot0..DeckSlot2 (InventoryDeckSlot, with Lock),
//                  BuyButton1, BuyButton2 (button:BuyUnlock) for the two slots that are sold
//     Collection   InventoryCards: Caption, Slot0..Slot8 (InventorySlot, three per page); the cards
//                  are made here: inventory cards move under their slot, deck cards stay here
//   Pager          InventoryScroll: PrevButton (button:ShowPreviousPage), NextButton
//                  (button:ShowNextPage)
//   RemoveButton   button:TryRemoveFromDeck, shown under a selected deck card
//   FullNotice     the text that says why a deck card cannot go back to a full collection
//   SceneButtons   ScenesChanger: MapButton (button:LoadMapScene), BattleButton
//                  (button:LoadGameScene, only while the saved deck holds a card)
//
// The builder runs with the scene not yet live; the behaviours come to life when the whole scene
// is built.
namespace platform {
class Scene;
}  // namespace platform

namespace scenes {

struct SceneContent;

void BuildInventoryScene(platform::Scene& scene, const SceneContent& content);

}  // namespace scenes
