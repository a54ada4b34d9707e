/*
 * Defines the vector, colour and matrix values that are passed by copy, with most operations
 * inline. A Vec2 widens to a Vec3 implicitly, while going back takes an explicit xy(). Matrices
 * compose right to left and act on column vectors, so rotation and scale can be folded into one
 * Mat3 and then applied to points.
 */
#pragma once
// Small value types for world space: vectors, colours and a 3x3 matrix for
// rotation and scale. Angles are degrees everywhere outside this file.
#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
// Degrees are converted just before the trigonometric calls and converted back right after them.
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison per component, with no tolerance; computed values that differ by rounding
    // are unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root; compare it with a squared distance, such as 25 for a radius of 5.
    constexpr float SqrLength() const { return x * x + y * y; }
    // A vector too short to have a usable direction gives zero rather than a division by zero, so
    // callers may get a result whose length is not 1.
    Vec2 Normalized() const { float l = Length(); return l > 1e-12f ? Vec2{x / l, y / l} : Vec2{}; }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: 2D points widen freely
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Same short-vector rule as Vec2: the result is zero, not NaN.
    Vec3 Normalized() const { float l = Length(); return l > 1e-12f ? *this / l : Vec3{}; }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Color {
    // A default colour is opaque white, which leaves anything multiplied by it unchanged.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Row-major 3x3 matrix; m[row][col]. Column vectors: v' = M * v.
struct Mat3 {
    // Starts as the identity; Scale and the rotation builders rely on this and write just the
    // entries that differ.
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    static Mat3 Identity() { return {}; }
    static Mat3 Scale(Vec3 s) {
        Mat3 r;
        r.m[0][0] = s.x; r.m[1][1] = s.y; r.m[2][2] = s.z;
        return r;
    }
    static Mat3 RotX(float deg);
    static Mat3 RotY(float deg);
    static Mat3 RotZ(float deg);
    // Euler angles applied z first, then x, then y (R = Ry * Rx * Rz).
    static Mat3 FromEuler(Vec3 deg) { return RotY(deg.y) * RotX(deg.x) * RotZ(deg.z); }
    // Inverse of FromEuler for a pure rotation; each angle in [0, 360).
    Vec3 ToEuler() const;

    // In a * b, b acts on the vector first. The result goes into a separate matrix, so m = m * m
    // reads no half-written entries.
    Mat3 operator*(const Mat3& o) const {
        Mat3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
        return r;
    }
    Vec3 operator*(Vec3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    // For a pure rotation the transpose is also the inverse; with scale mixed in it is not.
    Mat3 Transposed() const {
        Mat3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
        return r;
    }
    float Determinant() const;
    Mat3 Inverse() const;
    // Column c is where the matrix sends unit axis c; c must be 0 to 2, as it is not checked.
    Vec3 Column(int c) const { return {m[0][c], m[1][c], m[2][c]}; }
};

// Wraps an angle in degrees into [0, 360).
float WrapAngle(float deg);

// Expects lo <= hi. A NaN input fails both comparisons and passes through unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// t is clamped, so this never extrapolates: Lerp(10, 20, 1.5) gives 20.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// The tolerance is absolute, not relative. Near 1000 adjacent floats are about 6e-5 apart, so the
// default accepts just equal values there; pass a larger eps for big numbers.
inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }

}  // namespace engine
