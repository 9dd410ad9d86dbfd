/*
 * Turns the tutorial's JSON into step lists whose scene, target and button names have been checked
 * against the tables in TutorialTargets.h. Load reads the text and passes it to Read, which has
 * ReadHints build each list; ReadHints calls ReadPlacement for a scene that shows a step and
 * ReadCompletedBy for the buttons that complete one. Checks that need only one placement sit in
 * ReadPlacement, while those that depend on the step's number, its confirm button or its other
 * scenes sit in ReadHints. Once loaded, In and CompletedBy answer lookups by scene name.
 */
#include "content/TutorialContent.h"

#include <algorithm>
#include <set>

#include "content/ContentEntry.h"
#include "content/ContentError.h"
#include "content/ContentJson.h"
#include "content/TutorialTargets.h"

namespace content {
namespace {

namespace targets = tutorial_targets;

// [x, y] under `key` of `entry`.
platform::Vec2 ReadPoint(const ContentEntry& entry, std::string_view key) {
    const Json& value = entry.List(key);
    // The size is tested first, so the short-circuit keeps [0] and [1] from being read on a
    // shorter list.
    if (value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        entry.Fail(key, "must be a point [x, y] of two numbers");
    return {value[0].get<float>(), value[1].get<float>()};
}

// Characters, not bytes: a sentence may hold emoji.
std::size_t Characters(const std::string& text) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which gives one per code
    // point: "é" is C3 A9 and counts as 1. An emoji joined from several code points counts once
    // for each of them.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// False for every name when the scene is unknown, because its table is empty.
bool Knows(std::string_view scene, std::string_view name) {
    auto names = targets::NamesOf(scene);
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The names under "completedBy" of `place`, each a button of `scene`.
std::vector<std::string> ReadCompletedBy(const ContentEntry& place, std::string_view scene) {
    std::vector<std::string> names;
    const Json& list = place.List("completedBy");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string path = Indexed(place.PathOf("completedBy"), i);
        // The type is tested before the string is taken, so a number in the list is reported with
        // its file and path. "Confirm" is refused here, as no scene's table holds it. An empty
        // list passes; the callers decide whether that is allowed.
        if (!list[i].is_string() || !Knows(scene, list[i].get<std::string>()))
            throw ContentError(place.File(), path, "must name a button of " + std::string(scene));
        names.push_back(list[i].get<std::string>());
    }
    return names;
}

TutorialPlacement ReadPlacement(const ContentEntry& place, bool hasConfirm) {
    TutorialPlacement read;
    read.scene = place.Text("scene");
    // Checked before the target: with an unknown scene every target but "Confirm" would fail, and
    // the message would blame the wrong key.
    if (targets::NamesOf(read.scene).empty())
        place.Fail("scene", "\"" + read.scene + "\" shows no hints (MapScene, InventoryScene or GameScene)");
    read.box = ReadPoint(place, "box");
    // Choice gives the position in the list, so "top" must stay first. Without the key, edge stays
    // unset, which differs from either value.
    if (place.Has("edge"))
        read.edge = place.Choice("edge", "screen edge", {"top", "bottom"}) == 0 ? platform::ScreenEdge::Top
                                                                                : platform::ScreenEdge::Bottom;
    read.target = place.Text("target");
    // "Confirm" belongs to the hint and not to a scene's table, so it is handled before Knows,
    // which would refuse it.
    if (read.target == targets::Confirm) {
        if (!hasConfirm) place.Fail("target", "the hint has no confirm button to point at");
    } else if (!Knows(read.scene, read.target)) {
        place.Fail("target", "\"" + read.target + "\" is nothing the hints of " + read.scene + " can point at");
    }
    read.pointer = place.Has("pointer") ? ReadPoint(place, "pointer") : platform::Vec2{0, 0};
    if (place.Has("completedBy")) read.completedBy = ReadCompletedBy(place, read.scene);
    read.delay = place.Number("delay", ContentEntry::Range::ZeroOrMore, 0, TutorialContent::MaxHintDelay);
    return read;
}

// An entry's position is its step number, so inserting or removing a main step shifts the later
// ones against GameCompletedSteps. With mainSteps false, the checks that something completes the
// step are skipped and "completedIn" is refused.
std::vector<TutorialHintContent> ReadHints(const ContentEntry& top, std::string_view key, bool mainSteps) {
    std::vector<TutorialHintContent> hints;
    const Json& list = top.List(key);
    for (std::size_t i = 0; i < list.size(); ++i) {
        ContentEntry hint = top.Item(key, i, {"text", "confirm", "shownIn", "completedIn"}, "a hint");
        TutorialHintContent read;
        const bool gameCompletes = mainSteps && std::find(TutorialContent::GameCompletedSteps.begin(),
                                                          TutorialContent::GameCompletedSteps.end(),
                                                          static_cast<int>(i)) !=
                                                    TutorialContent::GameCompletedSteps.end();
        // An empty "shownIn" list counts as shown nowhere, the same as a missing one.
        const bool shown = hint.Has("shownIn") && !hint.List("shownIn").empty();
        // A hint that shows somewhere says something; a step shown nowhere needs no sentence.
        if (shown || hint.Has("text")) read.text = hint.Text("text");
        // 90 characters pass and 91 fail. The message spells the limit out, so it has to change
        // together with LongestText.
        if (Characters(read.text) > TutorialContent::LongestText)
            hint.Fail("text", "a hint is one short sentence (at most 90 characters)");
        // Read before the places, because ReadPlacement must know whether there is a confirm
        // button to point at.
        if (hint.Has("confirm")) read.confirm = hint.Text("confirm");
        // Shared by both loops below, so a scene appears at most once across "shownIn" and
        // "completedIn". In and CompletedBy rely on this when they stop at the first match.
        std::set<std::string> scenes;
        if (hint.Has("shownIn")) {
            const Json& places = hint.List("shownIn");
            for (std::size_t p = 0; p < places.size(); ++p) {
                ContentEntry place = hint.Item("shownIn", p,
                                               {"scene", "box", "target", "pointer", "completedBy", "edge", "delay"},
                                               "a hint's place");
                TutorialPlacement placement = ReadPlacement(place, !read.confirm.empty());
                if (!scenes.insert(placement.scene).second)
                    place.Fail("scene", "the hint is placed in " + placement.scene + " already");
                // A confirm button serves every scene that shows the step; without one, each
                // placement needs buttons of its own. Step 0 with no confirm, shown in two scenes,
                // fails if just one of them names no button.
                if (mainSteps && !gameCompletes && read.confirm.empty() && placement.completedBy.empty())
                    place.Fail("completedBy", "nothing completes this step here: give the hint a confirm button or "
                                              "name the button that completes it");
                read.shownIn.push_back(std::move(placement));
            }
        }
        if (hint.Has("completedIn")) {
            if (!mainSteps) hint.Fail("completedIn", "only a main step is completed by a scene's buttons");
            const Json& places = hint.List("completedIn");
            for (std::size_t p = 0; p < places.size(); ++p) {
                ContentEntry place = hint.Item("completedIn", p, {"scene", "completedBy"}, "a scene that completes a step");
                TutorialCompletion completion;
                completion.scene = place.Text("scene");
                if (targets::NamesOf(completion.scene).empty())
                    place.Fail("scene", "\"" + completion.scene + "\" has no tutorial (MapScene, InventoryScene or GameScene)");
                if (!scenes.insert(completion.scene).second)
                    place.Fail("scene", "the step is shown or completed in " + completion.scene +
                                            " already (a scene that shows it names its buttons there)");
                completion.completedBy = ReadCompletedBy(place, completion.scene);
                if (completion.completedBy.empty()) place.Fail("completedBy", "must name at least one button");
                read.completedIn.push_back(std::move(completion));
            }
        }
        // A shown step has already been checked place by place above, so this covers steps without
        // a placement. An entry with neither list fails as step 0 but passes as step 3, which the
        // game completes.
        if (mainSteps && !gameCompletes && !shown && read.completedIn.empty())
            hint.Fail("completedIn", "nothing completes this step: show it with a control, or name the buttons "
                                     "that complete it where it is not shown");
        hints.push_back(std::move(read));
    }
    return hints;
}

}  // namespace

// The pointer leads into shownIn, so it is valid only while this hint lives and that list is
// unchanged.
const TutorialPlacement* TutorialHintContent::In(std::string_view scene) const {
    for (const TutorialPlacement& place : shownIn)
        if (place.scene == scene) return &place;
    return nullptr;
}

// A scene that shows the step answers from its placement alone, even when that list is empty. The
// confirm button is not among the names, so an empty result does not mean that the step cannot be
// completed there.
std::vector<std::string> TutorialHintContent::CompletedBy(std::string_view scene) const {
    if (const TutorialPlacement* place = In(scene)) return place->completedBy;
    for (const TutorialCompletion& completion : completedIn)
        if (completion.scene == scene) return completion.completedBy;
    return {};
}

TutorialContent TutorialContent::Read(std::string_view text) {
    const std::string file(File);
    const Json root = ParseContent(file, text);
    ContentEntry top(file, "", root, {"startStep", "steps", "dopSteps"}, "the file");
    TutorialContent read;
    read.steps = ReadHints(top, "steps", true);
    // Must come before the startStep check, whose message computes size() - 1: on an empty list
    // that unsigned value would wrap round to a huge number.
    if (read.steps.empty()) top.Fail("steps", "must list at least one step");
    read.dopSteps = top.Has("dopSteps") ? ReadHints(top, "dopSteps", false) : std::vector<TutorialHintContent>{};
    read.startStep = top.Whole("startStep", ContentEntry::Range::ZeroOrMore);
    // Needs the steps read first. With 8 steps, 0 to 7 pass and 8 fails.
    if (read.startStep >= static_cast<int>(read.steps.size()))
        top.Fail("startStep", "must be one of the steps (0 to " + std::to_string(read.steps.size() - 1) + ")");
    return read;
}

TutorialContent TutorialContent::Load(const std::filesystem::path& folder) {
    // FileName is joined to the folder to find the file, while messages from Read name File,
    // whichever folder was given.
    return Read(ReadContentText(folder / FileName, std::string(File)));
}

}  // namespace content
