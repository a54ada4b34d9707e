/*
 * Forwards game code's queries and settings calls to the PhysicsWorld of the World passed in. It
 * keeps no state of its own, so results, gravity and layer rules belong to that world, and two
 * worlds never mix here. Layer names are looked up in that world's settings, and GetMask builds on
 * the same lookup to make the bit masks that the queries take.
 */
#include "Engine/Physics/Physics2D.h"

#include "Engine/Core/Log.h"

namespace engine {

namespace {
PhysicsWorld& Of(World& w) { return w.GetSystem<PhysicsWorld>(); }
}  // namespace

RaycastHit2D Physics2D::Raycast(World& w, Vec2 origin, Vec2 direction, float distance, std::uint32_t mask) {
    return Of(w).Raycast(origin, direction, distance, mask);
}
int Physics2D::RaycastAll(World& w, Vec2 origin, Vec2 direction, float distance, std::uint32_t mask,
                          std::vector<RaycastHit2D>& out) {
    return Of(w).RaycastAll(origin, direction, distance, mask, out);
}
Collider2D* Physics2D::OverlapPoint(World& w, Vec2 point, std::uint32_t mask) { return Of(w).OverlapPoint(point, mask); }
int Physics2D::OverlapPointAll(World& w, Vec2 point, std::uint32_t mask, std::vector<Collider2D*>& out) {
    return Of(w).OverlapPointAll(point, mask, out);
}
Collider2D* Physics2D::OverlapCircle(World& w, Vec2 center, float radius, std::uint32_t mask) {
    return Of(w).OverlapCircle(center, radius, mask);
}
int Physics2D::OverlapCircleAll(World& w, Vec2 center, float radius, std::uint32_t mask, std::vector<Collider2D*>& out) {
    return Of(w).OverlapCircleAll(center, radius, mask, out);
}
Collider2D* Physics2D::OverlapBox(World& w, Vec2 center, Vec2 size, float angle, std::uint32_t mask) {
    return Of(w).OverlapBox(center, size, angle, mask);
}
int Physics2D::OverlapBoxAll(World& w, Vec2 center, Vec2 size, float angle, std::uint32_t mask,
                             std::vector<Collider2D*>& out) {
    return Of(w).OverlapBoxAll(center, size, angle, mask, out);
}
Collider2D* Physics2D::OverlapArea(World& w, Vec2 cornerA, Vec2 cornerB, std::uint32_t mask) {
    return Of(w).OverlapArea(cornerA, cornerB, mask);
}
int Physics2D::OverlapAreaAll(World& w, Vec2 cornerA, Vec2 cornerB, std::uint32_t mask, std::vector<Collider2D*>& out) {
    return Of(w).OverlapAreaAll(cornerA, cornerB, mask, out);
}

Vec2 Physics2D::gravity(World& w) { return Of(w).gravity(); }
void Physics2D::SetGravity(World& w, Vec2 gravity) { Of(w).SetGravity(gravity); }
// The physics world stores which layers do collide, so the flag is turned round here and again in
// the getter: ignore = true is stored as false.
void Physics2D::IgnoreLayerCollision(World& w, int a, int b, bool ignore) { Of(w).SetLayerCollision(a, b, !ignore); }
bool Physics2D::GetIgnoreLayerCollision(World& w, int a, int b) { return !Of(w).GetLayerCollision(a, b); }

int Physics2D::NameToLayer(World& w, std::string_view name) { return Of(w).settings().NameToLayer(name); }
std::string Physics2D::LayerToName(World& w, int layer) { return Of(w).settings().LayerToName(layer); }

// Layer n becomes bit n, so names on layers 0 and 3 give 1 | 8 = 9, and a name given twice changes
// nothing. An empty list, or one with only unknown names, gives 0.
std::uint32_t Physics2D::GetMask(World& w, std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(w, n);
        // The sign has to be tested before the shift, since shifting by a negative count is
        // undefined.
        if (layer < 0) Log::Error("physics: no layer is named '" + std::string(n) + "'");
        else mask |= 1u << layer;
    }
    return mask;
}

}  // namespace engine
