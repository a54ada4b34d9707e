/*
 * Pushes health and gold values into the hearts and the gold text. Parts whose handles are empty
 * are skipped, so a HUD with missing pieces still updates the rest.
 */
#include "Scripts/UI/HUDController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/UI/Text.h"
#include "Scripts/Game/PersistentSingleton.h"
#include "Scripts/UI/HealthPart.h"

ENGINE_REGISTER_COMPONENT(HUDController, "HUDController")

engine::Handle<HUDController> HUDController::_instace;

HUDController* HUDController::instance() { return game::FindOrCreateSingleton(_instace, "UI/HUD"); }

void HUDController::Awake() {
    if (HUDController* known = _instace.get(); known && known != this) world().Destroy(&gameObject());
}

void HUDController::UpdateHealth(int health) {
    // With three hearts and health 2, hearts 0 and 1 are full and heart 2 is empty; zero or less
    // empties the whole row.
    for (std::size_t i = 0; i < hearts.size(); ++i)
        if (HealthPart* heart = hearts[i].get()) heart->ShowHealth(static_cast<int>(i) < health);
}

std::string HUDController::FormatGold(int gold) {
    std::string digits = std::to_string(gold);
    // Longer amounts are not cut: 12345678 keeps its eight digits.
    if (digits.size() < 7) digits.insert(0, 7 - digits.size(), '0');
    return digits;
}

void HUDController::UpdateGold(int gold) {
    if (engine::Text* text = goldText.get()) text->SetText(FormatGold(gold));
}

void HUDController::Fields(engine::FieldVisitor& f) {
    f("goldText", goldText);
    f("hearts", hearts);
}
