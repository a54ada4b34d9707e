/*
 * Turns object references into slash-separated paths and back, and reads asset paths into slots.
 * Naming climbs from the target to one of the document's roots; resolving picks a root by the
 * first segment and lets its transform find the rest. Both directions read roots_, so the roots
 * must be set before either is used.
 */
#include "Engine/Serialization/ReferenceNames.h"

#include <algorithm>

#include "Engine/Core/Object.h"

namespace engine {

bool ReferenceNames::ReadAsset(const Json& value, AssetSlot& slot, std::string& error) {
    if (!value.is_string()) {
        error = "expected an asset path (a string), got " + std::string(value.type_name());
        return false;
    }
    slot.path() = value.get<std::string>();
    if (!store_) return true;  // nothing to load with: the path is kept for later
    return slot.Load(*store_, error);
}

// The chain is filled from the target upwards and joined in reverse: Sword under root Hero gives
// "Hero/Sword". The climb ends at the nearest root, which may be the target itself.
bool PathNames::Name(Object& target, Json& out, std::string& error) {
    std::vector<const Object*> chain;
    for (const Object* o = &target; o; o = o->parent()) {
        chain.push_back(o);
        if (std::find(roots_.begin(), roots_.end(), o) != roots_.end()) {
            std::string path;
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                if (!path.empty()) path += '/';
                path += (*it)->name();
            }
            out = path;
            return true;
        }
    }
    error = "'" + target.path() + "' is outside the written objects";
    return false;
}

bool PathNames::Resolve(const Json& value, Object*& out, std::string& error) {
    if (!value.is_string()) {
        error = "expected a path (a string) or null, got " + std::string(value.type_name());
        return false;
    }
    const std::string& path = value.get_ref<const std::string&>();
    std::string_view head = path, rest;
    if (auto slash = path.find('/'); slash != std::string::npos) {
        head = std::string_view(path).substr(0, slash);
        rest = std::string_view(path).substr(slash + 1);
    }
    for (Object* root : roots_) {
        if (!root || !root->alive() || root->markedForRemoval() || root->name() != head) continue;
        if (rest.empty()) {
            out = root;
            return true;
        }
        // A root that matches by name but lacks the rest does not end the search; a later root of
        // that name gets its turn.
        if (Transform* t = root->transform().Find(rest)) {
            out = &t->gameObject();
            return true;
        }
    }
    error = "no object '" + path + "' in this document";
    return false;
}

}  // namespace engine
