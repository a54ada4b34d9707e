/*
 * Registers the component and gives its id to the field visitor as `gameObjectId`.
 */
#include "Scripts/Persistence/PersistentGameObject.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"

ENGINE_REGISTER_COMPONENT(PersistentGameObject, "PersistentGameObject")

void PersistentGameObject::Fields(engine::FieldVisitor& f) { f("gameObjectId", gameObjectId); }
