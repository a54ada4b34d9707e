#pragma once
// Copies of templates and of live objects. The creation calls of the copy run
// inside the call, after its position and rotation are set (world values); the
// copy is returned, or null with the reason logged.
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Resources/TemplateRef.h"

namespace engine {

class World;
class Object;

Object* Instantiate(World& world, const TemplateRef& source, Vec3 position, Vec3 eulerDegrees = {},
                    Object* parent = nullptr);
Object* Instantiate(World& world, std::string_view resourcePath, Vec3 position, Vec3 eulerDegrees = {},
                    Object* parent = nullptr);
Object* Instantiate(World& world, Object& original, Vec3 position, Vec3 eulerDegrees = {},
                    Object* parent = nullptr);
// Where the template or the original stands.
Object* Instantiate(World& world, const TemplateRef& source);
Object* Instantiate(World& world, Object& original);

// The same from inside a component, in its world.
inline Object* Instantiate(const Component& from, const TemplateRef& source, Vec3 position, Vec3 eulerDegrees = {},
                           Object* parent = nullptr) {
    return Instantiate(from.world(), source, position, eulerDegrees, parent);
}
inline Object* Instantiate(const Component& from, Object& original, Vec3 position, Vec3 eulerDegrees = {},
                           Object* parent = nullptr) {
    return Instantiate(from.world(), original, position, eulerDegrees, parent);
}

}  // namespace engine
