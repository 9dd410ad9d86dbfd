// The direction of includes written in docs/architecture.md holds for the whole game, and the
// check that says so finds what runs against it.
#include "layers/IncludeDirection.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestEngine.h"

namespace include_direction {
namespace {

// Every folder of game code, each one layer.
const std::vector<std::string> GameFolders = {"platform", "progress", "shell",   "feedback", "tutorial",
                                              "battle",   "results",  "map",     "inventory", "content",
                                              "sound",    "scenes",   "app"};

// One line of text per finding, used both as the failure message and as the form in which a whole
// list is compared at once.
std::string Describe(const std::vector<Finding>& findings) {
    std::string text;
    for (const Finding& f : findings)
        text += f.file + ":" + std::to_string(f.line) + ": #include \"" + f.include + "\": " + f.reason + "\n";
    return text;
}

// If the document cannot be opened the stream yields no lines and the table is empty, which the
// first test catches with its check on Empty().
IncludeDirection ReadArchitecture() {
    std::ifstream document(std::filesystem::path(DECK_SOURCE_DIR) / "docs" / "architecture.md");
    return IncludeDirection::FromDocument(document);
}

TEST(IncludeDirection, TheGameKeepsTheDirectionWrittenInTheArchitecture) {
    IncludeDirection direction = ReadArchitecture();
    // Stops the test here, since with an empty table each quoted include would be a finding and
    // would bury the real cause.
    ASSERT_FALSE(direction.Empty()) << "docs/architecture.md has no include-direction block";
    for (const std::string& folder : GameFolders)
        EXPECT_TRUE(direction.Allowed().contains(folder)) << folder << " has no line in the table";
    EXPECT_TRUE(direction.Allowed().at("platform").empty()) << "platform includes nothing of the game";
    // GameFolders is listed from the bottom layer up, so this one comparison checks the order of
    // the lines as well as that there are no extra ones.
    EXPECT_EQ(direction.Layers(), GameFolders) << "one line per folder, no sub-folder lines";
    EXPECT_TRUE(direction.ArrowsNotDown().empty()) << "each line allows only the lines above it";

    // Only the game folders are scanned; the tests are left out, so they may include from folders
    // the table does not hold.
    std::vector<Finding> findings = direction.Scan(DECK_SOURCE_DIR, GameFolders);
    EXPECT_TRUE(findings.empty()) << "includes against the direction:\n" << Describe(findings);
}

TEST(IncludeDirection, AFileBelongsToTheDeepestFolderOfTheTable) {
    IncludeDirection direction = ReadArchitecture();
    EXPECT_EQ(direction.FolderOf("platform/sdl/Window.cpp"), "platform");
    EXPECT_EQ(direction.FolderOf("feedback/CoinsCounter.h"), "feedback");
    EXPECT_EQ(direction.FolderOf("results/WinWindow.h"), "results");
    EXPECT_EQ(direction.FolderOf("scenes/battle/GameSceneBuilder.h"), "scenes");
    EXPECT_EQ(direction.FolderOf("progress/SavedProgress.h"), "progress");
    // Shares its first letters with "results" but is another folder, so a plain prefix match would
    // get this wrong.
    EXPECT_EQ(direction.FolderOf("resultsX/Y.h"), std::nullopt);
    EXPECT_EQ(direction.FolderOf("support/TestEngine.h"), std::nullopt);
}

// A small tree of its own, with its own table: every kind of wrong include is reported with its
// file and line, and the allowed ones are not.
class IncludeDirectionFixture : public ::testing::Test {
protected:
    // Creates the parent folders first, because std::ofstream does not. The stream is a temporary,
    // so the file is flushed and closed by the end of the statement, before Scan reads it.
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::path path = _root.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // GoogleTest builds a new fixture for each test, so files written by one are not in the tree
    // of another.
    testing_support::TempFolder _root;
};

TEST_F(IncludeDirectionFixture, EveryIncludeAgainstTheTableIsReportedWithFileAndLine) {
    // The arrow lines in the plain fence before the block and after its end are decoys. "mid/" is
    // written with a slash to show that it names the same folder as "mid".
    std::istringstream document(
        "# Layers\n"
        "```\nnot -> this block\n```\n"
        "```include-direction\n"
        "low ->\n"
        "mid/ -> low\n"
        "mid/inner -> low, mid\n"
        "high -> low, mid, mid/inner\n"
        "```\n"
        "after -> the block is over\n");
    IncludeDirection direction = IncludeDirection::FromDocument(document);
    // low, mid, mid/inner and high; a decoy taken into the table would raise the count.
    ASSERT_EQ(direction.Allowed().size(), 4u);

    // Two includes that must not be reported: one in angle brackets, which the scan ignores, and
    // one into low/deep, which has no line of its own and so counts as low.
    Write("low/Base.h", "#pragma once\n#include <vector>\n#include \"low/deep/Helper.h\"\n");
    Write("low/deep/Helper.h", "#pragma once\n#include \"mid/Thing.h\"\n");
    // The first two includes are allowed. The third has blanks around the '#' and must still be
    // recognised. The fourth goes into a folder nested in mid, but mid/inner has its own line and
    // mid does not allow it.
    Write("mid/Thing.cpp",
          "#include \"mid/Thing.h\"\n"
          "#include \"low/Base.h\"\n"
          "  #  include \"high/Top.h\"\n"
          "#include \"mid/inner/Part.h\"\n");
    // The reverse direction is allowed, as mid/inner names mid in its line; only the include of
    // high is wrong.
    Write("mid/inner/Part.h", "#pragma once\n#include \"mid/Thing.h\"\n#include \"high/Top.h\"\n");
    Write("high/Top.cpp", "#include \"mid/inner/Part.h\"\n#include \"elsewhere/Odd.h\"\n");
    // Starts like a real include, so only the .txt extension keeps it out of the findings.
    Write("high/Notes.txt", "#include \"low/Base.h\" is not code\n");
    // The target is a known folder, but the file itself is in none, and that alone makes it a
    // finding.
    Write("stray/Lost.cpp", "#include \"low/Base.h\"\n");

    // "missing" is never created, which checks that an absent folder is passed over without an
    // error.
    std::vector<Finding> findings = direction.Scan(_root.Path(), {"low", "mid", "high", "stray", "missing"});
    // The order is that of a plain character sort, in which capitals come before small letters, so
    // mid/Thing.cpp precedes mid/inner/Part.h. Lines count from 1.
    EXPECT_EQ(Describe(findings),
              "high/Top.cpp:2: #include \"elsewhere/Odd.h\": the include is in no folder of the direction table\n"
              "low/deep/Helper.h:2: #include \"mid/Thing.h\": low may not include mid\n"
              "mid/Thing.cpp:3: #include \"high/Top.h\": mid may not include high\n"
              "mid/Thing.cpp:4: #include \"mid/inner/Part.h\": mid may not include mid/inner\n"
              "mid/inner/Part.h:3: #include \"high/Top.h\": mid/inner may not include high\n"
              "stray/Lost.cpp:1: #include \"low/Base.h\": the file is in no folder of the direction table\n");
}

TEST_F(IncludeDirectionFixture, ADocumentWithoutTheBlockGivesAnEmptyTableThatPassesNothing) {
    std::istringstream document("# Layers\nlow -> nothing, outside a block\n");
    IncludeDirection direction = IncludeDirection::FromDocument(document);
    EXPECT_TRUE(direction.Empty());
    Write("low/Base.h", "#include \"low/Other.h\"\n");
    // Even an include within the file's own folder is reported, because an empty table places
    // neither side in a folder. A lost block therefore cannot look like a passing scan.
    EXPECT_EQ(direction.Scan(_root.Path(), {"low"}).size(), 1u);
}

TEST(IncludeDirection, AnUnreadableLineOfTheBlockIsAnError) {
    // The first block has a line without an arrow; the second writes low twice, which is refused
    // instead of merging the two lines.
    for (const char* block : {"low, mid\n", "low ->\nlow -> mid\n"}) {
        SCOPED_TRACE(block);
        std::istringstream document(std::string("```include-direction\n") + block + "```\n");
        EXPECT_THROW(IncludeDirection::FromDocument(document), std::runtime_error);
    }
}

// A line that allows a folder of a later line, or itself, or one the table does not hold, is an
// arrow that does not run down: the check names each, so the table stays one order of layers.
TEST(IncludeDirection, ALineAllowingAFolderNotAboveItIsReported) {
    // FromDocument accepts this table, since it checks only the form of the lines; whether the
    // arrows run down is left to ArrowsNotDown.
    std::istringstream document(
        "```include-direction\n"
        "low -> mid\n"
        "mid -> low, mid\n"
        "high -> low, mid, nowhere\n"
        "```\n");
    IncludeDirection direction = IncludeDirection::FromDocument(document);
    EXPECT_EQ(direction.Layers(), (std::vector<std::string>{"low", "mid", "high"}));
    // low has no line above it, so mid is reported. mid may allow low but not itself, and nowhere
    // has no line at all. The allowed arrows, such as high to mid, are absent.
    EXPECT_EQ(direction.ArrowsNotDown(), (std::vector<std::string>{"low -> mid", "mid -> mid", "high -> nowhere"}));
}

}  // namespace
}  // namespace include_direction
