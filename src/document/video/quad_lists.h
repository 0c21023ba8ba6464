// Keeps lists of quadrilaterals free of duplicates and overlaps. The entries that stay keep their order.
#pragma once

#include <vector>

#include <opencv2/core.hpp>

#include "core/geometry.h"

namespace kcv {

using QuadList = std::vector<Quad2f>;

// Of the edges 0-1, 1-2, 2-3 and 3-0.
std::array<double, 4> SideLengths(const Quad2f& quad);

// A point on an edge is not inside.
bool IsStrictlyInside(cv::Point2d point, const Quad2f& quad);

// End points count. Parallel segments never intersect, even where they overlap.
bool SegmentsIntersect(cv::Point2d p1, cv::Point2d p2, cv::Point2d q1, cv::Point2d q2);

// Of two whose edges meet the later one stays; of two that are nested, the outer one.
void DropIntersectingQuads(QuadList& quads);

// Drops every candidate that reaches into a reference, and then the last one that encloses a reference.
void DropQuadsOverlappingOthers(const QuadList& references, QuadList& candidates);

// Drops one of each pair whose common corners show them to be the same document. Neighbours side by side both stay.
void DropQuadsSharingCorners(QuadList& quads);

}  // namespace kcv
