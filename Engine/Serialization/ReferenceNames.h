#pragma once
// How a document names what is not a plain value: references to objects and
// assets. Scene and template files use paths from the document's roots; a copy
// of a live object uses positions in the copied tree (see ObjectCopier).
#include <string>
#include <vector>

#include "Engine/Serialization/Document.h"
#include "Engine/Serialization/Fields.h"

namespace engine {

class ResourceStore;

class ReferenceNames {
public:
    virtual ~ReferenceNames() = default;
    // Writing: the document form of a reference to `target`; false when it cannot be named.
    virtual bool Name(Object& target, Json& out, std::string& error) = 0;
    // Reading: the object a (non-null, non-empty) document value names.
    virtual bool Resolve(const Json& value, Object*& out, std::string& error) = 0;

    // Assets are named by path and loaded through the store.
    virtual Json NameAsset(AssetSlot& slot) { return slot.path(); }
    virtual bool ReadAsset(const Json& value, AssetSlot& slot, std::string& error);

    void SetStore(ResourceStore* store) { store_ = store; }
    // The builder hands over the document's top objects once they are all made.
    virtual void SetDocumentRoots(const std::vector<Object*>& roots) { (void)roots; }

protected:
    ResourceStore* store_ = nullptr;
};

// "Hero/Sword": the first segment names a root of the document, the rest walks
// down by child names. The first match in document order wins.
class PathNames : public ReferenceNames {
public:
    explicit PathNames(std::vector<Object*> roots = {}) : roots_(std::move(roots)) {}
    void SetRoots(std::vector<Object*> roots) { roots_ = std::move(roots); }
    void SetDocumentRoots(const std::vector<Object*>& roots) override { roots_ = roots; }
    const std::vector<Object*>& roots() const { return roots_; }

    bool Name(Object& target, Json& out, std::string& error) override;
    bool Resolve(const Json& value, Object*& out, std::string& error) override;

private:
    std::vector<Object*> roots_;
};

}  // namespace engine
