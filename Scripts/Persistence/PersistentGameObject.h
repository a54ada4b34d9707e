#pragma once
// Marks a scene object whose savable components are stored under `gameObjectId`.
#include <string>

#include "Engine/Core/Component.h"

class PersistentGameObject : public engine::Component {
public:
    std::string gameObjectId;

    void SetId(std::string id) { gameObjectId = std::move(id); }
    const std::string& GetId() const { return gameObjectId; }

    void Fields(engine::FieldVisitor& f) override;
};
