#include "content/FieldContentLoader.h"

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/ContentError.h"
#include "content/ContentJson.h"
#include "content/FieldCardLook.h"

namespace content {
namespace {

Json Parse(std::string_view file, std::string_view text) {
    try {
        return Json::parse(text, DuplicateKeyGuard(std::string(file)));
    } catch (const Json::parse_error& error) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without its tag.
        std::string_view message = error.what();
        if (auto end = message.find("] "); message.starts_with("[") && end != std::string_view::npos)
            message.remove_prefix(end + 2);
        throw ContentError(std::string(file), "", fmt::format("not valid JSON ({0})", message));
    }
}

// The fields of one object of a content file, read by name. Making it refuses a value that is
// not an object and every key that is not among the allowed ones.
class Entry {
public:
    Entry(std::string_view file, std::string path, const Json& value, std::initializer_list<std::string_view> allowed,
          std::string_view what)
        : _file(file), _path(std::move(path)), _value(value) {
        if (!_value.is_object()) throw ContentError(std::string(_file), _path, "must be an object");
        for (auto it = _value.begin(); it != _value.end(); ++it) {
            bool known = false;
            for (std::string_view name : allowed) known = known || name == it.key();
            if (known) continue;
            std::string list;
            for (std::string_view name : allowed) list += fmt::format("{0}{1}", list.empty() ? "" : ", ", name);
            Fail(it.key(), fmt::format("unknown field of {0} (expected one of: {1})", what, list));
        }
    }

    std::string_view File() const { return _file; }
    std::string PathOf(std::string_view key) const { return Join(_path, key); }
    bool Has(std::string_view key) const { return _value.contains(key); }
    const Json& At(std::string_view key) const { return _value.at(key); }

    [[noreturn]] void Fail(std::string_view key, const std::string& problem) const {
        throw ContentError(std::string(_file), PathOf(key), problem);
    }

    std::string Text(std::string_view key) const {
        if (!Has(key)) Fail(key, "missing (a text that is not empty)");
        const Json& v = At(key);
        if (!v.is_string() || v.get_ref<const std::string&>().empty()) Fail(key, "must be a text that is not empty");
        return v.get<std::string>();
    }
    // A whole number of at least `least`, or `fallback` when absent.
    int Whole(std::string_view key, int least, int fallback) const {
        if (!Has(key)) return fallback;
        const Json& v = At(key);
        const std::string expected = least == 0 ? "a whole number, 0 or more"
                                     : least == 1 ? "a positive whole number"
                                                  : fmt::format("a whole number of at least {0}", least);
        if (!v.is_number_integer()) Fail(key, "must be " + expected);
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            Fail(key, "must be " + expected + " that fits an int");
        const auto number = v.get<std::int64_t>();
        if (number < least || number > std::numeric_limits<int>::max()) Fail(key, "must be " + expected);
        return static_cast<int>(number);
    }
    float Real(std::string_view key, float fallback, bool notNegative, bool positive) const {
        if (!Has(key)) return fallback;
        const Json& v = At(key);
        const char* expected = positive ? "a number above 0" : notNegative ? "a number, 0 or more" : "a number";
        if (!v.is_number()) Fail(key, std::string("must be ") + expected);
        const double number = v.get<double>();
        if ((positive && !(number > 0)) || (notNegative && !(number >= 0))) Fail(key, std::string("must be ") + expected);
        return static_cast<float>(number);
    }
    bool Flag(std::string_view key, bool fallback) const {
        if (!Has(key)) return fallback;
        if (!At(key).is_boolean()) Fail(key, "must be true or false");
        return At(key).get<bool>();
    }
    // The list under `key`, which must be there.
    const Json& List(std::string_view key) const {
        if (!Has(key)) Fail(key, "missing (a list)");
        if (!At(key).is_array()) Fail(key, "must be a list");
        return At(key);
    }

private:
    std::string_view _file;
    std::string _path;
    const Json& _value;
};

std::string ReadFile(const std::filesystem::path& path, std::string_view label) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(std::string(label), "", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

platform::ParticleBurst ReadEffect(const Entry& card, std::string_view key) {
    Entry fx(card.File(), card.PathOf(key), card.At(key),
             {"color", "count", "speed", "lifetime", "size", "gravity", "spreadAngle", "emoji"}, "an effect");
    platform::ParticleBurst burst;
    if (fx.Has("color")) {
        const Json& v = fx.At("color");
        const char* expected = "must be [r, g, b] or [r, g, b, a], each from 0 to 1";
        if (!v.is_array() || v.size() < 3 || v.size() > 4) fx.Fail("color", expected);
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number() || !(v[i].get<double>() >= 0 && v[i].get<double>() <= 1)) fx.Fail("color", expected);
            channels[i] = v[i].get<float>();
        }
        burst.color = {channels[0], channels[1], channels[2], channels[3]};
    }
    burst.count = fx.Whole("count", 1, burst.count);
    burst.speed = fx.Real("speed", burst.speed, true, false);
    burst.lifetime = fx.Real("lifetime", burst.lifetime, true, true);
    burst.size = fx.Real("size", burst.size, true, true);
    burst.gravity = fx.Real("gravity", burst.gravity, false, false);
    burst.spreadAngle = fx.Real("spreadAngle", burst.spreadAngle, true, false);
    if (fx.Has("emoji")) burst.emoji = fx.Text("emoji");
    return burst;
}

BonusCardType ReadBonusType(const Entry& card) {
    const std::string name = card.Text("_cardType");
    if (name == "None") return BonusCardType::None;
    if (name == "Lives") return BonusCardType::Lives;
    if (name == "Damage") return BonusCardType::Damage;
    if (name == "Exp") return BonusCardType::Exp;
    card.Fail("_cardType", fmt::format("unknown bonus type '{0}' (None, Lives, Damage or Exp)", name));
}

void ReadCards(std::string_view text, FieldContent& into) {
    const std::string_view file = FieldContentLoader::CardsFile;
    const Json root = Parse(file, text);
    Entry top(file, "", root, {"cards"}, "the file");
    const Json& cards = top.List("cards");
    if (cards.empty()) top.Fail("cards", "holds no field card");

    for (std::size_t i = 0; i < cards.size(); ++i) {
        const std::string path = Indexed("cards", i);
        const Json& value = cards[i];
        if (!value.is_object()) throw ContentError(std::string(file), path, "must be an object");
        const std::string kind = value.contains("kind") && value["kind"].is_string() ? value["kind"].get<std::string>() : "";
        FieldCardValues values;
        std::optional<Entry> card;
        if (kind == "enemy") {
            card.emplace(file, path, value,
                         std::initializer_list<std::string_view>{"name", "kind", "title", "face", "_livesCount",
                                                                 "_damage", "_armor", "_exp", "_isBoss"},
                         "an enemy card");
            values.kind = FieldCardKind::Enemy;
            values.livesCount = card->Whole("_livesCount", 1, values.livesCount);
            values.damage = card->Whole("_damage", 0, values.damage);
            values.armor = card->Whole("_armor", 0, values.armor);
            values.exp = card->Whole("_exp", 0, values.exp);
            values.isBoss = card->Flag("_isBoss", false);
        } else if (kind == "bonus") {
            card.emplace(file, path, value,
                         std::initializer_list<std::string_view>{"name", "kind", "title", "face", "_cardType", "_value",
                                                                 "_pickFX"},
                         "a bonus card");
            values.kind = FieldCardKind::Bonus;
            values.cardType = ReadBonusType(*card);
            values.value = card->Whole("_value", 0, 0);
            if (card->Has("_pickFX")) values.effect = ReadEffect(*card, "_pickFX");
        } else if (kind == "money") {
            card.emplace(file, path, value,
                         std::initializer_list<std::string_view>{"name", "kind", "title", "face", "_cost", "_moneyFX"},
                         "a money card");
            values.kind = FieldCardKind::Money;
            values.cost = card->Whole("_cost", 0, 0);
            if (card->Has("_moneyFX")) values.effect = ReadEffect(*card, "_moneyFX");
        } else {
            const std::string problem = value.contains("kind")
                                            ? fmt::format("unknown kind {0} (enemy, bonus or money)", value["kind"].dump())
                                            : std::string("missing (enemy, bonus or money)");
            throw ContentError(std::string(file), Join(path, "kind"), problem);
        }
        const std::string name = card->Text("name");
        if (into.FindCard(name)) card->Fail("name", fmt::format("a second field card named '{0}'", name));
        values.face = card->Text("face");
        if (card->Has("title")) values.title = card->Text("title");
        into.cards.push_back(std::make_unique<FieldCardTemplate>(name, std::move(values), &FieldCardLook::Dress));
    }
}

void ReadLevels(std::string_view text, FieldContent& into) {
    const std::string_view file = FieldContentLoader::LevelsFile;
    const Json root = Parse(file, text);
    Entry top(file, "", root, {"levels"}, "the file");
    const Json& levels = top.List("levels");
    if (levels.empty()) top.Fail("levels", "holds no level preset");

    std::vector<LevelData> presets;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        Entry level(file, Indexed("levels", i), levels[i], {"_backgroundSprite", "_finishCardSprite", "rows"}, "a level");
        std::string background = level.Text("_backgroundSprite");
        std::optional<std::string> finish;
        if (level.Has("_finishCardSprite")) finish = level.Text("_finishCardSprite");

        const Json& rows = level.List("rows");
        const std::string rowsPath = level.PathOf("rows");
        if (static_cast<int>(rows.size()) < FieldContentLoader::RowsAtLeast)
            level.Fail("rows", fmt::format("{0} rows; a level needs at least {1}", rows.size(),
                                           FieldContentLoader::RowsAtLeast));
        std::vector<CardsRawPreset> rowsRead;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::string rowPath = Indexed(rowsPath, r);
            const Json& row = rows[r];
            if (!row.is_array()) throw ContentError(std::string(file), rowPath, "must be a list of card names");
            if (row.empty()) throw ContentError(std::string(file), rowPath, "empty row");
            if (static_cast<int>(row.size()) != FieldContentLoader::CardsPerRow)
                throw ContentError(std::string(file), rowPath,
                                   fmt::format("{0} cards; a row holds {1}", row.size(), FieldContentLoader::CardsPerRow));
            CardsRawPreset preset;
            for (std::size_t s = 0; s < row.size(); ++s) {
                const std::string slotPath = Indexed(rowPath, s);
                if (!row[s].is_string()) throw ContentError(std::string(file), slotPath, "must be a field card name");
                const std::string name = row[s].get<std::string>();
                const FieldCardTemplate* card = into.FindCard(name);
                if (!card)
                    throw ContentError(std::string(file), slotPath, fmt::format("no field card named '{0}'", name));
                preset.SetCard(static_cast<int>(s), card);
            }
            rowsRead.push_back(preset);
        }
        presets.emplace_back(std::move(rowsRead), std::move(background), std::move(finish));
    }
    into.levels = LevelsDataSO("LevelsDataSO", std::move(presets));
}

}  // namespace

FieldContent FieldContentLoader::Load(const std::filesystem::path& folder) {
    const std::string cards = ReadFile(folder / CardsFileName, CardsFile);
    const std::string levels = ReadFile(folder / LevelsFileName, LevelsFile);
    return LoadTexts(cards, levels);
}

FieldContent FieldContentLoader::LoadTexts(std::string_view cardsText, std::string_view levelsText) {
    FieldContent content;
    ReadCards(cardsText, content);  // first: the levels name the cards
    ReadLevels(levelsText, content);
    return content;
}

}  // namespace content
