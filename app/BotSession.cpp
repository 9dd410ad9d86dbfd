/*
 * Turns the bot's questions and actions into automation runner commands and counts the game frames
 * they take. Actions pass through Run, which sends command text and raises BotStopped on failure,
 * while queries pass through Ask, which fetches values directly and raises the same stop. Waiting
 * is built on both: Step and the two-argument Tap check the watchdog first, then deal with an open
 * ad, then act. The watchdog compares the frame counter with the frame of the last MarkProgress,
 * so callers must mark progress or a long wait ends in a stop.
 */
#include "app/BotSession.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "app/ScriptNumbers.h"
#include "platform/QuotedText.h"

namespace app {

BotSession::BotSession(platform::Engine& engine, Driver& driver, int fps, double watchdogSeconds)
    // The bot never asks for the card catalogue: it reads the cards the scenes show.
    : _runner(engine, driver, RunnerSettings{fps, {}}, _answers, _errors), _fps(fps), _watchdogSeconds(watchdogSeconds) {}

// The cast keeps the fraction: 90 frames at 60 fps are 1.5 seconds, where whole-number division
// would give 1.
double BotSession::Seconds(long long frames) const { return static_cast<double>(frames) / _fps; }
long long BotSession::FramesFor(double seconds) const { return FramesForSeconds(seconds, _fps); }

// The counter moves only after Run returns, so a command that throws adds no frames.
void BotSession::Frames(int count) {
    Run("frames " + std::to_string(count));
    _frame += count;
}

void BotSession::Tap(const std::string& selector) {
    Run("tap " + selector);
    _frame += 1;
}

void BotSession::PointerDown() {
    Run("pointer-down");
    _frame += 1;
}

void BotSession::Load(std::string_view scene) { Run("load " + std::string(scene)); }

// The query runs inside the try, so both a refused command and an exception from the game leave
// here as BotStopped, the latter with a note that the game stopped.
template <typename Query>
auto BotSession::Ask(std::string_view name, std::string_view argument, Query query) {
    auto failed = [&](const std::string& why) {
        std::string command(name);
        if (!argument.empty()) command += " " + std::string(argument);
        return BotStopped{"the command '" + command + "' failed: " + platform::PrintableText(why)};
    };
    try {
        return query();
    } catch (const ScriptRunner::CommandFailed& failure) {
        throw failed(failure.what);
    } catch (const std::exception& e) {
        throw failed(std::string(name) + " stopped the game with an error: " + e.what());
    }
}

BotSession::Json BotSession::Get(const std::string& reference) {
    return Ask("get", reference, [&] { return _runner.GetValue(reference); });
}
BotSession::Json BotSession::Dump(const std::string& selector) {
    return Ask("dump", selector, [&] { return _runner.DumpValue(selector); });
}

int BotSession::Count(const std::string& selector) {
    return Ask("count", selector, [&] { return _runner.CountOf(selector); });
}

std::string BotSession::Scene() {
    std::optional<std::string> name = Ask("scene", "", [&] { return _runner.SceneName(); });
    if (!name) throw BotStopped{"no scene is loaded"};
    return *name;
}

BotSession::Json BotSession::Store(const std::string& key) {
    return Ask("store", key, [&] { return _runner.StoreValue(key); });
}

std::string BotSession::PathOf(const std::string& selector) { return Get(selector + ".node.path").get<std::string>(); }

// Each pass extends the prefix to the next slash and multiplies in the smaller of its x and y
// scales. For A/B/C it asks A/B, then A/B/C, and scales of 0.5 and 0.8 give 0.4. The first segment
// is not asked, so a path without a slash gives 1.
float BotSession::Shown(const std::string& path) {
    float shown = 1;
    std::size_t slash = path.find('/');
    while (slash != std::string::npos) {
        slash = path.find('/', slash + 1);
        Json scale = Get("@" + path.substr(0, slash) + ".node.localScale");
        shown *= std::min(scale[0].get<float>(), scale[1].get<float>());
    }
    return std::max(shown, 0.0f);
}

bool BotSession::FullyShown(const std::string& path) { return Shown(path) >= 1 - 1e-3f; }

void BotSession::CheckProgress(std::string_view what) {
    if (Seconds(_frame - _progressFrame) >= _watchdogSeconds)
        throw BotStopped{
            fmt::format("no progress for {} s of game time {}: waiting for {}", _watchdogSeconds, _where, what)};
}

// Closing an ad already uses up this step's frame, so no second one is run.
void BotSession::Step(std::string_view what) {
    CheckProgress(what);
    if (CloseAd()) return;
    Frames(1);
}

// With an ad open this takes two frames, one to close it and one for the tap itself.
void BotSession::Tap(const std::string& selector, std::string_view what) {
    CheckProgress(what);
    CloseAd();
    Tap(selector);
}

bool BotSession::CloseAd() {
    static const std::string closeAd = "button:CloseAd";
    if (Count(closeAd) == 0 || Count("ConsentFormPanel") > 0) return false;
    Tap(closeAd);
    return true;
}

// Both streams are emptied first, since they are shared by all commands and would otherwise still
// hold the previous answer or error.
std::string BotSession::Run(const std::string& command) {
    _answers.str({});
    _errors.str({});
    if (_runner.Run(command) != ScriptRunner::ExitOk) {
        std::string why = _errors.str();
        // The prefix is 8 characters long and says nothing useful about a single command.
        if (why.starts_with("line 1: ")) why.erase(0, 8);
        while (!why.empty() && why.back() == '\n') why.pop_back();
        throw BotStopped{"the command '" + command + "' failed: " + why};
    }
    std::string answer = _answers.str();
    while (!answer.empty() && answer.back() == '\n') answer.pop_back();
    return answer;
}

// The whole text must be one int: "12" gives 12, while "12/20", an empty label or a number too
// large for int stops the bot.
int LabelNumber(const BotSession::Json& text, std::string_view what) {
    std::string s = text.is_string() ? text.get<std::string>() : text.dump();
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size())
        throw BotStopped{fmt::format("{} reads '{}', not a number", what, s)};
    return value;
}

}  // namespace app
