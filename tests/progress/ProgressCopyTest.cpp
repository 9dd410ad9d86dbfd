// A copy of the progress: made, the progress changed, the copy loaded, and the stores hold the
// copy's progress again; files cut short, altered, empty, huge or foreign are refused whole and
// change nothing.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scenes/GameSceneList.h"
#include "platform/Crc32.h"
#include "platform/Engine.h"
#include "platform/KeptFile.h"
#include "platform/LocalConsentService.h"
#include "platform/PreferenceStore.h"
#include "platform/SaveStore.h"
#include "platform/ui/Text.h"
#include "progress/ProgressCopy.h"
#include "progress/SavedProgress.h"
#include "shell/Notice.h"
#include "shell/ProgressCopies.h"
#include "shell/SceneNames.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace {

using progress::ProgressCopy;
using Problem = ProgressCopy::Problem;

// A mid-game store: values of every kind, a name with a space, a level-up owed, the reward
// counter, and the device's consent answer (which is no progress).
void StoreMidGame(platform::Engine& engine) {
    progress::SavedProgress progress(engine);
    // The cases of SpoiledFiles search the copy's text for these values: 120 coins, the percentage
    // 33.5 and the name Dragon Rider. A value changed here has to be changed there too, or
    // ReplaceOnce throws.
    progress.SetCoins(120);
    progress.SetTotalLevel(7);
    progress.SetCurrentLevel(7);
    progress.SetLevelStars(3, 2);
    progress.SetDeckCard(0, "Knight");
    progress.SetDeckCard(1, "Dragon Rider");
    progress.SetFirstInventoryOpen(true);
    progress.SetCollectionCardPercentage(33.5f);
    progress.SetMusicOn(false);
    progress.SetLevelUpOwed("Knight", true);
    // The counter and the consent answer below go to the preference store, next to the owed
    // level-up. They are here to show that a copy picks out its own entries and does not take the
    // whole store.
    progress.SetRewardCounter(300);
    engine.Prefs().SetInt(platform::LocalConsentService::DecisionKey, 1);
}

// Reads the progress out of both stores. Contents compares with ==, so two calls around an action
// show whether it changed any progress; the reward counter and the consent answer are not part of
// it.
ProgressCopy::Contents Now(platform::Engine& engine) { return ProgressCopy::Read(engine.Store(), engine.Prefs()); }

std::string Copy(platform::Engine& engine) { return ProgressCopy::Write(Now(engine)); }

// Binary mode keeps line ends and zero bytes as given, so the file has exactly the size and bytes
// of the text. The stream is a temporary that closes at the end of the statement, so the file is
// complete on return. The folder has to exist already.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(ProgressCopy, ACopyLoadedBringsBackTheProgressItHolds) {
    testing_support::TestEngine engine;
    StoreMidGame(engine.engine());
    // The text and the contents are taken with no write between them, so they describe the same
    // moment and can be compared after Check.
    const std::string copy = Copy(engine.engine());
    const ProgressCopy::Contents saved = Now(engine.engine());
    // Save store values are held as raw JSON text, so a string keeps its quotes; preferences are
    // held as plain numbers.
    ASSERT_EQ(saved.saved.at("deckCard_1"), "\"Dragon Rider\"");
    ASSERT_EQ(saved.preferences.at("character_need_lvlup_Knight"), 1);
    EXPECT_FALSE(saved.preferences.contains("ConsentDecision")) << "the consent answer belongs to the device";
    EXPECT_FALSE(saved.preferences.contains("CC")) << "so does the rewarded ads' counter, which a reset keeps";

    {  // Play goes on: values change, appear and go.
        // Coins and total level are overwritten, level 8's stars and Archer's level-up are new
        // entries, and Knight's level-up is withdrawn. Loading has to undo all three kinds of
        // change.
        progress::SavedProgress progress(engine.engine());
        progress.SetCoins(5);
        progress.SetTotalLevel(9);
        progress.SetLevelStars(8, 3);
        progress.SetDeckCard(1, "");
        progress.SetMusicOn(true);
        progress.SetLevelUpOwed("Knight", false);
        progress.SetLevelUpOwed("Archer", true);
        engine->Prefs().SetInt(platform::LocalConsentService::DecisionKey, 2);
        progress.SetRewardCounter(450);
    }
    // Without a real difference here, the comparison after Apply would pass even if Apply did
    // nothing.
    ASSERT_NE(Now(engine.engine()), saved);

    // Check gets only the text and no store, so a file can be judged before anything is replaced.
    // Apply is the step that writes.
    ProgressCopy::Checked checked = ProgressCopy::Check(copy);
    ASSERT_EQ(checked.problem, Problem::None) << checked.why;
    EXPECT_EQ(checked.contents, saved);
    ProgressCopy::Apply(checked.contents, engine->Store(), engine->Prefs());

    EXPECT_EQ(Now(engine.engine()), saved);
    progress::SavedProgress progress(engine.engine());
    EXPECT_EQ(progress.Coins(), 120);
    // The copy has no entry for level 8, so overwriting the entries it does have would leave the 3
    // stars. Apply also has to remove what the copy lacks; the 0 is the default for a missing
    // entry.
    EXPECT_EQ(progress.LevelStars(8), 0) << "a star won after the copy is gone";
    EXPECT_EQ(progress.DeckCard(1), "Dragon Rider");
    EXPECT_FALSE(progress.MusicOn());
    // The argument is the fallback for a missing value, so reading 33.5 and not 0 shows that the
    // stored one is back.
    EXPECT_FLOAT_EQ(progress.CollectionCardPercentage(0), 33.5f);
    EXPECT_TRUE(progress.LevelUpOwed("Knight"));
    EXPECT_FALSE(engine->Prefs().Find("character_need_lvlup_Archer")) << "a level-up owed after the copy is gone";
    EXPECT_EQ(engine->Prefs().Find(platform::LocalConsentService::DecisionKey), 2) << "the device keeps its answer";
    EXPECT_EQ(progress.RewardCounter(), 450);
    EXPECT_FALSE(std::filesystem::exists(engine.DataFolder() / "data" / "..journal"));
}

TEST(ProgressCopy, ACopyOfAnEmptyStoreLoadsAsAFreshStart) {
    testing_support::TestEngine engine;
    // Taken before anything is stored, so the copy holds no entries. Applying it then has to clear
    // the whole mid-game progress.
    const std::string copy = Copy(engine.engine());
    StoreMidGame(engine.engine());
    ProgressCopy::Apply(ProgressCopy::Check(copy).contents, engine->Store(), engine->Prefs());
    EXPECT_TRUE(Now(engine.engine()).saved.empty());
    EXPECT_TRUE(Now(engine.engine()).preferences.empty());
    EXPECT_EQ(progress::SavedProgress(engine.engine()).Coins(), progress::SavedProgress::StartingCoins);
}

TEST(ProgressCopy, ReindentedCopyStillMatchesItsChecksum) {
    testing_support::TestEngine engine;
    StoreMidGame(engine.engine());
    const std::string copy = Copy(engine.engine());
    // Parsing and dumping with an indent of 2 changes only the white space. The checksum therefore
    // has to be taken over the progress in compact form and not over the file's text as it stands.
    const std::string pretty = nlohmann::json::parse(copy).dump(2);
    EXPECT_EQ(ProgressCopy::Check(pretty).problem, Problem::None);
}

// Each spoiled file and what it is refused as.
struct Spoiled {
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits or
    // underscores, as GoogleTest demands.
    const char* name;
    // Gets a good copy and returns the file's text. It is a plain function pointer, so the lambdas
    // of the table cannot capture anything.
    std::string (*spoil)(const std::string& copy);
    Problem problem;
};

// Changes the first match only. It throws when there is none, because a case that spoiled nothing
// would otherwise hand an intact copy to the test.
std::string ReplaceOnce(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at == std::string::npos) throw std::runtime_error("the copy holds no " + from);
    return text.replace(at, from.size(), to);
}

// Huge adds only spaces, so its JSON stays valid and size alone refuses it. NewerVersion leaves
// the progress and its checksum matching, so the version alone decides. NotJson passes its length
// of 16, because the text holds zero bytes at which a string made from the bare literal would end.
const Spoiled SpoiledFiles[] = {
    {"Empty", [](const std::string&) { return std::string(); }, Problem::Empty},
    {"Blank", [](const std::string&) { return std::string(" \n\t\n"); }, Problem::Empty},
    {"CutInHalf", [](const std::string& c) { return c.substr(0, c.size() / 2); }, Problem::Damaged},
    {"LastBraceCut", [](const std::string& c) { return c.substr(0, c.rfind('}')); }, Problem::Damaged},
    {"CutToItsHeader", [](const std::string& c) { return c.substr(0, c.find("\"progress\"")); }, Problem::Damaged},
    {"CoinsAltered", [](const std::string& c) { return ReplaceOnce(c, "\"120\"", "\"920\""); }, Problem::Damaged},
    {"NameAltered", [](const std::string& c) { return ReplaceOnce(c, "Dragon Rider", "Dragon Ridex"); }, Problem::Damaged},
    {"ChecksumAltered",
     [](const std::string& c) {
         // The searched text is 9 characters long, so this is the index of the checksum's first
         // digit. A 0 becomes 1 and any other digit becomes 0, so the digit is sure to differ.
         const auto at = c.find("\"crc32\":\"") + 9;
         std::string spoiled = c;
         spoiled[at] = spoiled[at] == '0' ? '1' : '0';
         return spoiled;
     },
     Problem::Damaged},
    {"ValuesSwapped",
     [](const std::string& c) {
         // Swaps the two values by way of a placeholder: 120 becomes x, 33.5 becomes 120, x
         // becomes 33.5. Done in two steps, the second could hit the value the first had just
         // written. Both values are still present, only under each other's identifiers.
         return ReplaceOnce(ReplaceOnce(ReplaceOnce(c, "\"120\"", "\"x\""), "\"33.5\"", "\"120\""), "\"x\"", "\"33.5\"");
     },
     Problem::Damaged},
    {"Huge", [](const std::string& c) { return c + std::string(ProgressCopy::MaxBytes, ' '); }, Problem::TooLarge},
    {"NewerVersion",
     [](const std::string& c) { return ReplaceOnce(c, "\"version\":1", "\"version\":2"); }, Problem::Newer},
    {"OtherJson", [](const std::string&) { return std::string("{\"format\":\"Some other game\",\"version\":1}"); },
     Problem::Foreign},
    {"NotJson", [](const std::string&) { return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16); }, Problem::Foreign},
};

class SpoiledCopyTest : public ::testing::TestWithParam<Spoiled> {};

// The player's load of `path` on the map: returns the notice's text.
std::string LoadOnTheMap(testing_support::TestEngine& engine, const std::filesystem::path& path) {
    platform::KeptFile file(path);
    shell::ProgressCopies::Load(engine.engine(), file);
    // The notice, and for a good copy the change of scene, are looked at only after these frames.
    engine.Frames(2);
    shell::Notice* notice = shell::Notice::Instance();
    // With no notice showing, the result is an empty string, so the caller's comparison fails with
    // a readable message instead of a null access.
    return notice && notice->IsShowing() && notice->_text.Get() ? notice->_text.Get()->GetText() : "";
}

void StartOnTheMap(testing_support::TestEngine& engine) {
    scenes::RegisterGameScenes(engine.engine());
    StoreMidGame(engine.engine());
    // ASSERT_TRUE returns from this helper only and needs it to be void; the calling test goes on
    // after a failure.
    ASSERT_TRUE(engine->LoadSceneNow(shell::scene_names::Map));
    engine.Frames(2);
}

TEST_P(SpoiledCopyTest, IsRefusedAndChangesNothing) {
    testing_support::TestEngine engine;
    StartOnTheMap(engine);
    const std::string spoiled = GetParam().spoil(Copy(engine.engine()));
    EXPECT_EQ(ProgressCopy::Check(spoiled).problem, GetParam().problem) << ProgressCopy::Check(spoiled).why;

    // Loaded as the player would, after play went on.
    progress::SavedProgress(engine.engine()).SetCoins(7);
    const ProgressCopy::Contents before = Now(engine.engine());
    testing_support::TempFolder folder;
    WriteFile(folder.Path() / "copy.json", spoiled);
    const std::string told = LoadOnTheMap(engine, folder.Path() / "copy.json");
    EXPECT_EQ(Now(engine.engine()), before);
    // A good copy moves the game to the Entry scene, so staying on the map shows that no restart
    // was begun.
    EXPECT_EQ(engine->ActiveScene()->Name(), shell::scene_names::Map);
    EXPECT_EQ(told, std::string(ProgressCopy::Refusal(GetParam().problem)) + " Your progress is unchanged.");
}

TEST(ProgressCopies, AGoodCopyIsLoadedAndTheGameStartsAgainFromIt) {
    testing_support::TestEngine engine;
    StartOnTheMap(engine);
    const ProgressCopy::Contents saved = Now(engine.engine());
    testing_support::TempFolder folder;
    // The test does not make the folder "kept", so saving has to create it.
    platform::KeptFile file(folder.Path() / "kept" / "copy.json");
    ASSERT_TRUE(shell::ProgressCopies::Save(engine.engine(), file));
    progress::SavedProgress(engine.engine()).SetCoins(3);

    EXPECT_EQ(LoadOnTheMap(engine, file.Path()), "Progress loaded from your copy.");
    EXPECT_EQ(Now(engine.engine()), saved);
    EXPECT_EQ(engine->ActiveScene()->Name(), shell::scene_names::Entry);
    EXPECT_TRUE(shell::Notice::Instance()->IsShowing()) << "the message outlives the scene change";
}

TEST(ProgressCopies, NoFileToLoadIsSaidAndChangesNothing) {
    testing_support::TestEngine engine;
    StartOnTheMap(engine);
    const ProgressCopy::Contents before = Now(engine.engine());
    testing_support::TempFolder folder;
    const std::string told = LoadOnTheMap(engine, folder.Path() / "none.json");
    EXPECT_EQ(told, "No copy found at " + (folder.Path() / "none.json").string() + ". Your progress is unchanged.");
    EXPECT_EQ(Now(engine.engine()), before);
}

// Gives names such as Files/SpoiledCopyTest.IsRefusedAndChangesNothing/CutInHalf, so a failure
// names its case instead of an index.
std::string SpoiledName(const ::testing::TestParamInfo<Spoiled>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Files, SpoiledCopyTest, ::testing::ValuesIn(SpoiledFiles), SpoiledName);

TEST(ProgressCopy, AFileOverTheLimitIsNotRead) {
    testing_support::TempFolder folder;
    const auto path = folder.Path() / "huge.json";
    // One byte over is the smallest size that has to be refused.
    WriteFile(path, std::string(ProgressCopy::MaxBytes + 1, '{'));
    platform::KeptFile file(path);
    platform::KeptFile::Fetched fetched;
    file.Fetch(ProgressCopy::MaxBytes, [&](platform::KeptFile::Fetched f) { fetched = std::move(f); });
    EXPECT_EQ(fetched.status, platform::KeptFile::FetchStatus::TooLarge);
    EXPECT_TRUE(fetched.text.empty());
}

TEST(ProgressCopy, OnlyProgressEntriesOfThePreferenceStoreBelongToACopy) {
    struct Case {
        const char* key;
        bool progress;
    };
    // The bare prefix names no character, and a name with a slash is no valid one. The coins'
    // identifier belongs to the save store, so it is no progress in this one.
    for (const Case& c : {Case{"character_need_lvlup_Knight", true}, Case{"character_need_lvlup_Dragon Rider", true},
                          Case{"CC", false}, Case{"ConsentDecision", false}, Case{"character_need_lvlup_", false},
                          Case{"character_need_lvlup_a/b", false}, Case{"total_coins_", false}})
        EXPECT_EQ(ProgressCopy::IsProgressPreference(c.key), c.progress) << c.key;
}

// The cases are an identifier leading out of the folder, a list where coins need a number, the
// device's consent entry, a fraction where preferences hold whole numbers, and progress without
// its preferences part.
TEST(ProgressCopy, ACopyHoldingWhatNoStoreKeepsIsRefused) {
    // Each checksum matches: the file is whole, but its progress is not the stores'.
    for (const char* progress : {R"({"preferences":{},"saved":{"../outside":"1"}})",
                                 R"({"preferences":{},"saved":{"total_coins_":"[1,2]"}})",
                                 R"({"preferences":{"ConsentDecision":1},"saved":{}})",
                                 R"({"preferences":{"character_need_lvlup_Knight":1.5},"saved":{}})", R"({"saved":{}})"}) {
        // The checksum covers the compact dump, with no spaces and the keys in sorted order, so
        // the same form has to be built here for it to match.
        const std::string canonical = nlohmann::json::parse(progress).dump();
        // Doubled braces stand for single ones in fmt, and 08x pads the checksum with zeros to
        // eight hex digits.
        const std::string file = fmt::format(R"({{"format":"Deck Heroes progress copy","version":1,"crc32":"{:08x}","progress":{}}})",
                                             platform::Crc32(canonical), canonical);
        EXPECT_EQ(ProgressCopy::Check(file).problem, Problem::Damaged) << progress;
    }
}

}  // namespace
