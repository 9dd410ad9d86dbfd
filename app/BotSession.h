#pragma once
// The bot's eyes and hands: one automation runner command at a time, exactly as a script would
// write it. Its queries take the runner's answers as values (ScriptRunner::GetValue ...): the
// same lookups as the commands, without printing them and reading the text back. It counts the frames it has run
// and keeps the watchdog: a wait or a tap after the watchdog's time without progress stops the
// bot (BotStopped), naming what it was waiting for and where.
#include <sstream>
#include <string>
#include <string_view>

#include "app/ScriptRunner.h"
#include "platform/Members.h"

namespace platform {
class Engine;
}  // namespace platform

namespace app {

class Driver;

// Why the bot stops before it has played every level.
struct BotStopped {
    std::string what;
};

class BotSession {
public:
    using Json = platform::MemberJson;

    BotSession(platform::Engine& engine, Driver& driver, int fps, double watchdogSeconds);

    long long Frame() const { return _frame; }
    double Seconds(long long frames) const;
    long long FramesFor(double seconds) const;

    // --- The runner's commands. Each input command takes one frame.
    void Frames(int count);
    void Tap(const std::string& selector);
    void PointerDown();
    void Load(std::string_view scene);
    Json Get(const std::string& reference);
    Json Dump(const std::string& selector);
    int Count(const std::string& selector);
    std::string Scene();
    // The stored JSON value, null when absent.
    Json Store(const std::string& key);

    // --- Looking.
    std::string PathOf(const std::string& selector);
    // How far an object is shown: the product of its own scale and its parents', 0 when it or a
    // parent is squeezed to zero (hidden), 1 when every scale has grown to one.
    float Shown(const std::string& path);
    bool FullyShown(const std::string& path);

    // --- Waiting, under the watchdog. `what` says what the bot is after, for its stop message.
    void MarkProgress() { _progressFrame = _frame; }
    // Where the bot is, for the stop message ("in level 4", "in the inventory").
    void SetWhere(std::string where) { _where = std::move(where); }
    void CheckProgress(std::string_view what);
    // One frame of waiting.
    void Step(std::string_view what);
    // A tap; it takes one frame.
    void Tap(const std::string& selector, std::string_view what);
    // A full-screen ad holds the game under it: the bot closes it at once, as a player in a hurry
    // does, unless the consent form is drawn over it (the form is answered first, and its close
    // button cannot be reached). Returns whether it closed one (closing it takes the frame).
    bool CloseAd();
    // Frames until `ready` holds (checked before every frame).
    template <typename Ready>
    void WaitFor(std::string_view what, Ready ready) {
        while (!ready()) Step(what);
    }

private:
    // Runs one command; returns its answer line. A failed command stops the bot.
    std::string Run(const std::string& command);
    // The answer of one of the runner's queries; a failed one stops the bot, naming the command
    // (`name` and `argument`) as a script would write it.
    template <typename Query>
    auto Ask(std::string_view name, std::string_view argument, Query query);

    std::ostringstream _answers;
    std::ostringstream _errors;
    ScriptRunner _runner;
    int _fps;
    double _watchdogSeconds;
    long long _frame = 0;
    long long _progressFrame = 0;
    std::string _where;
};

// The number on a label ("12"); `what` names it for the stop message.
int LabelNumber(const BotSession::Json& text, std::string_view what);

}  // namespace app
