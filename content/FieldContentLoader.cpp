/*
 * Turns the JSON texts of field cards and levels into card templates and the level presets that
 * point at them. Load fetches both texts and passes them to LoadTexts, which reads the cards
 * before the levels because each level slot is resolved by card name. Both readers fill one
 * FieldContent, and a fault leaves by a thrown ContentError, so a caller gets a complete result or
 * none.
 */
#include "content/FieldContentLoader.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/ContentEntry.h"
#include "content/ContentError.h"
#include "content/ContentJson.h"

using battle::BonusCardType;
using battle::CardsRawPreset;
using battle::FieldCardKind;
using battle::FieldCardTemplate;
using battle::FieldCardValues;
using battle::LevelData;
using battle::LevelsDataSO;

namespace content {
namespace {

using Range = ContentEntry::Range;

BonusCardType ReadBonusType(const ContentEntry& card) {
    // Choice returns a position in its list of names, so this array must keep the same order as
    // that list: "Damage" is position 2 and picks BonusCardType::Damage. A new type has to be
    // added at the same place in both.
    constexpr BonusCardType types[] = {BonusCardType::None, BonusCardType::Lives, BonusCardType::Damage,
                                       BonusCardType::Exp};
    return types[card.Choice("_cardType", "bonus type", {"None", "Lives", "Damage", "Exp"})];
}

// Appends one template per record. The kind is looked up on the raw JSON first, because it decides
// which fields the record's entry will allow.
void ReadCards(std::string_view text, const FieldCardTemplate::Look& look, FieldContent& into) {
    const std::string file(FieldContentLoader::CardsFile);
    const Json root = ParseContent(file, text);
    const Json& cards = ContentEntry(file, "", root, {"cards"}, "the file").NonEmptyList("cards", "field card");

    UniqueNames names;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const std::string path = Indexed("cards", i);
        const Json& value = cards[i];
        // The kind lookup below comes before any entry is made, and contains() is false for a
        // value that is not an object, so without this check a bare number would be reported as a
        // missing kind.
        if (!value.is_object()) throw ContentError(file, path, "must be an object");
        // A kind that is absent or not a text becomes "", which matches no branch and ends in the
        // error case.
        const std::string kind = value.contains("kind") && value["kind"].is_string() ? value["kind"].get<std::string>() : "";
        FieldCardValues values;
        // Optional because the entry can only be built inside a branch, with that kind's fields,
        // yet is needed after the branches for the shared ones.
        std::optional<ContentEntry> card;
        if (kind == "enemy") {
            // The list type is written out because emplace cannot deduce it from bare braces.
            card.emplace(file, path, value,
                         std::initializer_list<std::string_view>{"name", "kind", "title", "face", "_livesCount",
                                                                 "_damage", "_armor", "_exp", "_isBoss", "boss"},
                         "an enemy card");
            values.kind = FieldCardKind::Enemy;
            // A stat left out keeps the default that FieldCardValues gives it; a given one must
            // lie between the range's lower end and MaxStat, so lives start at 1 while the other
            // stats may be 0.
            values.livesCount = card->Whole("_livesCount", Range::Positive, values.livesCount, ContentEntry::MaxStat);
            values.damage = card->Whole("_damage", Range::ZeroOrMore, values.damage, ContentEntry::MaxStat);
            values.armor = card->Whole("_armor", Range::ZeroOrMore, values.armor, ContentEntry::MaxStat);
            values.exp = card->Whole("_exp", Range::ZeroOrMore, values.exp, ContentEntry::MaxStat);
            values.isBoss = card->Flag("_isBoss", false);
            // "_isBoss" brings the boss look with it, while "boss" alone gives the look and leaves
            // isBoss false.
            values.showsAsBoss = values.isBoss || card->Flag("boss", false);
        } else if (kind == "bonus") {
            card.emplace(file, path, value,
                         std::initializer_list<std::string_view>{"name", "kind", "title", "face", "_cardType", "_value",
                                                                 "_pickFX"},
                         "a bonus card");
            values.kind = FieldCardKind::Bonus;
            values.cardType = ReadBonusType(*card);
            values.value = card->Whole("_value", Range::ZeroOrMore, 0, ContentEntry::MaxStat);
            if (card->Has("_pickFX")) values.effect = ReadEffect(*card, "_pickFX");
        } else if (kind == "money") {
            card.emplace(file, path, value,
                         std::initializer_list<std::string_view>{"name", "kind", "title", "face", "_cost", "_moneyFX"},
                         "a money card");
            values.kind = FieldCardKind::Money;
            values.cost = card->Whole("_cost", Range::ZeroOrMore, 0, ContentEntry::MaxStat);
            if (card->Has("_moneyFX")) values.effect = ReadEffect(*card, "_moneyFX");
        } else {
            // dump() prints the value as JSON, so a text kind shows in quotes and a kind of 5
            // reads: unknown kind 5 (enemy, bonus or money).
            const std::string problem = value.contains("kind")
                                            ? fmt::format("unknown kind {0} (enemy, bonus or money)", value["kind"].dump())
                                            : std::string("missing (enemy, bonus or money)");
            throw ContentError(file, Join(path, "kind"), problem);
        }
        // One set of names serves all three kinds, so an enemy and a bonus cannot share a name;
        // levels refer to cards by name alone.
        const std::string name = names.Read(*card, "name");
        values.face = card->Text("face");
        if (card->Has("title")) values.title = card->Text("title");
        // Each template has its own allocation, so the pointers that levels take to it survive
        // growth of the list and a move of the FieldContent.
        into.cards.push_back(std::make_unique<FieldCardTemplate>(name, std::move(values), look));
    }
}

// Needs the cards already in `into`; an unknown card name stops the load.
void ReadLevels(std::string_view text, FieldContent& into) {
    const std::string file(FieldContentLoader::LevelsFile);
    const Json root = ParseContent(file, text);
    const ContentEntry top(file, "", root, {"levels", "repeatFrom"}, "the file");
    const Json& levels = top.NonEmptyList("levels", "level");
    // The limit is the last level's position: with 5 levels, 0 to 4 is accepted. NonEmptyList has
    // already ruled out an empty list, which would make the limit -1.
    const int repeatFrom = top.Whole("repeatFrom", Range::ZeroOrMore, 0, static_cast<int>(levels.size()) - 1);

    std::vector<LevelData> presets;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        ContentEntry level(file, Indexed("levels", i), levels[i], {"_backgroundSprite", "_finishCardSprite", "rows"},
                           "a level");
        std::string background = level.Text("_backgroundSprite");
        // Stays unset when the field is absent, which keeps "not given" apart from any text.
        std::optional<std::string> finish;
        if (level.Has("_finishCardSprite")) finish = level.Text("_finishCardSprite");

        const Json& rows = level.List("rows");
        const std::string rowsPath = level.PathOf("rows");
        if (static_cast<int>(rows.size()) < FieldContentLoader::RowsAtLeast)
            level.Fail("rows", fmt::format("{0} rows; a level needs at least {1}", rows.size(),
                                           FieldContentLoader::RowsAtLeast));
        std::vector<CardsRawPreset> rowsRead;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // Rows and slots are lists and texts, not objects, so their faults are thrown directly
            // with a path built here, such as levels[4].rows[2][1].
            const std::string rowPath = Indexed(rowsPath, r);
            const Json& row = rows[r];
            if (!row.is_array()) throw ContentError(file, rowPath, "must be a list of card names");
            if (row.empty()) throw ContentError(file, rowPath, "empty row");
            // From here on the slot index is always below CardsPerRow, and no slot of the preset
            // is left without a card.
            if (static_cast<int>(row.size()) != FieldContentLoader::CardsPerRow)
                throw ContentError(file, rowPath,
                                   fmt::format("{0} cards; a row holds {1}", row.size(), FieldContentLoader::CardsPerRow));
            CardsRawPreset preset;
            for (std::size_t s = 0; s < row.size(); ++s) {
                const std::string slotPath = Indexed(rowPath, s);
                if (!row[s].is_string()) throw ContentError(file, slotPath, "must be a field card name");
                const std::string name = row[s].get<std::string>();
                const FieldCardTemplate* card = into.FindCard(name);
                if (!card)
                    throw ContentError(file, slotPath, fmt::format("no field card named \"{0}\"", name));
                preset.SetCard(static_cast<int>(s), card);
            }
            rowsRead.push_back(preset);
        }
        presets.emplace_back(std::move(rowsRead), std::move(background), std::move(finish));
    }
    // Assigned only after every level has been read, so a fault part way leaves the presets in
    // `into` untouched.
    into.levels = LevelsDataSO("LevelsDataSO", std::move(presets), repeatFrom);
}

}  // namespace

FieldContent FieldContentLoader::Load(const std::filesystem::path& folder, FieldCardTemplate::Look look) {
    // Both files are read before either is parsed, so an unreadable levels file is reported ahead
    // of a fault inside the cards. The short names find the files in the folder; the longer ones
    // appear in messages.
    const std::string cards = ReadContentText(folder / CardsFileName, std::string(CardsFile));
    const std::string levels = ReadContentText(folder / LevelsFileName, std::string(LevelsFile));
    return LoadTexts(cards, levels, std::move(look));
}

FieldContent FieldContentLoader::LoadTexts(std::string_view cardsText, std::string_view levelsText,
                                           FieldCardTemplate::Look look) {
    FieldContent content;
    ReadCards(cardsText, look, content);  // first: the levels name the cards
    ReadLevels(levelsText, content);
    return content;
}

}  // namespace content
