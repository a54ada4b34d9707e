#pragma once
// Told by the scene loader at the start and at the end of every scene load.
class ISceneStateReporter {
public:
    virtual ~ISceneStateReporter() = default;
    // The old scene is still the active one.
    virtual void OnLoadSceneStart() = 0;
    // The new scene is in and its saved objects are restored.
    virtual void OnNewSceneLoaded() = 0;
};
