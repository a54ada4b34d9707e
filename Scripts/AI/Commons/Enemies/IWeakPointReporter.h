#pragma once
// Receives the hits its weak points pass on, also when direct hits are ignored.
class IWeakPointReporter {
public:
    virtual ~IWeakPointReporter() = default;
    virtual void TakeDamageFromWeakPoint(int damagePoints) = 0;
};
