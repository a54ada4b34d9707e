/*
 * Groups the listed body parts under a new object so that they can be removed together. The two
 * methods are registered by name and share snakeBody and destroyed, which limit the snake to one
 * body and bar a rebuild after removal.
 */
#include "Scripts/AI/FinalBosses/Snake/SnakeHeadController.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/MethodRegistry.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Scripts/AI/FinalBosses/Snake/SnakeBodyController.h"

ENGINE_REGISTER_COMPONENT(SnakeHeadController, "SnakeHeadController")
ENGINE_REGISTER_METHOD(SnakeHeadController, "BuildSnakeBody", &SnakeHeadController::BuildSnakeBody)
ENGINE_REGISTER_METHOD(SnakeHeadController, "DestroySnakeBody", &SnakeHeadController::DestroySnakeBody)

void SnakeHeadController::BuildSnakeBody() {
    if (destroyed || snakeBody) return;
    engine::Object* body = world().CreateObject(gameObject().name() + "Body");
    body->transform().SetPosition(transform().position());
    snakeBody = body;
    // Handles whose part no longer exists are skipped.
    for (const engine::Handle<SnakeBodyController>& part : snakeBodyParts)
        if (SnakeBodyController* p = part.get()) p->gameObject().SetParent(body);
}

void SnakeHeadController::DestroySnakeBody() {
    // The parts need a common parent to go with, so one is built if missing. This has to come
    // before destroyed is set, because BuildSnakeBody does nothing afterwards.
    if (!snakeBody) BuildSnakeBody();
    destroyed = true;
    if (engine::Object* body = snakeBody.get()) world().Destroy(body);
}

void SnakeHeadController::Fields(engine::FieldVisitor& f) {
    f("snakeBodyParts", snakeBodyParts);
    f("snakeBody", snakeBody);
    f("destroyed", destroyed);
}
