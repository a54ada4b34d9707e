#pragma once
// The body sprite of a floating vehicle, one of a list of skins.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Render/SpriteRef.h"
#include "Scripts/Vehicles/FloatingVehicleTypes.h"

class VehicleSkin : public engine::Component {
public:
    std::vector<engine::SpriteRef> skinSprites;

    // Shows skin `id`, or the last one when the list is shorter; an empty list keeps the current look.
    void ChangeSprites(VehicleSkinId id);

    void Fields(engine::FieldVisitor& f) override;
};
