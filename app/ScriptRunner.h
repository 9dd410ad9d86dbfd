#pragma once
// Runs an automation script against a running engine: one command a line, in virtual time, with
// query answers on the output stream (the game's log lines go there too, through a LogPrinter,
// so everything appears in the order it happens). The first command that fails writes one line
// "line N: WHAT" to the error stream and ends the run with exit status 3; no later command runs.
// docs/automation.md describes the commands, their timing and the output forms.
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Selector.h"
#include "platform/Members.h"

namespace platform {
class Engine;
class Node;
}  // namespace platform

namespace app {

class Driver;

struct RunnerSettings {
    int fps = 60;
    // The character names of the card catalogue's templates, in order (the `catalogue` command).
    std::function<std::vector<std::string>()> catalogue;
};

class ScriptRunner {
public:
    static constexpr int ExitOk = 0;
    static constexpr int ExitCommandFailed = 3;

    ScriptRunner(platform::Engine& engine, Driver& driver, RunnerSettings settings, std::ostream& out,
                 std::ostream& err);

    // A command that cannot be carried out: the WHAT of its "line N: WHAT" error.
    struct CommandFailed {
        std::string what;
    };

    // Runs every command of `script`; returns ExitOk, or ExitCommandFailed at the first failure.
    int Run(std::string_view script);

    // The answers of the queries as values, for a caller in this process (the bot): the same
    // lookups and the same failures (thrown as CommandFailed) as the commands, whose answer lines
    // print these values, without the text in between.
    platform::MemberJson GetValue(std::string_view reference);  // get SELECTOR.MEMBER
    platform::MemberJson DumpValue(std::string_view selector);  // dump SELECTOR
    int CountOf(std::string_view selector);                     // count SELECTOR
    std::optional<std::string> SceneName();                     // scene
    // store KEY: the stored value; a file that holds no JSON value as its text (an error line
    // says so); null when nothing is stored.
    platform::MemberJson StoreValue(std::string_view key);

private:
    using Handler = void (ScriptRunner::*)(std::string_view argument);
    struct Command {
        std::string_view name;
        Handler handler;
    };
    static const std::vector<Command>& Commands();

    void RunCommand(std::string_view line);
    void Answer(const std::string& line);
    void Frames(long long count);

    void Wait(std::string_view argument);
    void FramesCommand(std::string_view argument);
    void LongFrame(std::string_view argument);
    void File(std::string_view argument);
    void SetFile(std::string_view argument);
    void BlockFile(std::string_view argument);
    void Load(std::string_view argument);
    void Tap(std::string_view argument);
    void TapAt(std::string_view argument);
    void PointerDown(std::string_view argument);
    void Key(std::string_view argument);
    void Get(std::string_view argument);
    void Dump(std::string_view argument);
    void Count(std::string_view argument);
    void SceneCommand(std::string_view argument);
    void Store(std::string_view argument);
    void Pref(std::string_view argument);
    void SetStore(std::string_view argument);
    void ResetProgress(std::string_view argument);
    void SaveCopy(std::string_view argument);
    void LoadCopy(std::string_view argument);
    void SetPref(std::string_view argument);
    void Screenshot(std::string_view argument);
    void Heard(std::string_view argument);
    void Felt(std::string_view argument);
    void Opened(std::string_view argument);
    void Catalogue(std::string_view argument);
    void SetNetwork(std::string_view argument);
    void AdvanceClock(std::string_view argument);
    void SetAds(std::string_view argument);
    void FailAdShow(std::string_view argument);
    void Call(std::string_view argument);

    platform::Node& SelectOrFail(const Selector& selector, std::string_view written);

    platform::Engine& _engine;
    Driver& _driver;
    RunnerSettings _settings;
    std::ostream& _out;
    std::ostream& _err;
    std::string_view _command;  // the command being run, for messages
    SelectorCache _selections;  // the matches of selectors asked before, while the scenes stay the same
    // Read by replies that operations send later (a reward callback): they print only while the
    // runner lives.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace app
