#pragma once
// Anything that can be hurt. Dealers find this on the object they touched and
// call it; health, knock-back and invulnerability are the receiver's business.
class IDamageReporter {
public:
    virtual ~IDamageReporter() = default;
    // The receiver decides whether it is hurt at all.
    virtual void TakeDamage(int damagePoints) = 0;
    // Kill at once; most receivers leave it empty.
    virtual void Die() = 0;
};
