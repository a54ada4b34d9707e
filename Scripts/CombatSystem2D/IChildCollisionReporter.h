#pragma once
// The parent side of a ChildCollision: hears its child hit box's contacts and hits.
namespace engine {
class Object;
}

class IChildCollisionReporter {
public:
    virtual ~IChildCollisionReporter() = default;
    // The other scene object; null on an exit whose partner has already been removed.
    virtual void OnPhysicsEnter(engine::Object* collision) = 0;
    virtual void OnPhysicsExit(engine::Object* collision) = 0;
    virtual void OnTakeDamage() = 0;
};
