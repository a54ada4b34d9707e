#pragma once
// A fighter that can carry power-ups; the pickup it touches hands it the holder template.
namespace engine {
class TemplateRef;
}

namespace CombatSystem2D {

class PickUpGameObject;

class IPowerUpOwner {
public:
    virtual ~IPowerUpOwner() = default;
    virtual void ChangePowerUp(const engine::TemplateRef& powerUpGameObject, PickUpGameObject& powerUpPickUp) = 0;
};

}  // namespace CombatSystem2D
