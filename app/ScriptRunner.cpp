/*
 * Runs an automation script against the engine, one command per line, until a command fails, the
 * script ends or the driver says the run is over. Run trims and counts the lines, RunCommand finds
 * the handler in a static table, and the handler checks its argument, works on the engine and
 * prints its result through Answer. A handler that cannot go on throws through Fail, and Run alone
 * turns that into the error line and the exit status. Game time moves only through the driver:
 * input commands queue their input and then step one frame, while queries step none, so a query
 * sees the state the last frame left.
 */
#include "app/ScriptRunner.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <filesystem>
#include <ostream>

#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/ScriptNumbers.h"
#include "app/Selector.h"
#include "app/WindowLibrary.h"
#include "platform/AudioOutput.h"
#include "platform/Behaviour.h"
#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/JsonLimits.h"
#include "platform/KeptFile.h"
#include "platform/Log.h"
#include "platform/LinkOpener.h"
#include "platform/Members.h"
#include "platform/Network.h"
#include "platform/Node.h"
#include "platform/PreferenceStore.h"
#include "platform/QuotedText.h"
#include "platform/SaveStore.h"
#include "platform/sdl/ScreenFit.h"
#include "progress/SavedProgress.h"
#include "shell/ProgressCopies.h"
#include "platform/TextFiles.h"
#include "platform/ads/LocalAdsService.h"

namespace app {
namespace {

using platform::Behaviour;
using platform::MemberJson;
using platform::Node;

// The reference screen of tap-at, in pixels, origin top-left as on a screenshot.

using CommandFailed = ScriptRunner::CommandFailed;

// A command that cannot be carried out; Run turns it into the "line N: WHAT" error.
[[noreturn]] void Fail(std::string what) { throw CommandFailed{std::move(what)}; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Carriage returns are cut only at the end, so a script with CRLF line ends reads the same as one
// with plain LF, while one inside a line stays part of the argument.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Splits off the first word; the rest is trimmed.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view text) {
    // Callers pass trimmed text; a leading blank would make the first word empty. "set-pref
    // Coins 5" splits into "set-pref" and "Coins 5", and a lone word leaves an empty rest, which
    // the handlers test to find a missing argument.
    std::size_t end = 0;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    return {text.substr(0, end), Trim(text.substr(end))};
}

// One line without blanks. The replace handler turns bytes that are not valid UTF-8 into U+FFFD;
// the library's default handler would throw instead and end the script on a stored string with
// broken bytes.
std::string Compact(const MemberJson& value) {
    return value.dump(-1, ' ', false, MemberJson::error_handler_t::replace);
}

// JSON text with every control character left raw by the writer (DEL, U+0080 to U+009F) and the
// byte-order mark (U+FEFF) escaped as \u00XX / \ufeff: a `store` or `pref` answer is one plain
// line however the stored text or the key was made. Such characters stand only inside strings.
std::string EscapedControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // At the last byte next is 0, which falls in no range below, so a cut-off sequence is
        // copied as it stands and nothing is read past the end.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (byte < 0x20 || byte == 0x7F) {
            out += fmt::format("\\u{:04x}", byte);
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            out += fmt::format("\\u{:04x}", next);
            ++i;
        } else if (text.substr(i, 3) == "\xEF\xBB\xBF") {
            out += "\\ufeff";
            // The mark is three bytes long: two are skipped here and the loop's own step passes
            // the third.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Nothing inside the text is escaped here. Quoted serves failure messages, and Run makes those
// printable before they reach the error stream.
std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string MemberNames(const platform::Members& members) {
    std::string names;
    for (auto& member : members.All()) names += (names.empty() ? "" : ", ") + member.name;
    return names.empty() ? "none" : names;
}

// Parses a selector or ends the command; the parser's own reason goes into the message. The empty
// case is tested first so that a command without its argument gets a plainer text than a parse
// error.
Selector ParseSelectorOrFail(std::string_view text) {
    if (text.empty()) Fail("a selector is missing");
    std::string why;
    std::optional<Selector> selector = Selector::Parse(text, &why);
    if (!selector) Fail("bad selector " + Quoted(text) + ": " + why);
    return *selector;
}

// The first match in the node's own order wins, so a second behaviour of the same kind cannot be
// reached through this function. Null means that the node has none.
Behaviour* FirstOfKind(const Node& node, std::string_view type) {
    for (auto& b : node.Behaviours())
        if (b->IsKind(type)) return b.get();
    return nullptr;
}

// Returns a copy of the member's value, or nothing. A caller that wants to name the existing
// members in its failure message passes `described`, which is filled only when the member was not
// found.
std::optional<MemberJson> FindMember(const Behaviour& behaviour, std::string_view member,
                                     platform::Members* described = nullptr) {
    platform::Members wanted(member);  // reads only the member asked for
    behaviour.DescribeMembers(wanted);
    if (const MemberJson* found = wanted.Find(member)) return *found;
    if (described) behaviour.DescribeMembers(*described);  // every member, for the message
    return std::nullopt;
}

// The interface element class whose short member `member` is: text of a label, interactable of a
// button, value of a slider, alpha of a panel group, fillAmount and color of an image.
std::string_view ElementKindOf(std::string_view member) {
    // fillAmount and color share the Image class. A name outside this table gives an empty view,
    // which ReadMember takes as "no element class to look at".
    static constexpr std::pair<std::string_view, std::string_view> kinds[] = {
        {"text", "Text"},       {"interactable", "Button"}, {"value", "Slider"},
        {"alpha", "PanelGroup"}, {"fillAmount", "Image"},   {"color", "Image"},
    };
    for (auto& [name, kind] : kinds)
        if (name == member) return kind;
    return {};
}

// The member text of a `get` on the selected object (docs/automation.md, "Members", has the lookup rules).
MemberJson ReadMember(const Selector& selector, std::string_view written, const Node& node, std::string_view member) {
    // The node prefix is tested before anything else, so "node.name" is a property of the object
    // itself and is not looked up as a member of a behaviour called node.
    if (member.starts_with("node.")) {
        bool found = false;
        MemberJson value = platform::NodeMember(node, member.substr(5), found);
        if (!found)
            Fail("no node member " + Quoted(member.substr(5)) +
                 "; node members: name, path, active, activeInHierarchy, localPosition, worldPosition, "
                 "anchoredPosition, localScale, localRotation, size, childCount");
        return value;
    }
    // The first dot splits, so "Slider.value" reads value from the node's first Slider, whatever
    // behaviour the selector chose. This form has no fallback: a missing behaviour or member ends
    // the command.
    if (std::size_t dot = member.find('.'); dot != std::string_view::npos) {
        std::string_view other = member.substr(0, dot), rest = member.substr(dot + 1);
        const Behaviour* behaviour = FirstOfKind(node, other);
        if (!behaviour) Fail(Quoted(written) + " has no behaviour " + std::string(other));
        platform::Members members;
        if (auto value = FindMember(*behaviour, rest, &members)) return *value;
        Fail(std::string(behaviour->TypeName()) + " has no member " + Quoted(rest) + "; its members: " +
             MemberNames(members));
    }
    // The interface elements' short members belong to one element class each: on a Type selector
    // they are the fallback after the selected behaviour, on the other forms they come first.
    const Behaviour* element = nullptr;
    if (std::string_view kind = ElementKindOf(member); !kind.empty()) element = FirstOfKind(node, kind);
    // A selector that picked a behaviour limits the lookup to that behaviour and the element
    // class: its own member wins over an element's member of the same name, and the node's other
    // behaviours are not tried.
    if (const Behaviour* behaviour = selector.SelectedBehaviour(node)) {
        platform::Members members;
        if (auto value = FindMember(*behaviour, member, &members)) return *value;
        if (element)
            if (auto value = FindMember(*element, member)) return *value;
        // The list names the selected behaviour's members and not the element's, since the
        // selected one is what the script asked about.
        Fail(std::string(behaviour->TypeName()) + " has no member " + Quoted(member) + "; its members: " +
             MemberNames(members));
    }
    // Without a selected behaviour the order is reversed: "text" reads the node's Text even when
    // an earlier behaviour also has a member of that name.
    if (element)
        if (auto value = FindMember(*element, member)) return *value;
    // Last resort: the first behaviour that has the member answers. The class names gathered on
    // the way are used only in the failure message, which shows the script what was searched.
    std::string kinds;
    for (auto& behaviour : node.Behaviours()) {
        if (auto value = FindMember(*behaviour, member)) return *value;
        kinds += (kinds.empty() ? "" : ", ") + std::string(behaviour->TypeName());
    }
    Fail(Quoted(written) + " has no member " + Quoted(member) + " on its behaviours (" +
         (kinds.empty() ? std::string("it has none") : kinds) + ") nor node." + std::string(member));
}

// The "node" entry is set first, so a behaviour whose class is itself named node would be stored
// as "node[1]" and not overwrite it. Three behaviours of class Text come out as "Text", "Text[1]"
// and "Text[2]".
MemberJson DumpObject(const Node& node) {
    MemberJson object = MemberJson::object();
    object["node"] = platform::NodeDump(node);
    for (auto& behaviour : node.Behaviours()) {
        std::string key(behaviour->TypeName());
        // A second behaviour of the same class gets [1], [2] ..., as same-named nodes in a path.
        for (int i = 1; object.contains(key); ++i) key = std::string(behaviour->TypeName()) + "[" + std::to_string(i) + "]";
        platform::Members members;
        behaviour->DescribeMembers(members);
        object[key] = members.ToJson();
    }
    return object;
}

// A store or preference key: a word, or a JSON string in double quotes for keys with blanks.
struct KeyArgument {
    // The decoded key, which the stores are asked for; `written` is the same key as the script
    // spelled it, quotes included, and is what answers and messages show.
    std::string key;
    // This view and `rest` point into the argument given to ParseKey, so they hold only as long as
    // that text does; `key` owns its characters.
    std::string_view written;
    std::string_view rest;
};

// Splits "KEY REST" for the store and preference commands. It does not judge what follows the key:
// one-key commands refuse a non-empty rest and the set- commands require one.
KeyArgument ParseKey(std::string_view argument, std::string_view command) {
    if (argument.empty()) Fail(std::string(command) + " needs a key");
    KeyArgument parsed;
    if (argument.front() == '"') {
        // A backslash skips the character after it, so an escaped quote does not end the key. For
        // "a b" 5 the closing quote is at index 4, `written` takes five characters and the rest is
        // 5.
        std::size_t end = 1;
        while (end < argument.size() && argument[end] != '"') end += argument[end] == '\\' ? 2 : 1;
        // A backslash as the last character moves the index one past the size, which is why the
        // test is >= and not ==.
        if (end >= argument.size()) Fail("the quoted key " + std::string(argument) + " has no closing quote");
        parsed.written = argument.substr(0, end + 1);
        // The JSON parser decodes the escapes, so a quoted key follows the rules of JSON strings.
        // Text it rejects is not a string either and fails on the next line.
        auto json = platform::ParseJsonLimited(parsed.written);
        if (!json.is_string()) Fail("malformed quoted key " + std::string(parsed.written));
        parsed.key = json.get<std::string>();
        parsed.rest = Trim(argument.substr(end + 1));
        // A non-empty rest proves that a character follows the closing quote, so the index is in
        // range. The check refuses "a"5, where key and value run together.
        if (!parsed.rest.empty() && !IsBlank(argument[end + 1]))
            Fail("the quoted key " + std::string(parsed.written) + " must be followed by a blank");
    } else {
        auto [word, rest] = FirstWord(argument);
        parsed.key = word;
        parsed.written = word;
        parsed.rest = rest;
    }
    return parsed;
}

// Refuses stray text instead of ignoring it, so that a script line with a misplaced argument fails
// where it stands.
void NoArgument(std::string_view command, std::string_view argument) {
    if (!argument.empty()) Fail(std::string(command) + " takes no argument, not " + Quoted(argument));
}

void NeedArgument(std::string_view argument, std::string_view usage) {
    if (argument.empty()) Fail("missing argument; the form is: " + std::string(usage));
}

// Checked before the store is touched, by the store's own rule, so that a bad key is reported as
// such and not as a missing value or a failed write.
void CheckStoreKey(const std::string& key, std::string_view written) {
    if (!platform::SaveStore::IsValidIdentifier(key))
        Fail("the save store refuses the key " + std::string(written) +
             " (empty, '.', or holding '/', '\\', '..' or a control character)");
}

void ReportNotOneValue(std::string_view key, const std::string& why) {
    platform::Log::Error("The store file of " + platform::QuotedText(key) + " does not hold one JSON value (" + why +
                         "); shown as a string");
}

// A stored file's text as one line of compact JSON: its value re-written without blanks, or, for
// text that is not one JSON value, that text as a JSON string (with an error line saying so).
std::string StoredValueJson(std::string_view key, const std::string& raw) {
    // `why` receives the parser's reason and is used only when the text turns out not to be one
    // JSON value.
    std::string why;
    MemberJson value = platform::ParseJsonLimited<MemberJson>(raw, &why);
    // A number keeps its stored spelling ("-0", "1e-45"): one JSON number token has no blanks.
    if (value.is_number()) {
        constexpr std::string_view blanks = " \t\r\n";
        // A successful parse to a number means that the text holds one number token with at most
        // JSON blanks around it, so both searches succeed. A file holding 1e-45 and a line end
        // answers 1e-45.
        const std::size_t first = raw.find_first_not_of(blanks), last = raw.find_last_not_of(blanks);
        return raw.substr(first, last - first + 1);
    }
    if (!value.is_discarded()) return Compact(value);
    ReportNotOneValue(key, why);
    // The text is wrapped as a string value, so the writer quotes and escapes it and the answer is
    // still valid JSON.
    return Compact(MemberJson(raw));
}

// Letters are accepted in upper case only: "A" is a key and "a" is refused. Apart from the two
// named keys a name is exactly one character.
bool IsKeyName(std::string_view key) {
    if (key == "Space" || key == "Escape") return true;
    return key.size() == 1 && ((key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9'));
}

}  // namespace

// The driver and both streams are held by reference, so the caller keeps them alive for as long as
// the runner is used.
ScriptRunner::ScriptRunner(platform::Engine& engine, Driver& driver, RunnerSettings settings, std::ostream& out,
                           std::ostream& err)
    : _engine(engine), _driver(driver), _settings(std::move(settings)), _out(out), _err(err) {}

// The table is built once and lives until the program ends, so the name RunCommand keeps in
// _command stays valid. A new command needs an entry here and a handler that takes the trimmed
// text after the name.
const std::vector<ScriptRunner::Command>& ScriptRunner::Commands() {
    static const std::vector<Command> commands = {
        {"wait", &ScriptRunner::Wait},
        {"frames", &ScriptRunner::FramesCommand},
        {"long-frame", &ScriptRunner::LongFrame},
        {"file", &ScriptRunner::File},
        {"set-file", &ScriptRunner::SetFile},
        {"block-file", &ScriptRunner::BlockFile},
        {"load", &ScriptRunner::Load},
        {"tap", &ScriptRunner::Tap},
        {"tap-at", &ScriptRunner::TapAt},
        {"pointer-down", &ScriptRunner::PointerDown},
        {"key", &ScriptRunner::Key},
        {"get", &ScriptRunner::Get},
        {"dump", &ScriptRunner::Dump},
        {"count", &ScriptRunner::Count},
        {"scene", &ScriptRunner::SceneCommand},
        {"store", &ScriptRunner::Store},
        {"pref", &ScriptRunner::Pref},
        {"set-store", &ScriptRunner::SetStore},
        {"set-pref", &ScriptRunner::SetPref},
        {"reset-progress", &ScriptRunner::ResetProgress},
        {"save-copy", &ScriptRunner::SaveCopy},
        {"load-copy", &ScriptRunner::LoadCopy},
        {"screenshot", &ScriptRunner::Screenshot},
        {"heard", &ScriptRunner::Heard},
        {"felt", &ScriptRunner::Felt},
        {"opened", &ScriptRunner::Opened},
        {"catalogue", &ScriptRunner::Catalogue},
        {"set-network", &ScriptRunner::SetNetwork},
        {"advance-clock", &ScriptRunner::AdvanceClock},
        {"set-ads", &ScriptRunner::SetAds},
        {"fail-ad-show", &ScriptRunner::FailAdShow},
        {"call", &ScriptRunner::Call},
    };
    return commands;
}

// Returns ExitOk when the script ends or the driver stops, and ExitCommandFailed at the first
// failed command; the lines after that one are not run.
int ScriptRunner::Run(std::string_view script) {
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < script.size()) {
        std::size_t end = script.find('\n', start);
        // The last line may lack its line end. It then reaches to the end of the script, and start
        // moves past the size, which ends the loop.
        if (end == std::string_view::npos) end = script.size();
        std::string_view line = Trim(script.substr(start, end - start));
        start = end + 1;
        // Counted before blank lines and # comments are skipped, so the number in an error message
        // is the one an editor shows for the script.
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        std::string failure;
        try {
            RunCommand(line);
        } catch (const CommandFailed& failed) {
            failure = failed.what;
        } catch (const std::exception& e) {
            // An exception from the game's own code ends the script like a failed command, but the
            // message names the command that was running, because the exception's text alone would
            // not say where it came from.
            failure = std::string(_command) + " stopped the game with an error: " + e.what();
        }
        // Flushed after each command and before the error line, so the answers given so far are
        // already out when a failure is reported, and a reader following the output sees each
        // answer as it comes.
        _out.flush();
        if (!failure.empty()) {
            // The failure may quote the script's own text: control characters are not echoed raw.
            _err << "line " << lineNumber << ": " << platform::PrintableText(failure) << '\n';
            _err.flush();
            return ExitCommandFailed;
        }
        // A closed window ends the script between two commands and counts as success. The command
        // during which it closed has already finished normally.
        if (!_driver.Running()) break;
    }
    _out.flush();
    return ExitOk;
}

void ScriptRunner::RunCommand(std::string_view line) {
    auto [name, argument] = FirstWord(line);
    // Names must match exactly, including case. The handler gets an empty view when nothing
    // follows the name and decides for itself whether that is allowed.
    for (const Command& command : Commands()) {
        if (command.name != name) continue;
        // Set before the handler runs, since Run reads it when an exception comes out of that
        // handler.
        _command = command.name;
        (this->*command.handler)(argument);
        return;
    }
    // Cleared so that the name of the previous command does not linger after an unknown one.
    _command = {};
    Fail("unknown command " + Quoted(name));
}

void ScriptRunner::Answer(const std::string& line) { _out << line << '\n'; }

// Steps up to `count` frames and asks the driver before each, so a long wait ends soon after the
// window closes instead of running out. A count of 0 does nothing.
void ScriptRunner::Frames(long long count) {
    for (long long i = 0; i < count && _driver.Running(); ++i) _driver.Frame(_engine);
}

// Turns "nothing matched" into a failed command, so the callers can work with a reference.
// `written` is the selector as the script spelled it, for the message.
Node& ScriptRunner::SelectOrFail(const Selector& selector, std::string_view written) {
    Node* node = selector.Select(_engine, &_selections);
    if (!node) Fail("no object matches " + Quoted(written));
    return *node;
}

// --- Time -----------------------------------------------------------------------------------------

void ScriptRunner::Wait(std::string_view argument) {
    NeedArgument(argument, "wait SECONDS");
    double seconds = 0;
    if (!ParseDecimal(argument, seconds) || seconds < 0)
        Fail("malformed number " + Quoted(argument) + ": wait takes seconds from 0, as in 1.5");
    // At 60 fps, wait 1.5 steps 90 frames, and wait 0.01 is 0.6 of a frame and steps one. wait 0
    // steps none.
    long long frames = FramesForSeconds(seconds, _settings.fps);
    // An absurd wait is refused instead of started. At 60 fps the limit is about 35.8 million
    // seconds; larger values, which FramesForSeconds holds at about 9.2e18 frames, also end here.
    if (frames > INT_MAX) Fail("wait " + std::string(argument) + " is too long");
    Frames(frames);
}

void ScriptRunner::LongFrame(std::string_view argument) {
    NeedArgument(argument, "long-frame SECONDS");
    double seconds = 0;
    if (!ParseDecimal(argument, seconds) || seconds <= 0)
        Fail("malformed number " + Quoted(argument) + ": long-frame takes seconds above 0, as in 3");
    // The seconds go to the driver as the length of a single frame and are not divided into frames
    // as in Wait. That is why 0 is refused here and allowed there.
    if (_driver.Running()) _driver.LongFrame(_engine, seconds);
}

// --- Text files of the data folder (the settings file) ------------------------------------------

void ScriptRunner::File(std::string_view argument) {
    NeedArgument(argument, "file NAME");
    std::string text, error;
    _engine.Files().Forget(argument);  // as it is on the disk, whoever wrote it
    // A missing file is a valid answer, null, and the script goes on; only a failed read leaves
    // the switch and fails the command. An empty file answers "", which keeps the two apart.
    switch (_engine.Files().Read(argument, &text, &error)) {
        case platform::TextFiles::ReadStatus::Ok:
            Answer("file " + std::string(argument) + " = " + Compact(MemberJson(text)));
            return;
        case platform::TextFiles::ReadStatus::Missing: Answer("file " + std::string(argument) + " = null"); return;
        case platform::TextFiles::ReadStatus::Failed: break;
    }
    Fail("cannot read the file " + Quoted(argument) + ": " + error);
}

void ScriptRunner::SetFile(std::string_view argument) {
    auto [name, jsonText] = FirstWord(argument);
    if (name.empty() || jsonText.empty()) Fail("set-file takes a file name and its text as a JSON string");
    // The JSON string lets a text of several lines fit on one script line, with its line ends
    // written as \n. Malformed JSON is not a string and gets the same message.
    MemberJson text = platform::ParseJsonLimited<MemberJson>(jsonText);
    if (!text.is_string()) Fail("set-file needs the text as a JSON string in quotes, not " + Quoted(jsonText));
    std::string error;
    // The file may be a save-store value too: the store reads it again.
    _engine.Store().Forget(name);
    if (!_engine.Files().Write(name, text.get<std::string>(), &error))
        Fail("cannot write the file " + Quoted(name) + ": " + error);
}

void ScriptRunner::BlockFile(std::string_view argument) {
    NeedArgument(argument, "block-file NAME");
    // The name is joined to the folder's path below and what it names is removed, so a name with a
    // slash or ".." must not pass: it could reach outside the data folder.
    if (!platform::SaveStore::IsValidIdentifier(argument)) Fail(Quoted(argument) + " is not a plain file name");
    // A folder in the file's place: every read and write of the file fails, as without access.
    std::error_code ec;
    std::filesystem::path path = _engine.Files().Folder() / std::string(argument);
    // The result of this call is not kept, as the next call overwrites ec. A file that is not
    // there is no error, and if a file could not be removed, creating a folder in its place fails
    // and reports it.
    std::filesystem::remove(path, ec);
    // The inner folder keeps the outer one from being empty, so a plain remove of the path fails
    // too. Blocking the same name twice succeeds, as folders that already exist are no error.
    std::filesystem::create_directories(path / "blocked", ec);
    // Neither the store nor the text files answer from memory for it any more.
    _engine.Store().Forget(argument);
    _engine.Files().Forget(argument);
    // Tested after both Forget calls, because the file may already be gone from the disk even when
    // the folder could not be made.
    if (ec) Fail("cannot block the file " + Quoted(argument) + ": " + ec.message());
}

void ScriptRunner::FramesCommand(std::string_view argument) {
    NeedArgument(argument, "frames N");
    int frames = 0;
    if (!ParseWholeNumber(argument, frames) || frames < 0)
        Fail("malformed number " + Quoted(argument) + ": frames takes a whole number from 0");
    Frames(frames);
}

void ScriptRunner::Load(std::string_view argument) {
    NeedArgument(argument, "load SCENE");
    const auto& list = _engine.BuildList();
    // Only names in the engine's build list are accepted, and the message lists them in that
    // order.
    if (std::find(list.begin(), list.end(), argument) == list.end()) {
        std::string names;
        for (auto& n : list) names += (names.empty() ? "" : ", ") + n;
        Fail("no scene named " + Quoted(argument) + " in the build list (" + names + ")");
    }
    // Between two frames a change now is the same as one requested at the end of the last frame.
    _engine.LoadSceneNow(argument);
}

// --- Input: each command queues its input and runs the one frame that delivers it -------------------

void ScriptRunner::Tap(std::string_view argument) {
    // The selector is resolved before anything is queued, so a tap on an object that does not
    // exist fails without leaving input behind or moving time.
    Selector selector = ParseSelectorOrFail(argument);
    Node& node = SelectOrFail(selector, argument);
    _engine.GetInput().QueueTapOn(&node);
    Frames(1);
}

void ScriptRunner::TapAt(std::string_view argument) {
    NeedArgument(argument, "tap-at X Y");
    auto [xText, rest] = FirstWord(argument);
    auto [yText, extra] = FirstWord(rest);
    // "540 960" leaves `extra` empty, "540" leaves yText empty, and "540 960 7" leaves "7" in
    // `extra`; the last two are refused.
    if (yText.empty() || !extra.empty()) Fail("tap-at takes two numbers, X and Y, not " + Quoted(argument));
    double x = 0, y = 0;
    if (!ParseDecimal(xText, x)) Fail("malformed number " + Quoted(xText));
    if (!ParseDecimal(yText, y)) Fail("malformed number " + Quoted(yText));
    // Script pixels are counted from the top-left of the display (1080 x 1920 unless --screen gave
    // another), as on a screenshot; the engine's screen points from the bottom-left, and a display
    // wider than the screen shows it between bars.
    const platform::Camera& camera = _engine.MainCamera();
    const platform::Vec2 display = camera.DisplaySize();
    // Both edges count as inside: on a 1080 x 1920 display 1080 1920 passes this check and 1081 0
    // does not.
    if (x < 0 || x > display.x || y < 0 || y > display.y)
        Fail(fmt::format("{} {} lies outside the {} x {} screen", xText, yText, display.x, display.y));
    const std::optional<platform::Vec2> point =
        platform::sdl::ScreenFit::Of(camera.ScreenSize(), static_cast<int>(display.x), static_cast<int>(display.y))
            .ToScreen({static_cast<float>(x), static_cast<float>(y)});
    // A point can lie on the display and still show no part of the game, when the two differ in
    // shape. ToScreen gives no point for it, and the command fails instead of tapping the nearest
    // edge.
    if (!point) Fail(fmt::format("{} {} lies on the bars beside the screen", xText, yText));
    _engine.GetInput().QueueTapAt(*point);
    Frames(1);
}

void ScriptRunner::PointerDown(std::string_view argument) {
    NoArgument("pointer-down", argument);
    _engine.GetInput().QueuePointerDown();
    Frames(1);
}

void ScriptRunner::Key(std::string_view argument) {
    NeedArgument(argument, "key K");
    if (!IsKeyName(argument)) Fail("unknown key " + Quoted(argument) + "; keys are A-Z, 0-9, Space and Escape");
    _engine.GetInput().QueueKeyDown(std::string(argument));
    Frames(1);
}

// --- Queries --------------------------------------------------------------------------------------

platform::MemberJson ScriptRunner::GetValue(std::string_view reference) {
    std::optional<MemberReference> split = SplitMemberReference(reference);
    if (!split) Fail("get needs SELECTOR.MEMBER, as in #LevelText.text, not " + Quoted(reference));
    Selector selector = ParseSelectorOrFail(split->selector);
    Node& node = SelectOrFail(selector, split->selector);
    return ReadMember(selector, split->selector, node, split->member);
}

platform::MemberJson ScriptRunner::DumpValue(std::string_view selectorText) {
    Selector selector = ParseSelectorOrFail(selectorText);
    return DumpObject(SelectOrFail(selector, selectorText));
}

// Unlike the commands that need an object, no match is an answer here: the count is 0 and nothing
// fails.
int ScriptRunner::CountOf(std::string_view selectorText) {
    return ParseSelectorOrFail(selectorText).Count(_engine, &_selections);
}

// Empty when no scene is active, which the scene command prints as null.
std::optional<std::string> ScriptRunner::SceneName() {
    platform::Scene* scene = _engine.ActiveScene();
    if (!scene) return std::nullopt;
    return scene->Name();
}

void ScriptRunner::Get(std::string_view argument) {
    NeedArgument(argument, "get SELECTOR.MEMBER");
    Answer(std::string(argument) + " = " + Compact(GetValue(argument)));
}

void ScriptRunner::Dump(std::string_view argument) {
    Answer(std::string(argument) + " = " + Compact(DumpValue(argument)));
}

void ScriptRunner::Count(std::string_view argument) {
    Answer("count " + std::string(argument) + " = " + std::to_string(CountOf(argument)));
}

void ScriptRunner::SceneCommand(std::string_view argument) {
    NoArgument("scene", argument);
    std::optional<std::string> name = SceneName();
    Answer("scene = " + Compact(name ? MemberJson(*name) : MemberJson(nullptr)));
}

// --- Stores ---------------------------------------------------------------------------------------

void ScriptRunner::Store(std::string_view argument) {
    KeyArgument key = ParseKey(argument, "store");
    if (!key.rest.empty()) Fail("store takes one key; for a key with blanks write it in double quotes");
    CheckStoreKey(key.key, key.written);
    // The raw text is read, not a parsed value, so that a number can be shown in its stored
    // spelling and a damaged file can still be shown as a string.
    std::optional<std::string> raw = _engine.Store().LoadRaw(key.key);
    Answer("store " + EscapedControls(key.written) + " = " +
           (raw ? EscapedControls(StoredValueJson(key.key, *raw)) : std::string("null")));
}

// Takes the key itself, without the quoted form that ParseKey decodes, and returns the parsed
// value. A number therefore does not keep its stored spelling as it does in the store command's
// answer.
platform::MemberJson ScriptRunner::StoreValue(std::string_view keyText) {
    const std::string key(keyText);
    CheckStoreKey(key, keyText);
    std::optional<std::string> raw = _engine.Store().LoadRaw(key);
    if (!raw) return nullptr;
    std::string why;
    MemberJson value = platform::ParseJsonLimited<MemberJson>(*raw, &why);
    if (!value.is_discarded()) return value;
    ReportNotOneValue(key, why);
    return MemberJson(*raw);
}

void ScriptRunner::Pref(std::string_view argument) {
    KeyArgument key = ParseKey(argument, "pref");
    if (!key.rest.empty()) Fail("pref takes one key; for a key with blanks write it in double quotes");
    std::optional<int> value = _engine.Prefs().Find(key.key);
    Answer("pref " + EscapedControls(key.written) + " = " + (value ? std::to_string(*value) : std::string("null")));
}

void ScriptRunner::SetStore(std::string_view argument) {
    KeyArgument key = ParseKey(argument, "set-store");
    NeedArgument(key.rest, "set-store KEY JSON");
    CheckStoreKey(key.key, key.written);
    auto json = platform::ParseJsonLimited(key.rest);
    if (json.is_discarded()) Fail("malformed JSON " + Quoted(key.rest));
    // null, arrays and objects are refused although they are valid JSON.
    if (!json.is_number() && !json.is_boolean() && !json.is_string())
        Fail("set-store takes a number, true, false or a string in double quotes, not " + Quoted(key.rest));
    // The text is saved as the script wrote it and not re-written from the parsed value, so 1.50
    // is stored as 1.50.
    if (!_engine.Store().SaveRaw(key.key, key.rest)) Fail("the save store could not write " + std::string(key.written));
}

// What the settings' reset of progress does to the saved progress: every save-store value goes,
// with the level-ups still owed of the preference store (its other entries stay). The scene that runs keeps going; load one to see a fresh start.
void ScriptRunner::ResetProgress(std::string_view argument) {
    NoArgument("reset-progress", argument);
    progress::SavedProgress(_engine).DeleteAll();
}

// The settings menu's "Save a copy" and "Load a copy", with FILE as the player's file (a path as
// given, from the working folder). What the game makes of it is in its log lines and on its
// notice; a refused file is the game's answer, not a failed command. A load that is taken asks
// for the entry screen, which comes at the end of the next frame.
void ScriptRunner::SaveCopy(std::string_view argument) {
    NeedArgument(argument, "save-copy FILE");
    // A relative path is taken from the process's working folder and not from the data folder that
    // file and set-file use.
    platform::KeptFile file{std::filesystem::path(std::string(argument))};
    shell::ProgressCopies::Save(_engine, file);
}

void ScriptRunner::LoadCopy(std::string_view argument) {
    NeedArgument(argument, "load-copy FILE");
    platform::KeptFile file{std::filesystem::path(std::string(argument))};
    shell::ProgressCopies::Load(_engine, file);
}

void ScriptRunner::SetPref(std::string_view argument) {
    KeyArgument key = ParseKey(argument, "set-pref");
    NeedArgument(key.rest, "set-pref KEY N");
    int value = 0;
    if (!ParseWholeNumber(key.rest, value)) Fail("malformed number " + Quoted(key.rest) + ": set-pref takes a whole number");
    _engine.Prefs().SetInt(key.key, value);
    // The value is read back to learn whether the write took effect. A key that is still absent
    // gives an empty optional, which also differs from the number.
    if (_engine.Prefs().Find(key.key) != value)
        Fail("the preference store could not write " + std::string(key.written));
}

// --- Services -------------------------------------------------------------------------------------

void ScriptRunner::Screenshot(std::string_view argument) {
    NeedArgument(argument, "screenshot FILE");
    // The picture is drawn by the window library's renderer, loaded by the first screenshot.
    std::string why;
    const WindowLibrary* library = GetWindowLibrary(&why);
    if (!library) Fail("could not write the screenshot " + Quoted(argument) + ": " + why);
    if (!library->saveScreenshot(_engine, std::filesystem::path(std::string(argument))))
        Fail("could not write the screenshot " + Quoted(argument));
}

void ScriptRunner::Heard(std::string_view argument) {
    NoArgument("heard", argument);
    MemberJson list = MemberJson::array();
    for (const platform::PlayRecord& play : _engine.Audio().TakeHeard()) {
        MemberJson entry = {{"name", play.name}, {"volume", platform::FloatJson(play.volume)},
                            {"pitch", platform::FloatJson(play.pitch)}};
        // The entry is written only for music, so an entry without "music" is any other sound.
        if (play.music) entry["music"] = true;
        list.push_back(std::move(entry));
    }
    Answer("heard = " + Compact(list));
}

void ScriptRunner::Felt(std::string_view argument) {
    NoArgument("felt", argument);
    MemberJson list = MemberJson::array();
    for (const platform::HapticPulse& pulse : _engine.GetHaptics().TakeFelt())
        list.push_back({{"amplitude", platform::FloatJson(pulse.amplitude)},
                        {"frequency", platform::FloatJson(pulse.frequency)},
                        {"duration", platform::FloatJson(pulse.duration)}});
    Answer("felt = " + Compact(list));
}

void ScriptRunner::Opened(std::string_view argument) {
    NoArgument("opened", argument);
    MemberJson list = MemberJson::array();
    for (const std::string& url : _engine.Links().TakeOpened()) list.push_back(url);
    Answer("opened = " + Compact(list));
}

void ScriptRunner::Catalogue(std::string_view argument) {
    NoArgument("catalogue", argument);
    MemberJson list = MemberJson::array();
    // The catalogue is an optional callback of the settings; a run without one answers an empty
    // list and does not fail.
    if (_settings.catalogue)
        for (const std::string& name : _settings.catalogue()) list.push_back(name);
    Answer("catalogue = " + Compact(list));
}

// --- Device and ads service ----------------------------------------------------------------------

void ScriptRunner::SetNetwork(std::string_view argument) {
    // A missing argument is neither word, so it fails here with the same message and needs no
    // check of its own.
    if (argument != "on" && argument != "off") Fail("set-network takes on or off, not " + Quoted(argument));
    _engine.GetNetwork().SetReachability(argument == "on" ? platform::NetworkReachability::ReachableViaLocalAreaNetwork
                                                          : platform::NetworkReachability::NotReachable);
}

void ScriptRunner::AdvanceClock(std::string_view argument) {
    NeedArgument(argument, "advance-clock SECONDS");
    double seconds = 0;
    if (!ParseDecimal(argument, seconds))
        Fail("malformed number " + Quoted(argument) + ": advance-clock takes seconds, as in 14400");
    _engine.Clock().Advance(seconds);
}

static platform::LocalAdsService& LocalAdsOrFail(platform::Engine& engine) {
    // The cast is made on a pointer, so another kind of ads service gives null and a readable
    // failure; a cast on the reference would throw std::bad_cast.
    auto* local = dynamic_cast<platform::LocalAdsService*>(&engine.Ads());
    if (!local) Fail("this run's ads service is not the local one");
    return *local;
}

void ScriptRunner::SetAds(std::string_view argument) {
    // Uses the same words as the command line's ads setting, through the same parser. An empty
    // argument is refused by it like any unknown word.
    std::optional<platform::AdFill> fill = ParseAdFill(argument);
    if (!fill) Fail("set-ads takes fill, nofill or error, not " + Quoted(argument));
    LocalAdsOrFail(_engine).SetFill(*fill);
}

void ScriptRunner::FailAdShow(std::string_view argument) {
    NoArgument("fail-ad-show", argument);
    LocalAdsOrFail(_engine).FailNextShow();
}

void ScriptRunner::Call(std::string_view argument) {
    NeedArgument(argument, "call SELECTOR.OPERATION");
    std::optional<MemberReference> reference = SplitMemberReference(argument);
    if (!reference)
        Fail("call needs SELECTOR.OPERATION, as in GoogleAdMobController.ShowBannerAd, not " + Quoted(argument));
    Selector selector = ParseSelectorOrFail(reference->selector);
    Node& node = SelectOrFail(selector, reference->selector);
    // An owned copy, because an operation may reply long after this command's line has been
    // handled; the prefix tells the script which call the reply belongs to.
    std::string prefix = std::string(argument) + " -> ";
    // The reply may be kept by the game and run after the runner is gone. The weak pointer is
    // tested before the stream is touched, so a late reply is dropped and does not write through a
    // dangling pointer.
    std::weak_ptr<bool> alive = _alive;
    std::ostream* out = &_out;
    platform::OperationReply reply = [alive, out, prefix](const std::string& text) {
        if (alive.lock()) *out << prefix << text << '\n';
    };
    // A list of weak handles is taken first, since an operation may change the node's behaviours
    // or destroy some of them. The loop then neither walks a changing list nor calls a destroyed
    // behaviour.
    std::vector<platform::Weak<platform::Behaviour>> behaviours;
    for (auto& b : node.Behaviours()) behaviours.emplace_back(b.get());
    for (auto& weak : behaviours) {
        platform::Behaviour* b = weak.Get();
        // The first behaviour that accepts the operation ends the search, so one command performs
        // it once. One frame follows, as after input, and a reply given during it is printed
        // before the next command runs.
        if (b && b->CallOperation(reference->member, reply)) {
            Frames(1);
            return;
        }
    }
    Fail("no behaviour of " + Quoted(reference->selector) + " has an operation " + Quoted(reference->member) +
         " that scripts may call");
}

}  // namespace app
