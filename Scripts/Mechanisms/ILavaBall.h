#pragma once
// What a lava ball could tell its tank when it drops back in; the tank times
// the balls itself, so nothing implements or calls this yet.
class ILavaBall {
public:
    virtual ~ILavaBall() = default;
    virtual void BallFallInTank() = 0;
};
