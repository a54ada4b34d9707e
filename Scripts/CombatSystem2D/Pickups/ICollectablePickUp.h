#pragma once
// Whoever banks the points of a score collectable (the hero).
class ICollectablePickUp {
public:
    virtual ~ICollectablePickUp() = default;
    virtual void ReceiveScorePoints(int scorePoints) = 0;
};
