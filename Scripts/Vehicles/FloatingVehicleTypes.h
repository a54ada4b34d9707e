/*
 * Gives the vehicle scripts int-backed enums, each paired with an EnumNames table that maps its
 * numbers to names. AnimationColorName() searches the colour table, and its result becomes part of
 * an animator state name. Enum and table are separate lists, so a new or renumbered value has to
 * be changed in both.
 */
#pragma once
// The floating vehicle's settings and the looks of its flames and body.
#include <utility>

#include "Engine/Serialization/Fields.h"

enum class FloatingVehicleType : int {
    Static = 0,  // never follows its path
    FollowPathAutonomous = 1,
    // Starts at the first boarding and carries on without the hero.
    FollowPathActivateByPlayer = 2,
    // Moves only while the hero is on board.
    FollowPathWithPlayer = 3,
};
enum class FuelLevel : int { AlmostEmpty = 0, Middle = 1, Full = 2 };
// Boarding at Midle drops the level to AlmostEmpty, which starts the explosion countdown; the
// explosion itself sets Empty.
enum class HealthLevel : int { Empty = 0, AlmostEmpty = 1, Midle = 2, Full = 3 };
// The side is the one with the smaller tilt limit, and the difficulty raises both limits. None
// allows no tilt.
enum class CenterMassType : int {
    None = -1,
    CentralEasy = 0,
    CentralNormal = 1,
    CentralHard = 2,
    RightEasy = 3,
    RightNormal = 4,
    RightHard = 5,
    LeftEasy = 6,
    LeftNormal = 7,
    LeftHard = 8,
};
// Middle and Heavy scale the tilt limits by 0.45 and 0.35. Only a Light vehicle explodes when hit.
enum class VehicleWeight : int { Light = 0, Middle = 1, Heavy = 2 };
enum class AnimationColor : int { Blue = 0, Orange = 1, Purple = 2, White = 3, Green = 4 };
// Normal, Big and VeryBig share one animation and differ in scale; Small has its own.
enum class AnimationSize : int { Small = 0, Normal = 1, Big = 2, VeryBig = 3 };
enum class VehicleSkinId : int { Skin1 = 0, Skin2 = 1, Skin3 = 2, Skin4 = 3, Skin5 = 4, Skin6 = 5 };
enum class VehicleModel : int { Police = 0, Citizen = 1, Truck = 2, VRed = 3 };

namespace engine {
template <>
struct EnumNames<FloatingVehicleType> {
    static constexpr std::pair<int, const char*> values[] = {
        {0, "Static"}, {1, "FollowPathAutonomous"}, {2, "FollowPathActivateByPlayer"}, {3, "FollowPathWithPlayer"}};
};
template <>
struct EnumNames<FuelLevel> {
    static constexpr std::pair<int, const char*> values[] = {{0, "AlmostEmpty"}, {1, "Middle"}, {2, "Full"}};
};
template <>
struct EnumNames<HealthLevel> {
    static constexpr std::pair<int, const char*> values[] = {
        {0, "Empty"}, {1, "AlmostEmpty"}, {2, "Midle"}, {3, "Full"}};
};
template <>
struct EnumNames<CenterMassType> {
    static constexpr std::pair<int, const char*> values[] = {
        {-1, "None"},       {0, "CentralEasy"}, {1, "CentralNormal"}, {2, "CentralHard"}, {3, "RightEasy"},
        {4, "RightNormal"}, {5, "RightHard"},   {6, "LeftEasy"},      {7, "LeftNormal"},  {8, "LeftHard"}};
};
template <>
struct EnumNames<VehicleWeight> {
    static constexpr std::pair<int, const char*> values[] = {{0, "Light"}, {1, "Middle"}, {2, "Heavy"}};
};
template <>
struct EnumNames<AnimationColor> {
    // These names are the first half of the flame's animator states, so renaming one changes which
    // state is played.
    static constexpr std::pair<int, const char*> values[] = {
        {0, "Blue"}, {1, "Orange"}, {2, "Purple"}, {3, "White"}, {4, "Green"}};
};
template <>
struct EnumNames<AnimationSize> {
    static constexpr std::pair<int, const char*> values[] = {{0, "Small"}, {1, "Normal"}, {2, "Big"}, {3, "VeryBig"}};
};
template <>
struct EnumNames<VehicleSkinId> {
    static constexpr std::pair<int, const char*> values[] = {{0, "Skin1"}, {1, "Skin2"}, {2, "Skin3"},
                                                             {3, "Skin4"}, {4, "Skin5"}, {5, "Skin6"}};
};
template <>
struct EnumNames<VehicleModel> {
    static constexpr std::pair<int, const char*> values[] = {{0, "Police"}, {1, "Citizen"}, {2, "Truck"}, {3, "VRed"}};
};
}  // namespace engine

// The colour's name ("Orange").
const char* AnimationColorName(AnimationColor color);
