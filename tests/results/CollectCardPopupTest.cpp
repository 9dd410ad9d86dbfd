// The collection track: a showing counts the current card's progress up by 35 to 44 percent and
// grants the character at 100 %; a full inventory keeps the name for later.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SaveStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/ExtraKeys.h"
#include "progress/Keys.h"
#include "progress/SavedProgress.h"
#include "results/CollectCardPopup.h"
#include "results/CollectionCard.h"
#include "support/TestEngine.h"
#include "ResultsFixture.h"

namespace results {

using namespace platform;
using results_fixture::HeardNames;
using testing_support::TestEngine;

namespace {

// Builds the popup scene by hand, so a test can write stored progress first, call Start, and then
// drive showings frame by frame. The raw pointers below are filled by Start and belong to the
// scene's nodes, so they are null before it and dangle once the popup's node is destroyed.
struct TrackScene {
    // Before the engine: the records and templates outlive the cards that point at them.
    results_fixture::Roster roster;
    // The popup keeps raw pointers to these templates. Holding each one by unique_ptr keeps its
    // address fixed when the vector grows.
    std::vector<std::unique_ptr<CollectionCardTemplate>> track;
    TestEngine game;
    CollectCardPopup* popup = nullptr;
    Node* light = nullptr;
    Node* claim = nullptr;
    Text* percentage = nullptr;
    Text* claimCaption = nullptr;

    TrackScene() {
        roster.Add("Mage");
        roster.Add("Rogue");
        // The position in the track is the card number in the store: 0 is Mage, 1 is Rogue, and 2
        // is past the end.
        track.push_back(std::make_unique<CollectionCardTemplate>("MageCard", roster.Prefab(0)));
        track.push_back(std::make_unique<CollectionCardTemplate>("RogueCard", roster.Prefab(1)));
    }

    void Start() {
        game.StartScene("GameScene", [&](Scene& s) {
            results_fixture::AddAudio(s, {"CollectionCardProgress"});
            Node* root = s.CreateRoot("CollectCardPopup");
            // Popup, light and claim button all start at scale 0, so the tests read from the scale
            // whether each has appeared.
            root->SetLocalScale(0);
            popup = root->AddBehaviour<CollectCardPopup>();
            for (auto& card : track) popup->_collectionCardsPrefabs.push_back(card.get());
            light = root->CreateChild("LightImage");
            light->SetLocalScale(0);
            claim = root->CreateChild("ButtonClaim");
            claim->SetLocalScale(0);
            percentage = root->CreateChild("PercentageText")->AddBehaviour<Text>();
            popup->_lightImage = light;
            popup->_buttonClaim = claim;
            popup->_percentageText = percentage;
            claimCaption = claim->CreateChild("Caption")->AddBehaviour<Text>();
            popup->_buttonClaimCaption = claimCaption;
        });
        game.Frames(1);
        // The returned names are dropped, because the exact sound lists in the tests are about
        // what plays after the setup.
        HeardNames(game.engine());
    }

    SaveStore& Store() { return game->Store(); }
    // Writes both halves of the track's state. A test that skips this leaves both keys absent,
    // which is how a fresh player looks.
    void Progress(int number, float percent) {
        Store().SaveInt(progress::Keys::CollectionCardNumber, number);
        Store().SaveFloat(progress::Keys::CollectionCardPercentage, percent);
    }
    std::string Slot(int slot) { return Store().LoadString(progress::Keys::InventoryCard + std::to_string(slot), ""); }
    // Fills from slot 0 upwards with a distinct name per slot, so an overwritten slot shows up as
    // a changed name.
    void FillSlots(int count) {
        for (int slot = 0; slot < count; ++slot) Store().SaveString(progress::Keys::InventoryCard + std::to_string(slot), "Old" + std::to_string(slot));
    }
    // Shows the popup and lets the whole showing run.
    void Showing() {
        popup->ShowPopup(0);
        // 240 frames cover the longest count: a gain of 44 shows its last step at frame 60 + 3 *
        // 43 = 189, which leaves 51 frames for the claim button to grow.
        game.Seconds(4);
    }
};

// Seeds the game so that the next integer drawn from 35..44 is `gain`.
void SeedGain(int gain) {
    // The loop has no upper limit, so a gain outside 35..44 would never return.
    for (std::uint64_t seed = 1;; ++seed) {
        Random::Seed(seed);
        if (Random::Range(35, 45) == gain) {
            // The probe draw has used up the first number, so the same seed is set again and the
            // popup's draw repeats it. This holds only while nothing else draws in between, so
            // call it after Start and right before ShowPopup.
            Random::Seed(seed);
            return;
        }
    }
}

TEST(CollectCardPopup, AFirstShowingStartsTheFirstCardAndEndsBetween35And44) {
    // The two ends of the range. The draw's upper bound of 45 is exclusive, so 44 is the largest
    // gain.
    for (int gain : {35, 44}) {
        TrackScene scene;
        scene.Start();
        SeedGain(gain);
        scene.popup->ShowPopup(0);
        EXPECT_EQ(HeardNames(scene.game.engine()), std::vector<std::string>{"CollectionCardProgress"});
        ASSERT_NE(scene.popup->CurrentCard(), nullptr);
        EXPECT_EQ(scene.popup->CurrentCard()->CharacterName(), "Mage");
        // The card shown is a copy placed under the popup's own node, so it scales and is
        // destroyed with it.
        EXPECT_EQ(scene.popup->CurrentCard()->GetNode().Parent(), &scene.popup->GetNode());
        EXPECT_EQ(scene.percentage->GetText(), "0 %");
        EXPECT_EQ(scene.popup->CurrentCard()->FilledImage()->FillAmount(), 0);
        // The win's share is saved as the showing starts; the count that follows only shows it.
        EXPECT_EQ(scene.Store().LoadRaw(progress::Keys::CollectionCardPercentage).value_or(""), std::to_string(gain));

        // With no delay, the first step falls on frame 60 and a further one follows every 3
        // frames. After 60 + 3 * k frames the count stands at start + 1 + k, and the other tests
        // use this sum too.
        scene.game.Frames(59);  // the popup grows 0.5 s, the count waits 0.5 s more
        EXPECT_EQ(scene.popup->CurrentPercentage(), 0);
        scene.game.Frames(1);
        EXPECT_EQ(scene.popup->CurrentPercentage(), 1);
        scene.game.Frames(3);  // 20 steps a second
        EXPECT_EQ(scene.popup->CurrentPercentage(), 2);
        EXPECT_EQ(scene.percentage->GetText(), "2 %");
        EXPECT_FLOAT_EQ(scene.popup->CurrentCard()->FilledImage()->FillAmount(), 0.02f);

        // Frame 243 in all, past the last step of either gain: frame 162 for 35 and frame 189 for
        // 44.
        scene.game.Seconds(3);
        EXPECT_EQ(scene.popup->CurrentPercentage(), static_cast<float>(gain));
        EXPECT_EQ(scene.percentage->GetText(), std::to_string(gain) + " %");
        EXPECT_EQ(scene.Store().LoadRaw(progress::Keys::CollectionCardPercentage).value_or(""), std::to_string(gain));
        // The fallback of -1 is no valid card number, so getting it back proves the key was never
        // written.
        EXPECT_EQ(scene.Store().LoadInt(progress::Keys::CollectionCardNumber, -1), -1) << "the card number is not touched";
        EXPECT_FLOAT_EQ(scene.claim->LocalScale().x, 1);
        EXPECT_EQ(scene.claimCaption->GetText(), "Continue") << "nothing granted: the button only closes";
        EXPECT_EQ(scene.light->LocalScale().x, 0);
    }
}

TEST(CollectCardPopup, ReachingAHundredGrantsTheCardAndMovesTheTrackOn) {
    TrackScene scene;
    scene.Progress(0, 70);
    scene.FillSlots(3);
    // Opens a gap between two taken slots. Slot 3 is free as well, so the test can tell the lowest
    // free slot from the one after the last card.
    scene.Store().SaveString(progress::Keys::InventoryCard + "1", "");
    scene.Start();
    // 70 + 40 = 110 passes 100, so this showing grants the card.
    SeedGain(40);
    scene.popup->ShowPopup(0);
    EXPECT_EQ(scene.percentage->GetText(), "70 %");
    EXPECT_FLOAT_EQ(scene.popup->CurrentCard()->FilledImage()->FillAmount(), 0.7f);
    // Granted and saved as the showing starts, while the label still shows 70 %.
    EXPECT_EQ(scene.Store().LoadInt(progress::Keys::CollectionCardNumber, -1), 1);
    // The saved share is 0 and not 10: what goes beyond 100 is not carried over to the next card.
    EXPECT_EQ(scene.Store().LoadFloat(progress::Keys::CollectionCardPercentage, -1), 0);
    EXPECT_EQ(scene.Slot(1), "Mage");
    // 28 steps after the first one: 70 + 1 + 28 = 99, one short of the grant being shown.
    scene.game.Frames(60 + 3 * 28);  // 98 %
    EXPECT_EQ(scene.popup->CurrentPercentage(), 99);
    EXPECT_EQ(scene.popup->CurrentCardNumber(), 0) << "the popup shows the card it fills";
    EXPECT_EQ(scene.claimCaption->GetText(), "Continue");
    scene.game.Frames(3);
    EXPECT_EQ(scene.percentage->GetText(), "100 %");
    EXPECT_EQ(scene.claimCaption->GetText(), "Claim") << "set as the count reaches 100 %, before the button shows";
    EXPECT_FLOAT_EQ(scene.claim->LocalScale().x, 0);
    // The popup's own number and percentage switch to the next card at the step that reaches 100
    // %, while the label goes on showing the finished one.
    EXPECT_EQ(scene.popup->CurrentPercentage(), 0);
    EXPECT_EQ(scene.popup->CurrentCardNumber(), 1);
    EXPECT_EQ(scene.Store().LoadInt(progress::Keys::CollectionCardNumber, -1), 1);
    EXPECT_EQ(scene.Store().LoadFloat(progress::Keys::CollectionCardPercentage, -1), 0);
    EXPECT_EQ(scene.Slot(1), "Mage") << "the lowest empty slot";
    EXPECT_EQ(scene.Slot(0), "Old0");
    EXPECT_EQ(scene.Slot(2), "Old2");
    EXPECT_EQ(scene.Slot(3), "");

    scene.game.Seconds(3);  // the rest of the gain is dropped
    EXPECT_EQ(scene.popup->CurrentPercentage(), 0);
    EXPECT_EQ(scene.percentage->GetText(), "100 %");
    EXPECT_EQ(scene.Store().LoadFloat(progress::Keys::CollectionCardPercentage, -1), 0);
    EXPECT_GT(scene.light->LocalScale().x, 1.0f - 1e-6f) << "the glow pulses from one up";
    EXPECT_FLOAT_EQ(scene.claim->LocalScale().x, 1);

    scene.Showing();  // the next card of the track starts at 0 %
    EXPECT_EQ(scene.popup->CurrentCard()->CharacterName(), "Rogue");
    // The draw is not seeded for this second showing, so only the lower bound of the gain can be
    // checked.
    EXPECT_GE(scene.popup->CurrentPercentage(), 35);
    EXPECT_EQ(scene.claimCaption->GetText(), "Continue") << "the next showing grants nothing";
}

TEST(CollectCardPopup, LeavingWhileThePercentageCountsKeepsTheWinsShare) {
    TrackScene scene;
    scene.Progress(0, 40);
    scene.Start();
    SeedGain(38);
    scene.popup->ShowPopup(0);
    // Ten steps after the first: 40 + 1 + 10 = 51, well short of the 78 this win leads to.
    scene.game.Frames(60 + 3 * 10);  // the count stands at 51 %
    ASSERT_EQ(scene.popup->CurrentPercentage(), 51);
    scene.game->Destroy(&scene.popup->GetNode());  // the battle is left: the popup goes with it
    scene.game.Seconds(3);
    // 40 + 38 = 78 was saved when the showing began, so destroying the popup in the middle of the
    // count loses nothing.
    EXPECT_EQ(scene.Store().LoadFloat(progress::Keys::CollectionCardPercentage, -1), 78);
    EXPECT_EQ(scene.Store().LoadInt(progress::Keys::CollectionCardNumber, -1), 0);
}

TEST(CollectCardPopup, ACardFillsInExactlyThreeShowings) {
    // Any seed must do. Two gains give 70 to 88, never 100, and three give at least 105.
    for (std::uint64_t seed : {3u, 17u, 99u}) {
        TrackScene scene;
        scene.Start();
        Random::Seed(seed);
        scene.Showing();
        scene.Showing();
        // The fallback is 0 here because the number is not written until a card is granted.
        EXPECT_EQ(scene.Store().LoadInt(progress::Keys::CollectionCardNumber, 0), 0) << seed;
        EXPECT_LE(scene.popup->CurrentPercentage(), 88);
        scene.Showing();
        EXPECT_EQ(scene.Store().LoadInt(progress::Keys::CollectionCardNumber, 0), 1) << seed;
        EXPECT_EQ(scene.Slot(0), "Mage");
    }
}

TEST(CollectCardPopup, AFullInventoryKeepsTheCharacterForLater) {
    TrackScene scene;
    // From 99 even the smallest gain of 35 reaches 100, so the test needs no seeded draw.
    scene.Progress(0, 99);
    scene.FillSlots(9);
    scene.Start();
    LogCapture log;
    scene.Showing();
    EXPECT_EQ(scene.Store().LoadInt(progress::Keys::CollectionCardNumber, -1), 1) << "the track still advances";
    EXPECT_EQ(scene.Store().LoadFloat(progress::Keys::CollectionCardPercentage, -1), 0);
    for (int slot = 0; slot < 9; ++slot) EXPECT_EQ(scene.Slot(slot), "Old" + std::to_string(slot));
    EXPECT_EQ(scene.Store().LoadString(progress::ExtraKeys::CollectionPendingCards, ""), R"(["Mage"])");
    EXPECT_TRUE(log.Contains("Inventory full, keeping Mage for later"));

    // Written to the store while the popup is alive. The popup has to read it again at each
    // showing: from its own 0 % no single gain could reach 100.
    scene.Progress(1, 99);
    scene.Showing();
    EXPECT_EQ(scene.Store().LoadString(progress::ExtraKeys::CollectionPendingCards, ""), R"(["Mage","Rogue"])");

    // Reads through the same engine, and so the same store, that the popup wrote to.
    progress::SavedProgress saved(scene.game.engine());
    EXPECT_EQ(CollectionCard::TakePendingCards(saved), (std::vector<std::string>{"Mage", "Rogue"}));
    EXPECT_TRUE(CollectionCard::TakePendingCards(saved).empty()) << "taken once";
    // The list was emptied by the takes above, so exactly the names handed back here must come
    // out.
    CollectionCard::KeepPendingCards({"Rogue"}, saved);
    EXPECT_EQ(CollectionCard::TakePendingCards(saved), std::vector<std::string>{"Rogue"});
}

TEST(CollectCardPopup, ACompleteTrackOnlyPlaysTheSound) {
    TrackScene scene;
    scene.Progress(2, 0);
    // A share other than 0 makes a stray write visible, be it a reset to 0 or an added gain.
    scene.Store().SaveFloat(progress::Keys::CollectionCardPercentage, 5);
    scene.Start();
    // Counted before the showing, because a card copy would be added as one more child of the
    // popup.
    std::size_t children = scene.popup->GetNode().Children().size();
    scene.Showing();
    EXPECT_EQ(HeardNames(scene.game.engine()), std::vector<std::string>{"CollectionCardProgress"});
    EXPECT_EQ(scene.popup->GetNode().Children().size(), children) << "no card copy";
    EXPECT_EQ(scene.popup->GetNode().LocalScale().x, 0);
    EXPECT_EQ(scene.Store().LoadFloat(progress::Keys::CollectionCardPercentage, -1), 5) << "nothing saved";
    EXPECT_EQ(scene.Store().LoadInt(progress::Keys::CollectionCardNumber, -1), 2);
    EXPECT_EQ(scene.Slot(0), "");
}

TEST(CollectCardPopup, KeyWRunsAFullShowingAtOnce) {
    TrackScene scene;
    scene.Start();
    LogCapture log;
    scene.game->GetInput().QueueKeyDown("W");
    scene.game.Frames(1);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"WWWWWWWWWW"});
    ASSERT_NE(scene.popup->CurrentCard(), nullptr);
    // The key press was handled in the frame before. Growth already in this frame shows that the
    // key's showing starts without a wait.
    scene.game.Frames(1);
    EXPECT_GT(scene.popup->GetNode().LocalScale().x, 0) << "no delay";
    scene.game.Seconds(4);
    EXPECT_GE(scene.Store().LoadFloat(progress::Keys::CollectionCardPercentage, -1), 35);
    scene.game.Frames(1);
    EXPECT_EQ(log.Texts().size(), 1u) << "once per key press";
}

TEST(CollectCardPopup, HidePopupShrinksItAway) {
    TrackScene scene;
    scene.Start();
    scene.Showing();
    scene.popup->HidePopup();
    // Shrinking takes 0.5 s, which is 30 frames: still visible after 29 and exactly 0 after one
    // more.
    scene.game.Frames(29);
    EXPECT_GT(scene.popup->GetNode().LocalScale().x, 0);
    scene.game.Frames(1);
    EXPECT_EQ(scene.popup->GetNode().LocalScale().x, 0);
}

}  // namespace

}  // namespace results
