/*
 * Reads the save store and the open inventory screen through the session, asks BotPolicy for each
 * choice, and carries it out with taps whose results are read back. On the map WorthVisiting works
 * from the store and from what earlier visits remembered: locked prices, weighed characters,
 * sold-out characters. Visit then buys slots, builds the deck, buys charges and spends them, in
 * that order, since charges are sold only after the last slot and go to the characters BuildDeck
 * left in the deck. Screen paths are read afresh in each stage. Text or a result the bot can't
 * accept ends the run with BotStopped.
 */
#include "app/BotInventory.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "app/BotSession.h"
#include "inventory/InventoryScroll.h"
#include "inventory/SkillChargeShop.h"
#include "inventory/TutorialCalls.h"
#include "progress/Keys.h"
#include "progress/SavedProgress.h"

using progress::SavedProgress;

namespace app {
namespace {

using Json = BotSession::Json;

// Slack for comparing scales read as floats, so that a slot or button that has finished growing
// isn't waited for over a rounding difference.
constexpr float ScaleEpsilon = 1e-3f;
// The upgrade buttons pulse between 1 and 0.9 while charges are left: at 0.9 they are up.
constexpr float UpgradeButtonUp = 0.9f - ScaleEpsilon;
// The labels' wording is part of what the bot relies on: a label without its prefix stops the run
// instead of being read as a wrong number.
constexpr std::string_view SkillLevelPrefix = "Level ";
constexpr std::string_view SkillChancePrefix = "Chance ";

// The store may hold a flag as a boolean or as a number, and both count. A missing value (null) or
// a string reads as false, so an absent "bought" flag means not bought.
bool StoredTrue(const Json& value) {
    return (value.is_boolean() && value.get<bool>()) || (value.is_number() && value.get<double>() != 0);
}

// The fallback covers a missing key and also a number stored as a float: 3.0 isn't an integer to
// the JSON library, so it gives the fallback, not 3.
int StoredInt(const Json& value, int fallback) { return value.is_number_integer() ? value.get<int>() : fallback; }

std::string StoredName(const Json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

}  // namespace

// --- Looking -----------------------------------------------------------------------------------------

std::vector<std::string> BotInventory::StoredNames(int slots, std::string (*identifier)(int)) {
    // Empty slots are dropped, so a position in the result isn't a slot number: slots holding A,
    // nothing, C give A, C.
    std::vector<std::string> names;
    for (int slot = 0; slot < slots; ++slot) {
        std::string name = StoredName(_session.Store(identifier(slot)));
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

std::vector<std::string> BotInventory::StoredDeck() {
    return StoredNames(SavedProgress::DeckSlots, &SavedProgress::DeckCardIdentifier);
}

std::vector<std::string> BotInventory::StoredCollection() {
    return StoredNames(SavedProgress::InventorySlots, &SavedProgress::InventoryCardIdentifier);
}

bool BotInventory::WorthVisiting() {
    // The checks run on the map, where the inventory's nodes can't be asked, so all of them use
    // the store or remembered values. The first reason found decides, and the cheap ones come
    // first.
    std::vector<std::string> deck = StoredDeck();
    if (deck.empty() || !_seen) return true;
    // A store without a coin count yet stands for a player who still has the starting coins, hence
    // that fallback instead of 0.
    const int coins = StoredInt(_session.Store(progress::Keys::TotalCoins), SavedProgress::StartingCoins);
    for (int cost : _lockedCosts)
        if (coins >= cost && !StoredTrue(_session.Store(SavedProgress::DeckSlotBoughtIdentifier(cost)))) return true;
    std::vector<std::string> owned = StoredCollection();
    for (const std::string& name : owned)
        if (!_weighed.contains(name)) return true;
    // The deck joins the list only now: the unweighed check above is about collection cards, while
    // an unspent charge counts for deck characters too.
    owned.insert(owned.end(), deck.begin(), deck.end());
    for (const std::string& name : owned)
        if (StoredInt(_session.Store(SavedProgress::SkillChargesIdentifier(name)), 0) > 0) return true;
    if (BuysCharges()) {
        // Whether some purchase is possible is all that matters here, so the prices needn't keep
        // track of their characters. BuyCharges makes the choice again from the screen.
        std::vector<int> prices;
        for (const std::string& name : deck)
            if (!_soldOut.contains(name)) prices.push_back(NextChargePrice(name));
        if (ChooseChargePurchase(prices, coins)) return true;
    }
    return false;
}

bool BotInventory::BuysCharges() {
    // _lockedCosts is empty before the first visit as well, when no slot has been looked at, so
    // _seen is needed to tell "all bought" from "not known". The stored tutorial step is what
    // shows that the shop is open.
    return _seen && _lockedCosts.empty() &&
           StoredTrue(_session.Store(fmt::format("{}{}", progress::Keys::TutorialDopStepCompleted,
                                                 inventory::SkillUpgradeDopStep)));
}

int BotInventory::NextChargePrice(const std::string& name) {
    // The price follows from how many charges were bought so far, not from how many are unspent.
    // Spending a charge therefore leaves it alone, and it can be computed on the map as well as in
    // the inventory.
    return inventory::SkillChargeShop::Price(
        StoredInt(_session.Store(SavedProgress::BoughtSkillChargesIdentifier(name)), 0));
}

std::vector<BotInventory::DeckPlace> BotInventory::ReadDeck() {
    Json slots = _session.Get("InventoryDeck._deckSlots");
    Json cards = _session.Get("InventoryDeck._deckCards");
    std::vector<DeckPlace> deck;
    // Slots and cards are parallel arrays: entry i of the cards is the card on slot i, and a null
    // entry leaves place.card empty. The index is kept in the place because BuyAffordableSlots
    // sorts the places by price.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        DeckPlace place;
        place.index = static_cast<int>(i);
        place.path = slots[i].get<std::string>();
        Json slot = _session.Dump("@" + place.path);
        place.locked = slot["InventoryDeckSlot"]["IsLocked"].get<bool>();
        place.cost = slot["InventoryDeckSlot"]["_cost"].get<int>();
        place.x = slot["node"]["worldPosition"][0].get<float>();
        if (i < cards.size() && cards[i].is_string()) place.card = cards[i].get<std::string>();
        deck.push_back(place);
    }
    return deck;
}

std::vector<BotInventory::CollectionCard> BotInventory::ReadCollection() {
    Json cards = _session.Get("InventoryCards._inventoryCards");
    std::vector<CollectionCard> collection;
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i].is_string()) collection.push_back({static_cast<int>(i), cards[i].get<std::string>()});
    return collection;
}

BotCharacter BotInventory::ReadCharacter(const std::string& cardPath) {
    // The numbers come from the card's own labels, so the card needn't be selected. The skill
    // chances aren't on it: they are filled in from _chances, and stay at their default until
    // LearnChances has met the character.
    Json card = _session.Dump("@" + cardPath)["PlayerCard"];
    BotCharacter character;
    character.name = StoredName(card["CharacterData"]);
    character.health = LabelNumber(card["_livesText"], cardPath + "._livesText");
    character.damage = LabelNumber(card["_damageText"], cardPath + "._damageText");
    character.armor = LabelNumber(card["_armorText"], cardPath + "._armorText");
    if (auto known = _chances.find(character.name); known != _chances.end()) character.skillChances = known->second;
    return character;
}

std::vector<int> BotInventory::ReadShownChances() {
    // Describes whichever card is selected, so callers must select the right one first.
    std::vector<int> chances;
    for (const Json& row : _session.Get("InventoryCardDataShower._skillsShowers")) {
        const std::string path = row.get<std::string>();
        if (_session.Get("@" + path + ".InventorySkillShower._currentSkill").is_null()) continue;
        std::string text = StoredName(_session.Get("@" + path + ".InventorySkillShower._skillChanceText"));
        if (!text.starts_with(SkillChancePrefix) || !text.ends_with('%'))
            throw BotStopped{fmt::format("{}'s skill chance reads '{}'", path, text)};
        // Cuts off the prefix and the percent sign: "Chance 35%" has 10 characters, the prefix
        // takes 7, and 10 - 7 - 1 = 2 leaves "35".
        text = text.substr(SkillChancePrefix.size(), text.size() - SkillChancePrefix.size() - 1);
        chances.push_back(LabelNumber(Json(text), path + "._skillChanceText"));
    }
    return chances;
}

void BotInventory::LearnChances(const std::string& name, const std::string& cardPath, int collectionSlot) {
    // A known character costs no taps. That is sound because SpendChargesOf writes the new chances
    // after each upgrade. A collectionSlot of -1 means a deck card, which needs no paging.
    if (_chances.contains(name)) return;
    if (collectionSlot >= 0) ShowCollectionSlot(collectionSlot);
    Select(cardPath);
    _chances[name] = ReadShownChances();
}

// --- Acting ------------------------------------------------------------------------------------------

void BotInventory::Visit() {
    _session.SetWhere("in the inventory");
    _session.MarkProgress();
    _seen = true;
    _session.Step("the inventory to open");  // the first frame: the screen comes to life
    BuyAffordableSlots();
    BuildDeck();
    BuyCharges();
    SpendCharges();
}

void BotInventory::BuyAffordableSlots() {
    std::vector<DeckPlace> deck = ReadDeck();
    // Rebuilt from the screen at each visit, then shortened with each purchase. What remains is
    // what WorthVisiting compares with the coins, and an empty list opens the way to buying
    // charges.
    _lockedCosts.clear();
    for (const DeckPlace& place : deck)
        if (place.locked) _lockedCosts.push_back(place.cost);
    // Cheapest first lets the loop stop at the first locked slot the coins don't cover: with 60
    // coins and prices 50 and 100, the first is bought and the 10 left end it.
    std::sort(deck.begin(), deck.end(), [](const DeckPlace& a, const DeckPlace& b) { return a.cost < b.cost; });
    for (const DeckPlace& place : deck) {
        if (!place.locked) continue;
        if (_session.Get("CoinsCounter.CurrentCount").get<int>() < place.cost) break;
        // The price button lies on its slot.
        std::string button;
        // Searched again for each slot, because a purchase can change which price buttons there
        // are. The button's path is kept, not its number k, so later calls still mean the same
        // button.
        for (int k = 0, count = _session.Count("button:BuyUnlock"); k < count && button.empty(); ++k) {
            std::string selector = fmt::format("button:BuyUnlock[{}]", k);
            Json node = _session.Dump(selector)["node"];
            if (std::abs(node["worldPosition"][0].get<float>() - place.x) < 1) button = node["path"].get<std::string>();
        }
        if (button.empty()) continue;
        _session.WaitFor("the price button to show", [&] { return _session.FullyShown(button); });
        // Its price was not covered when the screen opened.
        if (!_session.Get("@" + button + ".interactable").get<bool>()) continue;
        _session.Tap("@" + button, "the price button");
        // Reads the slot back after the tap: if it is still locked, nothing is reported, its price
        // stays in _lockedCosts, and the next slot is tried.
        if (_session.Get("@" + place.path + ".InventoryDeckSlot.IsLocked").get<bool>()) continue;
        _out << fmt::format("[info] bot: bought deck slot {} for {} coins\n", place.index + 1, place.cost);
        _lockedCosts.erase(std::find(_lockedCosts.begin(), _lockedCosts.end(), place.cost));
        _session.MarkProgress();
    }
}

void BotInventory::BuildDeck() {
    // Every change moves one card, and a card goes back only for a stronger one: this many
    // changes mean the screen does not do what the bot asks.
    const int enough = 4 * (SavedProgress::DeckSlots + SavedProgress::InventorySlots);
    for (int changes = 0;; ++changes) {
        // Everything is read again on each pass, since the last change moved a card and the old
        // paths and indexes may no longer fit.
        std::vector<DeckPlace> deck = ReadDeck();
        std::vector<CollectionCard> collection = ReadCollection();
        // Learning comes before weighing: ReadCharacter adds the chances only for characters
        // already in _chances, so the cards are read once here for their names and again below
        // with complete values.
        for (const DeckPlace& place : deck)
            if (place.card) LearnChances(ReadCharacter(*place.card).name, *place.card, -1);
        for (const CollectionCard& card : collection) LearnChances(ReadCharacter(card.path).name, card.path, card.slot);
        std::vector<BotDeckPlace> places;
        for (const DeckPlace& place : deck) {
            BotDeckPlace seen{place.locked, std::nullopt};
            if (place.card) {
                seen.card = ReadCharacter(*place.card);
                _weighed.insert(seen.card->name);
            }
            places.push_back(seen);
        }
        std::vector<BotCharacter> characters;
        for (const CollectionCard& card : collection) {
            characters.push_back(ReadCharacter(card.path));
            _weighed.insert(characters.back().name);
        }
        std::optional<BotDeckChange> change = ChooseDeckChange(places, characters);
        if (!change) return;
        if (changes >= enough) throw BotStopped{"the deck keeps changing in the inventory"};

        const DeckPlace& place = deck[change->place];
        if (change->kind == BotDeckChange::Kind::Put) {
            // change->collection counts the occupied slots, as passed to the policy, while
            // card.slot is the real slot. With cards in slots 0 and 3, index 1 means slot 3, and
            // that is the one to page to.
            const CollectionCard& card = collection[change->collection];
            const std::string& name = characters[change->collection].name;
            ShowCollectionSlot(card.slot);
            Select(card.path);
            _session.Tap("@" + place.path, "a deck slot to take the card");
            if (!_session.Get("InventoryDeck._deckCards")[change->place].is_string())
                throw BotStopped{fmt::format("deck slot {} did not take {}", change->place + 1, name)};
            _out << fmt::format("[info] bot: {} goes into deck slot {}\n", name, change->place + 1);
        } else {
            const std::string& name = places[change->place].card->name;
            Select(*place.card);
            // The count is checked first so that PathOf is asked only once a remove button exists.
            _session.WaitFor("the remove button", [&] {
                return _session.Count("button:TryRemoveFromDeck") > 0 &&
                       _session.FullyShown(_session.PathOf("button:TryRemoveFromDeck"));
            });
            _session.Tap("button:TryRemoveFromDeck", "the remove button");
            // A card still in place ends the deck building: with no room to take it back, the same
            // choice would come up on every further pass.
            if (_session.Get("InventoryDeck._deckCards")[change->place].is_string()) {
                _out << fmt::format("[info] bot: {} stays in deck slot {}: the collection is full\n", name,
                                    change->place + 1);
                return;
            }
            _out << fmt::format("[info] bot: {} leaves deck slot {} for a stronger card\n", name, change->place + 1);
        }
        _session.MarkProgress();
    }
}

void BotInventory::BuyCharges() {
    if (!BuysCharges()) return;
    while (true) {
        // Filled in step with prices, so the index the policy returns fits both. Sold-out
        // characters are left out of both, and each turn of the loop buys a charge, rules out a
        // character or returns.
        std::vector<std::pair<std::string, std::string>> cards;  // name, path
        std::vector<int> prices;
        for (const DeckPlace& place : ReadDeck()) {
            if (!place.card) continue;
            std::string name = ReadCharacter(*place.card).name;
            if (_soldOut.contains(name)) continue;
            prices.push_back(NextChargePrice(name));
            cards.emplace_back(std::move(name), *place.card);
        }
        const int coins = _session.Get("CoinsCounter.CurrentCount").get<int>();
        std::optional<int> choice = ChooseChargePurchase(prices, coins);
        if (!choice) return;
        // Named copies: a lambda below reads them.
        const std::string name = cards[*choice].first;
        const std::string path = cards[*choice].second;
        const int price = prices[*choice];
        const int charges = StoredInt(_session.Store(SavedProgress::SkillChargesIdentifier(name)), 0);
        Select(path);
        const std::string button = _session.PathOf("button:TryBuyCharge");
        // The shop must show this character before SoldOut is read, or the answer could still
        // belong to the one selected before.
        _session.WaitFor("the charge shop", [&] {
            return _session.Get("SkillChargeShop._currentCharacterName") == Json(name) && _session.FullyShown(button);
        });
        // Every skill already fires on every move: nothing more is sold to this character.
        if (_session.Get("SkillChargeShop.SoldOut").get<bool>()) {
            _soldOut.insert(name);
            continue;
        }
        _session.WaitFor("the charge shop's price", [&] { return _session.Get("@" + button + ".interactable").get<bool>(); });
        _session.Tap("@" + button, "the charge shop's button");
        // Both sides of the sale are checked: at a price of 20, 60 coins must become 40, and the
        // stored charges must grow by one.
        if (_session.Get("CoinsCounter.CurrentCount").get<int>() != coins - price ||
            StoredInt(_session.Store(SavedProgress::SkillChargesIdentifier(name)), 0) != charges + 1)
            throw BotStopped{fmt::format("the charge shop sold {} no charge for {} coins", name, price)};
        _out << fmt::format("[info] bot: bought a skill charge for {} for {} coins\n", name, price);
        _session.MarkProgress();
    }
}

void BotInventory::SpendCharges() {
    // Runs after BuildDeck, so chances raised here count towards the deck at the next visit.
    for (const DeckPlace& place : ReadDeck())
        if (place.card) SpendChargesOf(*place.card, -1);
    for (const CollectionCard& card : ReadCollection()) SpendChargesOf(card.path, card.slot);
}

void BotInventory::SpendChargesOf(const std::string& cardPath, int collectionSlot) {
    const std::string name = ReadCharacter(cardPath).name;
    if (StoredInt(_session.Store(SavedProgress::SkillChargesIdentifier(name)), 0) <= 0) return;
    if (collectionSlot >= 0) ShowCollectionSlot(collectionSlot);
    Select(cardPath);
    // The counter has to name this character before its CurrentCount is used, since the count read
    // next decides how many upgrades are made.
    _session.WaitFor("the skill charges to show", [&] {
        return _session.Get("SkillsChargesCounter._currentCharacterName") == Json(name);
    });
    while (true) {
        const int charges = _session.Get("SkillsChargesCounter.CurrentCount").get<int>();
        if (charges <= 0) return;
        Json rows = _session.Get("InventoryCardDataShower._skillsShowers");
        // Rows without a skill stay in the list as empty entries, unlike in ReadShownChances, so
        // that the policy's index also picks the right entry of rows.
        std::vector<std::optional<int>> levels;
        for (const Json& row : rows) {
            const std::string path = row.get<std::string>();
            if (_session.Get("@" + path + ".InventorySkillShower._currentSkill").is_null()) {
                levels.emplace_back();
                continue;
            }
            std::string text = StoredName(_session.Get("@" + path + ".InventorySkillShower._skillLevelText"));
            if (!text.starts_with(SkillLevelPrefix))
                throw BotStopped{fmt::format("{}'s skill level reads '{}'", path, text)};
            levels.push_back(LabelNumber(Json(text.substr(SkillLevelPrefix.size())), path + "._skillLevelText"));
        }
        std::optional<int> row = ChooseSkillRow(levels);
        if (!row) {
            _out << fmt::format("[info] bot: {} keeps {} skill charges: no skill to raise\n", name, charges);
            return;
        }
        const std::string rowPath = rows[*row].get<std::string>();
        std::string button;
        for (int k = 0, count = _session.Count("button:AddLevel"); k < count && button.empty(); ++k) {
            std::string path = _session.PathOf(fmt::format("button:AddLevel[{}]", k));
            // The slash keeps a row from matching another whose name merely begins the same way,
            // as "Row1" would match "Row10/...".
            if (path.starts_with(rowPath + "/")) button = path;
        }
        if (button.empty()) throw BotStopped{fmt::format("the skill row {} has no upgrade button", rowPath)};
        _session.WaitFor("the upgrade button", [&] {
            return _session.Shown(button) >= UpgradeButtonUp && _session.Get("@" + button + ".interactable").get<bool>();
        });
        _session.Tap("@" + button, "the upgrade button");
        // Exactly one charge must be gone after the tap. This also guarantees that the loop ends,
        // as each round lowers the count towards 0.
        if (_session.Get("SkillsChargesCounter.CurrentCount").get<int>() != charges - 1)
            throw BotStopped{fmt::format("the upgrade button of {} took no charge of {}", rowPath, name)};
        const std::string skill = StoredName(_session.Get("@" + rowPath + ".InventorySkillShower._skillNameText"));
        _out << fmt::format("[info] bot: {}'s {} rises to level {}\n", name, skill, *levels[*row] + 1);
        // The card is still selected, so the panel shows its new chances. Without this,
        // LearnChances would keep the old ones, as it skips known characters.
        _chances[name] = ReadShownChances();
        _session.MarkProgress();
    }
}

void BotInventory::PickAHero() {
    std::vector<CollectionCard> collection = ReadCollection();
    if (!collection.empty()) {
        ShowCollectionSlot(collection.front().slot);
        return Select(collection.front().path);
    }
    for (const DeckPlace& place : ReadDeck())
        if (place.card) return Select(*place.card);
}

void BotInventory::ShowCollectionSlot(int slot) {
    // Slots and pages both count from 0, so whole-number division gives the page: if a page held
    // six slots, slot 7 would be on page 1.
    const int page = slot / inventory::InventoryScroll::SlotsPerPage;
    while (true) {
        const int current = _session.Get("InventoryScroll._currentPageNumber").get<int>();
        if (current == page) break;
        // The paging buttons change only at the two ends: one turned off on the way back is
        // turned on again at the far end.
        std::string toward = current < page ? "InventoryScroll._nextButton" : "InventoryScroll._prevButton";
        std::string away = current < page ? "button:ShowPreviousPage" : "button:ShowNextPage";
        // On page 2 and wanting page 0 with the previous button off, the bot taps next until the
        // last page, where previous comes on again, and then goes back. The page number is read
        // anew after each tap.
        const bool can = _session.Get(toward)["interactable"].get<bool>();
        std::string button = can ? (current < page ? "button:ShowNextPage" : "button:ShowPreviousPage") : away;
        _session.Tap(button, "the collection page");
    }
    const std::string path = _session.Get("InventoryCards._inventorySlots")[slot].get<std::string>();
    // The page number can be right while the slot is still growing, and a tap on its card has to
    // wait for that.
    _session.WaitFor("the collection page", [&] {
        return _session.Shown(path) >= inventory::InventoryScroll::ShownScale - ScaleEpsilon;
    });
}

void BotInventory::Select(const std::string& cardPath) {
    _session.Tap("@" + cardPath, "a card to select");
    // Waiting for the mover matters because the callers' next step, a tap on a deck slot or a look
    // at a panel, acts on the selected card.
    _session.WaitFor("the card to be selected", [&] {
        return _session.Get("InventoryCardMover._selectedCard") == Json(cardPath);
    });
}

}  // namespace app
