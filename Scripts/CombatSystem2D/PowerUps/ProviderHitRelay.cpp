#include "Scripts/CombatSystem2D/PowerUps/ProviderHitRelay.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/CombatSystem2D/CombatSfx.h"
#include "Scripts/CombatSystem2D/PowerUps/PowerUpProvederController.h"

ENGINE_REGISTER_COMPONENT(CombatSystem2D::ProviderHitRelay, "CombatSystem2D.ProviderHitRelay")

namespace CombatSystem2D {

void ProviderHitRelay::TakeDamage(int damagePoints) {
    // Two blows in one frame (the provider goes at the frame's end) drop one thing.
    if (broken) return;
    auto* provider = GetComponent<PowerUpProvederController>();
    if (!provider) return;
    broken = !provider->avoidDestroy;  // one that stays drops again at every blow
    PlayCombatSfx(breakSfx);
    provider->TakeDamage(static_cast<float>(damagePoints));
}

void ProviderHitRelay::Fields(engine::FieldVisitor& f) {
    f("breakSfx", breakSfx);
    f("broken", broken);
}

}  // namespace CombatSystem2D
