#pragma once
// What a vision trigger is for, and the event it can carry.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "Engine/Serialization/Fields.h"

enum class TriggerType : std::int32_t { Attack = 0, Chase = 1, Alert = 2 };

namespace engine {
template <>
struct EnumNames<TriggerType> {
    static constexpr std::pair<int, const char*> values[] = {{0, "Attack"}, {1, "Chase"}, {2, "Alert"}};
};
}  // namespace engine

// Listeners subscribe; whoever owns it may raise it with the trigger's type.
class TriggerEvent {
public:
    using Listener = std::function<void(TriggerType)>;
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke(TriggerType type) const {
        for (const Listener& l : listeners_) l(type);
    }
    std::size_t listenerCount() const { return listeners_.size(); }

private:
    std::vector<Listener> listeners_;
};
