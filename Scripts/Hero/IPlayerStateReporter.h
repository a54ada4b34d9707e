#pragma once
// Told by the hero, one listener after another, in the scene lookup's order.
class IPlayerStateReporter {
public:
    virtual ~IPlayerStateReporter() = default;
    virtual void OnPlayerDead() = 0;
    virtual void OnPlayerReborn() = 0;
    virtual void OnExitDoor() = 0;
};
