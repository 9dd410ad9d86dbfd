#pragma once
// What the battle scene takes from the content beyond the content::GameContent records: the sound lists
// that its audio manager is given, the collection track (one collection card for every
// character of the catalogue after the two starters, in catalogue order, which is the order the
// track grants them), and the two small templates of the win window's deck row (the per-card
// experience label and the level-up marker). Made once from the content and kept for the whole
// run, like the content itself: scenes point at the templates.
#include <memory>
#include <vector>

#include "platform/Template.h"
#include "sound/SoundLibrary.h"

namespace results {
class CollectionCardTemplate;
}  // namespace results

namespace content {
class GameContent;
}  // namespace content

namespace scenes {

class BattleAssets {
public:
    // The catalogue's first entries that the player owns from the start, and that the track skips.
    static constexpr int StarterCharacters = 2;

    BattleAssets(const content::GameContent& content, sound::SoundLibrary sounds);
    ~BattleAssets();
    BattleAssets(const BattleAssets&) = delete;
    BattleAssets& operator=(const BattleAssets&) = delete;

    const sound::SoundLibrary& Sounds() const { return _sounds; }
    // The collection track, in the order its cards are won.
    const std::vector<const results::CollectionCardTemplate*>& CollectionTrack() const { return _track; }
    // A label "{0}/{1}" under a card of the win window's deck row (its root carries the Text).
    const platform::Template& ExpTextPrefab() const { return _expTextPrefab; }
    // The marker on a card of the win window's deck row that this win levels up.
    const platform::Template& LevelUpPrefab() const { return _levelUpPrefab; }

private:
    sound::SoundLibrary _sounds;
    std::vector<std::unique_ptr<results::CollectionCardTemplate>> _trackTemplates;
    std::vector<const results::CollectionCardTemplate*> _track;
    platform::Template _expTextPrefab;
    platform::Template _levelUpPrefab;
};

}  // namespace scenes
