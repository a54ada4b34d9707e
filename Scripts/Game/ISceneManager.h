#pragma once
// Told by the older loader (SceneManager2) once a load has settled.
class ISceneManager {
public:
    virtual ~ISceneManager() = default;
    virtual void OnSceneLoaded() = 0;
};
