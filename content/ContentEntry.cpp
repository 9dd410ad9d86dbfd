/*
 * Turns the fields of a parsed JSON object into checked values and throws a ContentError at the
 * first fault. Required readers call Require before At, because At on an absent key would throw
 * the JSON library's own exception, without file or path. Readers with a fallback ask Has instead.
 * Integers are checked in WholeValue and other numbers in NumberValue, and both word their
 * messages through Expectation. Nested entries extend the parent's path but only refer to its
 * JSON, so the parsed document must stay in place while they are used.
 */
#include "content/ContentEntry.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "content/ContentError.h"

namespace content {
namespace {

// What a number in `range` (and at most `atMost`, when given) must be, as the messages say it;
// `whole` for whole numbers.
std::string Expectation(ContentEntry::Range range, bool whole, std::optional<double> atMost = std::nullopt) {
    // For a whole number, Positive and a limit of 100 this gives "a whole number from 1 to 100";
    // without the limit, "a positive whole number".
    const std::string number = whole ? "a whole number" : "a number";
    if (atMost) {
        const std::string limit = fmt::format("{0}", *atMost);
        switch (range) {
            case ContentEntry::Range::Any:
                return number + ", at most " + limit;
            case ContentEntry::Range::ZeroOrMore:
                return number + " from 0 to " + limit;
            case ContentEntry::Range::Positive:
                // The smallest positive whole number is 1, but a fraction has no smallest value to
                // name, hence "above 0".
                return whole ? number + " from 1 to " + limit : number + " above 0 and at most " + limit;
        }
    }
    switch (range) {
        case ContentEntry::Range::Any:
            return whole ? "a whole number" : "a number";
        case ContentEntry::Range::ZeroOrMore:
            return whole ? "a whole number, 0 or more" : "a number, 0 or more";
        case ContentEntry::Range::Positive:
            return whole ? "a positive whole number" : "a number above 0";
    }
    return "";
}

// NaN fails both comparisons but passes Any, so NumberValue tests for a finite number first.
bool InRange(double number, ContentEntry::Range range) {
    switch (range) {
        case ContentEntry::Range::Any:
            return true;
        case ContentEntry::Range::ZeroOrMore:
            return number >= 0;
        case ContentEntry::Range::Positive:
            return number > 0;
    }
    return false;
}

}  // namespace

ContentEntry::ContentEntry(std::string file, std::string path, const Json& value,
                           std::initializer_list<std::string_view> allowed, std::string_view what)
    : _file(std::move(file)), _path(std::move(path)), _value(value) {
    // Must come before the loop, since it.key() works only on objects. The error is thrown
    // directly because it concerns the entry's own path, to which Fail would add a key.
    if (!_value.is_object()) throw ContentError(_file, _path, "must be an object");
    // The JSON type keeps keys in file order, so the first unknown key written is the one
    // reported.
    for (auto it = _value.begin(); it != _value.end(); ++it) {
        bool known = false;
        for (std::string_view name : allowed) known = known || name == it.key();
        if (known) continue;
        std::string list;
        for (std::string_view name : allowed) list += (list.empty() ? "" : ", ") + std::string(name);
        Fail(it.key(), "unknown field of " + std::string(what) + " (expected one of: " + list + ")");
    }
}

void ContentEntry::Fail(std::string_view key, const std::string& problem) const {
    throw ContentError(_file, PathOf(key), problem);
}

ContentEntry ContentEntry::Child(std::string_view key, std::initializer_list<std::string_view> allowed,
                                 std::string_view what) const {
    Require(key, what);
    // A value that is present but not an object is refused by the constructor, under the child's
    // path.
    return ContentEntry(_file, PathOf(key), At(key), allowed, what);
}

ContentEntry ContentEntry::Item(std::string_view key, std::size_t index, std::initializer_list<std::string_view> allowed,
                                std::string_view what) const {
    // A bad index throws the JSON library's exception, not a ContentError, so callers loop within
    // the size of the list they got from List.
    return ContentEntry(_file, Indexed(PathOf(key), index), At(key).at(index), allowed, what);
}

std::string ContentEntry::Text(std::string_view key) const {
    const std::string expected = "a text that is not empty";
    Require(key, expected);
    const Json& v = At(key);
    // The type is tested first because get_ref throws on a value that is not a string.
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) Fail(key, "must be " + expected);
    return v.get<std::string>();
}

int ContentEntry::Whole(std::string_view key, Range range) const {
    Require(key, Expectation(range, true));
    return WholeValue(key, range, std::nullopt);
}

int ContentEntry::WholeAtMost(std::string_view key, Range range, int atMost) const {
    Require(key, Expectation(range, true, atMost));
    return WholeValue(key, range, atMost);
}

int ContentEntry::Whole(std::string_view key, Range range, int fallback, std::optional<int> atMost) const {
    // The fallback is returned unchecked, even against atMost. A field written as null counts as
    // present and fails in WholeValue.
    return Has(key) ? WholeValue(key, range, atMost) : fallback;
}

double ContentEntry::Number(std::string_view key, Range range) const {
    Require(key, Expectation(range, false));
    return NumberValue(key, range, std::nullopt);
}

double ContentEntry::Number(std::string_view key, Range range, double fallback, std::optional<double> atMost) const {
    return Has(key) ? NumberValue(key, range, atMost) : fallback;
}

float ContentEntry::Real(std::string_view key, Range range, float fallback) const {
    if (!Has(key)) return fallback;
    // NumberValue accepts finite doubles such as 1e39, which is still above FLT_MAX (about 3.4e38)
    // and is refused below.
    const double number = NumberValue(key, range, std::nullopt);
    // Beyond float range the conversion is undefined, not infinite.
    if (std::fabs(number) > FLT_MAX) Fail(key, "must be " + Expectation(range, false) + " within float range");
    return static_cast<float>(number);
}

std::size_t ContentEntry::Choice(std::string_view key, std::string_view what,
                                 std::initializer_list<std::string_view> names) const {
    // "a, b or c"
    std::string list;
    std::size_t i = 0;
    for (std::string_view name : names) {
        // The separator goes before the name: none for the first, " or " for the last, a comma
        // otherwise. A single name stands alone.
        list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + std::string(name);
        ++i;
    }
    Require(key, list);
    const Json& v = At(key);
    if (!v.is_string()) Fail(key, "must be one of " + list);
    const std::string& text = v.get_ref<const std::string&>();
    i = 0;
    // The match is exact, including case. The result is a position, so reordering the names at a
    // call changes what the caller receives.
    for (std::string_view name : names) {
        if (name == text) return i;
        ++i;
    }
    Fail(key, fmt::format("unknown {0} \"{1}\" ({2})", what, text, list));
}

bool ContentEntry::Flag(std::string_view key, bool fallback) const {
    if (!Has(key)) return fallback;
    // Only the JSON literals pass; 0, 1 and "true" are refused.
    if (!At(key).is_boolean()) Fail(key, "must be true or false");
    return At(key).get<bool>();
}

const Json& ContentEntry::List(std::string_view key) const {
    Require(key, "a list");
    if (!At(key).is_array()) Fail(key, "must be a list");
    return At(key);
}

const Json& ContentEntry::NonEmptyList(std::string_view key, std::string_view what) const {
    const Json& list = List(key);
    if (list.empty()) Fail(key, "must list at least one " + std::string(what));
    return list;
}

void ContentEntry::Require(std::string_view key, std::string_view expected) const {
    // Tests presence only; the type is left to the caller's next check.
    if (!Has(key)) Fail(key, "missing (" + std::string(expected) + ")");
}

int ContentEntry::WholeValue(std::string_view key, Range range, std::optional<int> atMost) const {
    const Json& v = At(key);
    const std::string expected = "must be " + Expectation(range, true, atMost);
    // The parser keeps 3.0 and 1e3 as floating point, so they are refused here although their
    // value is whole. So is an integer too long for 64 bits.
    if (!v.is_number_integer()) Fail(key, expected);
    // A whole number too large (or small) to keep: without a limit of its own, the message names
    // the largest one kept.
    const int limit = atMost.value_or(INT_MAX);
    const std::string tooLarge = atMost ? expected : expected + " (at most " + std::to_string(INT_MAX) + ")";
    long long number = 0;
    // The parser stores non-negative integers as unsigned. They are compared before the cast,
    // because 18446744073709551615 would turn into -1 as a signed number.
    if (v.is_number_unsigned()) {
        const auto u = v.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(limit)) Fail(key, tooLarge);
        number = static_cast<long long>(u);
    } else {
        number = v.get<long long>();
    }
    // Range comes before size, so -5 for a Positive field gets the range message.
    if (!InRange(static_cast<double>(number), range)) Fail(key, expected);
    // Covers a positive number held as signed, which skipped the unsigned comparison.
    if (number > limit) Fail(key, tooLarge);
    // Only Range::Any gets this far with a negative number: -3000000000 fails here instead of
    // wrapping in the cast.
    if (number < INT_MIN) Fail(key, expected + " (at least " + std::to_string(INT_MIN) + ")");
    return static_cast<int>(number);
}

double ContentEntry::NumberValue(std::string_view key, Range range, std::optional<double> atMost) const {
    const Json& v = At(key);
    // NAN stands in for a value that is not a number, so the single test below refuses wrong type
    // and wrong range alike. Integers are accepted and widened.
    const double number = v.is_number() ? v.get<double>() : NAN;
    if (!std::isfinite(number) || !InRange(number, range) || (atMost && number > *atMost))
        Fail(key, "must be " + Expectation(range, false, atMost));
    return number;
}

std::string UniqueNames::Read(const ContentEntry& entry, std::string_view key) {
    std::string name = entry.Text(key);
    // emplace leaves an existing record untouched, so on a repeat it->second is still the path of
    // the first holder. Use one UniqueNames per list, or names from different lists would clash.
    auto [it, added] = _paths.emplace(name, entry.Path());
    if (!added) entry.Fail(key, "\"" + name + "\" is already the name of " + it->second);
    return name;
}

platform::ParticleBurst ReadEffect(const ContentEntry& owner, std::string_view key) {
    // Child requires the key, so a caller for whom the effect is optional must test Has first, as
    // the character loader does.
    const ContentEntry fx =
        owner.Child(key, {"color", "count", "speed", "lifetime", "size", "gravity", "spreadAngle", "emoji"}, "an effect");
    using Range = ContentEntry::Range;
    // The default-constructed burst supplies the fallbacks: each field is passed in as its own
    // default and overwritten with the result.
    platform::ParticleBurst burst;
    if (fx.Has("color")) {
        const Json& v = fx.At("color");
        const char* expected = "must be [r, g, b] or [r, g, b, a], each from 0 to 1";
        if (!v.is_array() || v.size() < 3 || v.size() > 4) fx.Fail("color", expected);
        // Alpha starts at 1, so [1, 0.5, 0] becomes {1, 0.5, 0, 1}.
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number() || !(v[i].get<double>() >= 0 && v[i].get<double>() <= 1)) fx.Fail("color", expected);
            channels[i] = v[i].get<float>();
        }
        burst.color = {channels[0], channels[1], channels[2], channels[3]};
    }
    burst.count = fx.Whole("count", Range::Positive, burst.count, /*atMost=*/10000);
    burst.speed = fx.Real("speed", Range::ZeroOrMore, burst.speed);
    burst.lifetime = fx.Real("lifetime", Range::Positive, burst.lifetime);
    burst.size = fx.Real("size", Range::Positive, burst.size);
    burst.gravity = fx.Real("gravity", Range::Any, burst.gravity);
    burst.spreadAngle = fx.Real("spreadAngle", Range::ZeroOrMore, burst.spreadAngle);
    if (fx.Has("emoji")) burst.emoji = fx.Text("emoji");
    return burst;
}

}  // namespace content
