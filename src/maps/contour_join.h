#pragma once
// Joins contour segments into chains as repeated joining from the front of a
// segment list does, without its quadratic scans.
//
// The list rule: a chain starts with the list's first segment (head P1, tail
// P2); then the earliest segment in the list with an end equal to the head
// or the tail is joined (P1 at the head, else P2 at the head, else P2 at the
// tail, else P1 at the tail), until none meets the chain. The segments left
// over form the next list in reverse order, so successive chains take the
// earliest and the latest remaining segments first in turn. Here every end
// point is looked up once in an index of equal points, and each join looks
// only at the segments that touch the chain's two ends.
#include <cstdint>
#include <span>
#include <vector>

#include "maps/contour_map.h"

class TSegmentChainer {
public:
    TSegmentChainer() = default;
    explicit TSegmentChainer(std::span<const TContourSegment> segments) { Reset(segments); }

    // Starts over on a new list (which must outlive the joining); the
    // memory of the last list is reused.
    void Reset(std::span<const TContourSegment> segments);

    // The next chain's points, head first; false when no segment is left.
    bool NextChain(std::vector<TContourPoint> &points);
    // The segments not yet joined, in the order of the list the next chain
    // would start from.
    std::vector<TContourSegment> Remaining() const;

private:
    // Dense number of each segment end's point; equal points share a number
    // (a point with a NaN coordinate equals nothing, not even itself).
    void IndexPoints();
    // Removes segment s from the list.
    void Take(std::uint32_t s);

    std::span<const TContourSegment> FSegments;
    std::vector<std::uint32_t> FPoint1, FPoint2;
    // Segments touching each point, ascending: FTouching[FFirst[p] .. FFirst[p + 1]).
    std::vector<std::uint32_t> FFirst, FTouching;
    std::vector<std::uint8_t> FTaken;
    // The index of equal points: slots holding point number + 1, and the
    // coordinate bits of every point.
    std::vector<std::uint32_t> FSlots;
    std::vector<std::uint64_t> FKeys;
    std::vector<std::uint32_t> FFill;
    // The points a chain gains at its head, newest last.
    std::vector<TContourPoint> FFront;
    std::size_t FLeft = 0;
    // Lowest and highest segment that may still be in the list.
    std::size_t FLow = 0, FHigh = 0;
    // The list runs from the latest segment to the earliest.
    bool FReversed = false;
};
