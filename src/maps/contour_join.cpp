/*
 * Chains contour segments by numbering their end points and listing, for each point, the segments
 * that touch it. Reset builds this index once for a list; each NextChain call then takes one
 * unjoined segment and extends it at both ends through the index until nothing touches it. The
 * taken flags, the count left and the list direction carry over from call to call, so chains come
 * out in list order and Remaining can be asked between them.
 */
#include "maps/contour_join.h"

#include <bit>
#include <cmath>

namespace {

// The bits of a coordinate with -0 and +0 made equal, as == compares them.
std::uint64_t CoordinateBits(double v) { return std::bit_cast<std::uint64_t>(v + 0.0); }

// The slot comes from the low bits of the hash, while round coordinates differ mainly in their
// high bits; the right shifts bring those down.
std::uint64_t Mix(std::uint64_t x, std::uint64_t y)
{
    std::uint64_t h = x * 0x9E3779B97F4A7C15ull ^ (y + 0x632BE59BD9B4E019ull + (x << 6) + (x >> 2));
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return h;
}

} // namespace

void TSegmentChainer::Reset(std::span<const TContourSegment> segments)
{
    FSegments = segments;
    FTaken.assign(segments.size(), 0);
    FLeft = segments.size();
    FLow = 0;
    // An empty list gets 0 here because size() - 1 would wrap around.
    FHigh = segments.empty() ? 0 : segments.size() - 1;
    FReversed = false;
    IndexPoints();
}

void TSegmentChainer::IndexPoints()
{
    const std::size_t n = FSegments.size();
    FPoint1.resize(n);
    FPoint2.resize(n);

    // Open addressing over the end points (at most 2n of them, mostly n as
    // chains share their points), so the table is never more than 2/3 full.
    std::size_t size = 16;
    // For 100 segments the size doubles from 16 to 512, the first power of two not below 300. At
    // most 200 slots fill, so a probe always meets a match or an empty slot and ends.
    while (size < 3 * n)
        size *= 2;
    const std::size_t mask = size - 1;
    FSlots.assign(size, 0);
    FKeys.clear();
    std::uint32_t points = 0;
    auto number = [&](const TContourPoint &p) -> std::uint32_t {
        // A NaN point gets a fresh number and no slot, so no later point can match it. The two
        // zero keys are placeholders that keep the keys of point p at 2p and 2p + 1.
        if (std::isnan(p.X) || std::isnan(p.Y)) {
            FKeys.push_back(0);
            FKeys.push_back(0);
            return points++;
        }
        const std::uint64_t x = CoordinateBits(p.X), y = CoordinateBits(p.Y);
        for (std::size_t i = Mix(x, y) & mask;; i = (i + 1) & mask) {
            const std::uint32_t id = FSlots[i];
            if (id == 0) {
                FSlots[i] = ++points;
                FKeys.push_back(x);
                FKeys.push_back(y);
                return points - 1;
            }
            if (FKeys[2 * (id - 1)] == x && FKeys[2 * (id - 1) + 1] == y)
                return id - 1;
        }
    };
    // The slots of the points a few segments ahead are fetched into the
    // cache while the points at hand are looked up.
    constexpr std::size_t ahead = 16;
    auto prefetch = [&](const TContourPoint &p) {
        __builtin_prefetch(&FSlots[Mix(CoordinateBits(p.X), CoordinateBits(p.Y)) & mask]);
    };
    for (std::size_t s = 0; s < n; ++s) {
        if (s + ahead < n) {
            prefetch(FSegments[s + ahead].P1);
            prefetch(FSegments[s + ahead].P2);
        }
        FPoint1[s] = number(FSegments[s].P1);
        FPoint2[s] = number(FSegments[s].P2);
    }

    // Counts are stored one place up, so the running sum turns them into start offsets. Segments
    // 0-1 and 1-2 over three points give {0, 1, 2, 1}, then {0, 1, 3, 4}: point 1 owns entries 1
    // and 2. A segment whose ends are equal counts once.
    FFirst.assign(std::size_t(points) + 1, 0);
    for (std::size_t s = 0; s < n; ++s) {
        ++FFirst[FPoint1[s] + 1];
        if (FPoint2[s] != FPoint1[s])
            ++FFirst[FPoint2[s] + 1];
    }
    for (std::size_t p = 0; p < points; ++p)
        FFirst[p + 1] += FFirst[p];
    FTouching.resize(FFirst[points]);
    // Write positions advance in this copy, leaving the offsets in FFirst intact for NextChain.
    FFill.assign(FFirst.begin(), FFirst.end() - 1);
    for (std::uint32_t s = 0; s < n; ++s) {
        FTouching[FFill[FPoint1[s]]++] = s;
        if (FPoint2[s] != FPoint1[s])
            FTouching[FFill[FPoint2[s]]++] = s;
    }
}

void TSegmentChainer::Take(std::uint32_t s)
{
    FTaken[s] = 1;
    --FLeft;
}

bool TSegmentChainer::NextChain(std::vector<TContourPoint> &points)
{
    points.clear();
    // The scans below have no bounds check; they rely on at least one untaken segment.
    if (FLeft == 0)
        return false;
    std::uint32_t first;
    if (FReversed) {
        // Taken segments stay taken until Reset, so neither bound ever moves back and all these
        // scans together stay linear.
        while (FTaken[FHigh])
            --FHigh;
        first = static_cast<std::uint32_t>(FHigh);
    } else {
        while (FTaken[FLow])
            ++FLow;
        first = static_cast<std::uint32_t>(FLow);
    }
    Take(first);

    // Points added at the head are collected in reverse, then put in front.
    std::vector<TContourPoint> &front = FFront;
    front.clear();
    points.push_back(FSegments[first].P1);
    points.push_back(FSegments[first].P2);
    std::uint32_t head = FPoint1[first], tail = FPoint2[first];

    constexpr std::uint32_t none = UINT32_MAX;
    for (;;) {
        // The earliest (or, on a reversed list, the latest) segment left
        // that touches the head or the tail.
        std::uint32_t best = none;
        for (std::uint32_t end : {head, tail}) {
            for (std::uint32_t k = FFirst[end]; k < FFirst[end + 1]; ++k) {
                const std::uint32_t s = FTouching[k];
                if (FTaken[s])
                    continue;
                if (best == none || (FReversed ? s > best : s < best))
                    best = s;
            }
        }
        if (best == none)
            break;
        const TContourSegment &seg = FSegments[best];
        if (FPoint1[best] == head) {
            front.push_back(seg.P2);
            head = FPoint2[best];
        } else if (FPoint2[best] == head) {
            front.push_back(seg.P1);
            head = FPoint1[best];
        } else if (FPoint2[best] == tail) {
            points.push_back(seg.P1);
            tail = FPoint1[best];
        } else {
            // The segment came from the lists of head and tail, so with the other cases ruled out
            // its P1 must be the tail.
            points.push_back(seg.P2);
            tail = FPoint2[best];
        }
        Take(best);
    }
    // If A-B gains C and then D at its head, front holds C, D and the chain becomes D, C, A, B.
    points.insert(points.begin(), front.rbegin(), front.rend());
    // Five segments that share no points therefore come out as 0, 4, 1, 3, 2.
    FReversed = !FReversed;
    return true;
}

std::vector<TContourSegment> TSegmentChainer::Remaining() const
{
    std::vector<TContourSegment> left;
    left.reserve(FLeft);
    for (std::size_t i = 0; i < FSegments.size(); ++i) {
        const std::size_t s = FReversed ? FSegments.size() - 1 - i : i;
        if (!FTaken[s])
            left.push_back(FSegments[s]);
    }
    return left;
}
