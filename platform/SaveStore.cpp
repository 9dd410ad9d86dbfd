/*
 * Turns typed values into JSON text and back, and moves that text between callers and one file per
 * identifier. The savers format a value and end in WriteText, which gives the text to the journal
 * while a group is open and replaces the file otherwise. The loaders start in ReadText, which asks
 * the journal before the file, then parse strictly and fall back to the caller's default. Because
 * both sides go through the same journal, a value saved inside a group can be read back before its
 * file has changed.
 */
#include "platform/SaveStore.h"

#include <fmt/format.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/FromChars.h"
#include "platform/JsonLimits.h"
#include "platform/Log.h"
#include "platform/QuotedText.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// Parses the whole text as one JSON value; a discarded value when it is not valid JSON or nests
// deeper than any stored value can.
Json ParseJson(std::string_view text) { return ParseJsonLimited(text); }

// Accepts only a JSON integer that fits an int: 5.0, "5" in quotes and 2147483648 all give
// nothing.
std::optional<int> ParseInt(std::string_view text) {
    Json json = ParseJson(text);
    // Must be tested first, because is_number_integer is true for unsigned values as well. Read as
    // int64, 18446744073709551615 would turn into -1 and pass the range check below.
    if (json.is_number_unsigned()) {
        auto value = json.get<std::uint64_t>();
        if (value <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(value);
    } else if (json.is_number_integer()) {
        // Only negative numbers get here, as the parser stores the others as unsigned.
        auto value = json.get<std::int64_t>();
        if (value >= INT_MIN && value <= INT_MAX) return static_cast<int>(value);
    }
    return std::nullopt;
}

// Takes just the two JSON words; 0, 1 and a quoted "true" are refused.
std::optional<bool> ParseBool(std::string_view text) {
    Json json = ParseJson(text);
    if (json.is_boolean()) return json.get<bool>();
    return std::nullopt;
}

std::optional<float> ParseFloat(std::string_view text) {
    // The JSON check also guarantees that the search below finds a minus sign or a digit, so start
    // is a real position.
    if (!ParseJson(text).is_number()) return std::nullopt;
    // The number is converted straight from its text to float: the JSON reader takes "-0" for
    // the integer 0 (losing the sign), and going through double could round twice.
    auto start = text.find_first_of("-0123456789");
    float value = 0;
    // The end is of no interest: after the JSON check, only blanks can follow the number.
    auto [end, ec] = FromChars(text.data() + start, text.data() + text.size(), value);
    (void)end;
    if (ec != std::errc()) return std::nullopt;  // beyond float range
    return value;
}

std::optional<std::string> ParseString(std::string_view text) {
    Json json = ParseJson(text);
    if (json.is_string()) return std::move(json.get_ref<std::string&>());
    return std::nullopt;
}

// The text without the blanks JSON allows around a value.
std::string_view Trimmed(std::string_view text) {
    // For two spaces, 35 and a line feed, first is 2 and last is 3, so two characters from
    // position 2 remain: 35.
    constexpr std::string_view blanks = " \t\n\r";
    auto first = text.find_first_not_of(blanks);
    // Text of blanks alone becomes empty, which is not valid JSON, so SaveRaw refuses it.
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Builds the part of the log line that SetAside puts after the identifier, so it starts with a
// verb.
std::string WrongType(std::string_view text, std::string_view typeName, std::string_view defaultText) {
    return fmt::format("holds {}, not {}; reading the default {}", QuotedText(text, 60), typeName, defaultText);
}

}  // namespace

// _journal is made from _folderText and so must stay declared after it in the class. The callbacks
// below capture this, which requires a store that stays where it was made; the deleted copy
// operations see to that.
SaveStore::SaveStore(std::filesystem::path folder)
    : _folder(std::move(folder)), _folderText(_folder.native()), _journal(_folderText) {
    if (!_folderText.empty()) AtomicFile::RemoveLeftovers(_folderText);
    // This erase runs while the journal is on disk. Deleting the journal with the rest would leave
    // a stop before the last write with nothing to recover from.
    _journal.SetEraseFolder([this] { RemoveEverything(/*keepJournal=*/true); });
    // Looks the observer up at each call, so one set after construction, or replaced later, is
    // still reached.
    _journal.SetDataWritten([this](std::string_view id, std::string_view text) {
        if (_writeObserver) _writeObserver(id, text);
    });
}

bool SaveStore::IsValidIdentifier(std::string_view id) {
    // "." names the folder itself. Refusing ".." anywhere also refuses a harmless-looking a..b,
    // and it keeps the journal's own name out of reach of callers.
    if (id.empty() || id == "." || id.find("..") != std::string_view::npos) return false;
    for (char c : id) {
        // Where char is signed, the bytes of non-ASCII UTF-8 text are negative and would count as
        // below 0x20: 0xC3 would be -61.
        auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

bool SaveStore::CheckIdentifier(std::string_view id) {
    if (IsValidIdentifier(id)) return true;
    Log::Error(fmt::format(
        "Save store: refused identifier {}: it must not be empty nor hold '/', '\\', \"..\" or a control character",
        QuotedText(id)));
    return false;
}

bool SaveStore::ReadText(std::string_view id, std::string* text, std::string_view defaultText) const {
    if (!CheckIdentifier(id)) return false;
    // The order of the checks matters: a value held after an erase is found here, before the erase
    // makes everything else read as absent.
    if (const std::string* held = _journal.Held(SaveJournal::Place::Data, id)) {
        *text = *held;
        return true;
    }
    if (_journal.ErasesData()) return false;  // gone with the erase the open group holds
    if (_folderText.empty()) return false;  // no folder: nothing was ever stored
    std::string error;
    switch (AtomicFile::Read(_folderText, id, text, &error)) {
        case AtomicFile::ReadStatus::Ok: return true;
        case AtomicFile::ReadStatus::Missing: return false;
        case AtomicFile::ReadStatus::Refused:
            // The default text doubles as a switch. Typed loads pass one and have the file moved
            // aside; LoadRaw passes none, so the file stays and only the error line below is
            // logged.
            if (!defaultText.empty()) {
                SetAside(id, fmt::format("cannot be read ({}); reading the default {}", error, defaultText));
                return false;
            }
            break;
        case AtomicFile::ReadStatus::FolderUnusable: break;
    }
    Log::Error(fmt::format("Save store: cannot read {} in {}: {}", QuotedText(id), _folderText, error));
    return false;
}

void SaveStore::SetAside(std::string_view id, std::string_view problem) const {
    std::string keptAs, error;
    if (AtomicFile::SetAside(_folderText, id, &keptAs, &error))
        Log::Error(fmt::format("Save store: {} {}; the file is kept as {} in {}", QuotedText(id), problem,
                               QuotedText(keptAs), _folderText));
    else
        Log::Error(fmt::format("Save store: {} {}; it could not be kept aside: {}", QuotedText(id), problem, error));
}

bool SaveStore::WriteText(std::string_view id, std::string_view jsonText) {
    if (!CheckIdentifier(id)) return false;
    if (_journal.IsOpen()) {
        // Copied because the view may point into a buffer of the caller, such as the local one in
        // SaveInt, that is gone when the group closes.
        _journal.Hold(SaveJournal::Place::Data, id, std::string(jsonText));
        // True here means held, not stored. A failure at the close shows only in the log, and the
        // observer hears of the value through the journal once it is written.
        return true;
    }
    std::string error;
    if (AtomicFile::Write(_folderText, id, jsonText, &error)) {
        if (_writeObserver) _writeObserver(id, jsonText);
        return true;
    }
    Log::Error(fmt::format("Save store: cannot save {} in {}: {}; the old value stays", QuotedText(id),
                           _folderText, error));
    return false;
}

void SaveStore::SaveInt(std::string_view id, int value) {
    fmt::format_int text(value);
    WriteText(id, std::string_view(text.data(), text.size()));
}

void SaveStore::SaveIntIfChanged(std::string_view id, int value) {
    fmt::format_int text(value);
    std::string_view wanted(text.data(), text.size());
    // Also false for a refused identifier or an unreadable file, so WriteText gets to log the
    // error.
    if (Holds(id, wanted)) return;
    WriteText(id, wanted);
}

bool SaveStore::Holds(std::string_view id, std::string_view text) const {
    if (!IsValidIdentifier(id)) return false;
    // The held text decides, not the file. With 5 in the file and 6 held, saving 5 must replace
    // the held 6, though the file already says 5.
    if (const std::string* held = _journal.Held(SaveJournal::Place::Data, id)) return *held == text;
    // The file may still be there with the same text, but the erase will remove it, so the value
    // has to be written again.
    if (_journal.ErasesData()) return false;
    return AtomicFile::Holds(_folderText, id, text);
}

void SaveStore::SaveBool(std::string_view id, bool value) { WriteText(id, value ? "true" : "false"); }

void SaveStore::SaveFloat(std::string_view id, float value) {
    if (!std::isfinite(value)) {
        // CheckIdentifier logs its own line, so a refused identifier with an infinite value gives
        // one error line, not two.
        if (CheckIdentifier(id))
            Log::Error(fmt::format("Save store: cannot save {}: {} has no JSON form; the old value stays",
                                   QuotedText(id), value));
        return;
    }
    WriteText(id, fmt::format("{}", value));
}

void SaveStore::SaveString(std::string_view id, std::string_view value) {
    std::string text;
    try {
        // dump adds the quotes and escapes, and throws on text that is not UTF-8. Catching that
        // here keeps the promise that saving does not throw.
        text = Json(std::string(value)).dump();
    } catch (const Json::type_error&) {
        if (CheckIdentifier(id))
            Log::Error(fmt::format("Save store: cannot save {}: the text {} is not UTF-8; the old value stays",
                                   QuotedText(id), QuotedText(value, 60)));
        return;
    }
    WriteText(id, text);
}

int SaveStore::LoadInt(std::string_view id, int defaultValue) const {
    const std::string defaultText = fmt::format("{}", defaultValue);
    std::string text;
    if (!ReadText(id, &text, defaultText)) return defaultValue;
    if (auto value = ParseInt(text)) return *value;
    // Reached when the text was read but is no int, for example 5.0. The file is moved away before
    // the default is returned, so a later save cannot overwrite it.
    SetAside(id, WrongType(text, "an integer", defaultText));
    return defaultValue;
}

bool SaveStore::LoadBool(std::string_view id, bool defaultValue) const {
    const std::string_view defaultText = defaultValue ? "true" : "false";
    std::string text;
    if (!ReadText(id, &text, defaultText)) return defaultValue;
    if (auto value = ParseBool(text)) return *value;
    SetAside(id, WrongType(text, "true or false", defaultText));
    return defaultValue;
}

float SaveStore::LoadFloat(std::string_view id, float defaultValue) const {
    const std::string defaultText = fmt::format("{}", defaultValue);
    std::string text;
    if (!ReadText(id, &text, defaultText)) return defaultValue;
    if (auto value = ParseFloat(text)) return *value;
    SetAside(id, WrongType(text, "a float", defaultText));
    return defaultValue;
}

std::string SaveStore::LoadString(std::string_view id, std::string_view defaultValue) const {
    // The quoted form is for the log line; the caller gets the plain default.
    const std::string defaultText = QuotedText(defaultValue);
    std::string text;
    if (!ReadText(id, &text, defaultText)) return std::string(defaultValue);
    if (auto value = ParseString(text)) return std::move(*value);
    SetAside(id, WrongType(text, "a string", defaultText));
    return std::string(defaultValue);
}

// The text is not parsed, so it may be something the typed loads would refuse.
std::optional<std::string> SaveStore::LoadRaw(std::string_view id) const {
    std::string text;
    if (!ReadText(id, &text, /*defaultText=*/{})) return std::nullopt;
    return text;
}

bool SaveStore::SaveRaw(std::string_view id, std::string_view jsonText) {
    if (!CheckIdentifier(id)) return false;
    std::string_view value = Trimmed(jsonText);
    Json json = ParseJson(value);
    // A failed parse is none of the three types, so it is refused here along with null, arrays and
    // objects.
    if (!json.is_number() && !json.is_boolean() && !json.is_string()) {
        Log::Error(fmt::format("Save store: cannot save {}: {} is not one number, true, false or a string",
                               QuotedText(id), QuotedText(jsonText, 60)));
        return false;
    }
    // Stores the text as given, not a reformatted value: 1e2 stays 1e2, which LoadFloat reads as
    // 100 but LoadInt refuses as not an integer.
    return WriteText(id, value);
}

void SaveStore::DeleteAll() {
    if (_journal.IsOpen())
        _journal.HoldErase();
    else
        RemoveEverything(/*keepJournal=*/false);
    // Raised in both cases: listeners that load again inside a group already get their defaults,
    // because ReadText respects the held erase.
    _erased.Raise();
}

void SaveStore::RemoveEverything(bool keepJournal) {
    if (_folderText.empty()) return;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(_folder, ec);
    if (ec) {
        // A folder that does not exist yet is already empty, so it is no error.
        if (ec != std::errc::no_such_file_or_directory)
            Log::Error(fmt::format("Save store: cannot list {}: {}", _folderText, ec.message()));
        return;
    }
    // Collect first, then remove, so the listing is not changed while it is read.
    std::vector<fs::path> entries;
    // When increment fails, the iterator becomes the end iterator. The loop then stops and ec
    // keeps the reason for the line after it.
    for (; it != fs::directory_iterator(); it.increment(ec))
        if (!keepJournal || it->path().filename() != SaveJournal::FileName) entries.push_back(it->path());
    // What was listed before the failure is still removed below.
    if (ec) Log::Error(fmt::format("Save store: cannot list all of {}: {}", _folderText, ec.message()));

    for (const auto& entry : entries) {
        AtomicFile::StopPoint();
        // remove_all takes a link itself, never what it points to, and does not descend through
        // links inside sub-folders either.
        fs::remove_all(entry, ec);
        // remove_all clears ec when it succeeds, so each line tells of its own entry, and one
        // failure does not stop the others.
        if (ec)
            Log::Error(fmt::format("Save store: cannot delete {} in {}: {}", QuotedText(entry.filename().native()),
                                   _folderText, ec.message()));
    }
}

}  // namespace platform
