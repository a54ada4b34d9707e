#pragma once
// The animation identifiers shared by every animated thing; the animator state
// played for a value is the state named exactly like it. 13 is unassigned.
#include <string>
#include <utility>

#include "Engine/Serialization/Fields.h"

enum class AnimationId : int {
    Idle = 0,
    Walk = 1,
    Run = 2,
    Attack = 3,
    Dead = 4,
    Jump = 5,
    StandAttack = 6,
    Climb = 7,
    UsePowerUp = 8,
    Hurt = 9,
    Fly = 10,
    Crouch = 11,
    CrouchAttack = 12,
    StandAttackEmpty = 14,
    FinishClimb = 15,
    OpenDoor = 16,
    CloseDoor = 17,
    MoveRight = 18,
    MoveLeft = 19,
    Rise = 20,
    Hide = 21,
    UseLever = 22,
    TurnOn = 23,
    TurnOff = 24,
    GiveFeedback = 25,
    Die = 26,
    IdleHide = 27,
    IdleRise = 28,
    WallSliding = 29,
    Fall = 30,
    FallOnGround = 31,
    DoubleJump = 32,
    ClimbLadder = 33,
    GrabOnWall = 34,
    Dash = 35,
    DashAttack = 36,
    JumpAttack = 37,
    RunAttack = 38,
    DashUp = 39,
    Awake = 40,
};

namespace engine {
template <>
struct EnumNames<AnimationId> {
    static constexpr std::pair<int, const char*> values[] = {
        {0, "Idle"},          {1, "Walk"},
        {2, "Run"},           {3, "Attack"},
        {4, "Dead"},          {5, "Jump"},
        {6, "StandAttack"},   {7, "Climb"},
        {8, "UsePowerUp"},    {9, "Hurt"},
        {10, "Fly"},          {11, "Crouch"},
        {12, "CrouchAttack"}, {14, "StandAttackEmpty"},
        {15, "FinishClimb"},  {16, "OpenDoor"},
        {17, "CloseDoor"},    {18, "MoveRight"},
        {19, "MoveLeft"},     {20, "Rise"},
        {21, "Hide"},         {22, "UseLever"},
        {23, "TurnOn"},       {24, "TurnOff"},
        {25, "GiveFeedback"}, {26, "Die"},
        {27, "IdleHide"},     {28, "IdleRise"},
        {29, "WallSliding"},  {30, "Fall"},
        {31, "FallOnGround"}, {32, "DoubleJump"},
        {33, "ClimbLadder"},  {34, "GrabOnWall"},
        {35, "Dash"},         {36, "DashAttack"},
        {37, "JumpAttack"},   {38, "RunAttack"},
        {39, "DashUp"},       {40, "Awake"},
    };
};
}  // namespace engine

// The state name for `id` ("Run"); a value outside the list as its number.
std::string AnimationIdName(AnimationId id);
