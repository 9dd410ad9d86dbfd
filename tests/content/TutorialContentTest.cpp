// The tutorial's hints as configured: the project's own file, and each fault refused with the
// file and the field named (a step nobody can complete, a target the scene does not have).
#include "content/TutorialContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentError.h"

namespace content {
namespace {

// Reads the project's real hints, so adding, removing or reordering steps there fails here and the
// indices below have to follow. In(scene) gives null where a step is not shown, which is what the
// checks on single steps rely on.
TEST(TutorialContent, TheProjectsHintsLeadFromTheMapToTheBattle) {
    TutorialContent tutorial = TutorialContent::Load(DECK_CONTENT_DIR);
    EXPECT_EQ(tutorial.startStep, 0);
    // These counts are asserted, not just expected, because the lines below index up to steps[6],
    // dopSteps[0] and steps.back(); a shorter list has to end the test before they are reached.
    ASSERT_EQ(tutorial.steps.size(), 10u);
    ASSERT_EQ(tutorial.dopSteps.size(), 1u);
    EXPECT_NE(tutorial.steps[0].In("MapScene"), nullptr);
    EXPECT_NE(tutorial.steps[3].In("InventoryScene"), nullptr);
    EXPECT_NE(tutorial.steps[5].In("MapScene"), nullptr) << "a player who opens the map at step 5 still sees it";
    EXPECT_NE(tutorial.steps[6].In("GameScene"), nullptr);
    EXPECT_NE(tutorial.dopSteps[0].In("InventoryScene"), nullptr);
    // The closing step: confirming the battle's last hint moves on to a step no scene shows (so
    // that hint goes), and the next battle's start window ends the tutorial.
    const TutorialHintContent& closing = tutorial.steps.back();
    EXPECT_TRUE(closing.shownIn.empty());
    EXPECT_EQ(closing.CompletedBy("GameScene"), (std::vector<std::string>{"StartWindow"}));
    EXPECT_TRUE(closing.CompletedBy("MapScene").empty());
    // CompletedBy is compared as a whole vector, so a button that is missing, extra or in another
    // order fails. Step 1 is shown on the map and still lists two buttons, so either one of
    // several controls can complete a step.
    EXPECT_EQ(tutorial.steps[1].CompletedBy("MapScene"), (std::vector<std::string>{"FirstPoint", "InventoryButton"}));
}

// Each case gives Read one faulty text and compares the whole message, built as file, field path,
// reason. The path counts from zero and goes down to the list element at fault: the misspelt
// "BattleButtn" is reported at steps[0].shownIn[0].completedBy[0]. Rewording a message in the
// loader means changing it here too.
TEST(TutorialContent, FaultsStopTheLoadNamingTheField) {
    struct Case {
        const char* text;
        // Null where only the refusal and the file name are checked, not the wording.
        const char* message;
    };
    const std::vector<Case> cases{
        {R"j({"startStep": 0, "steps": [{"text": "Hi", "shownIn": [{"scene": "MapScene", "box": [0, 0], "target": "FirstPoint"}]}]})j",
         "content/data/tutorial.json: steps[0].shownIn[0].completedBy: nothing completes this step here: give the "
         "hint a confirm button or name the button that completes it"},
        {R"j({"startStep": 0, "steps": [{"text": "Hi", "confirm": "OK", "shownIn": [{"scene": "MapScene", "box": [0, 0], "target": "DeckCard"}]}]})j",
         "content/data/tutorial.json: steps[0].shownIn[0].target: \"DeckCard\" is nothing the hints of MapScene can "
         "point at"},
        {R"j({"startStep": 0, "steps": [{"text": "Hi", "shownIn": [{"scene": "MapScene", "box": [0, 0], "target": "Confirm", "completedBy": ["FirstPoint"]}]}]})j",
         "content/data/tutorial.json: steps[0].shownIn[0].target: the hint has no confirm button to point at"},
        {R"j({"startStep": 0, "steps": [{"text": "Hi", "confirm": "OK", "shownIn": [{"scene": "EntryScene", "box": [0, 0], "target": "Confirm"}]}]})j",
         nullptr},
        {R"j({"startStep": 1, "steps": [{"text": "Hi", "confirm": "OK", "shownIn": [{"scene": "MapScene", "box": [0, 0], "target": "Confirm"}]}]})j",
         "content/data/tutorial.json: startStep: must be one of the steps (0 to 0)"},
        // A step that no scene shows needs buttons that complete it somewhere.
        {R"j({"startStep": 0, "steps": [{"text": "Hi", "confirm": "OK", "shownIn": []}]})j",
         "content/data/tutorial.json: steps[0].completedIn: nothing completes this step: show it with a control, or "
         "name the buttons that complete it where it is not shown"},
        {R"j({"startStep": 0, "steps": [{"completedIn": []}]})j",
         "content/data/tutorial.json: steps[0].completedIn: nothing completes this step: show it with a control, or "
         "name the buttons that complete it where it is not shown"},
        {R"j({"startStep": 0, "steps": [{"completedIn": [{"scene": "GameScene", "completedBy": []}]}]})j",
         "content/data/tutorial.json: steps[0].completedIn[0].completedBy: must name at least one button"},
        {R"j({"startStep": 0, "steps": [{"completedIn": [{"scene": "GameScene", "completedBy": ["FirstPoint"]}]}]})j",
         "content/data/tutorial.json: steps[0].completedIn[0].completedBy[0]: must name a button of GameScene"},
        {R"j({"startStep": 0, "steps": [{"completedIn": [{"scene": "EntryScene", "completedBy": ["StartWindow"]}]}]})j",
         "content/data/tutorial.json: steps[0].completedIn[0].scene: \"EntryScene\" has no tutorial (MapScene, "
         "InventoryScene or GameScene)"},
        {R"j({"startStep": 0, "steps": [{"text": "Hi", "confirm": "OK", "shownIn": [{"scene": "GameScene", "box": [0, 0], "target": "Confirm"}], "completedIn": [{"scene": "GameScene", "completedBy": ["StartWindow"]}]}]})j",
         "content/data/tutorial.json: steps[0].completedIn[0].scene: the step is shown or completed in GameScene "
         "already (a scene that shows it names its buttons there)"},
        // A hint that shows somewhere says something.
        {R"j({"startStep": 0, "steps": [{"confirm": "OK", "shownIn": [{"scene": "MapScene", "box": [0, 0], "target": "Confirm"}]}]})j",
         nullptr},
        {R"j({"startStep": 0, "steps": [{"text": "Hi", "confirm": "OK", "shownIn": [{"scene": "MapScene", "box": [0, 0], "target": "Confirm"}]}], "dopSteps": [{"text": "Hi", "completedIn": [{"scene": "MapScene", "completedBy": ["FirstPoint"]}]}]})j",
         "content/data/tutorial.json: dopSteps[0].completedIn: only a main step is completed by a scene's buttons"},
        {R"j({"startStep": 0, "steps": [{"text": "Hi", "confirm": "OK", "shownIn": [{"scene": "MapScene", "box": [0], "target": "Confirm"}]}]})j",
         "content/data/tutorial.json: steps[0].shownIn[0].box: must be a point [x, y] of two numbers"},
        {R"j({"startStep": 0, "steps": [{"text": "Hi", "confirm": "OK", "shownIn": [{"scene": "MapScene", "box": [0, 0], "target": "Confirm", "completedBy": ["BattleButtn"]}]}]})j",
         "content/data/tutorial.json: steps[0].shownIn[0].completedBy[0]: must name a button of MapScene"},
        {R"j({"startStep": 0, "steps": []})j", nullptr},
    };
    // The checks in this loop do not end the test, so one run reports every failing case, and the
    // streamed text tells which one it was. An exception of another type is not caught here: it
    // ends the test and leaves the remaining cases unrun.
    for (const Case& c : cases) {
        try {
            // The result is dropped on purpose: getting past this call at all means that the
            // faulty text was accepted.
            TutorialContent::Read(c.text);
            // ADD_FAILURE records the failure and goes on, where FAIL would return from the test
            // and skip the cases after this one.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ContentError& error) {
            // Read is given only a text and no path, yet the error has to carry the project's file
            // name, relative to the source tree.
            EXPECT_EQ(error.File(), "content/data/tutorial.json") << c.text;
            // The guard is needed because comparing a std::string with a null pointer is
            // undefined.
            if (c.message) {
                EXPECT_EQ(std::string(error.what()), c.message) << c.text;
            }
        }
    }
}

// A hint with neither a confirm button nor completedBy is refused in the general case, as the
// first fault above shows. Here the same kind of hint is tried at two positions, index 8 and index
// 7, and only the second may load. Moving steps in the list can therefore turn a valid hint into a
// refused one.
TEST(TutorialContent, StepsTheGameCompletesNeedNoControl) {
    std::string steps;
    // Eight filler steps take the indices 0 to 7, each complete through its own confirm button, so
    // the refusal can only come from the step appended after them. The comma goes before each
    // element but the first, which keeps the list valid JSON.
    for (int i = 0; i < 8; ++i)
        steps += std::string(i ? "," : "") +
                 R"j({"text": "Step", "confirm": "OK", "shownIn": [{"scene": "InventoryScene", "box": [0, 0], "target": "Confirm"}]})j";
    // The text begins with its own comma because the loop leaves none at the end.
    steps += R"j(,{"text": "Pick", "shownIn": [{"scene": "GameScene", "box": [0, 0], "target": "CoinsCard"}]})j";
    // Step 8 has no control: refused. The same hint as step 7 (the battle completes it) passes.
    EXPECT_THROW(TutorialContent::Read(R"j({"startStep": 0, "steps": [)j" + steps + "]}"), ContentError);
    std::string seven;
    // One filler fewer, indices 0 to 6, puts the appended step at index 7.
    for (int i = 0; i < 7; ++i)
        seven += std::string(i ? "," : "") +
                 R"j({"text": "Step", "confirm": "OK", "shownIn": [{"scene": "InventoryScene", "box": [0, 0], "target": "Confirm"}]})j";
    seven += R"j(,{"text": "Pick", "shownIn": [{"scene": "GameScene", "box": [0, 0], "target": "CoinsCard", "edge": "bottom"}]})j";
    // A refusal here would throw out of the test, which GoogleTest reports as a failure, so no
    // separate check is needed.
    TutorialContent read = TutorialContent::Read(R"j({"startStep": 0, "steps": [)j" + seven + "]}");
    // Seven fillers and the appended step make eight; asserted because steps[7] is read next.
    ASSERT_EQ(read.steps.size(), 8u);
    // The edge is optional, and the text sets it to "bottom" for this hint, so it must arrive with
    // a value. In may be dereferenced because step 7 names GameScene in its shownIn.
    EXPECT_TRUE(read.steps[7].In("GameScene")->edge.has_value());
}

}  // namespace
}  // namespace content
