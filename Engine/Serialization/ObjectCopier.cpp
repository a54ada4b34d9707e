/*
 * Copies a live object tree by writing it to an in-memory document and building that document
 * again. CopyNames is the link between the two halves: while writing it replaces references and
 * assets with positions in its own lists, and while building it turns those positions back into
 * objects and slots. The same instance therefore has to serve both, with the writing done first.
 */
#include "Engine/Serialization/ObjectCopier.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Serialization/DocumentBuilder.h"
#include "Engine/Serialization/DocumentWriter.h"

namespace engine {
namespace {

// Skips an object marked for removal together with everything below it. Both source_ and copies_
// are filled by this walk, and position i means the same object in each only while the two trees
// have the same shape and order.
void Preorder(Object& o, std::vector<Object*>& out) {
    if (o.markedForRemoval()) return;
    out.push_back(&o);
    for (Transform* c : o.transform().children()) Preorder(c->gameObject(), out);
}

// References are written as positions: {"copy": i} is the i-th object of the tree
// (depth first), {"keep": k} an outside target, {"asset": k} an asset slot of the original.
class CopyNames final : public ReferenceNames {
public:
    explicit CopyNames(Object& original) { Preorder(original, source_); }

    void SetDocumentRoots(const std::vector<Object*>& roots) override {
        // "copy" positions can be resolved only after this has run, since copies_ is empty until
        // then.
        copies_.clear();
        for (Object* r : roots) Preorder(*r, copies_);
    }

    // In a tree A with children B and C, a reference to C is written as {"copy": 2} and will point
    // at the new C. A target outside the tree is kept as it is, with one entry in outside_ per
    // reference, even for a repeated target.
    bool Name(Object& target, Json& out, std::string&) override {
        auto it = std::find(source_.begin(), source_.end(), &target);
        if (it != source_.end()) {
            out = {{"copy", static_cast<std::size_t>(it - source_.begin())}};
        } else {
            out = {{"keep", outside_.size()}};
            outside_.emplace_back(&target);
        }
        return true;
    }

    bool Resolve(const Json& value, Object*& out, std::string& error) override {
        if (value.is_object() && value.contains("copy") && value["copy"].is_number_unsigned()) {
            auto i = value["copy"].get<std::size_t>();
            if (i < copies_.size()) {
                out = copies_[i];
                return true;
            }
        } else if (value.is_object() && value.contains("keep") && value["keep"].is_number_unsigned()) {
            auto k = value["keep"].get<std::size_t>();
            // outside_ holds handles, so an entry that no longer has a target tests false and ends
            // in the error below.
            if (k < outside_.size() && outside_[k]) {
                out = outside_[k].get();
                return true;
            }
        }
        error = "the copied target is gone";
        return false;
    }

    Json NameAsset(AssetSlot& slot) override {
        assets_.push_back(&slot);
        return {{"asset", assets_.size() - 1}};
    }

    bool ReadAsset(const Json& value, AssetSlot& slot, std::string& error) override {
        // Anything that is not a valid position in assets_ is left to the base class.
        if (!value.is_object() || !value.contains("asset") || !value["asset"].is_number_unsigned() ||
            value["asset"].get<std::size_t>() >= assets_.size())
            return ReferenceNames::ReadAsset(value, slot, error);
        AssetSlot& source = *assets_[value["asset"].get<std::size_t>()];
        if (slot.CopyFrom(source)) return true;
        // A kind that cannot share what it holds loads its own copy by path.
        slot.path() = source.path();
        // Without a store only the path is carried over, and that counts as success.
        return store_ ? slot.Load(*store_, error) : true;
    }

private:
    std::vector<Object*> source_, copies_;
    std::vector<Handle<Object>> outside_;
    std::vector<AssetSlot*> assets_;  // slots of the original, alive for the whole copy call
};

}  // namespace

Object* CopyObjectTree(World& world, Object& original, Object* parent) {
    if (!original.alive() || original.markedForRemoval()) {
        Log::Error("cannot copy '" + original.path() + "': it is being removed");
        return nullptr;
    }
    CopyNames names(original);
    DocumentWriter writer(names, "copy of '" + original.path() + "'");
    Document doc;
    doc.file = "copy of '" + original.path() + "'";
    doc.root = Json{{"objects", Json::array({writer.WriteObject(original)})}};
    // Writing errors are logged but do not stop the copy; the build goes on with what was written.
    if (writer.errors() > 0) Log::Error(doc.file + ": the copy leaves out what could not be written (see above)");
    std::vector<Object*> roots;
    // The document lists one object, so the first root is the copy of `original`.
    if (!DocumentBuilder(world).Build(doc, parent, &roots, &names) || roots.empty()) return nullptr;
    return roots.front();
}

}  // namespace engine
