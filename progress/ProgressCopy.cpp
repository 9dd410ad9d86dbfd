/*
 * Turns the progress kept in the two stores into one checksummed text, and such a text back into
 * stored progress. Read collects the values and Write dumps them; Check parses a text back into
 * the same Contents, and Apply puts those into the stores. Write and Check both take the checksum
 * from CanonicalText, so a change to how that dumps JSON would make existing copies fail as
 * damaged. Apply tests nothing itself: it relies on contents that came from Read or from a Check
 * whose problem is None.
 */
#include "progress/ProgressCopy.h"

#include <fmt/format.h>

#include <climits>
#include <optional>
#include <nlohmann/json.hpp>

#include "platform/Crc32.h"
#include "platform/JsonLimits.h"
#include "platform/PreferenceStore.h"
#include "platform/SaveStore.h"
#include "platform/StoredIdentifiers.h"
#include "progress/Keys.h"
#include "progress/SavedProgress.h"

namespace progress {
namespace {

using Json = nlohmann::json;

constexpr std::string_view Blanks = " \t\n\r";

// The result is a view into the caller's text, so a caller that keeps it copies it first. For "
// 12\n" the first kept index is 1 and the last is 2, and 2 - 1 + 1 = 2 characters give "12". Blank
// text returns early, because substr would throw on a start of npos.
std::string_view Trimmed(std::string_view text) {
    auto first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// Whether text is what a save-store file holds: one number, true/false or a string.
bool IsStoredValue(std::string_view text) {
    // Text that does not parse comes back as a discarded value, for which these three tests are
    // false, as they are for null, arrays and objects.
    Json json = platform::ParseJsonLimited(text);
    return json.is_number() || json.is_boolean() || json.is_string();
}

// A JSON text for a log line: a key or value as the file has it.
std::string JsonText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The progress member, as the checksum reads it: compact, keys in order.
std::string CanonicalText(const Json& progress) { return JsonText(progress); }

std::string ChecksumText(std::string_view canonical) { return fmt::format("{:08x}", platform::Crc32(canonical)); }

// Both members start as empty objects rather than default Json values, which are null:
// ReadContents demands two objects even when there is nothing in them.
Json ProgressJson(const ProgressCopy::Contents& contents) {
    Json saved = Json::object();
    for (const auto& [id, text] : contents.saved) saved[id] = text;
    Json preferences = Json::object();
    for (const auto& [key, value] : contents.preferences) preferences[key] = value;
    return Json{{"preferences", preferences}, {"saved", saved}};
}

ProgressCopy::Checked Refused(ProgressCopy::Problem problem, std::string why) {
    return ProgressCopy::Checked{problem, std::move(why), {}};
}

// The contents of a checked progress member; false with the reason when it holds anything the
// stores would not keep.
bool ReadContents(const Json& progress, ProgressCopy::Contents* contents, std::string* why) {
    if (progress.size() != 2 || !progress.contains("saved") || !progress.at("saved").is_object() ||
        !progress.contains("preferences") || !progress.at("preferences").is_object()) {
        *why = "its progress is not an object of \"saved\" and \"preferences\"";
        return false;
    }
    for (const auto& [id, text] : progress.at("saved").items()) {
        if (!platform::SaveStore::IsValidIdentifier(id) || !text.is_string() ||
            !IsStoredValue(text.get_ref<const std::string&>())) {
            *why = fmt::format("the saved value {} is not an identifier with a stored value", JsonText(id));
            return false;
        }
        // Trimmed as Read does it, so blanks around a stored value make no difference when two
        // Contents are compared.
        contents->saved.emplace(id, std::string(Trimmed(text.get_ref<const std::string&>())));
    }
    for (const auto& [key, value] : progress.at("preferences").items()) {
        const bool whole = value.is_number_integer() && value.get<std::int64_t>() >= INT_MIN &&
                           value.get<std::int64_t>() <= INT_MAX;
        if (!ProgressCopy::IsProgressPreference(key) || !whole) {
            *why = fmt::format("the preference {} is not a progress entry with a whole number", JsonText(key));
            return false;
        }
        // The value need not be 0 or 1: a 5 is copied as it is, and SavedProgress::LevelUpOwed
        // later reads it as not owed.
        contents->preferences.emplace(key, static_cast<int>(value.get<std::int64_t>()));
    }
    return true;
}

}  // namespace

bool ProgressCopy::IsProgressPreference(std::string_view key) {
    if (!key.starts_with(Keys::CharacterNeedLevelUP)) return false;
    const std::string_view name = key.substr(Keys::CharacterNeedLevelUP.size());
    // For an empty name IsStorableName would test bare prefixes, so a key that is only the prefix
    // is turned away first.
    return !name.empty() && SavedProgress::IsStorableName(name);
}

ProgressCopy::Contents ProgressCopy::Read(const platform::SaveStore& store,
                                          const platform::PreferenceStore& preferences) {
    Contents contents;
    // The raw text is taken, not a typed read, so no range or default of SavedProgress alters it;
    // identifiers without a plain JSON value are left out without a log line.
    for (const std::string& id : platform::StoredIdentifiers(store))
        if (std::optional<std::string> text = store.LoadRaw(id); text && IsStoredValue(*text))
            contents.saved.emplace(id, std::string(Trimmed(*text)));
    for (const auto& [key, value] : preferences.Entries())
        if (IsProgressPreference(key)) contents.preferences.emplace(key, value);
    return contents;
}

std::string ProgressCopy::Write(const Contents& contents) {
    // Written by hand so that the members keep this order and the file starts with its format.
    const std::string progress = CanonicalText(ProgressJson(contents));
    // Doubled braces are literal ones to fmt. Format goes in unescaped, so it must not hold a
    // quote or backslash, and Check's start text has to match these first bytes.
    return fmt::format("{{\"format\":\"{}\",\"version\":{},\"crc32\":\"{}\",\"progress\":{}}}\n", Format, Version,
                       ChecksumText(progress), progress);
}

ProgressCopy::Checked ProgressCopy::Check(std::string_view text) {
    if (text.size() > MaxBytes)
        return Refused(Problem::TooLarge, fmt::format("it holds more than {} bytes", MaxBytes));
    const std::string_view body = Trimmed(text);
    if (body.empty()) return Refused(Problem::Empty, "it is empty");
    std::string error;
    const Json file = platform::ParseJsonLimited(body, &error);
    if (file.is_discarded()) {
        // A copy starts with its format: one that does and does not parse was cut or damaged.
        const std::string start = fmt::format("{{\"format\":\"{}\"", Format);
        if (body.starts_with(start)) return Refused(Problem::Damaged, "it is not whole JSON (" + error + ")");
        return Refused(Problem::Foreign, "it is not JSON (" + error + ")");
    }
    if (!file.is_object() || !file.contains("format") || file.at("format") != std::string(Format))
        return Refused(Problem::Foreign, "it does not say it is a copy of Deck Heroes progress");
    if (!file.contains("version") || !file.at("version").is_number_integer() || file.at("version").get<std::int64_t>() < 1)
        return Refused(Problem::Damaged, "it has no version number");
    // Judged before the checksum and the progress, whose form a newer version may have changed:
    // such a copy is reported as newer, not as damaged.
    if (file.at("version").get<std::int64_t>() > Version)
        return Refused(Problem::Newer, fmt::format("it is of version {}; this game reads up to version {}",
                                                   file.at("version").get<std::int64_t>(), Version));
    if (!file.contains("crc32") || !file.at("crc32").is_string() || !file.contains("progress") ||
        !file.at("progress").is_object())
        return Refused(Problem::Damaged, "it has no checksum or no progress");
    const std::string expected = ChecksumText(CanonicalText(file.at("progress")));
    if (file.at("crc32").get_ref<const std::string&>() != expected)
        return Refused(Problem::Damaged, fmt::format("its checksum {} does not match its progress ({})",
                                                     JsonText(file.at("crc32")), expected));
    Checked checked;
    if (!ReadContents(file.at("progress"), &checked.contents, &checked.why)) return Refused(Problem::Damaged, checked.why);
    return checked;
}

void ProgressCopy::Apply(const Contents& contents, platform::SaveStore& store, platform::PreferenceStore& preferences) {
    // Constructing this joins the preference store to the save store's journal, which the batch
    // needs to cover both.
    SavedProgress progress(store, preferences);
    {
        // The inner block ends the batch, and so makes its writes, before Erased() is raised
        // below.
        auto batch = progress.Batch();
        // What a reset of progress erases, the copy brings back.
        progress.DeleteAll();
        for (const auto& [id, text] : contents.saved) store.SaveRaw(id, text);
        for (const auto& [key, value] : contents.preferences) preferences.SetInt(key, value);
    }
    // What read the store at the erase read it empty: now it reads the copy's progress.
    store.Erased().Raise();
}

// There is no default label, so a compiler that checks enum switches can point out a new Problem
// without a sentence; the last return serves values outside the enum. The views point at literals
// and stay valid.
std::string_view ProgressCopy::Refusal(Problem problem) {
    switch (problem) {
        case Problem::None: return "";
        case Problem::Empty: return "That file is empty: it holds no copy.";
        case Problem::TooLarge: return "That file is too large to be a copy of your progress.";
        case Problem::Foreign: return "That file is not a Deck Heroes copy.";
        case Problem::Newer: return "That copy was made by a newer version of the game.";
        case Problem::Damaged: return "That copy is damaged or cut short.";
    }
    return "";
}

}  // namespace progress
