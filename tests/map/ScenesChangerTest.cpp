// The scene buttons: which scene each loads with its click and pulse, and the battle button that
// follows the saved deck, also while the scene stays.
#include "map/ScenesChanger.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "battle/AllCardsSO.h"
#include "battle/BattleTestSupport.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ui/Button.h"
#include "progress/SavedProgress.h"
#include "shell/SceneNames.h"
#include "support/TestEngine.h"
#include "tests/map/MapTestSupport.h"

namespace map {

using progress::SavedProgress;

namespace {

using testing_support::TestEngine;
namespace names = shell::scene_names;

// The map scene with its scene buttons; the battle button is left out when asked. Deck entries
// given are saved before the scene starts.
struct ButtonsScene {
    TestEngine game;
    ScenesChanger* changer = nullptr;
    // Stays null when the scene is built without the button.
    platform::Button* battle = nullptr;

    explicit ButtonsScene(std::array<std::string, 3> deck = {"", "", ""}, bool withBattleButton = true,
                          const battle::AllCardsSO* catalogue = nullptr)
        : _withBattleButton(withBattleButton) {
        // Written before the scene starts, because the button takes its first state from the saved
        // deck.
        SavedProgress progress(game.engine());
        for (int slot = 0; slot < 3; ++slot)
            if (!deck[slot].empty()) progress.SetDeckCard(slot, deck[slot]);
        map_test::RegisterOtherScenes(game.engine(), names::Map);
        // The builder outlives this constructor: a change back to the map builds the scene again.
        game.StartScene(std::string(names::Map), [this, catalogue](platform::Scene& scene) {
            // Without the audio manager the click of each button could not be heard by the tests.
            map_test::AddClickAudio(scene);
            platform::Node* root = scene.CreateRoot("Buttons");
            changer = root->AddBehaviour<ScenesChanger>();
            // With no catalogue a saved name is enough to count as a card; with one, the name must
            // be found in it. Only the pointer is kept, so the catalogue must outlive the scene.
            changer->_allCardsSO = catalogue;
            if (_withBattleButton) {
                battle = root->CreateChild("BattleButton")->AddBehaviour<platform::Button>();
                changer->_battleButton = battle;
            }
        });
    }
    // Gives the old name until a frame has run after a load was asked for.
    std::string Scene() { return game->ActiveScene()->Name(); }

private:
    // A member and not just the constructor's argument, because the builder reads it again on a
    // later build, when the argument is gone.
    bool _withBattleButton;
};

TEST(ScenesChanger, BattleButtonIsInteractableExactlyWhenASavedSlotHoldsAName) {
    struct Case {
        std::array<std::string, 3> deck;
        bool interactable;
    };
    // No card, a card in the first slot only, one in the last slot only, and a full deck: a single
    // filled slot is enough, wherever it is.
    for (const Case& c : std::vector<Case>{{{"", "", ""}, false},
                                          {{"Knight", "", ""}, true},
                                          {{"", "", "Archer"}, true},
                                          {{"Knight", "Archer", "Ninja"}, true}}) {
        ButtonsScene scene(c.deck);
        scene.game.Frames(1);
        EXPECT_EQ(scene.battle->Interactable(), c.interactable) << c.deck[0] << "," << c.deck[1] << "," << c.deck[2];
    }
}

TEST(ScenesChanger, ACardSavedIntoTheDeckTurnsTheButtonOnWithoutLeavingTheScene) {
    ButtonsScene scene;
    scene.game.Frames(1);
    // The rest of the test means something only if the button starts greyed, so a failure ends it
    // here.
    ASSERT_FALSE(scene.battle->Interactable());
    EXPECT_FALSE(scene.battle->Click()) << "a greyed button starts nothing";

    SavedProgress progress(scene.game.engine());
    progress.SetDeckCard(1, "Knight");
    // Saving a card does not notify the button. Whoever changes the deck while the scene stays has
    // to call UpdateButtonsStatus afterwards.
    EXPECT_FALSE(scene.battle->Interactable()) << "the button follows the deck when told to";
    scene.changer->UpdateButtonsStatus();
    EXPECT_TRUE(scene.battle->Interactable());

    progress.SetDeckCard(1, "");
    // The status is read afresh from the saved deck on each call, so it can go off as well as on.
    scene.changer->UpdateButtonsStatus();
    EXPECT_FALSE(scene.battle->Interactable()) << "an emptied deck turns it off again";
    // A load takes a frame to show, so one runs here to prove that the refused click asked for
    // none.
    scene.game.Frames(1);
    EXPECT_EQ(scene.Scene(), names::Map);
}

TEST(ScenesChanger, EachButtonClicksPulsesAndLoadsItsScene) {
    struct Case {
        // A pointer to the method lets one loop body press all three buttons.
        void (ScenesChanger::*operation)();
        std::string_view loads;
    };
    // The first case loads the scene it is already in, so the fixture's builder runs a second time
    // and sets changer and battle anew.
    for (const Case& c : std::vector<Case>{{&ScenesChanger::LoadMapScene, names::Map},
                                          {&ScenesChanger::LoadInventoryScene, names::Inventory},
                                          {&ScenesChanger::LoadGameScene, names::Game}}) {
        // The card is there for the game button, which would lead to the inventory with an empty
        // deck.
        ButtonsScene scene({"Knight", "", ""});
        scene.game.Frames(1);
        // Drops what was heard during the start, so that exactly one "Click" can be expected
        // below.
        map_test::Heard(scene.game.engine());
        (scene.changer->*c.operation)();
        // Sound and pulse are checked before the next frame: they belong to the press and do not
        // wait for the new scene.
        EXPECT_EQ(map_test::Heard(scene.game.engine()), std::vector<std::string>{"Click"}) << c.loads;
        EXPECT_EQ(map_test::FeltTics(scene.game.engine()), std::vector<float>{0.05f}) << c.loads;
        scene.game.Frames(1);
        EXPECT_EQ(scene.Scene(), c.loads);
    }
}

TEST(ScenesChanger, IntoALevelWithAnEmptySavedDeckLeadsToTheInventory) {
    ButtonsScene scene;
    scene.game.Frames(1);
    // Called directly, past the greyed button: the method checks the deck itself and does not rely
    // on the button's state.
    scene.changer->LoadGameScene();
    scene.game.Frames(1);
    EXPECT_EQ(scene.Scene(), names::Inventory);
}

// A name the card catalogue does not hold builds no card: it counts as an empty slot, for the
// button and for a direct call.
TEST(ScenesChanger, OnlyNamesTheCatalogueKnowsCountAsACardToPlay) {
    // Declared outside the loop because each scene's builder holds a pointer to this catalogue.
    battle::battle_test::BattleContent content;
    content.AddHero({.name = "Knight"});
    struct Case {
        std::array<std::string, 3> deck;
        bool interactable;
        std::string_view loads;
    };
    // Only "Knight" is known. Two unknown names still make an empty deck, while one known name
    // beside an unknown one is enough to play.
    for (const Case& c : std::vector<Case>{{{"Ghost", "", ""}, false, names::Inventory},
                                          {{"Ghost", "", "Nobody"}, false, names::Inventory},
                                          {{"Ghost", "Knight", ""}, true, names::Game}}) {
        ButtonsScene scene(c.deck, true, &content.Catalogue());
        scene.game.Frames(1);
        EXPECT_EQ(scene.battle->Interactable(), c.interactable) << c.deck[0] << "," << c.deck[1] << "," << c.deck[2];
        // Called whether the button is on or off, so that both are held to the same rule for what
        // counts as a card.
        scene.changer->LoadGameScene();
        scene.game.Frames(1);
        EXPECT_EQ(scene.Scene(), c.loads) << c.deck[0] << "," << c.deck[1] << "," << c.deck[2];
    }
}

TEST(ScenesChanger, WithoutABattleButtonTheStatusIsLeftAloneAndTheButtonsStillWork) {
    ButtonsScene scene({"", "", ""}, false);
    scene.game.Frames(1);
    // Must cope with a button reference that was never set: there is no status to write, and the
    // call simply returns.
    scene.changer->UpdateButtonsStatus();
    EXPECT_FALSE(scene.changer->_battleButton);
    // The other buttons do not need the battle button, so the inventory still loads.
    scene.changer->LoadInventoryScene();
    scene.game.Frames(1);
    EXPECT_EQ(scene.Scene(), names::Inventory);
}

}  // namespace
}  // namespace map
