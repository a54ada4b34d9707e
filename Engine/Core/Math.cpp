/*
 * Builds rotation matrices from degrees, recovers Euler angles from them, and inverts 3x3
 * matrices. The rotation builders start from the identity and fill in just the four entries their
 * axis affects.
 */
#include "Engine/Core/Math.h"

namespace engine {

Mat3 Mat3::RotX(float deg) {
    float c = std::cos(deg * kDeg2Rad), s = std::sin(deg * kDeg2Rad);
    Mat3 r;
    r.m[1][1] = c; r.m[1][2] = -s;
    r.m[2][1] = s; r.m[2][2] = c;
    return r;
}

Mat3 Mat3::RotY(float deg) {
    float c = std::cos(deg * kDeg2Rad), s = std::sin(deg * kDeg2Rad);
    Mat3 r;
    r.m[0][0] = c; r.m[0][2] = s;
    r.m[2][0] = -s; r.m[2][2] = c;
    return r;
}

Mat3 Mat3::RotZ(float deg) {
    float c = std::cos(deg * kDeg2Rad), s = std::sin(deg * kDeg2Rad);
    Mat3 r;
    r.m[0][0] = c; r.m[0][1] = -s;
    r.m[1][0] = s; r.m[1][1] = c;
    return r;
}

// fmod keeps the sign of its input, so negative results are shifted up a turn: -90 gives 270, and
// 725 gives 5.
float WrapAngle(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // Values a hair under 360 from rounding read as 0, so 180 + 180 comes back as 0.
    if (r >= 360.0f - 1e-4f) r = 0;
    if (r < 1e-4f) r = 0;
    return r;
}

Vec3 Mat3::ToEuler() const {
    // R = Ry * Rx * Rz, so m[1][2] = -sin(x).
    float sx = Clamp(-m[1][2], -1.0f, 1.0f);
    // The clamp matters because rounding can push the sine slightly past 1, where asin returns
    // NaN.
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(std::cos(x)) > 1e-5f) {
        y = std::atan2(m[0][2], m[2][2]);
        z = std::atan2(m[1][0], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[2][0], m[0][0]);
        z = 0;
    }
    // asin yields -90 to 90, so a pitch of -30 comes back as 330.
    return {WrapAngle(x * kRad2Deg), WrapAngle(y * kRad2Deg), WrapAngle(z * kRad2Deg)};
}

float Mat3::Determinant() const {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// Divides the transposed cofactors by the determinant. A nearly singular matrix, such as a scale
// with a zero axis, returns the identity instead of dividing by almost nothing.
Mat3 Mat3::Inverse() const {
    float d = Determinant();
    Mat3 r;
    if (std::fabs(d) < 1e-20f) return r;
    float inv = 1.0f / d;
    r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * inv;
    r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
    r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
    r.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * inv;
    r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
    r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
    r.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * inv;
    r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
    r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
    return r;
}

}  // namespace engine
