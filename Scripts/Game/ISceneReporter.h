#pragma once
// For listeners of a floor change; nobody tells it yet.
class ISceneReporter {
public:
    virtual ~ISceneReporter() = default;
    virtual void OnNewFloorLoaded() = 0;
};
