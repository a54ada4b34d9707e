/*
 * Switches the chains and gears on or off together; both public calls share one path, so the parts
 * cannot get out of step.
 */
#include "Scripts/Mechanisms/PlatformChainManager.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/Presentation/Motion/GameObjectRotation.h"
#include "Scripts/World/TextureOffset.h"

ENGINE_REGISTER_COMPONENT(PlatformChainManager, "PlatformChainManager")

void PlatformChainManager::Activate() { Run(true); }
void PlatformChainManager::Desactivate() { Run(false); }

void PlatformChainManager::Run(bool on) {
    // Handles are resolved on each call and empty ones skipped, so a lift may have fewer parts.
    for (TextureOffset* chain : {chainA.get(), chainB.get()})
        if (chain) chain->SetEnabled(on);
    // Gears are told through their own calls, while chains stop by having their component
    // disabled.
    for (GameObjectRotation* gear : {gearA.get(), gearB.get(), gearC.get(), gearD.get()}) {
        if (!gear) continue;
        if (on)
            gear->Activate();
        else
            gear->Desactivate();
    }
}

void PlatformChainManager::Fields(engine::FieldVisitor& f) {
    f("chainA", chainA);
    f("chainB", chainB);
    f("gearA", gearA);
    f("gearB", gearB);
    f("gearC", gearC);
    f("gearD", gearD);
}
