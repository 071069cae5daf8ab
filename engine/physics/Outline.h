#pragma once
// Turns authored outlines into shapes the solver accepts: drops non-finite and
// duplicate points, splits self-crossing outlines into simple loops, cuts concave
// loops into convex pieces of at most MAX_PIECE_VERTICES corners, and refuses pieces
// that are too thin or too small. Pure geometry in solver units (metres), so it is
// tested on its own; nothing here can abort.
#include <functional>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine::physics {

inline constexpr int MAX_PIECE_VERTICES = 8;

struct OutlineLimits {
    // Points closer than this are one point.
    float minSpacing = 0.005f;
    // Pieces with less area are skipped.
    float minArea = 0.005f * 0.005f;
};

// Counter-clockwise convex pieces covering the outline's area (even a crossed outline
// gives the union of its loops). Empty when nothing valid is left.
std::vector<std::vector<Vector2>> DecomposeOutline(const std::vector<Vector2>& outline,
                                                   const OutlineLimits& limits = {});

// The same for a four-cornered outline (a quad of a ribbon), the common case of a
// convex quad taken as it is.
std::vector<std::vector<Vector2>> DecomposeQuad(const Vector2 (&corners)[4], const OutlineLimits& limits = {});

// The outline without non-finite points and without points within minSpacing of the
// previous kept one (the last is also checked against the first when closed).
std::vector<Vector2> CleanPoints(const std::vector<Vector2>& points, float minSpacing, bool closed);

// True when the points form a strictly convex counter-clockwise polygon of 3 to
// MAX_PIECE_VERTICES corners, every edge at least minSpacing long and the area at
// least minArea: the shape the solver takes without complaint.
bool IsValidConvexPiece(const std::vector<Vector2>& piece, const OutlineLimits& limits = {});

// The convex piece moved inward by `by` on every edge, so a solver shape that adds
// that much skin around its corners keeps the authored outline. The piece itself when
// it is too thin to shrink.
std::vector<Vector2> InsetConvexPiece(const std::vector<Vector2>& piece, float by, const OutlineLimits& limits = {});
// The same, moving only the edges (from, to) that `moves` picks: pieces that meet along an
// edge keep it, so their skins join without a notch.
std::vector<Vector2> InsetConvexPiece(const std::vector<Vector2>& piece, float by,
                                      const std::function<bool(Vector2, Vector2)>& moves,
                                      const OutlineLimits& limits = {});

// Twice the signed area (positive when counter-clockwise).
float SignedArea2(const std::vector<Vector2>& points);

} // namespace engine::physics
