#include "engine/physics/Outline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>

namespace engine::physics {

namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Sine of the turn at b, as a fraction: the turn is convex when this is clearly positive.
float Turn(Vector2 a, Vector2 b, Vector2 c) {
    const Vector2 e1 = b - a, e2 = c - b;
    const float len = e1.magnitude() * e2.magnitude();
    return len > 0.0f ? Cross(e1, e2) / len : 0.0f;
}

// Corners whose turn is below this count as straight: they add nothing but a
// near-parallel edge pair the solver dislikes.
constexpr float STRAIGHT_TURN = 1e-3f;

// Drops corners that do not turn (straight runs and spikes that fold back on themselves).
void RemoveStraightCorners(std::vector<Vector2>& pts) {
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            const std::size_t n = pts.size();
            const Vector2 a = pts[(i + n - 1) % n], b = pts[i], c = pts[(i + 1) % n];
            if (std::fabs(Turn(a, b, c)) < STRAIGHT_TURN) {
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                break;
            }
        }
    }
}

// Where segment p1-p2 properly crosses q1-q2 (not at their ends).
bool ProperCrossing(Vector2 p1, Vector2 p2, Vector2 q1, Vector2 q2, Vector2& at) {
    // Boxes first: most pairs of a long outline are far apart.
    if (std::max(p1.x, p2.x) < std::min(q1.x, q2.x) || std::max(q1.x, q2.x) < std::min(p1.x, p2.x) ||
        std::max(p1.y, p2.y) < std::min(q1.y, q2.y) || std::max(q1.y, q2.y) < std::min(p1.y, p2.y)) {
        return false;
    }
    const Vector2 r = p2 - p1, s = q2 - q1;
    const float d = Cross(r, s);
    if (std::fabs(d) < 1e-12f) return false;
    const Vector2 qp = q1 - p1;
    const float t = Cross(qp, s) / d;
    const float u = Cross(qp, r) / d;
    constexpr float END = 1e-6f;
    if (t <= END || t >= 1.0f - END || u <= END || u >= 1.0f - END) return false;
    at = p1 + r * t;
    return true;
}

// Cuts a closed outline at its self-crossings into loops that do not cross themselves.
std::vector<std::vector<Vector2>> SplitCrossings(std::vector<Vector2> outline) {
    std::vector<std::vector<Vector2>> done;
    std::vector<std::vector<Vector2>> work;
    work.push_back(std::move(outline));
    // Each cut adds one point; a bound keeps a pathological outline from running long.
    int cutsLeft = 4 * static_cast<int>(work.back().size()) + 16;
    while (!work.empty()) {
        std::vector<Vector2> loop = std::move(work.back());
        work.pop_back();
        const std::size_t n = loop.size();
        bool cut = false;
        // A corner visited twice (a figure of eight): two loops meeting there.
        for (std::size_t i = 0; i < n && !cut && cutsLeft > 0; ++i) {
            for (std::size_t j = i + 2; j < n && !cut; ++j) {
                if (i == 0 && j == n - 1) continue;
                if ((loop[i] - loop[j]).sqrMagnitude() > 1e-12f) continue;
                std::vector<Vector2> inner(loop.begin() + static_cast<std::ptrdiff_t>(i),
                                           loop.begin() + static_cast<std::ptrdiff_t>(j));
                std::vector<Vector2> outer(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(i));
                outer.insert(outer.end(), loop.begin() + static_cast<std::ptrdiff_t>(j), loop.end());
                if (inner.size() >= 3) work.push_back(std::move(inner));
                if (outer.size() >= 3) work.push_back(std::move(outer));
                cut = true;
                --cutsLeft;
            }
        }
        for (std::size_t i = 0; i < n && !cut && cutsLeft > 0; ++i) {
            for (std::size_t j = i + 2; j < n && !cut; ++j) {
                if (i == 0 && j == n - 1) continue; // neighbours through the closing edge
                Vector2 at;
                if (!ProperCrossing(loop[i], loop[i + 1], loop[j], loop[(j + 1) % n], at)) continue;
                std::vector<Vector2> inner{at};
                inner.insert(inner.end(), loop.begin() + static_cast<std::ptrdiff_t>(i + 1),
                             loop.begin() + static_cast<std::ptrdiff_t>(j + 1));
                std::vector<Vector2> outer(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(i + 1));
                outer.push_back(at);
                outer.insert(outer.end(), loop.begin() + static_cast<std::ptrdiff_t>(j + 1), loop.end());
                if (inner.size() >= 3) work.push_back(std::move(inner));
                if (outer.size() >= 3) work.push_back(std::move(outer));
                cut = true;
                --cutsLeft;
            }
        }
        if (!cut) done.push_back(std::move(loop));
    }
    return done;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

// Ear clipping of a counter-clockwise loop into index triangles. A loop that is not
// quite simple (touching corners, rounding) still ends: when no clean ear is left the
// most convex corner is cut.
std::vector<std::vector<int>> Triangulate(const std::vector<Vector2>& pts) {
    std::vector<std::vector<int>> tris;
    std::vector<int> v(pts.size());
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<int>(i);
    std::size_t from = 0; // ears cluster: look on from where the last one was cut
    while (v.size() > 3) {
        const std::size_t m = v.size();
        std::size_t ear = m;
        for (std::size_t step = 0; step < m && ear == m; ++step) {
            const std::size_t k = (from + step) % m;
            const int ia = v[(k + m - 1) % m], ib = v[k], ic = v[(k + 1) % m];
            const Vector2 a = pts[ia], b = pts[ib], c = pts[ic];
            if (Cross(b - a, c - b) <= 0.0f) continue;
            const Vector2 lo = Vector2::Min(a, Vector2::Min(b, c)), hi = Vector2::Max(a, Vector2::Max(b, c));
            bool blocked = false;
            for (std::size_t q = 0; q < m && !blocked; ++q) {
                const int iq = v[q];
                if (iq == ia || iq == ib || iq == ic) continue;
                const Vector2 p = pts[iq];
                if (p.x < lo.x || p.x > hi.x || p.y < lo.y || p.y > hi.y) continue;
                // Only corners that turn inward can lie inside an ear.
                const Vector2 pp = pts[v[(q + m - 1) % m]], pn = pts[v[(q + 1) % m]];
                if (Cross(p - pp, pn - p) > 0.0f) continue;
                blocked = InTriangle(p, a, b, c) && p != a && p != b && p != c;
            }
            if (!blocked) ear = k;
        }
        if (ear == m) {
            float best = -1.0f;
            for (std::size_t k = 0; k < m; ++k) {
                const float t = Turn(pts[v[(k + m - 1) % m]], pts[v[k]], pts[v[(k + 1) % m]]);
                if (t > best) best = t, ear = k;
            }
            if (best <= 0.0f) break; // nothing convex is left: the rest has no area
        }
        tris.push_back({v[(ear + m - 1) % m], v[ear], v[(ear + 1) % m]});
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(ear));
        from = ear == 0 ? 0 : ear - 1;
    }
    if (v.size() == 3 && Cross(pts[v[1]] - pts[v[0]], pts[v[2]] - pts[v[1]]) > 0.0f) tris.push_back(v);
    return tris;
}

bool ConvexIndices(const std::vector<int>& poly, const std::vector<Vector2>& pts) {
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (Turn(pts[poly[(i + n - 1) % n]], pts[poly[i]], pts[poly[(i + 1) % n]]) < STRAIGHT_TURN) return false;
    }
    return true;
}

// Joins neighbouring pieces across shared edges while the result stays convex and
// small enough: fewer, larger pieces make cheaper contacts. Edges are found through a
// map from each directed edge to its piece, so long ribbons stay cheap.
void MergePieces(std::vector<std::vector<int>>& polys, const std::vector<Vector2>& pts) {
    auto key = [](int u, int w) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(u)) << 32) | static_cast<std::uint32_t>(w);
    };
    std::unordered_map<std::uint64_t, std::size_t> owner;
    owner.reserve(polys.size() * 3);
    for (std::size_t i = 0; i < polys.size(); ++i) {
        const auto& p = polys[i];
        for (std::size_t a = 0; a < p.size(); ++a) owner[key(p[a], p[(a + 1) % p.size()])] = i;
    }
    std::vector<bool> gone(polys.size(), false);
    for (std::size_t i = 0; i < polys.size(); ++i) {
        if (gone[i]) continue;
        bool merged = true;
        while (merged) {
            merged = false;
            const std::vector<int>& p = polys[i];
            for (std::size_t a = 0; a < p.size() && !merged; ++a) {
                const int u = p[a], w = p[(a + 1) % p.size()];
                const auto it = owner.find(key(w, u));
                if (it == owner.end() || it->second == i || gone[it->second]) continue;
                const std::size_t j = it->second;
                const std::vector<int>& q = polys[j];
                if (p.size() + q.size() - 2 > static_cast<std::size_t>(MAX_PIECE_VERTICES)) continue;
                std::size_t b = 0;
                while (b < q.size() && !(q[b] == w && q[(b + 1) % q.size()] == u)) ++b;
                if (b == q.size()) continue;
                // p walked from w round to u, then q's corners between u and w.
                std::vector<int> joined;
                for (std::size_t k = 0; k < p.size(); ++k) joined.push_back(p[(a + 1 + k) % p.size()]);
                for (std::size_t k = 2; k < q.size(); ++k) joined.push_back(q[(b + k) % q.size()]);
                if (!ConvexIndices(joined, pts)) continue;
                owner.erase(key(u, w));
                owner.erase(key(w, u));
                for (std::size_t k = 0; k < joined.size(); ++k)
                    owner[key(joined[k], joined[(k + 1) % joined.size()])] = i;
                polys[i] = std::move(joined);
                gone[j] = true;
                merged = true;
            }
        }
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < polys.size(); ++i) {
        if (gone[i]) continue;
        if (kept != i) polys[kept] = std::move(polys[i]);
        ++kept;
    }
    polys.resize(kept);
}

} // namespace

float SignedArea2(const std::vector<Vector2>& points) {
    float sum = 0.0f;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) sum += Cross(points[i], points[(i + 1) % n]);
    return sum;
}

std::vector<Vector2> CleanPoints(const std::vector<Vector2>& points, float minSpacing, bool closed) {
    std::vector<Vector2> out;
    out.reserve(points.size());
    const float minSq = minSpacing * minSpacing;
    for (Vector2 p : points) {
        if (!Finite(p)) continue;
        if (!out.empty() && (p - out.back()).sqrMagnitude() < minSq) continue;
        out.push_back(p);
    }
    while (closed && out.size() > 1 && (out.back() - out.front()).sqrMagnitude() < minSq) out.pop_back();
    return out;
}

bool IsValidConvexPiece(const std::vector<Vector2>& piece, const OutlineLimits& limits) {
    const std::size_t n = piece.size();
    if (n < 3 || n > static_cast<std::size_t>(MAX_PIECE_VERTICES)) return false;
    const float minSq = limits.minSpacing * limits.minSpacing;
    for (std::size_t i = 0; i < n; ++i) {
        if (!Finite(piece[i])) return false;
        // Every pair, not just neighbours: the solver merges any two close corners.
        for (std::size_t j = i + 1; j < n; ++j) {
            if ((piece[i] - piece[j]).sqrMagnitude() < minSq) return false;
        }
        if (Turn(piece[(i + n - 1) % n], piece[i], piece[(i + 1) % n]) < STRAIGHT_TURN) return false;
    }
    return SignedArea2(piece) * 0.5f >= limits.minArea;
}

std::vector<Vector2> InsetConvexPiece(const std::vector<Vector2>& piece, float by, const OutlineLimits& limits) {
    return InsetConvexPiece(piece, by, [](Vector2, Vector2) { return true; }, limits);
}

std::vector<Vector2> InsetConvexPiece(const std::vector<Vector2>& piece, float by,
                                      const std::function<bool(Vector2, Vector2)>& moves, const OutlineLimits& limits) {
    const std::size_t n = piece.size();
    // A piece beyond the solver's corner count is not valid moved in either.
    if (n < 3 || n > static_cast<std::size_t>(MAX_PIECE_VERTICES) || !(by > 0.0f)) return piece;
    Vector2 normals[MAX_PIECE_VERTICES];
    float offsets[MAX_PIECE_VERTICES];
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2 e = (piece[(i + 1) % n] - piece[i]).normalized();
        normals[i] = Vector2(-e.y, e.x); // inward for a counter-clockwise piece
        offsets[i] = Vector2::Dot(normals[i], piece[i]) + (moves(piece[i], piece[(i + 1) % n]) ? by : 0.0f);
    }
    std::vector<Vector2> out(n);
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t i = (j + n - 1) % n;
        const float det = Cross(normals[i], normals[j]);
        if (det < 1e-6f) return piece;
        // The corner where the two moved edges meet.
        out[j] = Vector2((offsets[i] * normals[j].y - offsets[j] * normals[i].y) / det,
                         (normals[i].x * offsets[j] - normals[j].x * offsets[i]) / det);
    }
    for (std::size_t i = 0; i < n; ++i) {
        // An edge that turned round means the piece was thinner than twice the inset.
        if (Vector2::Dot(out[(i + 1) % n] - out[i], piece[(i + 1) % n] - piece[i]) <= 0.0f) return piece;
    }
    return IsValidConvexPiece(out, limits) ? out : piece;
}

std::vector<std::vector<Vector2>> DecomposeOutline(const std::vector<Vector2>& outline, const OutlineLimits& limits) {
    std::vector<std::vector<Vector2>> pieces;
    std::vector<Vector2> pts = CleanPoints(outline, limits.minSpacing, true);
    RemoveStraightCorners(pts);
    if (pts.size() < 3) return pieces;
    for (std::vector<Vector2>& loop : SplitCrossings(std::move(pts))) {
        loop = CleanPoints(loop, limits.minSpacing, true);
        RemoveStraightCorners(loop);
        if (loop.size() < 3) continue;
        const float area2 = SignedArea2(loop);
        if (std::fabs(area2) * 0.5f < limits.minArea) continue;
        if (area2 < 0.0f) std::reverse(loop.begin(), loop.end());
        std::vector<std::vector<int>> polys = Triangulate(loop);
        MergePieces(polys, loop);
        for (const std::vector<int>& poly : polys) {
            std::vector<Vector2> piece;
            piece.reserve(poly.size());
            for (int i : poly) piece.push_back(loop[i]);
            if (IsValidConvexPiece(piece, limits)) pieces.push_back(std::move(piece));
        }
    }
    return pieces;
}

std::vector<std::vector<Vector2>> DecomposeQuad(const Vector2 (&corners)[4], const OutlineLimits& limits) {
    std::vector<Vector2> quad(corners, corners + 4);
    if (SignedArea2(quad) < 0.0f) std::reverse(quad.begin(), quad.end());
    if (IsValidConvexPiece(quad, limits)) return {std::move(quad)};
    return DecomposeOutline(quad, limits);
}

} // namespace engine::physics
