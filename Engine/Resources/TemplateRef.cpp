/*
 * Resolves a template field through the store, and copies path and document together from another
 * slot.
 */
#include "Engine/Resources/TemplateRef.h"

#include "Engine/Resources/ResourceStore.h"

namespace engine {

bool TemplateRef::Load(ResourceStore& store, std::string& error) {
    // Dropped first, so a failed load leaves no document from an earlier path.
    document_.reset();
    if (path_.empty()) return true;
    document_ = store.LoadTemplate(path_, error);
    return document_ != nullptr;
}

bool TemplateRef::CopyFrom(AssetSlot& source) {
    auto* other = dynamic_cast<TemplateRef*>(&source);
    if (!other) return false;
    path_ = other->path_;
    document_ = other->document_;
    return true;
}

}  // namespace engine
