#pragma once
// Settings holder kept for content that names it; it does nothing by itself.
#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Resources/TemplateRef.h"

namespace engine {
class ParticleEmitter;
}

class RayCastSplat : public engine::Component {
public:
    engine::Handle<engine::ParticleEmitter> particles;
    engine::TemplateRef splatPrefab;
    engine::Handle<engine::Object> splatHolder;

    void Fields(engine::FieldVisitor& f) override;
};
