#pragma once
// Told by an apple pickup when the hero absorbs it; the hero counts it.
class IAppleReporter {
public:
    virtual ~IAppleReporter() = default;
    virtual void OnReceiveApple() = 0;
};
