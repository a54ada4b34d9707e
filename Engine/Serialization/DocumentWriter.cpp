/*
 * Turns live objects back into the JSON form that DocumentBuilder reads. WriteObject handles one
 * object and recurses into its children, passing a writing visitor to the same Fields method that
 * loading uses. Errors add up in errors_ while writing goes on. SaveDocument has WriteDocument
 * build the tree, then puts it in a file.
 */
#include "Engine/Serialization/DocumentWriter.h"

#include <fstream>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Serialization/JsonFieldWriter.h"

namespace engine {

DocumentWriter::DocumentWriter(ReferenceNames& names, std::string file) : names_(names), file_(std::move(file)) {}

Json DocumentWriter::WriteObject(Object& o) {
    // The builder reports keys it does not know, so a key added here must also join the list
    // BuildObject checks.
    Json out = Json::object();
    out["name"] = o.name();
    out["tag"] = o.tag();
    out["layer"] = o.layer();
    out["active"] = o.activeSelf();
    const Transform& t = o.transform();
    out["transform"] = {{"position", VecValue(t.localPosition())},
                        {"rotation", VecValue(t.localEulerAngles())},
                        {"scale", VecValue(t.localScale())}};
    Json components = Json::array();
    for (auto& owned : o.components()) {
        Component* c = owned.get();
        // Components and objects awaiting removal are left out, or loading would bring them back.
        if (c->markedForRemoval()) continue;
        std::string_view type = ComponentRegistry::instance().NameOf(*c);
        const std::string where = file_ + ": object '" + o.path() + "', component '" + std::string(type) + "'";
        // Without a registered name there is no "type" the builder could look up.
        if (type.empty()) {
            ++errors_;
            Log::Error(file_ + ": object '" + o.path() + "': a component of type " + typeid(*c).name() +
                       " is not registered by name and is left out");
            continue;
        }
        JsonFieldWriter writer(where, names_);
        Json fields = writer.Write([c](FieldVisitor& v) { c->Fields(v); });
        errors_ += writer.errors();
        Json entry = {{"type", std::string(type)}, {"enabled", c->enabled()}};
        // Empty parts are omitted; the builder treats "fields", "components" and "children" as
        // optional.
        if (!fields.empty()) entry["fields"] = std::move(fields);
        components.push_back(std::move(entry));
    }
    if (!components.empty()) out["components"] = std::move(components);
    Json children = Json::array();
    for (Transform* child : t.children())
        if (!child->gameObject().markedForRemoval()) children.push_back(WriteObject(child->gameObject()));
    if (!children.empty()) out["children"] = std::move(children);
    return out;
}

Json DocumentWriter::WriteDocument(const std::vector<Object*>& roots, std::string file) {
    // One set of names built from the full root list serves every object, so a reference can name
    // an object under another root.
    PathNames names(roots);
    DocumentWriter writer(names, std::move(file));
    Json objects = Json::array();
    for (Object* r : roots)
        if (r && !r->markedForRemoval()) objects.push_back(writer.WriteObject(*r));
    return Json{{"objects", std::move(objects)}};
}

bool SaveDocument(const std::vector<Object*>& roots, const std::string& path) {
    // Built in memory before the file is opened, since opening it discards the old content.
    Json doc = DocumentWriter::WriteDocument(roots, path);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log::Error(path + ": cannot write the document");
        return false;
    }
    out << doc.dump(2) << '\n';
    return static_cast<bool>(out);
}

}  // namespace engine
