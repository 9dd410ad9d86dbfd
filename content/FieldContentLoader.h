#pragma once
// Loads the field content: the field-card templates of content/data/fieldcards.json and the level
// presets of content/data/levels.json. Every mistake throws ContentError with one line naming the
// file and the field, e.g.
//   content/data/levels.json: levels[4].rows[2][1]: no field card named "Goblin"
// Cross-references are checked here: every card a level names must exist.
//
// fieldcards.json: {"cards": [CARD, ...]}, CARD an object with "name" (unique among field
// cards), "kind" ("enemy", "bonus" or "money"), "face" (picture, e.g. "emoji:👹"), "title"
// (optional, shown on the card) and the fields of its kind, under the card's own field names:
//   enemy: "_livesCount" (> 0), "_damage", "_armor", "_exp" (>= 0; 3, 3, 2, 2 when absent) and
//          "_isBoss" (true: the card keeps its numbers at every level; false when absent) and
//          "boss" (true: drawn as the boss of its level, its face on the map's boss point; it
//          grows with the levels like every enemy unless "_isBoss"; false when absent)
//   bonus: "_cardType" ("None", "Lives", "Damage" or "Exp"), "_value" (>= 0, 0), "_pickFX"
//   money: "_cost" (>= 0, 0), "_moneyFX" (a card with its own effect is a chest)
//   An effect is a particle burst, every field optional: "color" [r, g, b] or [r, g, b, a] from
//   0 to 1, "count" (> 0), "speed" (>= 0), "lifetime" (> 0), "size" (> 0), "gravity",
//   "spreadAngle" (>= 0), "emoji".
// levels.json: {"levels": [LEVEL, ...], "repeatFrom": N}, N (optional, 0 when absent, below the
//   number of levels) the index of the first preset that repeats past the last one, and LEVEL an
//   object with "_backgroundSprite" (picture),
//   "_finishCardSprite" (optional picture at the end of the progress bar) and "rows": at least 3
//   rows, front row first, each a list of exactly 3 field card names.
// Keys are checked like every content file: unknown fields and fields written twice stop the load.
#include <filesystem>
#include <string_view>

#include "content/FieldContent.h"

namespace content {

class FieldContentLoader {
public:
    static constexpr std::string_view CardsFile = "content/data/fieldcards.json";
    static constexpr std::string_view LevelsFile = "content/data/levels.json";
    static constexpr std::string_view CardsFileName = "fieldcards.json";
    static constexpr std::string_view LevelsFileName = "levels.json";
    static constexpr int RowsAtLeast = 3;
    static constexpr int CardsPerRow = 3;

    // Reads both files from the content data folder. `look` dresses every card the templates
    // build (the scenes give their card look; without one a card is built bare).
    static FieldContent Load(const std::filesystem::path& folder, battle::FieldCardTemplate::Look look = {});
    // The same from the files' texts (tests, tools); messages name the files as above.
    static FieldContent LoadTexts(std::string_view cardsText, std::string_view levelsText,
                                  battle::FieldCardTemplate::Look look = {});
};

}  // namespace content
