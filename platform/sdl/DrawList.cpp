/*
 * Records each drawing operation together with the box of pixels it can touch, then compares two
 * recorded frames to find what must be drawn again. Add works out the box, drops what falls
 * outside the clip and notes large opaque fills, which Hidden later searches for one that covers
 * an earlier operation. ChangedSince pairs the operations of both lists by hash; those left
 * without a partner give their boxes to AddRegion, which keeps the result to a few rectangles that
 * do not overlap. Operations must be added in drawing order, since both the covering and the order
 * check depend on it.
 */
#include "platform/sdl/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace platform::sdl {
namespace {

// Changes are drawn in at most this many rectangles; past half the output, the whole of it.
constexpr std::size_t kMostRegions = 8;
constexpr double kWholeOutputShare = 0.5;
// Opaque fills smaller than this hide too little to be worth looking at.
constexpr std::int64_t kSmallestCover = 32 * 32;

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool SameFRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Folds numbers into one value where order counts: the same numbers added in another order give
// another hash, so a swapped x and y do not look alike.
struct Hasher {
    std::uint64_t value = 1469598103934665603ull;
    void Add(std::uint64_t v) {
        value ^= v + 0x9e3779b97f4a7c15ull + (value << 6) + (value >> 2);
        value *= 1099511628211ull;
    }
    void Add(const SDL_Rect& r) {
        // The cast to 32 bits comes first so that a negative x stays in the low half; widened
        // directly, -1 would set every bit of y's half as well.
        Add(static_cast<std::uint32_t>(r.x) | (static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.y)) << 32));
        Add(static_cast<std::uint32_t>(r.w) | (static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.h)) << 32));
    }
    void Add(float f) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        Add(std::uint64_t{bits});
    }
};

std::int64_t Area(const SDL_Rect& r) { return static_cast<std::int64_t>(r.w) * r.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// The smallest whole-pixel rectangle around `exact`, `margin` pixels wider all round for smoothing
// (a turned picture also sits on its rounded centre).
SDL_Rect Around(float x0, float y0, float x1, float y1, int margin = 1) {
    // Rounds outwards, then adds the margin: 10.4 to 14.2 with margin 1 gives left 9 and right 16,
    // so a width of 7.
    int left = static_cast<int>(std::floor(x0)) - margin, top = static_cast<int>(std::floor(y0)) - margin;
    int right = static_cast<int>(std::ceil(x1)) + margin, bottom = static_cast<int>(std::ceil(y1)) + margin;
    return {left, top, right - left, bottom - top};
}

// Adds `rect` to `regions`, absorbing every region it overlaps, so that none overlap.
void Absorb(std::vector<SDL_Rect>& regions, SDL_Rect rect) {
    // The search starts over after every merge, because the grown rectangle may now reach regions
    // it missed before. Each merge removes one region, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < regions.size(); ++i)
            if (SDL_HasIntersection(&regions[i], &rect)) {
                rect = Union(rect, regions[i]);
                regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
    }
    regions.push_back(rect);
}

// Adds `rect`, then joins the two regions whose union adds the least area until few are left.
void AddRegion(std::vector<SDL_Rect>& regions, const SDL_Rect& rect) {
    Absorb(regions, rect);
    while (regions.size() > kMostRegions) {
        std::size_t bestI = 0, bestJ = 1;
        std::int64_t bestWaste = -1;
        for (std::size_t i = 0; i < regions.size(); ++i)
            for (std::size_t j = i + 1; j < regions.size(); ++j) {
                // The area the joined rectangle would draw for nothing. Two 10 x 10 squares with a
                // gap of 10 between them join to 30 x 10, a waste of 100. Regions here never
                // overlap, so waste is never negative and -1 can stand for no pair yet.
                std::int64_t waste = Area(Union(regions[i], regions[j])) - Area(regions[i]) - Area(regions[j]);
                if (bestWaste < 0 || waste < bestWaste) bestWaste = waste, bestI = i, bestJ = j;
            }
        SDL_Rect joined = Union(regions[bestI], regions[bestJ]);
        // bestJ is the larger index, so it goes first; erasing bestI first would shift it.
        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(bestJ));
        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(bestI));
        // The joined rectangle may cover part of a third region, so it goes through Absorb rather
        // than straight into the list.
        Absorb(regions, joined);
    }
}

}  // namespace

// Compares only the fields the kind draws with, so leftovers in the others do not count as a
// change.
bool DrawOp::SameAs(const DrawOp& o) const {
    if (kind != o.kind || !SameColor(color, o.color) || !SameRect(bounds, o.bounds)) return false;
    switch (kind) {
        case Kind::Fill: return SameRect(area, o.area) && SameRect(clip, o.clip);
        case Kind::Square: return SameFRect(exact, o.exact);
        case Kind::Copy: return pictureId == o.pictureId && SameRect(area, o.area) && SameRect(source, o.source);
        case Kind::CopyTurned:
            return pictureId == o.pictureId && SameFRect(exact, o.exact) && SameRect(source, o.source) &&
                   angle == o.angle && mirrored == o.mirrored;
    }
    return false;
}

// ChangedSince pairs operations by this hash alone, so a field that affects the pixels has to be
// added here as well as in SameAs. In the first number the kind, the mirrored flag and the four
// colour bytes each get bits of their own.
std::uint64_t DrawOp::Hash() const {
    Hasher h;
    h.Add(static_cast<std::uint64_t>(kind) | (std::uint64_t{mirrored} << 8) |
          (static_cast<std::uint64_t>(color.r) << 16) | (static_cast<std::uint64_t>(color.g) << 24) |
          (static_cast<std::uint64_t>(color.b) << 32) | (static_cast<std::uint64_t>(color.a) << 40));
    h.Add(bounds);
    switch (kind) {
        case Kind::Fill: h.Add(area), h.Add(clip); break;
        case Kind::Square: h.Add(exact.x), h.Add(exact.y), h.Add(exact.w), h.Add(exact.h); break;
        case Kind::Copy: h.Add(pictureId), h.Add(area), h.Add(source); break;
        case Kind::CopyTurned:
            h.Add(pictureId), h.Add(source), h.Add(angle);
            h.Add(exact.x), h.Add(exact.y), h.Add(exact.w), h.Add(exact.h);
            break;
    }
    return h.value;
}

void DrawList::Add(DrawOp op, const SDL_Rect& clip) {
    SDL_Rect reach;
    switch (op.kind) {
        case DrawOp::Kind::Fill: reach = op.area; break;
        case DrawOp::Kind::Copy: reach = op.area; break;
        case DrawOp::Kind::Square:
            reach = Around(op.exact.x, op.exact.y, op.exact.x + op.exact.w, op.exact.y + op.exact.h);
            break;
        case DrawOp::Kind::CopyTurned: {
            // The turned rectangle's box: half its sides turned, about its centre.
            double turn = op.angle * 3.14159265358979 / 180;
            float c = static_cast<float>(std::fabs(std::cos(turn))), s = static_cast<float>(std::fabs(std::sin(turn)));
            // A 100 x 20 picture turned by 90 degrees has c near 0 and s at 1, which gives halfW
            // 10 and halfH 50. The absolute values above keep both halves positive at every angle.
            float halfW = (op.exact.w * c + op.exact.h * s) / 2, halfH = (op.exact.w * s + op.exact.h * c) / 2;
            float cx = op.exact.x + op.exact.w / 2, cy = op.exact.y + op.exact.h / 2;
            reach = Around(cx - halfW, cy - halfH, cx + halfW, cy + halfH, 3);
            break;
        }
    }
    op.clip = clip;
    if (!SDL_IntersectRect(&reach, &clip, &op.bounds)) return;  // draws nothing
    // Must run before the push below: _ops.size() is the index this operation is about to get.
    // Covers therefore stand in rising index order, which Hidden relies on. Only a fill with full
    // alpha counts, as a blended one lets what lies under it show through.
    if (op.kind == DrawOp::Kind::Fill && op.color.a == 255 && Area(op.bounds) >= kSmallestCover)
        _covers.push_back({_ops.size(), op.bounds});
    _ops.push_back(op);
}

bool DrawList::Hidden(std::size_t index, const SDL_Rect& region) const {
    SDL_Rect shown;
    // An operation that does not reach the region counts as hidden there, since drawing it would
    // change nothing.
    if (!SDL_IntersectRect(&_ops[index].bounds, &region, &shown)) return true;
    // Goes from the newest cover back and stops at the first that is not later than the operation:
    // for operation 3 with covers 1 and 5, only 5 is tried. One cover must hold the whole visible
    // part; two that hide it only together are not noticed, which costs a needless draw but no
    // wrong pixel.
    for (auto it = _covers.rbegin(); it != _covers.rend() && it->index > index; ++it) {
        const SDL_Rect& c = it->area;
        if (c.x <= shown.x && c.y <= shown.y && c.x + c.w >= shown.x + shown.w && c.y + c.h >= shown.y + shown.h)
            return true;
    }
    return false;
}

bool DrawList::SameAs(const DrawList& other) const {
    if (_ops.size() != other._ops.size()) return false;
    for (std::size_t i = 0; i < _ops.size(); ++i)
        if (!_ops[i].SameAs(other._ops[i])) return false;
    return true;
}

std::vector<SDL_Rect> DrawList::ChangedSince(const DrawList& previous, const SDL_Rect& output) const {
    if (SameAs(previous)) return {};
    // With one list empty there is nothing to pair, so the whole output is drawn.
    if (previous._ops.empty() || _ops.empty()) return {output};
    std::unordered_map<std::uint64_t, int> before, now;
    std::vector<std::uint64_t> previousHashes, currentHashes;
    previousHashes.reserve(previous._ops.size());
    currentHashes.reserve(_ops.size());
    for (const DrawOp& op : previous._ops) ++before[previousHashes.emplace_back(op.Hash())];
    for (const DrawOp& op : _ops) ++now[currentHashes.emplace_back(op.Hash())];

    // Operations found in both lists (as many times as in the list with fewer) are shared; the
    // rest changed, and their bounds are drawn again.
    std::vector<SDL_Rect> regions;
    // Runs once for each list. An operation that moved has its old box added from the previous
    // list, so that the place it left is drawn again, and its new box from the current one.
    auto split = [&](const std::vector<DrawOp>& ops, const std::vector<std::uint64_t>& hashes,
                     const std::unordered_map<std::uint64_t, int>& other, std::vector<std::uint64_t>& shared) {
        std::unordered_map<std::uint64_t, int> left;
        for (std::size_t i = 0; i < ops.size(); ++i) {
            auto it = other.find(hashes[i]);
            int& taken = left[hashes[i]];
            // Pairs at most as many copies as the other list holds: with three equal operations
            // before and two now, the first two are shared and the third is a change.
            if (it != other.end() && taken < it->second) {
                ++taken;
                shared.push_back(hashes[i]);
            } else {
                AddRegion(regions, ops[i].bounds);
            }
        }
    };
    std::vector<std::uint64_t> sharedBefore, sharedNow;
    split(previous._ops, previousHashes, now, sharedBefore);
    split(_ops, currentHashes, before, sharedNow);
    // Both lists hold the same hashes by now, so a difference can only be order. Where A and B
    // overlap, drawing B before A shows other pixels, yet neither has added its box to the
    // regions.
    if (sharedBefore != sharedNow) return {output};  // the shared ones changed order

    std::int64_t changed = 0;
    // The regions do not overlap, so the sum counts no pixel twice. On a 1000 x 1000 output, more
    // than 500000 changed pixels mean drawing everything.
    for (const SDL_Rect& r : regions) changed += Area(r);
    if (static_cast<double>(changed) > kWholeOutputShare * static_cast<double>(Area(output))) return {output};
    return regions;
}

}  // namespace platform::sdl
