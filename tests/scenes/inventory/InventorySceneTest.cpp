// The inventory scene as the content builds it: every reference the scene sets is wired, the
// screen's tap targets are big enough for a finger, the scene buttons go where their labels
// say, and a price the coins do not cover answers a tap without selling.
#include "scenes/inventory/InventorySceneBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "inventory/InventoryDeckSlot.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/Members.h"
#include "platform/Node.h"
#include "platform/ui/Button.h"
#include "progress/SavedProgress.h"
#include "scenes/GameSceneList.h"
#include "shell/SceneNames.h"
#include "support/TestEngine.h"

namespace {

using platform::Behaviour;
using platform::Node;

class InventorySceneTest : public ::testing::Test {
protected:
    InventorySceneTest() { scenes::RegisterGameScenes(engine.engine()); }

    void Open() {
        ASSERT_TRUE(engine->LoadSceneNow(shell::scene_names::Inventory));
        engine.Seconds(0.6);
    }

    platform::Button* ButtonFor(std::string_view operation) {
        for (Behaviour* b : engine.AllBehaviours("Button"))
            if (auto* button = static_cast<platform::Button*>(b); button->Operation() == operation) return button;
        return nullptr;
    }

    testing_support::TestEngine engine;
};

// The fields the scene sets, per class with the number of objects of the class; each must refer
// to something, and no list may be empty or hold an empty reference.
struct SceneClass {
    std::size_t count;
    std::vector<std::string> fields;
};
const std::map<std::string, SceneClass> SceneFields = {
    {"InventoryCards", {1, {"_inventorySlots", "_allCardsSO", "_firstCardsPrefabs"}}},
    {"InventoryDeck", {1, {"_deckSlots", "_allCardsSO", "_inventoryCards", "_scenesButtonChanger"}}},
    {"InventoryCardMover",
     {1, {"_selectedOutline", "_removeCardButton", "_inventoryCardDataShower", "_inventoryDeck", "_inventoryCards",
          "_fullInventoryText"}}},
    {"InventoryCardDataShower",
     {1, {"_preTitleText", "_nameText", "_levelText", "_expText", "_healthText", "_armorText", "_damageText",
          "_iconImage", "_expFillImage", "_skillsShowers", "_skillsChargesCounter"}}},
    {"InventorySkillShower", {2, {"_skillNameText", "_skillLevelText", "_skillChanceText", "_skillIcon"}}},
    {"SkillsChargesCounter", {1, {"_countText", "_upgradeButtons"}}},
    {"InventoryScroll", {1, {"_slots", "_prevButton", "_nextButton"}}},
    {"InventorySlot", {9, {}}},
    {"InventoryDeckSlot", {3, {}}},
    {"ScenesChanger", {1, {"_battleButton"}}},
    {"CoinsCounter", {1, {"_countText", "_coinsImages"}}},
};

TEST_F(InventorySceneTest, EveryReferenceTheSceneSetsIsWired) {
    Open();
    for (const auto& [type, expected] : SceneFields) {
        std::vector<Behaviour*> found = engine.AllBehaviours(type);
        ASSERT_EQ(found.size(), expected.count) << type;
        for (Behaviour* behaviour : found) {
            platform::Members members;
            behaviour->DescribeMembers(members);
            for (const std::string& field : expected.fields) {
                const platform::MemberJson* value = members.Find(field);
                ASSERT_NE(value, nullptr) << type << "." << field << " is not a member";
                EXPECT_FALSE(value->is_null()) << type << "." << field << " is not set";
                if (value->is_array()) {
                    EXPECT_FALSE(value->empty()) << type << "." << field << " is empty";
                    for (const auto& item : *value) EXPECT_FALSE(item.is_null()) << type << "." << field << " holds a gap";
                }
            }
        }
    }
    // The two sold slots have a lock and a buy button; the free one neither.
    std::vector<Behaviour*> deckSlots = engine.AllBehaviours("InventoryDeckSlot");
    for (std::size_t i = 0; i < deckSlots.size(); ++i) {
        platform::Members members;
        deckSlots[i]->DescribeMembers(members);
        EXPECT_EQ(members.Find("_buyButton")->is_null(), i == 0) << "deck slot " << i;
        EXPECT_EQ(members.Find("_lockImage")->is_null(), i == 0) << "deck slot " << i;
    }
}

// Every tap target on screen, pulsing buttons at their smallest, is at least 126 x 126 pixels of
// the reference screen (about 48 dp on a phone).
TEST_F(InventorySceneTest, EveryTapTargetIsAtLeastAFingerWide) {
    progress::SavedProgress progress(engine.engine());
    progress.SetSkillCharges("Knight", 1);
    progress.SetDeckCard(0, "Ninja");
    Open();
    for (Behaviour* b : engine.AllBehaviours("PlayerCard"))
        if (b->GetNode().Parent()->Name() == "Slot0") engine->GetInput().QueueTapOn(&b->GetNode());
    engine.Seconds(0.7);  // selected: the upgrade buttons pulse, the remove button is hidden
    int targets = 0;
    engine->ForEachNode(
        [&](Node& node) {
            if (!node.CatchesTaps() || node.Name() == "Backdrop") return;
            const platform::Vec3 scale = node.WorldScale();
            if (scale.x <= 0 || scale.y <= 0) return;  // squeezed away: not a target now
            // A pulsing button is measured at the bottom of its pulse (its parents are at scale 1).
            const bool pulsing = node.Name() == "UpgradeButton";
            EXPECT_GE(node.Size().x * (pulsing ? 0.9f : scale.x), 126) << node.Path();
            EXPECT_GE(node.Size().y * (pulsing ? 0.9f : scale.y), 126) << node.Path();
            ++targets;
        },
        false);
    EXPECT_GE(targets, 2 + 1 + 3 + 2 + 2 + 2 + 2) << "cards, deck slots, buy, pager, upgrade and scene buttons";
}

TEST_F(InventorySceneTest, SceneButtonsGoWhereTheirLabelsSay) {
    progress::SavedProgress(engine.engine()).SetDeckCard(0, "Knight");
    Open();
    ASSERT_TRUE(ButtonFor("LoadMapScene")->Click());
    engine.Frames(1);
    EXPECT_EQ(engine->ActiveScene()->Name(), shell::scene_names::Map);

    Open();
    ASSERT_TRUE(ButtonFor("LoadGameScene")->Click());
    engine.Frames(1);
    EXPECT_EQ(engine->ActiveScene()->Name(), shell::scene_names::Game);
}

}  // namespace

namespace {

// 99 coins against the slot of 100: each tap on its grey price wiggles it once and gives one tic
// (a tap during the wiggle adds none), the price comes back upright, and nothing is bought.
TEST_F(InventorySceneTest, AnUnaffordablePriceWigglesAndTicsWithoutSelling) {
    progress::SavedProgress progress(engine.engine());
    progress.SetCoins(99);
    Open();
    Node* price = nullptr;
    engine->ForEachNode([&](Node& node) { if (node.Name() == "BuyButton2") price = &node; }, false);
    ASSERT_NE(price, nullptr);
    ASSERT_FALSE(price->GetBehaviour<platform::Button>()->Interactable());
    engine->GetHaptics().TakeFelt();

    engine->GetInput().QueueTapOn(price);
    engine.Frames(3);
    EXPECT_NE(price->LocalRotation().z, 0) << "the price wiggles";
    engine->GetInput().QueueTapOn(price);  // mid-wiggle: no second tic
    engine.Seconds(inventory::InventoryDeckSlot::RefuseDuration + 0.1);
    EXPECT_FLOAT_EQ(price->LocalRotation().z, 0) << "and ends upright";
    EXPECT_EQ(engine->GetHaptics().TakeFelt().size(), 1u);

    engine->GetInput().QueueTapOn(price);  // after it: a new wiggle, a new tic
    engine.Seconds(inventory::InventoryDeckSlot::RefuseDuration + 0.1);
    EXPECT_EQ(engine->GetHaptics().TakeFelt().size(), 1u);
    EXPECT_FLOAT_EQ(price->LocalRotation().z, 0);

    EXPECT_EQ(progress.Coins(), 99);
    EXPECT_FALSE(progress.DeckSlotBought(100));
    for (Behaviour* b : engine.AllBehaviours("InventoryDeckSlot")) {
        if (static_cast<inventory::InventoryDeckSlot*>(b)->_cost == 100) {
            EXPECT_TRUE(static_cast<inventory::InventoryDeckSlot*>(b)->IsLocked);
        }
    }
}

}  // namespace
