#include "app/Bot.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/BotPolicy.h"
#include "app/ScriptNumbers.h"
#include "app/ScriptRunner.h"
#include "platform/JsonLimits.h"
#include "platform/Log.h"
#include "progress/Keys.h"
#include "progress/SavedProgress.h"
#include "shell/SceneNames.h"

using progress::Keys;
using progress::SavedProgress;

namespace app {
namespace {

using Json = nlohmann::json;

constexpr std::string_view BattleScene = shell::scenes::Game;
// The coin counter adds its coins one every 0.1 s after a pause of 1 s: this long without a
// change, and it has counted everything it was given.
constexpr double CoinsQuietSeconds = 1.2;
// A level-up choice is queued 0.8 s after the kill that earns it; the bot waits that long for it
// before it plays on.
constexpr double UpgradeGraceSeconds = 1.5;
// The scale a selected deck card grows to; the card's return point is recorded when it gets there.
constexpr float SelectedScale = 1.1f;
constexpr double SelectionGraceSeconds = 0.5;
constexpr float ScaleEpsilon = 1e-3f;
// The close button of a full-screen ad (or an advertiser's page).
constexpr std::string_view CloseAdButton = "button:CloseAd";

// Why the bot stops before it has played every level.
struct BotStopped {
    std::string what;
};

// The bot's eyes and hands: one runner command at a time, exactly as a script would write it,
// with the answer read back from the runner's output. Counts the frames it has run.
class RunnerSession {
public:
    RunnerSession(platform::Engine& engine, Driver& driver, const BotSettings& settings)
        : _runner(engine, driver, RunnerSettings{settings.fps, settings.catalogue}, _answers, _errors),
          _fps(settings.fps) {}

    long long Frame() const { return _frame; }
    double Seconds(long long frames) const { return static_cast<double>(frames) / _fps; }
    long long FramesFor(double seconds) const { return FramesForSeconds(seconds, _fps); }

    void Frames(int count) {
        Run("frames " + std::to_string(count));
        _frame += count;
    }
    // A real tap on the object the selector selects; it takes one frame.
    void Tap(const std::string& selector) {
        Run("tap " + selector);
        _frame += 1;
    }
    void Load(std::string_view scene) { Run("load " + std::string(scene)); }

    Json Get(const std::string& reference) { return Value(reference, Run("get " + reference)); }
    Json Dump(const std::string& selector) { return Value(selector, Run("dump " + selector)); }
    int Count(const std::string& selector) {
        return Value("count " + selector, Run("count " + selector)).get<int>();
    }
    std::string Scene() { return Value("scene", Run("scene")).get<std::string>(); }
    // The stored JSON value, null when absent.
    Json Store(const std::string& key) { return Value("store " + key, Run("store " + key)); }
    void SetStore(const std::string& key, const Json& value) { Run("set-store " + key + " " + value.dump()); }
    std::vector<std::string> Catalogue() {
        return Value("catalogue", Run("catalogue")).get<std::vector<std::string>>();
    }

private:
    // Runs one command; returns its answer line. A failed command stops the bot.
    std::string Run(const std::string& command) {
        _answers.str({});
        _errors.str({});
        if (_runner.Run(command) != ScriptRunner::ExitOk) {
            std::string why = _errors.str();
            if (why.starts_with("line 1: ")) why.erase(0, 8);
            while (!why.empty() && why.back() == '\n') why.pop_back();
            throw BotStopped{"the command '" + command + "' failed: " + why};
        }
        std::string answer = _answers.str();
        while (!answer.empty() && answer.back() == '\n') answer.pop_back();
        return answer;
    }

    // The VALUE of an answer "ECHO = VALUE".
    static Json Value(const std::string& echo, const std::string& answer) {
        std::string prefix = echo + " = ";
        if (!answer.starts_with(prefix)) throw BotStopped{"unexpected answer '" + answer + "' to '" + echo + "'"};
        Json value = platform::ParseJsonLimited<Json>(answer.substr(prefix.size()));
        if (value.is_discarded()) throw BotStopped{"the answer '" + answer + "' is no JSON value"};
        return value;
    }

    std::ostringstream _answers;
    std::ostringstream _errors;
    ScriptRunner _runner;
    int _fps;
    long long _frame = 0;
};

// Prints the game's error lines while it exists.
class ErrorLinePrinter {
public:
    explicit ErrorLinePrinter(std::ostream& out)
        : _id(platform::Log::AddSink([&out](platform::LogLevel level, std::string_view text) {
              if (level == platform::LogLevel::Error) out << platform::Log::Format(level, text) << '\n';
          })) {}
    ~ErrorLinePrinter() { platform::Log::RemoveSink(_id); }
    ErrorLinePrinter(const ErrorLinePrinter&) = delete;
    ErrorLinePrinter& operator=(const ErrorLinePrinter&) = delete;

private:
    int _id;
};

struct LevelResult {
    int number = 0;
    bool won = false;
    int stars = 0;
    int coins = 0;
    double seconds = 0;
};

std::string LevelLine(const LevelResult& r) {
    return fmt::format("level {}: {}, {} {}, {:+d} {}, {:.1f} s", r.number, r.won ? "win" : "loss", r.stars,
                       r.stars == 1 ? "star" : "stars", r.coins, r.coins == 1 || r.coins == -1 ? "coin" : "coins",
                       r.seconds);
}

// The number on a card's label.
int LabelNumber(const Json& text, std::string_view what) {
    std::string s = text.is_string() ? text.get<std::string>() : text.dump();
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size())
        throw BotStopped{fmt::format("{} reads '{}', not a number", what, s)};
    return value;
}

// The stars a win window's rating word stands for; 0 while it shows none.
int StarsOfRating(const std::string& rating) {
    if (rating == "EXCELLENT!") return 3;
    if (rating == "GREAT!") return 2;
    if (rating == "WIN!") return 1;
    return 0;
}

class Bot {
public:
    Bot(platform::Engine& engine, Driver& driver, const BotSettings& settings, std::ostream& out)
        : _session(engine, driver, settings), _settings(settings), _out(out) {}

    void Run() {
        StoreDeckIfEmpty();
        _session.Load(BattleScene);
        for (int played = 0; played < _settings.levels; ++played) {
            LevelResult result = PlayLevel();
            _out << LevelLine(result) << '\n';
            _out.flush();
        }
    }

private:
    // --- Looking -----------------------------------------------------------------------------------

    bool Finished() { return _session.Get("FinishAction._isActivated").get<bool>(); }
    bool CanUse() { return _session.Get("PlayerCardMover._canUse").get<bool>(); }
    std::string PathOf(const std::string& selector) {
        return _session.Get(selector + ".node.path").get<std::string>();
    }

    // How far an object is shown: the product of its own scale and its parents', 0 when it or a
    // parent is squeezed to zero (hidden), 1 when every scale has grown to one.
    float Shown(const std::string& path) {
        float shown = 1;
        std::size_t slash = path.find('/');
        while (slash != std::string::npos) {
            slash = path.find('/', slash + 1);
            Json scale = _session.Get("@" + path.substr(0, slash) + ".node.localScale");
            shown *= std::min(scale[0].get<float>(), scale[1].get<float>());
        }
        return std::max(shown, 0.0f);
    }
    bool FullyShown(const std::string& path) { return Shown(path) >= 1 - ScaleEpsilon; }

    // The deck's cards, as PlayerCard[k] selects them (copies of cards elsewhere, in the win
    // window's row, are left out).
    std::vector<BotDeckCard> ReadDeck() {
        std::vector<BotDeckCard> deck;
        int count = _session.Count("PlayerCard");
        for (int k = 0; k < count; ++k) {
            std::string selector = fmt::format("PlayerCard[{}]", k);
            Json card = _session.Dump(selector);
            std::string path = card["node"]["path"].get<std::string>();
            if (!path.starts_with(_deckPath + "/")) continue;
            const Json& members = card["PlayerCard"];
            BotDeckCard seen;
            seen.index = k;
            seen.lives = members["_currentLivesCount"].get<int>();
            seen.damage = LabelNumber(members["_damageText"], selector + "._damageText");
            seen.armor = LabelNumber(members["_armorText"], selector + "._armorText");
            int& full = _fullLives[path];
            full = std::max(full, seen.lives);
            seen.fullLives = full;
            deck.push_back(seen);
        }
        return deck;
    }

    struct FrontCard {
        BotFieldCard card;
        std::string path;
    };

    // The playable cards of the front row.
    std::vector<FrontCard> ReadFront() {
        std::vector<FrontCard> front;
        Json row = _session.Get("CardsSequenceMover._cardsFirstRaw");
        for (std::size_t slot = 0; slot < row.size(); ++slot) {
            if (!row[slot].is_string()) continue;
            std::string path = row[slot].get<std::string>();
            Json object = _session.Dump("@" + path);
            FrontCard seen{{}, path};
            seen.card.slot = static_cast<int>(slot);
            const Json* members = nullptr;
            if (object.contains("EnemyCard")) {
                members = &object["EnemyCard"];
                seen.card.kind = BotFieldKind::Enemy;
                seen.card.lives = (*members)["LivesCount"].get<int>();
                seen.card.damage = (*members)["Damage"].get<int>();
                seen.card.armor = (*members)["Armor"].get<int>();
                seen.card.exp = (*members)["Exp"].get<int>();
            } else if (object.contains("BonusCard")) {
                members = &object["BonusCard"];
                seen.card.kind = BotFieldKind::Bonus;
                seen.card.bonus = static_cast<BotBonusType>((*members)["_cardType"].get<int>());
            } else if (object.contains("MoneyCard")) {
                members = &object["MoneyCard"];
                seen.card.kind = BotFieldKind::Money;
            }
            if (members && (*members)["IsActive"].get<bool>()) front.push_back(seen);
        }
        return front;
    }

    // --- Waiting -----------------------------------------------------------------------------------

    void MarkProgress() { _progressFrame = _session.Frame(); }

    // Stops the bot when nothing has moved for the watchdog's time while it was after `what`.
    void CheckProgress(std::string_view what) {
        if (_session.Seconds(_session.Frame() - _progressFrame) >= _settings.watchdogSeconds)
            throw BotStopped{fmt::format("no progress for {} s of game time in level {}: waiting for {}",
                                         _settings.watchdogSeconds, _levelNumber, what)};
    }
    // One frame of waiting for `what`.
    void Step(std::string_view what) {
        CheckProgress(what);
        if (CloseAd()) return;
        _session.Frames(1);
    }
    // A tap, for `what`; it takes one frame.
    void Tap(const std::string& selector, std::string_view what) {
        CheckProgress(what);
        CloseAd();
        _session.Tap(selector);
    }
    // A full-screen ad holds the game under it: the bot closes it at once, as a player in a hurry
    // does. Returns whether there was one (closing it takes the frame).
    bool CloseAd() {
        if (_session.Count(std::string(CloseAdButton)) == 0) return false;
        _session.Tap(std::string(CloseAdButton));
        return true;
    }

    // Whether the coin counter has counted everything it was given and stored the total.
    bool CoinsSettled() {
        int now = _session.Get("CoinsCounter.CurrentCount").get<int>();
        if (now != _coinsSeen) {
            _coinsSeen = now;
            _coinsChangeFrame = _session.Frame();
        }
        if (_session.Frame() - _coinsChangeFrame < _session.FramesFor(CoinsQuietSeconds)) return false;
        Json stored = _session.Store(Keys::TotalCoins);
        return stored.is_null() || (stored.is_number_integer() && stored.get<int>() == now);
    }

    // --- Acting ------------------------------------------------------------------------------------

    void StoreDeckIfEmpty() {
        for (int slot = 0; slot < SavedProgress::DeckSlots; ++slot) {
            Json name = _session.Store(SavedProgress::DeckCardIdentifier(slot));
            if (name.is_string() && !name.get<std::string>().empty()) return;
        }
        std::vector<std::string> catalogue = _session.Catalogue();
        if (catalogue.empty())
            throw BotStopped{"the stored deck is empty, and the card catalogue lists no character to store as one"};
        catalogue.resize(std::min<std::size_t>(catalogue.size(), 2));
        // All three entries, as the inventory saves its deck.
        for (int slot = 0; slot < SavedProgress::DeckSlots; ++slot)
            _session.SetStore(SavedProgress::DeckCardIdentifier(slot),
                              slot < static_cast<int>(catalogue.size()) ? catalogue[slot] : std::string());
        std::string names = catalogue[0] + (catalogue.size() > 1 ? " and " + catalogue[1] : "");
        _out << "[info] bot: the stored deck is empty; stored " << names << ", the catalogue's first characters\n";
    }

    // Into a battle scene that has just been built: through the map's button when the game
    // shows another scene.
    void EnterBattle() {
        while (_session.Scene() != BattleScene) {
            if (_session.Count("button:LoadGameScene") > 0)
                Tap("button:LoadGameScene", "the battle scene to load");
            else
                _session.Load(BattleScene);
            if (_session.Scene() == BattleScene) break;
            Step("the battle scene to load");
        }
        MarkProgress();
    }

    LevelResult PlayLevel() {
        EnterBattle();
        const long long start = _session.Frame();
        _session.Frames(1);  // the level loader's first frame reads the level and lays out the field
        LevelResult result;
        result.number = _session.Get("LevelLoader._totalLevel").get<int>() + 1;
        _levelNumber = result.number;
        const int coinsAtStart = _session.Get("CoinsCounter.CurrentCount").get<int>();
        _coinsSeen = coinsAtStart;
        _coinsChangeFrame = start;
        _deckPath = PathOf("GameDeck");
        _fullLives.clear();
        _upgradeWaitFrame.reset();

        TapStartWindowAway();
        while (!Finished()) PlayStep();
        result.seconds = _session.Seconds(_session.Frame() - start);
        result.won = _session.Get("WinWindow._isActivated").get<bool>();
        MarkProgress();

        if (result.won) {
            WaitToLeaveWon();
            result.stars = StarsOfRating(_session.Get("WinWindow._rewardText").get<std::string>());
        } else {
            WaitToLeave(PathOf("button:RestartLevel"), "the Try again button");
        }
        result.coins = _session.Get("CoinsCounter.CurrentCount").get<int>() - coinsAtStart;
        LeaveThrough(result.won ? "button:LoadNextLevel" : "button:RestartLevel");
        return result;
    }

    void TapStartWindowAway() {
        std::string window = PathOf("StartWindow");
        while (!FullyShown(window)) Step("the start window");
        Tap("StartWindow", "the start window");
        while (Shown(window) > 0) Step("the start window to close");
        MarkProgress();
    }

    // One decision of the battle: a stat choice, a frame of waiting, or a move.
    void PlayStep() {
        if (ChooseUpgradeIfShown()) return;
        if (!CanUse()) return Step("the end of the move");
        if (UpgradeOnItsWay()) return Step("the level-up choice");
        MakeMove();
    }

    // A level-up was earned and its choice is about to show (the win window already waits for
    // it): a player would wait for it, but not for ever.
    bool UpgradeOnItsWay() {
        bool coming = _session.Get("WinWindow._isPopupOpened").get<bool>() &&
                      _session.Get("UpgradeStatsPopup._cardsSequence").empty();
        if (!coming) {
            _upgradeWaitFrame.reset();
            return false;
        }
        if (!_upgradeWaitFrame) _upgradeWaitFrame = _session.Frame();
        return _session.Frame() - *_upgradeWaitFrame < _session.FramesFor(UpgradeGraceSeconds);
    }

    // Taps the stat choice when the popup shows one; true when it has done something (a tap or a
    // frame of waiting for the buttons to appear).
    bool ChooseUpgradeIfShown() {
        Json queue = _session.Get("UpgradeStatsPopup._cardsSequence");
        if (queue.empty()) return false;
        Json current = _session.Get("UpgradeStatsPopup._currentCard");
        if (!current.is_string()) {
            Step("the level-up choice to show");
            return true;
        }
        const std::string path = current.get<std::string>();
        Json card = _session.Dump("@" + path)["PlayerCard"];
        BotUpgrade upgrade = ChooseUpgrade(LabelNumber(card["_damageText"], path + "._damageText"),
                                           LabelNumber(card["_armorText"], path + "._armorText"));
        std::string button = upgrade == BotUpgrade::Armor ? "button:UpgradeArmor" : "button:UpgradeDamage";
        if (Shown(PathOf(button)) <= 0) {
            Step("the level-up choice to show");
            return true;
        }
        Tap(button, "the level-up choice");
        if (_session.Get("UpgradeStatsPopup._cardsSequence").size() < queue.size()) MarkProgress();
        return true;
    }

    // What tells whether a move changed anything: the field advanced, the enemy was hurt, a card
    // died, the level ended.
    struct Fingerprint {
        int row = 0;
        int targetLives = 0;
        int cards = 0;
    };
    Fingerprint TakeFingerprint(const FrontCard& target) {
        Fingerprint f;
        f.row = _session.Get("CardsSequenceMover._currentPrefabsNumber").get<int>();
        if (target.card.kind == BotFieldKind::Enemy)
            f.targetLives = _session.Get("@" + target.path + ".EnemyCard.LivesCount").get<int>();
        f.cards = _session.Get("GameDeck.CurrentCardsCount").get<int>();
        return f;
    }

    void MakeMove() {
        std::vector<BotDeckCard> deck = ReadDeck();
        std::vector<FrontCard> front = ReadFront();
        std::vector<BotFieldCard> fieldCards;
        for (const FrontCard& f : front) fieldCards.push_back(f.card);
        std::optional<BotMove> move = ChooseMove(deck, fieldCards);
        if (!move) return Step("a card to play");
        const FrontCard& target =
            *std::find_if(front.begin(), front.end(), [&](const FrontCard& f) { return f.card.slot == move->slot; });

        std::string card = fmt::format("PlayerCard[{}]", move->card);
        std::string cardPath = PathOf(card);
        if (_session.Get("PlayerCardMover._selectedCard") != Json(cardPath)) {
            Tap(card, "a card to play");
            // The card's return point is recorded when it has grown: a player's second tap comes
            // later than that.
            const long long tapped = _session.Frame();
            while (_session.Get(card + ".node.localScale")[0].get<float>() < SelectedScale - ScaleEpsilon &&
                   _session.Frame() - tapped < _session.FramesFor(SelectionGraceSeconds))
                Step("the selected card to grow");
        }

        Fingerprint before = TakeFingerprint(target);
        Tap("@" + target.path, "a card to play");
        if (CanUse()) return Step("the move to start");
        while (!CanUse() && !Finished()) Step("the end of the move");
        Fingerprint after = TakeFingerprint(target);
        if (after.row != before.row || after.targetLives < before.targetLives || after.cards < before.cards ||
            Finished())
            MarkProgress();
    }

    void WaitToLeaveWon() {
        std::string next = PathOf("button:LoadNextLevel");
        std::string popup = PathOf("CollectCardPopup");
        bool claimed = false;
        while (true) {
            if (ChooseUpgradeIfShown()) continue;
            if (!FullyShown(next)) {
                Step("the Next button");
                continue;
            }
            // The collection card is counting up: the player claims it when the claim button
            // shows (with the track complete the popup stays hidden).
            if (!claimed && Shown(popup) > 0) {
                if (!FullyShown(PathOf("button:HidePopup"))) {
                    Step("the collection card's claim button");
                    continue;
                }
                Tap("button:HidePopup", "the collection card's claim button");
                claimed = true;
                MarkProgress();
                continue;
            }
            if (StarsOfRating(_session.Get("WinWindow._rewardText").get<std::string>()) == 0) {
                Step("the win window's rating");
                continue;
            }
            if (!CoinsSettled()) {
                Step("the coin counter");
                continue;
            }
            return;
        }
    }

    void WaitToLeave(const std::string& button, std::string_view what) {
        while (true) {
            if (ChooseUpgradeIfShown()) continue;
            if (!FullyShown(button)) {
                Step(what);
                continue;
            }
            if (!CoinsSettled()) {
                Step("the coin counter");
                continue;
            }
            return;
        }
    }

    // Taps the button that leaves the level until the level is gone.
    void LeaveThrough(const std::string& button) {
        while (true) {
            Tap(button, "the level to be left");
            if (_session.Scene() != BattleScene || !Finished()) return MarkProgress();
            Step("the level to be left");
        }
    }

    RunnerSession _session;
    const BotSettings& _settings;
    std::ostream& _out;

    int _levelNumber = 0;
    std::string _deckPath;
    std::map<std::string, int> _fullLives;  // by card path: the most health seen in this level
    long long _progressFrame = 0;
    int _coinsSeen = 0;
    long long _coinsChangeFrame = 0;
    std::optional<long long> _upgradeWaitFrame;
};

}  // namespace

int RunBot(platform::Engine& engine, Driver& driver, const BotSettings& settings, std::ostream& out,
           std::ostream& err) {
    if (settings.levels <= 0) return ScriptRunner::ExitOk;
    ErrorLinePrinter errors(out);
    Bot bot(engine, driver, settings, out);
    int status = ScriptRunner::ExitOk;
    try {
        bot.Run();
    } catch (const BotStopped& stopped) {
        out.flush();
        err << "bot: " << stopped.what << '\n';
        status = BotExitStopped;
    } catch (const nlohmann::json::exception& e) {
        // A member that does not read as the bot expects (a number that is none, say).
        out.flush();
        err << "bot: an answer of the game cannot be read: " << e.what() << '\n';
        status = BotExitStopped;
    }
    out.flush();
    err.flush();
    return status;
}

}  // namespace app
