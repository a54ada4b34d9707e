#pragma once
// Whoever carries a weapon, for weapons that need to ask who holds them.
namespace engine {
class Object;
}

class IWeaponHolder {
public:
    virtual ~IWeaponHolder() = default;
    virtual engine::Object* GetWeaponHolderGameObject() = 0;
};
