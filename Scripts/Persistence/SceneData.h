#pragma once
// A saved scene's state: nothing yet, but a record of its own so a scene can keep one.
struct SceneData {
    bool operator==(const SceneData&) const = default;
};
