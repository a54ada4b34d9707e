/*
 * Creates copies of template documents and of live object trees. The overloads differ only in
 * source, pose and parent; they lead to FromTemplate or FromOriginal, and both pass a build step
 * to Construct, which wraps it in the world's construction bracket.
 */
#include "Engine/Resources/Instantiate.h"

#include <optional>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Serialization/DocumentBuilder.h"
#include "Engine/Serialization/ObjectCopier.h"

namespace engine {
namespace {

// Given as an optional: without one, the copy keeps the pose its build step gave it.
struct Pose {
    Vec3 position, euler;
};

// Builds inside a construction of its own, so the creation calls come after the pose is set.
template <class Build>
Object* Construct(World& world, std::optional<Pose> pose, Build build) {
    world.BeginConstruction();
    Object* copy = build();
    if (copy && pose) copy->transform().SetPositionAndRotation(pose->position, pose->euler);
    // Reached even when the build returned null, so each BeginConstruction gets its matching end.
    world.EndConstruction();
    // Creation calls may already have destroyed the copy, so a dead object is returned as null.
    return copy && copy->alive() ? copy : nullptr;
}

Object* FromTemplate(World& world, const TemplateRef& source, std::optional<Pose> pose, Object* parent) {
    if (source.empty()) {
        Log::Error("Instantiate: the template reference is empty");
        return nullptr;
    }
    // A document held by the reference wins; only without one is the path looked up in the store.
    // The local pointer keeps the document alive while it is built.
    std::shared_ptr<const Document> doc = source.document();
    if (!doc) doc = world.GetSystem<ResourceStore>().LoadTemplate(source.path());
    if (!doc) return nullptr;
    // Capturing by reference works because Construct runs the lambda before it returns. Only the
    // first root is handed back and posed.
    return Construct(world, pose, [&]() -> Object* {
        std::vector<Object*> roots;
        if (!DocumentBuilder(world).Build(*doc, parent, &roots, nullptr, source.path()) || roots.empty()) return nullptr;
        return roots.front();
    });
}

Object* FromOriginal(World& world, Object& original, std::optional<Pose> pose, Object* parent) {
    return Construct(world, pose, [&] { return CopyObjectTree(world, original, parent); });
}

}  // namespace

Object* Instantiate(World& world, const TemplateRef& source, Vec3 position, Vec3 eulerDegrees, Object* parent) {
    return FromTemplate(world, source, Pose{position, eulerDegrees}, parent);
}

Object* Instantiate(World& world, std::string_view resourcePath, Vec3 position, Vec3 eulerDegrees, Object* parent) {
    return FromTemplate(world, TemplateRef(std::string(resourcePath)), Pose{position, eulerDegrees}, parent);
}

Object* Instantiate(World& world, Object& original, Vec3 position, Vec3 eulerDegrees, Object* parent) {
    return FromOriginal(world, original, Pose{position, eulerDegrees}, parent);
}

// No pose is passed, so the root stays where the document puts it.
Object* Instantiate(World& world, const TemplateRef& source) { return FromTemplate(world, source, std::nullopt, nullptr); }

Object* Instantiate(World& world, Object& original) {
    // Beside the original: same parent, same local pose.
    return FromOriginal(world, original, std::nullopt, original.parent());
}

}  // namespace engine
