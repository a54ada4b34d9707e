#include "Scripts/Game/DebugWinTrigger.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Physics/Collision2D.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Game/GameManager.h"
#include "Scripts/UI/WinGameScreen.h"

ENGINE_REGISTER_COMPONENT(DebugWinTrigger, "DebugWinTrigger")

void DebugWinTrigger::OnTriggerEnter2D(const engine::Collision2D& other) {
    if (won || !other.CompareTag("Player")) return;
    GameManager* manager = GameManager::instance();
    // Only during play: a hero still stepping out of the entry door, or already dead, wins nothing.
    if (!manager || !manager->InGame()) return;
    won = true;
    engine::Log::Info("DebugWinTrigger: the hero reached '" + gameObject().name() + "'; the game is won");
    manager->WinGame();
    if (WinGameScreen* screen = WinGameScreen::instance()) screen->ShowScreen();
}

void DebugWinTrigger::Fields(engine::FieldVisitor& f) { f("won", won); }
