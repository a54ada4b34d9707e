#pragma once
// The head of a segmented snake: gathers its parts under one body object when
// asked, and removes the body with all its parts when the snake is done.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Handle.h"
#include "Engine/Core/Object.h"

class SnakeBodyController;

class SnakeHeadController : public engine::Component {
public:
    std::vector<engine::Handle<SnakeBodyController>> snakeBodyParts;
    engine::Handle<engine::Object> snakeBody;
    bool destroyed = false;

    void BuildSnakeBody();
    void DestroySnakeBody();
    void Fields(engine::FieldVisitor& f) override;
};
