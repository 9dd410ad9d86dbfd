/*
 * Carries the player's progress out to a kept file and back in. Saving reads the stores, turns the
 * values into text and hands that to the file; loading fetches text, checks it, and only then
 * writes to the stores. Picking and applying are separate steps joined by a Picked value, so a
 * caller can wait between them with the stores untouched.
 */
#include "shell/ProgressCopies.h"

#include <fmt/format.h>

#include <utility>

#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/KeptFile.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/QuotedText.h"
#include "platform/SaveStore.h"
#include "progress/ProgressCopy.h"
#include "progress/SavedProgress.h"
#include "shell/Notice.h"
#include "shell/SceneNames.h"

namespace shell {
namespace {

using platform::KeptFile;
using progress::ProgressCopy;

// Starts with a space because it is appended straight after a finished sentence.
constexpr std::string_view Unchanged = " Your progress is unchanged.";

// With no Notice alive the message is dropped; the log line its callers write first still remains.
void Tell(const std::string& text, bool problem) {
    if (Notice* notice = Notice::Instance()) notice->Show(text, problem);
}

// The log gets the technical `why`, the player the plain `sentence`. Both state that the progress
// is unchanged, so call this only before anything has been written.
void Refuse(const std::string& from, const std::string& why, std::string_view sentence) {
    platform::Log::Error(fmt::format("Progress copy: refused {}: {}; the progress is unchanged",
                                     platform::QuotedText(from), why));
    Tell(std::string(sentence) + std::string(Unchanged), true);
}

// Only an Ok fetch leaves the switch and reaches the content check; every other status refuses
// once and returns, so `good` runs at most once.
void CheckFetched(KeptFile::Fetched fetched, const std::function<void(ProgressCopies::Picked)>& good) {
    switch (fetched.status) {
        case KeptFile::FetchStatus::Ok: break;
        case KeptFile::FetchStatus::Missing:
            Refuse(fetched.from, "there is no such file", "No copy found at " + fetched.from + ".");
            return;
        case KeptFile::FetchStatus::TooLarge:
            Refuse(fetched.from, fetched.error, ProgressCopy::Refusal(ProgressCopy::Problem::TooLarge));
            return;
        case KeptFile::FetchStatus::Unreadable:
            Refuse(fetched.from, "it cannot be read (" + fetched.error + ")", "That file could not be read.");
            return;
    }
    ProgressCopy::Checked checked = ProgressCopy::Check(fetched.text);
    if (checked.problem != ProgressCopy::Problem::None) {
        Refuse(fetched.from, checked.why, ProgressCopy::Refusal(checked.problem));
        return;
    }
    good({std::move(checked.contents), std::move(fetched.from)});
}

}  // namespace

bool ProgressCopies::Save(platform::Engine& engine, KeptFile& file) {
    const ProgressCopy::Contents contents = ProgressCopy::Read(engine.Store(), engine.Prefs());
    const std::string text = ProgressCopy::Write(contents);
    KeptFile::Kept kept;
    // The same limit is given to Fetch in Pick, so a copy too big to load back is not written.
    // This branch sets only the error and relies on a fresh Kept having `ok` false to reach the
    // failure path below.
    if (text.size() > ProgressCopy::MaxBytes)
        kept.error = fmt::format("it would hold {} bytes, more than a copy may", text.size());
    else
        kept = file.Keep(ProgressCopy::FileName, text);
    if (!kept.ok) {
        platform::Log::Error(fmt::format("Progress copy: cannot save to {}: {}", platform::QuotedText(kept.where),
                                         kept.error));
        Tell("The copy could not be saved: " + kept.error + ".", true);
        return false;
    }
    platform::Log::Info(
        fmt::format("Progress copy: saved {} values to {}", contents.Count(), platform::QuotedText(kept.where)));
    Tell("Copy saved to " + kept.where + ".", false);
    return true;
}

void ProgressCopies::Pick(KeptFile& file, std::function<void(Picked)> good) {
    // `good` moves into the callback because the file may arrive after Pick has returned.
    file.Fetch(ProgressCopy::MaxBytes, [good = std::move(good)](KeptFile::Fetched fetched) {
        CheckFetched(std::move(fetched), good);
    });
}

void ProgressCopies::Apply(platform::Engine& engine, const Picked& picked) {
    // Must come first: the haptics switch below is read back from the stores, and the scene loaded
    // last starts from them.
    ProgressCopy::Apply(picked.contents, engine.Store(), engine.Prefs());
    platform::Log::Info(fmt::format("Progress copy: loaded {} values from {}", picked.contents.Count(),
                                    platform::QuotedText(picked.from)));
    // The haptics switch outlives scenes, and a settings menu only ever turns it off.
    engine.GetHaptics().SetEnabled(progress::SavedProgress(engine).VibrationOn());
    Tell("Progress loaded from your copy.", false);
    engine.LoadScene(scene_names::EntryPosition);
}

void ProgressCopies::Load(platform::Engine& engine, KeptFile& file) {
    Pick(file, [&engine](Picked picked) { Apply(engine, picked); });
}

}  // namespace shell
