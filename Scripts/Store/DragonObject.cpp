#include "Scripts/Store/DragonObject.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(DragonObject, "DragonObject")

void DragonObject::Fields(engine::FieldVisitor& f) {
    f("dragonId", dragonId);
    f("dragonCost", dragonCost);
}
