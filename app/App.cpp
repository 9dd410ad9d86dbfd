#include "app/App.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

#include "app/Bot.h"
#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/GameScenes.h"
#include "app/LogPrinter.h"
#include "app/ScriptRunner.h"
#include "app/WindowLibrary.h"
#include "battle/CharacterDataSO.h"
#include "battle/PlayerCardTemplate.h"
#include "content/GameContent.h"
#include "platform/AudioOutput.h"
#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/FolderLock.h"
#include "platform/Haptics.h"
#include "platform/KeptFile.h"
#include "platform/LocalConsentService.h"
#include "platform/Network.h"
#include "platform/QuotedText.h"
#include "platform/Random.h"
#include "platform/ads/LocalAdsService.h"
#include "progress/ProgressCopy.h"

using battle::PlayerCardTemplate;

namespace app {
namespace {

namespace fs = std::filesystem;

// Headless runs without --seed use this one, so that they repeat too.
constexpr std::uint64_t kDefaultSeed = 0;

int BadUsage(std::ostream& err, const std::string& why) {
    err << "deck-heroes: " << why << '\n' << Usage() << '\n';
    err.flush();
    return ExitBadUsage;
}

// The log printer and the engine of one run, on the heap: in a web page the browser runs the
// frames after RunApp has left (platform/sdl/Browser.h), so nothing the frames use may live on
// its stack. The printer comes first so that it prints the log lines of the engine's whole life,
// shutdown too.
struct GameRun {
    std::unique_ptr<platform::FolderLock> lock;  // taken first, let go last
    std::optional<LogPrinter> printer;
    std::unique_ptr<platform::Engine> engine;
};

bool ReadScript(const std::string& path, std::istream& in, std::string& text) {
    std::ostringstream content;
    if (path == "-") {
        content << in.rdbuf();
        text = content.str();
        return !in.bad();
    }
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    content << file.rdbuf();
    text = content.str();
    return !file.bad();
}

// Whether `inner` is `outer` or lies inside it, by their absolute, normalised spellings.
bool IsInside(const fs::path& inner, const fs::path& outer) {
    std::error_code ec;
    fs::path a = fs::weakly_canonical(fs::absolute(inner, ec), ec).lexically_normal();
    fs::path b = fs::weakly_canonical(fs::absolute(outer, ec), ec).lexically_normal();
    auto [end, rest] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    for (auto it = end; it != b.end(); ++it)
        if (!it->empty()) return false;  // a trailing separator is no name
    return true;
}

// Where the player's copy of their progress goes by default: the user's documents folder
// (~/Documents), or the home folder when there is none; without a home, beside the data folder
// (never in it: a load or a reset of progress erases everything there).
fs::path DefaultKeptFolder(const fs::path& dataFolder) {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return fs::absolute(dataFolder).parent_path();
    std::error_code ec;
    const fs::path documents = fs::path(home) / "Documents";
    if (fs::is_directory(documents, ec)) return documents;
    return home;
}

platform::ConsentMode ConsentModeOf(const std::string& name) {
    if (name == "not-required") return platform::ConsentMode::NotRequired;
    if (name == "error") return platform::ConsentMode::Error;
    return platform::ConsentMode::Required;
}

}  // namespace

int RunApp(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           const AppHooks& hooks) {
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.commandLine) return BadUsage(err, parsed.error);
    const CommandLine& line = *parsed.commandLine;
    if (line.help) {
        out << Usage() << '\n';
        out.flush();
        return 0;
    }


    std::string script;
    if (line.scriptPath && !ReadScript(*line.scriptPath, in, script))
        return BadUsage(err, "cannot read the script '" + *line.scriptPath + "'");

    // The per-user folders come from the window library (SDL knows where they are), which a run
    // that names both folders and opens no window never loads.
    const WindowLibrary* library = nullptr;
    if (!line.headless || !line.dataDir || !line.prefsDir) {
        std::string why;
        library = GetWindowLibrary(&why);
        if (!library) {
            err << "deck-heroes: the game cannot start: " << why << '\n';
            err.flush();
            return ExitCannotStart;
        }
    }
    fs::path dataFolder = line.dataDir ? fs::path(*line.dataDir) : library->defaultDataFolder();
    fs::path prefsFolder = line.prefsDir ? fs::path(*line.prefsDir) : library->defaultPrefsFolder();
    if (IsInside(prefsFolder, dataFolder))
        return BadUsage(err, "the preference folder must not lie inside the data folder (a reset of progress would "
                             "erase it)");

    // One game per data folder: a second one on the same folder stops before it reads or writes
    // anything (a folder not made yet is locked once the run is sure to start, below).
    auto run = std::make_shared<GameRun>();
    auto folderInUse = [&](bool create) {
        std::string why;
        if (run->lock || platform::FolderLock::Take(dataFolder.native(), create, &run->lock, &why) !=
                             platform::FolderLock::Result::HeldElsewhere)
            return false;
        const std::string message =
            "Deck Heroes is already running on the data folder " + dataFolder.native() + " (" + why + "); close it first";
        out.flush();
        err << "deck-heroes: " << platform::PrintableText(message) << '\n';
        err.flush();
        if (!line.headless && library) library->showMessage("Deck Heroes", message);
        return true;
    };
    if (folderInUse(/*create=*/false)) return ExitFolderInUse;

    // Headless frames, or a real window; the driver outlives the engine it drives.
    std::unique_ptr<Driver> driver;
    WindowRun* window = nullptr;
    if (line.headless) {
        driver = std::make_unique<HeadlessDriver>(line.fps);
    } else {
        std::unique_ptr<WindowRun> opened = library->openWindow(line.fps, line.screen, nullptr);
        if (!opened) {
            err << WindowRun::NoDisplayMessage << '\n';
            err.flush();
            return ExitBadUsage;
        }
        window = opened.get();
        driver = std::move(opened);
    }

    int status = 0;
    try {
        // The bot prints its own lines instead of the printer, with the log's error lines among
        // them: from the start, so that what the engine says while it is made is seen too.
        run->printer.emplace(out, line.botLevels ? LogPrinter::Lines::ErrorsOnly : LogPrinter::Lines::All);
        // Headless runs repeat without --seed; a game in the window deals new cards every time.
        platform::Random::Seed(line.seed.value_or(line.headless ? kDefaultSeed : std::random_device{}()));
        run->engine = std::make_unique<platform::Engine>(platform::EngineConfig{dataFolder, prefsFolder});
        platform::Engine& engine = *run->engine;
        // The settings menu's copy of the progress: a file in the user's documents folder, or the
        // one the command line names (a page replaces it with a download and a file picker).
        engine.SetKept(std::make_unique<platform::KeptFile>(
            line.copyFile ? fs::path(*line.copyFile)
                          : DefaultKeptFolder(dataFolder) / std::string(progress::ProgressCopy::FileName)));
        // The window's sound, rumble and links come before the scenes are registered: that also
        // makes the services that outlive the scenes, and audio sources take their ids from the
        // output.
        if (window) window->InstallServices(engine);
        if (line.screen && !window)
            engine.MainCamera().SetDisplaySize(
                {static_cast<float>(line.screen->first), static_cast<float>(line.screen->second)});
        // What was heard and felt is kept only for a script to ask about: the window build and
        // the bot, which never ask, keep nothing, so memory stays flat however long they play.
        if (!line.scriptPath) {
            engine.Audio().SetRecording(false);
            engine.GetHaptics().SetRecording(false);
        }
        engine.SetConsent(std::make_unique<platform::LocalConsentService>(engine, ConsentModeOf(line.consent)));
        // The network and the ads service's fill, as the command line sets them; the window's
        // device clock shows the computer's time, a headless one a fixed start.
        engine.GetNetwork().SetReachability(line.networkOn ? platform::NetworkReachability::ReachableViaLocalAreaNetwork
                                                           : platform::NetworkReachability::NotReachable);
        if (auto* ads = dynamic_cast<platform::LocalAdsService*>(&engine.Ads())) ads->SetFill(line.ads);
        if (window) engine.SetClock(std::make_unique<platform::DeviceClock>(platform::DeviceClock::SystemNow()));
        std::shared_ptr<const content::GameContent> content = RegisterScenes(engine);
        // The runner's `catalogue` lists the card catalogue of the loaded content, unless the
        // caller supplies its own list.
        std::function<std::vector<std::string>()> catalogue = hooks.catalogue;
        if (!catalogue && content)
            catalogue = [content] {
                std::vector<std::string> names;
                for (const PlayerCardTemplate* card : content->Catalogue().CardsPrefabs())
                    if (card && card->CharacterData()) names.push_back(card->CharacterData()->Name());
                return names;
            };
        if (engine.BuildList().empty()) return BadUsage(err, "this build has no scenes");
        std::string first = line.scene.value_or(engine.BuildList().front());
        const auto& list = engine.BuildList();
        if (std::find(list.begin(), list.end(), first) == list.end()) {
            std::string names;
            for (auto& n : list) names += (names.empty() ? "" : ", ") + n;
            return BadUsage(err, "--scene " + first + " is not in the build list (" + names + ")");
        }
        if (folderInUse(/*create=*/true)) return ExitFolderInUse;
        engine.LoadSceneNow(first);

        if (line.botLevels) {
            BotSettings settings{*line.botLevels, line.fps};
            settings.printsErrors = false;  // the run's printer does, from the start
            status = RunBot(engine, *driver, settings, out, err);
        } else if (line.scriptPath) {
            ScriptRunner runner(engine, *driver, RunnerSettings{line.fps, catalogue}, out, err);
            status = runner.Run(script);
        } else {
            window->RunUntilClosed(engine, run);
        }
    } catch (const std::exception& e) {
        // Content that does not load, or a scene that cannot be built: no command has run.
        out.flush();
        err << "deck-heroes: the game cannot start: " << e.what() << '\n';
        err.flush();
        return ExitCannotStart;
    }
    out.flush();
    err.flush();
    return status;
}

}  // namespace app
