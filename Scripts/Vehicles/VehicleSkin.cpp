/*
 * Swaps the vehicle's body sprite for one from a configured list, picked by skin number.
 */
#include "Scripts/Vehicles/VehicleSkin.h"

#include <algorithm>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(VehicleSkin, "VehicleSkin")

void VehicleSkin::ChangeSprites(VehicleSkinId id) {
    if (skinSprites.empty()) {
        engine::Log::Error(gameObject().path() + ": VehicleSkin has no skin sprites; the vehicle keeps its look");
        return;
    }
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (!renderer) return;
    // Clamps at both ends: id 5 with three skins gives index 2, and a negative id gives 0. The
    // empty check above keeps size() - 1 from wrapping.
    const std::size_t i = std::min(static_cast<std::size_t>(std::max(0, static_cast<int>(id))), skinSprites.size() - 1);
    renderer->SetSprite(skinSprites[i].sprite());
}

void VehicleSkin::Fields(engine::FieldVisitor& f) { f("skinSprites", skinSprites); }
