#pragma once
// A copy of the player's whole progress in one file that the player keeps (platform::KeptFile):
// made from the two stores at once, checked whole before anything changes, and put back in one
// write group, all or nothing.
//
// What a copy holds is what a reset of progress erases (SavedProgress::DeleteAll): every value of
// the save store (each identifier with its stored JSON text) and the preference-store entries
// that belong to progress, the level-ups still to be shown ("character_need_lvlup_" + a
// character's name). Whatever else the preference store keeps stays with the device (the answer
// to the consent form, asked of each device; the rewarded ads' counter) and is neither copied
// nor replaced.
//
// The file, one line of UTF-8 JSON:
//     {"format":"Deck Heroes progress copy","version":1,"crc32":"89abcdef",
//      "progress":{"preferences":{KEY:N...},"saved":{ID:TEXT...}}}
// "crc32" is the CRC-32 (platform/Crc32.h), in eight lowercase hex digits, of the progress
// member written as compact JSON with its keys in order: a file cut short, a byte changed or
// bytes swapped no longer matches, while a file that an editor only re-indented still does.
// Versions count up from 1; a copy of a newer version than this game's is refused, an older one
// is read by the rules of its version.
//
// Loading (Apply) erases the progress as a reset does, then writes the copy's values and sets its
// preference entries, all in one write group (platform/SaveJournal.h): a stop at any moment leaves the old progress or the
// copy's, never a mix. The save store's Erased() is raised once more after the group, so that
// what keeps a stored value in memory across scenes (the coin counter, the audio manager's pause
// flag) reads the loaded progress.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace platform {
class PreferenceStore;
class SaveStore;
}  // namespace platform

namespace progress {

class ProgressCopy {
public:
    static constexpr std::string_view Format = "Deck Heroes progress copy";
    static constexpr int Version = 1;
    // Far above real progress (after 10,000 levels a copy is about 250 KB, nearly all of it the
    // stars of each level), and small enough that the write group of a load, which holds every
    // value once more, stays within what the journal may hold (AtomicFile::MaxFileBytes).
    static constexpr std::size_t MaxBytes = 512 * 1024;
    // The name a copy is offered under (the download's name, the desktop's file).
    static constexpr std::string_view FileName = "Deck Heroes progress.json";

    // What a copy holds: the save store's values (identifier -> stored JSON text) and the
    // preference store's progress entries (key -> integer).
    struct Contents {
        std::map<std::string, std::string> saved;
        std::map<std::string, int> preferences;
        std::size_t Count() const { return saved.size() + preferences.size(); }
        bool operator==(const Contents&) const = default;
    };

    // Why a file is refused.
    enum class Problem { None, Empty, TooLarge, Foreign, Newer, Damaged };
    struct Checked {
        Problem problem = Problem::None;
        std::string why;    // for the log: what exactly is wrong
        Contents contents;  // what the copy holds, when problem is None
    };

    // What the stores hold now, as a copy would hold it.
    static Contents Read(const platform::SaveStore& store, const platform::PreferenceStore& preferences);
    // The file text of a copy of `contents` (a copy over MaxBytes is not to be kept: it would be
    // refused).
    static std::string Write(const Contents& contents);
    // Checks a file whole: its size, its format and version, its checksum and that it holds only
    // values the stores can keep. Nothing is changed.
    static Checked Check(std::string_view text);
    // Replaces the progress in the stores with the copy's, all or nothing (see above).
    static void Apply(const Contents& contents, platform::SaveStore& store, platform::PreferenceStore& preferences);

    // Whether a preference-store key belongs to progress (and so to a copy).
    static bool IsProgressPreference(std::string_view key);
    // The sentence that tells the player why a file was refused.
    static std::string_view Refusal(Problem problem);
};

}  // namespace progress
