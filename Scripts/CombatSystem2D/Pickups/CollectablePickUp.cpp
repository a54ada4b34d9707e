/*
 * Awake draws a sprite and sets the points from its place in the list. On contact,
 * pickups::Collect first reports the layer, which lands the pickup on ground, and after its own
 * checks calls ObjectWasPickedUp to show the points and hand them over.
 */
#include "Scripts/CombatSystem2D/Pickups/CollectablePickUp.h"

#include <string>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Resources/Instantiate.h"
#include "Scripts/CombatSystem2D/Pickups/ICollectablePickUp.h"
#include "Scripts/Presentation/Effects/FloatingTextController.h"

ENGINE_REGISTER_COMPONENT(CollectablePickUp, "CollectablePickUp")

void CollectablePickUp::Awake() {
    // Must come before the next line: it reads the configured destroyDelay as the length of the
    // grace period. The 0.2 set afterwards is the time from being taken to being destroyed.
    InitializeComponent();
    destroyDelay = 0.2f;
    rigidbody2D = GetComponent<engine::Rigidbody2D>();
    if (collectableSprites.empty()) {
        // Nothing to draw from: it keeps its own picture and its configured points.
        engine::Log::Error("CollectablePickUp '" + name() + "': collectableSprites is empty");
        return;
    }
    const int i = world().random().Range(0, static_cast<int>(collectableSprites.size()));
    // The first sprite gives 1000 and the third (i = 2) gives 3000, replacing the configured
    // points.
    scorePoints = 1000 * (i + 1);
    if (auto* renderer = GetComponentInChildren<engine::SpriteRenderer>(true))
        renderer->SetSprite(collectableSprites[static_cast<std::size_t>(i)].sprite());
}

void CollectablePickUp::OnCollisionLayer(int layer) {
    // Collect calls this ahead of its grace and tag checks, so the pickup can land while it cannot
    // yet be taken.
    if (groundLayerMask.Contains(layer)) Land(rigidbody2D.get());
}

void CollectablePickUp::ObjectWasPickedUp(engine::Object& owner) {
    auto* collector = owner.GetComponent<ICollectablePickUp>();
    // Without the interface there is no text and no points, though Collect still removes the
    // pickup.
    if (!collector) return;
    if (floatingTextPrefab) {
        const engine::Vec3 at = transform().position();
        if (engine::Object* text = engine::Instantiate(*this, floatingTextPrefab, {at.x, at.y, 0}))
            if (auto* floating = text->GetComponentInChildren<FloatingTextController>(true))
                floating->UpdateText(std::to_string(scorePoints));
    }
    collector->ReceiveScorePoints(scorePoints);
}

void CollectablePickUp::Fields(engine::FieldVisitor& f) {
    PickUpGameObject::Fields(f);
    f("groundLayerMask", groundLayerMask);
    f("rigidbody2D", rigidbody2D);
    f("collectableSprites", collectableSprites);
    f("floatingTextPrefab", floatingTextPrefab);
    f("scorePoints", scorePoints);
}
