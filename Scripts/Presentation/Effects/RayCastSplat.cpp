/*
 * Passes the emitter, splat template and holder references to the field visitor, with no behaviour
 * attached to them.
 */
#include "Scripts/Presentation/Effects/RayCastSplat.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Render/ParticleEmitter.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(RayCastSplat, "RayCastSplat")

void RayCastSplat::Fields(engine::FieldVisitor& f) {
    f("particles", particles);
    f("splatPrefab", splatPrefab);
    f("splatHolder", splatHolder);
}
