#pragma once
// A component whose state the save system stores under its object's
// PersistentGameObject id. "Nothing to store" is an empty optional.
#include <optional>

#include "Scripts/Persistence/SaveValue.h"

class ISavableGameObject {
public:
    virtual ~ISavableGameObject() = default;
    // The state kept across scene loads.
    virtual std::optional<SaveValue> SaveState() = 0;
    virtual void LoadState(std::optional<SaveValue> stateData) = 0;
    // The state kept in the saved game.
    virtual void OnLoadGame(std::optional<SaveValue> stateData) = 0;
    virtual std::optional<SaveValue> OnSaveGame() = 0;
};
