#include "app/Bot.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/BotInventory.h"
#include "app/BotPolicy.h"
#include "app/BotSession.h"
#include "app/BotTutorial.h"
#include "app/ScriptRunner.h"
#include "platform/Log.h"
#include "progress/Keys.h"
#include "shell/SceneNames.h"

using progress::Keys;

namespace app {
namespace {

using Json = BotSession::Json;

constexpr std::string_view BattleScene = shell::scene_names::Game;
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
    bool abandoned = false;  // left unfinished: no move changed anything
    int stars = 0;
    int coins = 0;
    double seconds = 0;
    std::vector<std::string> deck;  // the characters it played with, in deck order
};

std::string LevelLine(const LevelResult& r) {
    return fmt::format("level {}: {}, {} {}, {:+d} {}, {:.1f} s", r.number,
                       r.won ? "win" : (r.abandoned ? "abandoned" : "loss"), r.stars,
                       r.stars == 1 ? "star" : "stars", r.coins, r.coins == 1 || r.coins == -1 ? "coin" : "coins",
                       r.seconds) +
           ", deck " + fmt::format("{}", fmt::join(r.deck, ", "));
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
        : _session(engine, driver, settings.fps, settings.watchdogSeconds), _settings(settings), _out(out),
          _inventory(_session, out), _tutorial(_session) {}

    void Run() {
        for (int played = 0; played < _settings.levels; ++played) {
            GoToBattle();
            LevelResult result = PlayLevel();
            std::optional<int> replay = CountOutcome(result);
            Leave(result, replay.has_value());
            _out << LevelLine(result) << '\n';
            if (replay && result.abandoned)
                _out << fmt::format("[info] bot: level {} abandoned: no move changes anything; replays level {} from "
                                    "the map\n",
                                    result.number, *replay);
            else if (replay)
                _out << fmt::format("[info] bot: level {} lost {} times in a row; replays level {} from the map\n",
                                    result.number, LossesBeforeReplay, *replay);
            _replay = replay;
            _out.flush();
        }
    }

private:
    // --- Between levels ----------------------------------------------------------------------------

    // From whatever scene the game shows into a battle that has had its first frame, the way a
    // player goes: consent on the splash (which leads on by itself), a press on the entry screen
    // and its map button, the inventory when it is worth a visit, then the battle button (or the
    // map's point of a level to replay). One handler per scene; each acts or waits a frame. A
    // level with no card to play opens the inventory at its first frame, and the way goes on from
    // there.
    void GoToBattle() {
        _inventoryVisited = false;
        while (true) {
            const std::string scene = _session.Scene();
            if (scene == BattleScene) {
                // The level loader's first frame reads the level and lays out the field.
                _battleStartFrame = _session.Frame();
                _session.Frames(1);
                if (_session.Scene() == BattleScene) break;
                continue;
            }
            if (AnswerConsentForm()) continue;
            if (scene == shell::scene_names::Splash)
                LeaveSplash();
            else if (scene == shell::scene_names::Entry)
                LeaveEntry();
            else if (scene == shell::scene_names::Map)
                LeaveMap();
            else if (scene == shell::scene_names::Inventory)
                LeaveInventory();
            else
                _session.Load(shell::scene_names::Entry);  // a scene of no player's way (the runner's test scene)
        }
        _session.MarkProgress();
    }

    // The splash leads on to the entry screen by itself; meanwhile the consent form comes up.
    void LeaveSplash() {
        _session.SetWhere("on the splash screen");
        while (_session.Scene() == shell::scene_names::Splash) {
            if (!AnswerConsentForm()) _session.Step("the splash to lead on");
        }
        _session.MarkProgress();
    }

    // Gives consent when the consent form is up (it covers every scene until answered); true
    // when it did something (a tap, or a frame of waiting for the form's buttons).
    bool AnswerConsentForm() {
        if (_session.Count("ConsentFormPanel") == 0) return false;
        if (_session.Count("button:Consent") == 0 || !_session.FullyShown(_session.PathOf("button:Consent"))) {
            _session.Step("the consent form's buttons");
            return true;
        }
        _session.Tap("button:Consent", "the consent form");
        _session.MarkProgress();
        return true;
    }

    void LeaveEntry() {
        _session.SetWhere("on the entry screen");
        const std::string play = _session.PathOf("button:LoadMapScene");
        // A press anywhere swaps the title for the menu.
        if (!_session.Get("GameStartScreen._isActivated").get<bool>()) _session.PointerDown();
        _session.WaitFor("the entry screen's map button", [&] { return _session.FullyShown(play); });
        TapAway("button:LoadMapScene", "the entry screen's map button");
    }

    void LeaveMap() {
        _session.SetWhere("on the map");
        // The map scrolls to the current point first; a player taps once it stands still.
        _session.WaitFor("the map to scroll", [&] { return _session.Get("MapShower._canMoveMap").get<bool>(); });
        if (_tutorial.Confirm()) return;  // the welcome
        if (!_inventoryVisited && (_tutorial.WantsInventory() || _inventory.WorthVisiting()))
            return TapAway("button:LoadInventoryScene", "the map's inventory button");
        if (_replay) {
            // The map builds a window of its path: _allPoints[0] is level _firstPointLevel + 1.
            Json points = _session.Get("MapShower._allPoints");
            const int index = *_replay - 1 - _session.Get("MapShower._firstPointLevel").get<int>();
            _replay.reset();
            if (index >= 0 && index < static_cast<int>(points.size()))
                return TapAway("@" + points[index].get<std::string>(), "the point of the level to replay");
        }
        TapBattleButton();
    }

    void LeaveInventory() {
        if (_tutorial.Confirm()) return;  // the heroes' introduction, before the deck is built
        if (!_inventoryVisited) {
            _inventory.Visit();
            _inventoryVisited = true;
            // The hint to tap a hero, when the deck needed no change.
            if (_tutorial.CurrentStep() == BotTutorial::PickHeroStep) _inventory.PickAHero();
        }
        if (_replay) return TapAway("button:LoadMapScene", "the inventory's map button");
        TapBattleButton();
    }

    void TapBattleButton() {
        if (!_session.Get("button:LoadGameScene.interactable").get<bool>())
            throw BotStopped{"the deck is empty, and the inventory has no card to put into it"};
        TapAway("button:LoadGameScene", "the battle button");
    }

    // Taps what leads out of the scene until the game shows another.
    void TapAway(const std::string& selector, std::string_view what) {
        const std::string scene = _session.Scene();
        while (_session.Scene() == scene) {
            _session.Tap(selector, what);
            if (_session.Scene() != scene) break;
            _session.Step(what);
        }
        _session.MarkProgress();
    }

    // Counts the losses in a row of one level; returns the level to replay (as the game shows
    // it) when they reach LossesBeforeReplay, or the level was abandoned, and there is an
    // earlier level.
    std::optional<int> CountOutcome(const LevelResult& result) {
        if (result.abandoned) {
            _lossesInARow = 0;
            return ReplayLevel(result.number);
        }
        if (result.won) {
            _lossesInARow = 0;
            return std::nullopt;
        }
        _lossesInARow = result.number == _lostLevel ? _lossesInARow + 1 : 1;
        _lostLevel = result.number;
        if (_lossesInARow < LossesBeforeReplay) return std::nullopt;
        std::optional<int> replay = ReplayLevel(result.number);
        if (replay) _lossesInARow = 0;
        return replay;
    }

    // Out of a level: Next after a win, Try again after a loss; for a replay or an abandoned
    // level, the settings menu's restart, which leads to the entry screen (and on to the map).
    void Leave(const LevelResult& result, bool replay) {
        if (result.won) return LeaveThrough("button:LoadNextLevel");
        if (!replay && !result.abandoned) return LeaveThrough(_session.PathOf("button:RestartLevel").insert(0, "@"));
        RestartThroughTheSettingsMenu();
    }

    void RestartThroughTheSettingsMenu() {
        const std::string menu = _session.PathOf("SettingsMenu");
        std::string restart;
        for (int k = 0, count = _session.Count("button:RestartLevel"); k < count && restart.empty(); ++k) {
            std::string path = _session.PathOf(fmt::format("button:RestartLevel[{}]", k));
            if (path.starts_with(menu + "/")) restart = path;
        }
        if (restart.empty()) throw BotStopped{"the settings menu has no restart button"};
        // The restart button folds out to the last of the menu's places.
        const std::string place = _session.Get("SettingsMenu._pointsForButtons").back().get<std::string>();
        if (!_session.Get("SettingsMenu._isOpen").get<bool>()) _session.Tap("button:SwitchSettingsMenu", "the settings menu");
        _session.WaitFor("the settings menu to fold out", [&] {
            Json at = _session.Get("@" + restart + ".node.worldPosition");
            Json to = _session.Get("@" + place + ".node.worldPosition");
            return std::abs(at[0].get<float>() - to[0].get<float>()) < 0.5f &&
                   std::abs(at[1].get<float>() - to[1].get<float>()) < 0.5f;
        });
        // During a level the restart asks "Leave this level?" first: the bot leaves.
        const std::string scene = _session.Scene();
        _session.Tap("@" + restart, "the settings menu's restart");
        if (_session.Scene() != scene) return _session.MarkProgress();
        if (_session.Get("SettingsMenu.leaveQuestionShown").get<bool>())
            return TapAway("button:LeaveScene", "the leave question's Leave");
        TapAway("@" + restart, "the settings menu's restart");
    }

    // --- Looking -----------------------------------------------------------------------------------

    bool Finished() { return _session.Get("FinishAction._isActivated").get<bool>(); }
    bool CanUse() { return _session.Get("PlayerCardMover._canUse").get<bool>(); }
    std::string PathOf(const std::string& selector) { return _session.PathOf(selector); }
    float Shown(const std::string& path) { return _session.Shown(path); }
    bool FullyShown(const std::string& path) { return _session.FullyShown(path); }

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

    void MarkProgress() { _session.MarkProgress(); }
    void Step(std::string_view what) { _session.Step(what); }
    void Tap(const std::string& selector, std::string_view what) { _session.Tap(selector, what); }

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

    // --- In battle ----------------------------------------------------------------------------------

    // Plays the battle scene that has just been built, up to the moment the level can be left.
    LevelResult PlayLevel() {
        const long long start = _battleStartFrame;  // the level's first frame has run (GoToBattle)
        LevelResult result;
        result.number = _session.Get("LevelLoader._totalLevel").get<int>() + 1;
        _session.SetWhere(fmt::format("in level {}", result.number));
        const int coinsAtStart = _session.Get("CoinsCounter.CurrentCount").get<int>();
        _coinsSeen = coinsAtStart;
        _coinsChangeFrame = start;
        _deckPath = PathOf("GameDeck");
        _fullLives.clear();
        _upgradeWaitFrame.reset();
        for (const BotDeckCard& card : ReadDeck())
            result.deck.push_back(_session.Get(fmt::format("PlayerCard[{}].CharacterData", card.index)).get<std::string>());

        TapStartWindowAway();
        _movesWithoutChange = 0;
        while (!Finished() && _movesWithoutChange < MovesWithoutChangeToAbandon) PlayStep();
        result.seconds = _session.Seconds(_session.Frame() - start);
        result.abandoned = !Finished();
        result.won = !result.abandoned && _session.Get("WinWindow._isActivated").get<bool>();
        MarkProgress();

        if (result.abandoned) {
            // Whatever the level paid so far is counted and stored before the bot leaves.
            _session.WaitFor("the coin counter", [&] { return CoinsSettled(); });
        } else if (result.won) {
            WaitToLeaveWon();
            result.stars = StarsOfRating(_session.Get("WinWindow._rewardText").get<std::string>());
        } else {
            WaitToLeave(PathOf("button:RestartLevel"), "the Try again button");
        }
        result.coins = _session.Get("CoinsCounter.CurrentCount").get<int>() - coinsAtStart;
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
        if (_tutorial.Confirm()) return;  // the last hint, once the coins are taken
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
            Finished()) {
            MarkProgress();
            _movesWithoutChange = 0;
        } else {
            ++_movesWithoutChange;
        }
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

    BotSession _session;
    const BotSettings& _settings;
    std::ostream& _out;
    BotInventory _inventory;
    BotTutorial _tutorial;

    bool _inventoryVisited = false;  // since the last level
    int _lostLevel = 0;              // the level of the latest loss, as the game shows it
    int _lossesInARow = 0;           // of that level
    std::optional<int> _replay;      // the earlier level to replay from the map
    int _movesWithoutChange = 0;     // in a row, in this level
    std::string _deckPath;
    long long _battleStartFrame = 0;  // the frame before the battle's first one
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
    std::optional<ErrorLinePrinter> errors;
    if (settings.printsErrors) errors.emplace(out);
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
