#pragma once
// The sword's hit window for any other holder (same fields, same behaviour),
// with one more start: an attack that opens the volume at once.
#include "Scripts/Hero/SwordController.h"

class MeleeController : public SwordController {
public:
    using SwordController::Attack;
    // As Attack(0, attackDuration).
    void Attack(float attackDuration);
};
