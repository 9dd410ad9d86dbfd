#pragma once
// One JSON object of a content file, read field by field. The content loaders (characters and
// skills, field cards and levels, sounds and their synthesis descriptions) read their records
// through it, so that one kind of mistake reads the same in every file: each fault is a
// ContentError naming the file and the field's path ("characters[3]._experienceStep: must be a
// positive whole number"). Making an entry refuses a value that is not an object and any key
// that is not among the allowed ones, so a typo in a field name cannot pass silently.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "content/ContentJson.h"
#include "platform/ui/ParticleEffect.h"

namespace content {

class ContentEntry {
public:
    // Where a number must lie.
    enum class Range { Any, ZeroOrMore, Positive };
    // The largest stat, step, factor or reward a record may give: far above any designed value,
    // and far enough below the int limits that the battle's sums and products stay in range.
    static constexpr int MaxStat = 1'000'000;

    // `value` must outlive the entry. `what` names the object in the message for an unknown
    // field ("unknown field of a character (expected one of: ...)").
    ContentEntry(std::string file, std::string path, const Json& value, std::initializer_list<std::string_view> allowed,
                 std::string_view what);

    const std::string& File() const { return _file; }
    // The object's own path ("characters[3]"; empty for the top of the file).
    const std::string& Path() const { return _path; }
    std::string PathOf(std::string_view key) const { return Join(_path, key); }
    bool Has(std::string_view key) const { return _value.contains(key); }
    const Json& At(std::string_view key) const { return _value.at(key); }

    [[noreturn]] void Fail(std::string_view key, const std::string& problem) const;

    // The object under `key` (required: "missing (`what`)" when absent), read as an entry of its
    // own; `what` names it in its messages, as in the constructor.
    ContentEntry Child(std::string_view key, std::initializer_list<std::string_view> allowed,
                       std::string_view what) const;
    // Element `index` of the list under `key` (already read with List), as an entry of its own.
    ContentEntry Item(std::string_view key, std::size_t index, std::initializer_list<std::string_view> allowed,
                      std::string_view what) const;

    // A required text that is not empty.
    std::string Text(std::string_view key) const;
    // A required whole number in `range` that fits an int.
    int Whole(std::string_view key, Range range) const;
    // The same, no more than `atMost` ("must be a whole number from 0 to 1000000").
    int WholeAtMost(std::string_view key, Range range, int atMost) const;
    // The same, or `fallback` when the field is absent; no more than `atMost` when given ("must be
    // a whole number from 1 to 100").
    int Whole(std::string_view key, Range range, int fallback, std::optional<int> atMost = std::nullopt) const;
    // A required finite number in `range`.
    double Number(std::string_view key, Range range) const;
    // The same, or `fallback` when the field is absent; no more than `atMost` when given ("must be
    // a number from 0 to 1").
    double Number(std::string_view key, Range range, double fallback, std::optional<double> atMost = std::nullopt) const;
    // Number, kept as a float.
    float Real(std::string_view key, Range range, float fallback) const;
    // A required text that is one of `names`: its position among them. `what` names the choice in
    // the message: unknown wave "sin" (sine, square, triangle, saw or noise).
    std::size_t Choice(std::string_view key, std::string_view what, std::initializer_list<std::string_view> names) const;
    // An optional true or false, `fallback` when absent.
    bool Flag(std::string_view key, bool fallback) const;
    // A required list.
    const Json& List(std::string_view key) const;
    // A required list of at least one element; `what` names an element, as in "must list at least
    // one character".
    const Json& NonEmptyList(std::string_view key, std::string_view what) const;

private:
    void Require(std::string_view key, std::string_view expected) const;
    int WholeValue(std::string_view key, Range range, std::optional<int> atMost) const;
    double NumberValue(std::string_view key, Range range, std::optional<double> atMost) const;

    std::string _file;
    std::string _path;
    const Json& _value;
};

// The names given so far in one list of a content file, each with the path of the record that
// gave it, so that a name given twice says where it stood first:
//   cards[3].name: "Bat" is already the name of cards[0]
class UniqueNames {
public:
    // The name under `key` of `entry` (a text that is not empty); fails when it was given before.
    std::string Read(const ContentEntry& entry, std::string_view key);

private:
    std::map<std::string, std::string, std::less<>> _paths;
};

// The particle burst of the effect object under `key` of `owner`: "color" [r, g, b] or
// [r, g, b, a] from 0 to 1, "count" (> 0), "speed" (>= 0), "lifetime" (> 0), "size" (> 0),
// "gravity", "spreadAngle" (>= 0), "emoji"; each optional, the burst's own default where absent.
platform::ParticleBurst ReadEffect(const ContentEntry& owner, std::string_view key);

}  // namespace content
