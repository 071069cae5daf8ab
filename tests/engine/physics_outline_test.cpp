// Cutting outlines into solver pieces: every piece is valid, and together the pieces
// cover the outline's area (the union of the loops of a crossed outline).
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/Outline.h"

namespace {

using engine::Vector2;
using namespace engine::physics;

// SignedArea2 gives twice the signed area, hence the half. A piece wound clockwise counts as
// negative, so a wrong winding shows up as missing area.
float TotalArea(const std::vector<std::vector<Vector2>>& pieces) {
    float sum = 0.0f;
    for (const auto& p : pieces) sum += SignedArea2(p) * 0.5f;
    return sum;
}

// Corners run counter-clockwise from (r, 0), and the first is not repeated at the end.
std::vector<Vector2> RegularPolygon(int n, float r) {
    std::vector<Vector2> pts;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

TEST(PhysicsOutline, PiecesAreValidAndCoverTheOutline) {
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 10.0f;
        // Odd corners are pulled in to radius 0.4, which makes them reflex and gives the star five
        // notches that no convex piece may span.
        const float r = i % 2 ? 0.4f : 1.0f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    // Area of the star: ten triangles between the centre and each edge.
    float starArea = 0.0f;
    for (int i = 0; i < 10; ++i) {
        // The modulo closes the loop: edge 9 runs from the last corner back to the first.
        const Vector2 a = star[static_cast<std::size_t>(i)], b = star[static_cast<std::size_t>((i + 1) % 10)];
        starArea += 0.5f * (a.x * b.y - a.y * b.x);
    }
    // Twenty triangles of r^2 sin(2 pi / 20) / 2 each, where the 4 is r^2; about 12.36 in all.
    const float n20 = 20.0f * 0.5f * std::sin(6.2831853f / 20.0f) * 4.0f; // 20-gon of radius 2
    struct Case {
        const char* what;
        std::vector<Vector2> outline;
        float area;
        // A range, because an outline can be cut in more than one valid way. A piece has at most 8
        // corners and so spans at most 6 triangles; the 20-gon takes 18 triangles, so at least 3
        // pieces.
        std::size_t minPieces, maxPieces;
    };
    // The bow tie's halves wind in opposite directions, so its plain signed area is 0, while its
    // two triangles of area 1 must add up to 2. The figure of eight passes through (1, 1) twice
    // and must come apart there into two unit squares.
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f, 1, 1},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1.0f, 1, 1},
        {"square with repeats and straight runs",
         {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}},
         1.0f,
         1,
         1},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3.0f, 2, 4},
        {"concave star", star, starArea, 5, 10},
        {"twenty corners", RegularPolygon(20, 2.0f), n20, 3, 6},
        {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 2.0f, 2, 2},
        {"figure of eight made of two squares",
         {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}},
         2.0f,
         2,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The check below uses the same limits as the cut, so the pieces are held to exactly what
        // was asked of the cutter.
        const auto pieces = DecomposeOutline(c.outline, {0.001f, 1e-6f});
        EXPECT_GE(pieces.size(), c.minPieces);
        EXPECT_LE(pieces.size(), c.maxPieces);
        for (const auto& p : pieces) EXPECT_TRUE(IsValidConvexPiece(p, {0.001f, 1e-6f}));
        // The tolerance is a thousandth of the area, so the 20-gon may be off by about 0.012 and
        // the unit square by 0.001.
        EXPECT_NEAR(TotalArea(pieces), c.area, 1e-3f * c.area);
    }
}

TEST(PhysicsOutline, OutlinesWithoutAreaGiveNoPieces) {
    const float nan = std::nanf("");
    // Too few points, repeated points, points on one line, a run that doubles back, and NaN
    // coordinates must all end in an empty result. The last triangle is a real one, but its sides
    // of 1e-4 are below the 0.001 limit.
    const std::vector<std::vector<Vector2>> cases = {
        {},
        {{0, 0}, {1, 1}},
        {{1, 1}, {1, 1}, {1, 1}},
        {{0, 0}, {1, 1}, {2, 2}, {3, 3}},
        {{0, 0}, {2, 0}, {1, 0}},
        {{nan, 0}, {0, nan}, {nan, nan}},
        {{0, 0}, {1e-4f, 0}, {0, 1e-4f}},
    };
    for (const auto& outline : cases) EXPECT_TRUE(DecomposeOutline(outline, {0.001f, 1e-6f}).empty()) << outline.size();
}

TEST(PhysicsOutline, ValidPiecesAreStrictlyConvexCounterClockwiseAndNotTooSmall) {
    // Coarser limits than in the other tests, so that pieces of ordinary size can fall below them.
    const OutlineLimits limits{0.01f, 0.001f};
    struct Case {
        const char* what;
        std::vector<Vector2> piece;
        bool valid;
    };
    // The reflex piece has a positive signed area, so checking the winding alone would accept it;
    // the turn at (1, 0.5) is what rules it out. The small triangle has sides of 0.02, above the
    // 0.01 limit, but its area of 0.0002 is below 0.001.
    const Case cases[] = {
        {"unit square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
        {"clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, false},
        {"two points", {{0, 0}, {1, 0}}, false},
        {"nine corners", RegularPolygon(9, 1.0f), false},
        {"a straight corner", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}}, false},
        {"reflex corner", {{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}}, false},
        {"corners closer than the spacing", {{0, 0}, {1, 0}, {1, 1}, {0.995f, 1.0f}, {0, 1}}, false},
        {"too small", {{0, 0}, {0.02f, 0}, {0, 0.02f}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidConvexPiece(c.piece, limits), c.valid) << c.what;
}

// The quads of a ribbon: a convex one is one piece, whichever way round; a quad folded
// at a sharp turn or pinched to a point still gives valid pieces of its area.
TEST(PhysicsOutline, RibbonQuadsBecomeValidPiecesOfTheirArea) {
    const OutlineLimits limits{0.001f, 1e-6f};
    struct Case {
        const char* what;
        // Corners in order round the quad; either winding is accepted.
        Vector2 corners[4];
        float area;
        std::size_t pieces;
    };
    // The dart is a triangle of area 2 less a notch of 0.5, which leaves 1.5. The pinched quad has
    // lost one edge and is a triangle of 0.5.
    const Case cases[] = {
        {"convex", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, 1.0f, 1},
        {"convex, counter-clockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f, 1},
        {"folded into a bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 2.0f, 2},
        {"a dart (one reflex corner)", {{0, 0}, {2, 1}, {0, 2}, {0.5f, 1}}, 1.5f, 2},
        {"one edge pinched to a point", {{0, 0}, {0, 0}, {1, 1}, {1, 0}}, 0.5f, 1},
        {"no width", {{0, 0}, {1, 0}, {1, 0}, {0, 0}}, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pieces = DecomposeQuad(c.corners, limits);
        EXPECT_EQ(pieces.size(), c.pieces);
        for (const auto& p : pieces) EXPECT_TRUE(IsValidConvexPiece(p, limits));
        // An absolute tolerance, since one relative to the area would shrink to zero for the quad
        // without width.
        EXPECT_NEAR(TotalArea(pieces), c.area, 1e-4f);
    }
}

TEST(PhysicsOutline, InsetMovesEveryEdgeInwardAndKeepsThinPiecesWhole) {
    const std::vector<Vector2> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    const auto in = InsetConvexPiece(square, 0.25f, {0.001f, 1e-6f});
    // Stops the test here on a wrong count, as the lines below index up to corner 2. Corners keep
    // their order, so in[0] is still the lower left one.
    ASSERT_EQ(in.size(), 4u);
    EXPECT_NEAR(in[0].x, 0.25f, 1e-5f);
    EXPECT_NEAR(in[0].y, 0.25f, 1e-5f);
    EXPECT_NEAR(in[2].x, 1.75f, 1e-5f);
    EXPECT_NEAR(in[2].y, 1.75f, 1e-5f);
    // Taking 0.25 off both long sides needs a height of more than 0.5. This piece is 0.3 high, so
    // its edges would pass each other, and it must come back unchanged.
    const std::vector<Vector2> sliver{{0, 0}, {4, 0}, {4, 0.3f}, {0, 0.3f}};
    EXPECT_EQ(InsetConvexPiece(sliver, 0.25f, {0.001f, 1e-6f}), sliver);
}

} // namespace
