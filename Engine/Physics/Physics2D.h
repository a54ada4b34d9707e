#pragma once
// A thin front to the physics world of a World, for game code:
//     if (auto hit = Physics2D::Raycast(world(), origin, {0, -1}, 0.2f, groundMask)) ...
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Physics/PhysicsWorld.h"

namespace engine {

struct Physics2D {
    static constexpr std::uint32_t kAllLayers = PhysicsWorld::kAllLayers;
    static constexpr float kInfinity = PhysicsWorld::kInfinity;

    static RaycastHit2D Raycast(World& w, Vec2 origin, Vec2 direction, float distance = kInfinity,
                                std::uint32_t mask = kAllLayers);
    static int RaycastAll(World& w, Vec2 origin, Vec2 direction, float distance, std::uint32_t mask,
                          std::vector<RaycastHit2D>& out);
    static Collider2D* OverlapPoint(World& w, Vec2 point, std::uint32_t mask = kAllLayers);
    static int OverlapPointAll(World& w, Vec2 point, std::uint32_t mask, std::vector<Collider2D*>& out);
    static Collider2D* OverlapCircle(World& w, Vec2 center, float radius, std::uint32_t mask = kAllLayers);
    static int OverlapCircleAll(World& w, Vec2 center, float radius, std::uint32_t mask, std::vector<Collider2D*>& out);
    static Collider2D* OverlapBox(World& w, Vec2 center, Vec2 size, float angle, std::uint32_t mask = kAllLayers);
    static int OverlapBoxAll(World& w, Vec2 center, Vec2 size, float angle, std::uint32_t mask,
                             std::vector<Collider2D*>& out);
    static Collider2D* OverlapArea(World& w, Vec2 cornerA, Vec2 cornerB, std::uint32_t mask = kAllLayers);
    static int OverlapAreaAll(World& w, Vec2 cornerA, Vec2 cornerB, std::uint32_t mask, std::vector<Collider2D*>& out);

    static Vec2 gravity(World& w);
    static void SetGravity(World& w, Vec2 gravity);
    static void IgnoreLayerCollision(World& w, int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(World& w, int a, int b);

    // Layer names of the world's physics settings; -1 / "" when unknown.
    static int NameToLayer(World& w, std::string_view name);
    static std::string LayerToName(World& w, int layer);
    // The mask of the named layers; an unknown name is logged and skipped.
    static std::uint32_t GetMask(World& w, std::initializer_list<std::string_view> names);
};

}  // namespace engine
