#pragma once
// Whoever is healed by a heart (the hero).
class IHeartPickUp {
public:
    virtual ~IHeartPickUp() = default;
    virtual void ReceiveHealth(int healthPoints) = 0;
};
