#pragma once
// The bot in the inventory, with real taps, in this order:
//   1. buys the locked deck slots it can pay for, cheapest first (a price button that the coins
//      covered when the screen opened);
//   2. builds the deck (BotPolicy's ChooseDeckChange): the collection card worth most onto an
//      open, empty deck slot, paging the collection to the card first; with the deck full, the
//      deck card worth least goes back to the collection (the remove button under it) when a
//      collection card is worth more, and that one takes its place. It weighs a card by its
//      numbers and its skills' chances, which it reads in the details panel the first time it
//      meets a character (they change only with the upgrades it makes itself);
//   3. with every deck slot bought, buys skill charges for the deck's characters with the coins
//      (BotPolicy's ChooseChargePurchase: the cheapest next charge first) once the shop is open,
//      passing over a character the shop sells nothing more (every skill certain);
//   4. spends every skill charge: it selects each character with charges and taps the upgrade
//      button of its lowest skill, one charge a tap.
// Each act is one "[info] bot: ..." line (the soak reads the purchases from them):
//   [info] bot: bought deck slot 2 for 50 coins
//   [info] bot: Knight goes into deck slot 1
//   [info] bot: Knight leaves deck slot 1 for a stronger card
//   [info] bot: bought a skill charge for Knight for 20 coins
//   [info] bot: Knight's Shield Block rises to level 2
//
// From the map it decides whether the inventory is worth opening, from the save store as the
// runner shows it: the deck is empty; it has not looked at the inventory in this run (it learns
// the slots' prices there); a locked slot it has seen is affordable; the collection holds a
// character it has not weighed yet; an owned character has an unspent skill charge; or, with
// every slot bought and the shop open, the coins pay for a deck character's next charge.
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/BotPolicy.h"

namespace app {

class BotSession;

class BotInventory {
public:
    BotInventory(BotSession& session, std::ostream& out) : _session(session), _out(out) {}

    bool WorthVisiting();
    // In the inventory scene; returns when everything above is done.
    void Visit();
    // Taps the first card of the collection (or of the deck, when the collection is empty), as a
    // player shown a hero to tap does; nothing when the inventory holds no card.
    void PickAHero();
    // The names the save store holds in the deck, slot by slot, empty slots left out.
    std::vector<std::string> StoredDeck();

private:
    struct DeckPlace {
        int index = 0;  // 0, 1, 2: the slot's place in the deck
        std::string path;
        float x = 0;  // where it lies across the screen
        bool locked = false;
        int cost = 0;
        std::optional<std::string> card;  // the path of the card on it
    };
    struct CollectionCard {
        int slot = 0;  // the collection slot holding it
        std::string path;
    };

    std::vector<DeckPlace> ReadDeck();
    std::vector<CollectionCard> ReadCollection();
    BotCharacter ReadCharacter(const std::string& cardPath);
    // The chances the details panel's skill rows show (rows without a skill left out).
    std::vector<int> ReadShownChances();
    // Selects the card and notes its skills' chances, once per character.
    void LearnChances(const std::string& name, const std::string& cardPath, int collectionSlot);
    std::vector<std::string> StoredCollection();
    // The names the save store holds under identifier(0 .. slots - 1), empty ones left out.
    std::vector<std::string> StoredNames(int slots, std::string (*identifier)(int));

    void WaitForTheScene();
    void BuyAffordableSlots();
    void BuildDeck();
    // Whether the shop sells charges and the bot wants them: every deck slot bought.
    bool BuysCharges();
    // What the deck character's next charge costs, from the save store.
    int NextChargePrice(const std::string& name);
    void BuyCharges();
    void SpendCharges();
    void SpendChargesOf(const std::string& cardPath, int collectionSlot);

    // Pages the collection to the slot's page and waits until the slot has grown in.
    void ShowCollectionSlot(int slot);
    // Taps the card and waits until the mover holds it as the selected card.
    void Select(const std::string& cardPath);

    BotSession& _session;
    std::ostream& _out;
    bool _seen = false;
    std::vector<int> _lockedCosts;  // the prices of the slots seen locked
    std::set<std::string> _weighed;  // the characters already considered for the deck
    std::set<std::string> _soldOut;
    std::map<std::string, std::vector<int>> _chances;  // by character, as the details panel showed them  // characters whose every skill is certain: sold no charge
};

}  // namespace app
