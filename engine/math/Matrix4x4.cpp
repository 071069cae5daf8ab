/*
 * Builds, multiplies and inverts 4x4 transforms that act on column vectors, so in a product the
 * right-hand matrix applies first. A default matrix is the identity, and the affine builders write
 * only the entries that differ from it; code that accumulates sums starts from zero() instead.
 * Translation sits in the last column, and the bottom row produces the w that MultiplyPoint
 * divides by.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::zero() {
    Matrix4x4 r;
    for (auto& row : r.m)
        for (float& v : row) v = 0.0f;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r;
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

// Expects a unit quaternion, since these entries already assume that the squares of x, y, z and w
// sum to 1. For 90 degrees about z (z and w both 0.7071), m[0][0] is 0 and m[1][0] is 1, which
// turns the x axis onto y.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4x4 r;
    r.m[0][0] = 1 - 2 * (y * y + z * z);
    r.m[0][1] = 2 * (x * y - w * z);
    r.m[0][2] = 2 * (x * z + w * y);
    r.m[1][0] = 2 * (x * y + w * z);
    r.m[1][1] = 1 - 2 * (x * x + z * z);
    r.m[1][2] = 2 * (y * z - w * x);
    r.m[2][0] = 2 * (x * z - w * y);
    r.m[2][1] = 2 * (y * z + w * x);
    r.m[2][2] = 1 - 2 * (x * x + y * y);
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r = Rotate(q);
    for (int row = 0; row < 3; ++row) {
        // Scaling columns applies the scale before the rotation, along the object's own axes.
        // Scaling rows would stretch the already rotated result instead.
        r.m[row][0] *= s.x;
        r.m[row][1] *= s.y;
        r.m[row][2] *= s.z;
    }
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

// Maps the box to [-1, 1] on each axis for a view looking down -z: z = -n lands on -1 and z = -f
// on 1. Each pair of limits must differ. With l 0 and r 800, x 800 maps to 1.
Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 o;
    o.m[0][0] = 2.0f / (r - l);
    o.m[1][1] = 2.0f / (t - b);
    o.m[2][2] = -2.0f / (f - n);
    o.m[0][3] = -(r + l) / (r - l);
    o.m[1][3] = -(t + b) / (t - b);
    o.m[2][3] = -(f + n) / (f - n);
    return o;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float n, float f) {
    // The cotangent of half the vertical field of view: 90 degrees gives 1, and a narrower angle
    // gives more magnification.
    const float c = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 p = zero();
    p.m[0][0] = c / aspect;
    p.m[1][1] = c;
    // Chosen so that depth after the divide by w runs from -1 at z = -n to 1 at z = -f. With n 1
    // and f 3 the two terms are -2 and -3, and z = -3 gives 3 / 3 = 1.
    p.m[2][2] = -(f + n) / (f - n);
    p.m[2][3] = -2.0f * f * n / (f - n);
    // Copies -z into w, so the later divide shrinks distant points. The identity's 1 in m[3][3]
    // would spoil that, hence the start from zero().
    p.m[3][2] = -1.0f;
    return p;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    // The loop adds into r, so starting from the default identity would leave an extra 1 on the
    // diagonal.
    Matrix4x4 r = zero();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) r.m[i][j] += m[i][k] * o.m[k][j];
    return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    const float in[4] = {v.x, v.y, v.z, v.w};
    float out[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) out[i] += m[i][k] * in[k];
    return {out[0], out[1], out[2], out[3]};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector4 r = *this * Vector4(p, 1.0f);
    // A w of 0 has no finite point; the coordinates are then returned undivided.
    const float w = r.w != 0.0f ? r.w : 1.0f;
    return {r.x / w, r.y / w, r.z / w};
}

// Treats v as a direction: the translation column is left out and there is no divide. Under
// non-uniform scale a surface normal sent through here does not stay perpendicular to its surface.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
    return r;
}

namespace {

// The 2x2 minors of the upper (s) and lower (c) row pairs: the determinant and the
// inverse are both written in them (Laplace expansion).
struct Minors {
    // Suffixes 0 to 5 stand for the column pairs 01, 02, 03, 12, 13 and 23, in the same order for
    // s and c.
    float s0, s1, s2, s3, s4, s5;
    float c0, c1, c2, c3, c4, c5;
    // Each term pairs a minor with the one on the two remaining columns, such as s0 (01) with c5
    // (23).
    float det() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

Minors MinorsOf(const float (&a)[4][4]) {
    Minors r;
    r.s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    r.s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    r.s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    r.s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    r.s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    r.s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    r.c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    r.c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    r.c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    r.c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    r.c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    r.c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
    return r;
}

} // namespace

float Matrix4x4::determinant() const { return MinorsOf(m).det(); }

Matrix4x4 Matrix4x4::inverse() const {
    const auto& a = m;
    const Minors minors = MinorsOf(a);
    // The bindings follow declaration order, so reordering the fields of Minors would silently
    // swap values here.
    const auto [s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5] = minors;
    const float det = minors.det();
    // The threshold is absolute, not relative to the entries: a uniform scale of 1e-7 has
    // determinant 1e-21 and yields the zero matrix.
    if (std::fabs(det) < 1e-20f) return zero();
    const float inv = 1.0f / det;
    Matrix4x4 b;
    // Each entry is a transposed cofactor over the determinant; columns 0 and 1 use the c minors,
    // columns 2 and 3 the s minors. For Scale(2, 4, 5) the determinant is 40 and c5 is 5, so this
    // entry is 4 * 5 / 40 = 0.5.
    b.m[0][0] = (a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3) * inv;
    b.m[0][1] = (-a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3) * inv;
    b.m[0][2] = (a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3) * inv;
    b.m[0][3] = (-a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3) * inv;
    b.m[1][0] = (-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1) * inv;
    b.m[1][1] = (a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1) * inv;
    b.m[1][2] = (-a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1) * inv;
    b.m[1][3] = (a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1) * inv;
    b.m[2][0] = (a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0) * inv;
    b.m[2][1] = (-a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0) * inv;
    b.m[2][2] = (a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0) * inv;
    b.m[2][3] = (-a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0) * inv;
    b.m[3][0] = (-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0) * inv;
    b.m[3][1] = (a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0) * inv;
    b.m[3][2] = (-a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0) * inv;
    b.m[3][3] = (a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0) * inv;
    return b;
}

} // namespace engine
