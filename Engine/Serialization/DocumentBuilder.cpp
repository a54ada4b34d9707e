/*
 * Builds objects from a document in two passes. BuildObject and BuildInstance walk the JSON,
 * create objects and components, and queue a job for each "fields" block; RunJobs then lets the
 * components read them, when the objects that references name exist. A template instance gets a
 * Level of its own, finished before the outer one goes on. Problems are counted in errors_ rather
 * than thrown, so one run can report many, and a count taken before a step tells whether that step
 * failed.
 */
#include "Engine/Serialization/DocumentBuilder.h"

#include <algorithm>
#include <typeinfo>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Resources/ResourceStore.h"
#include "Engine/Serialization/JsonFieldReader.h"

namespace engine {
namespace {

// Deeper than any level an author would make; it keeps a broken file from exhausting the stack.
constexpr int kMaxDepth = 64;
// Counts templates open at the same time. A repeated path is refused on its own, so this limit is
// for long chains of different templates: with 16 open, the next is refused.
constexpr std::size_t kMaxTemplateNesting = 16;

std::string ObjectWhere(const std::string& source, const Object& o) { return source + ": object '" + o.path() + "'"; }

// The pointer leads into spec and lives as long as it does. A key whose value is null still counts
// as present, so "template": null is reported as a bad template rather than ignored.
const Json* Member(const Json& spec, const char* key) {
    if (!spec.is_object()) return nullptr;
    auto it = spec.find(key);
    return it == spec.end() ? nullptr : &*it;
}

}  // namespace

DocumentBuilder::DocumentBuilder(World& world) : world_(world), store_(world.GetSystem<ResourceStore>()) {}

void DocumentBuilder::Error(const std::string& message) {
    ++errors_;
    Log::Error(message);
}

// Iterating by key needs a JSON object, so callers check the kind first. An unknown key counts as
// an error, which means a misspelt "tranform" fails the build instead of being passed over.
void DocumentBuilder::CheckKeys(const Json& spec, std::initializer_list<const char*> known, const std::string& where) {
    for (auto it = spec.begin(); it != spec.end(); ++it) {
        const std::string& key = it.key();
        if (std::none_of(known.begin(), known.end(), [&key](const char* k) { return key == k; }))
            Error(where + ": unknown key '" + key + "'");
    }
}

bool DocumentBuilder::Build(const Document& doc, Object* parent, std::vector<Object*>* roots, ReferenceNames* names,
                            std::string_view templatePath) {
    PathNames paths;
    paths.SetStore(&store_);
    // A caller's names take the place of the local ones for the whole document, and either kind
    // needs the store before fields are read.
    ReferenceNames& used = names ? *names : paths;
    if (names) names->SetStore(&store_);
    Level level{doc, used, {}, {}, doc.file};
    // errors_ runs on for the life of the builder, so success means no increase since here, not a
    // count of zero.
    const int before = errors_;
    if (!templatePath.empty()) templates_.emplace_back(templatePath);

    const Json& objects = doc.objects();
    if (!doc.root.is_object() || !objects.is_array()) Error(doc.file + ": the document has no \"objects\" list");
    for (std::size_t i = 0; i < objects.size(); ++i) {
        level.source = doc.SourceOf(i);
        const std::string where = level.source + ": objects[" + std::to_string(i) + "]";
        if (Object* o = BuildObject(objects[i], parent, level, 0, where)) level.roots.push_back(o);
    }
    used.SetDocumentRoots(level.roots);
    // Fields are read only after a clean first pass; otherwise references could be looked up in a
    // tree with objects missing.
    if (errors_ == before) RunJobs(level);

    if (!templatePath.empty()) templates_.pop_back();
    const bool ok = errors_ == before;
    if (!ok) {
        // No partial scene: the construction is still open, so nothing built has had a call yet.
        std::vector<Handle<Object>> built(level.roots.begin(), level.roots.end());
        // Each handle is tested just before use, so a root that is already gone is skipped.
        for (auto& h : built)
            if (h) world_.DestroyNow(h.get());
        level.roots.clear();
    }
    if (roots) *roots = level.roots;
    return ok;
}

// Null means no object was made. A returned object may still have had errors; those show only in
// errors_, and Build or BuildInstance removes the tree because of them.
Object* DocumentBuilder::BuildObject(const Json& spec, Object* parent, Level& level, int depth,
                                     const std::string& where) {
    if (!spec.is_object()) {
        Error(where + ": an object is written as { \"name\": ..., ... }, got " + std::string(spec.type_name()));
        return nullptr;
    }
    // Top objects have depth 0 and each "children" list adds one, so depth 64 still builds and 65
    // is refused.
    if (depth > kMaxDepth) {
        Error(where + ": objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    // Sent on before the key check below, whose list does not include "template".
    if (Member(spec, "template")) return BuildInstance(spec, parent, level, depth, where);

    std::string name = "Object";
    if (const Json* n = Member(spec, "name")) {
        if (n->is_string()) name = n->get<std::string>();
        else Error(where + ": \"name\" must be a string");
    }
    Object* o = world_.CreateObject(name, parent);
    const std::string here = ObjectWhere(level.source, *o);
    CheckKeys(spec, {"name", "tag", "layer", "active", "transform", "components", "children"}, here);
    ApplyObjectSettings(*o, spec, here);
    if (const Json* list = Member(spec, "components")) AddComponents(*o, *list, level, here);
    if (const Json* list = Member(spec, "children")) BuildChildren(*o, *list, level, depth);
    ApplyActive(*o, spec, here);
    return o;
}

// Builds the template's root with its own fields, then lays the instance's settings over it. On
// failure it destroys what it built, since the null it returns gives the caller nothing to clean
// up.
Object* DocumentBuilder::BuildInstance(const Json& spec, Object* parent, Level& level, int depth,
                                       const std::string& where) {
    // The const operator[] requires the key to exist; BuildObject has already found it.
    const Json& pathValue = spec["template"];
    if (!pathValue.is_string() || pathValue.get_ref<const std::string&>().empty()) {
        Error(where + ": \"template\" must be a resource path such as \"Enemies/Bat\"");
        return nullptr;
    }
    const std::string path = pathValue.get<std::string>();
    const std::string named = where + (Member(spec, "name") && spec["name"].is_string()
                                           ? " ('" + spec["name"].get<std::string>() + "')"
                                           : "");
    // templates_ holds the paths still being built. If A holds B and B holds A, the stack is A, B
    // when A comes up again, and the search stops the recursion.
    if (std::find(templates_.begin(), templates_.end(), path) != templates_.end()) {
        Error(named + ": template '" + path + "' instantiates itself");
        return nullptr;
    }
    if (templates_.size() >= kMaxTemplateNesting) {
        Error(named + ": templates nested deeper than " + std::to_string(kMaxTemplateNesting));
        return nullptr;
    }
    std::string error;
    // This shared pointer must last until the inner jobs have run, because they point into the
    // document's JSON.
    auto doc = store_.LoadTemplate(path, error);
    if (!doc) {
        Error(named + ": " + error);
        return nullptr;
    }

    // The template is a document of its own: its references resolve among its own objects.
    PathNames innerNames;
    innerNames.SetStore(&store_);
    Level inner{*doc, innerNames, {}, {}, doc->file};
    templates_.push_back(path);
    const int before = errors_;
    // LoadTemplate accepts only documents with one root, so [0] exists. depth is passed on
    // unchanged, which makes the nesting limit span template borders.
    Object* root = BuildObject(doc->objects()[0], parent, inner, depth, doc->file + ": objects[0]");
    if (root) {
        inner.roots = {root};
        innerNames.SetRoots(inner.roots);
        // Run now rather than with the outer jobs, so the template's values are in place first. If
        // the template sets a field to 3 and an override says 5, 3 is written here and 5 later,
        // when the outer level runs its jobs.
        if (errors_ == before) RunJobs(inner);
    }
    templates_.pop_back();
    if (errors_ != before || !root) {
        if (root) world_.DestroyNow(root);
        Error(named + ": template '" + path + "' did not build (see above)");
        return nullptr;
    }

    // Then the instance's own settings: given keys replace the template's values.
    const std::string here = ObjectWhere(level.source, *root);
    CheckKeys(spec, {"template", "name", "tag", "layer", "active", "transform", "components", "children", "overrides"},
              where);
    if (const Json* n = Member(spec, "name")) {
        if (n->is_string()) root->SetName(n->get<std::string>());
        else Error(where + ": \"name\" must be a string");
    }
    ApplyObjectSettings(*root, spec, ObjectWhere(level.source, *root));
    if (const Json* list = Member(spec, "components"))
        AddComponents(*root, *list, level, ObjectWhere(level.source, *root));
    // Done before the instance's own children are built, so override paths are looked up among the
    // template's children alone.
    if (const Json* ov = Member(spec, "overrides")) ApplyOverrides(*root, *ov, level, ObjectWhere(level.source, *root));
    if (const Json* list = Member(spec, "children")) BuildChildren(*root, *list, level, depth);
    ApplyActive(*root, spec, here);
    return root;
}

// A missing key leaves the object as it is: the defaults for a new object, the template's values
// for an instance. A bad value is reported and the remaining keys are still examined.
void DocumentBuilder::ApplyObjectSettings(Object& o, const Json& spec, const std::string& where) {
    if (const Json* tag = Member(spec, "tag")) {
        if (tag->is_string()) o.SetTag(tag->get<std::string>());
        else Error(where + ", \"tag\": expected a string");
    }
    if (const Json* layer = Member(spec, "layer")) {
        int n = -1;
        std::string error;
        if (!ReadInt(*layer, n, error) || n < 0 || n > 31)
            Error(where + ", \"layer\": expected a layer number 0..31, got " + Describe(*layer));
        else o.SetLayer(n);
    }
    const Json* t = Member(spec, "transform");
    if (!t) return;
    if (!t->is_object()) {
        Error(where + ", \"transform\": expected { \"position\": ..., \"rotation\": ..., \"scale\": ... }");
        return;
    }
    CheckKeys(*t, {"position", "rotation", "scale"}, where + ", \"transform\"");
    Transform& tr = o.transform();
    Vec3 v;
    std::string error;
    if (const Json* p = Member(*t, "position")) {
        if (ReadVec3(*p, v, error)) tr.SetLocalPosition(v);
        else Error(where + ", transform \"position\": " + error);
    }
    if (const Json* r = Member(*t, "rotation")) {
        if (ReadVec3(*r, v, error)) tr.SetLocalEulerAngles(v);
        else Error(where + ", transform \"rotation\": " + error);
    }
    if (const Json* s = Member(*t, "scale")) {
        // A two-number scale such as [2, 3] is applied as (2, 3, 1).
        if (ReadVec3(*s, v, error)) {
            if (s->size() == 2) v.z = 1;  // a 2D scale leaves depth alone
            tr.SetLocalScale(v);
        } else {
            Error(where + ", transform \"scale\": " + error);
        }
    }
}

// Called last for an object, once its components and children are attached. Without the key, an
// instance keeps the state its template gave it.
void DocumentBuilder::ApplyActive(Object& o, const Json& spec, const std::string& where) {
    const Json* a = Member(spec, "active");
    if (!a) return;
    if (a->is_boolean()) o.SetActive(a->get<bool>());
    else Error(where + ", \"active\": expected true or false");
}

void DocumentBuilder::AddComponents(Object& o, const Json& list, Level& level, const std::string& where) {
    if (!list.is_array()) {
        Error(where + ", \"components\": expected a list");
        return;
    }
    // A bad entry is reported and skipped, so later ones are still checked in the same run.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& spec = list[i];
        const std::string at = where + ", components[" + std::to_string(i) + "]";
        const Json* type = Member(spec, "type");
        if (!spec.is_object() || !type || !type->is_string()) {
            Error(at + ": a component is written as { \"type\": \"Name\", \"fields\": { ... } }");
            continue;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        const std::string here = where + ", component '" + typeName + "'";
        CheckKeys(spec, {"type", "enabled", "fields"}, here);
        Component* c = ComponentRegistry::instance().Add(o, typeName);
        if (!c) {
            Error(here + ": unknown component type '" + typeName + "'");
            continue;
        }
        if (const Json* e = Member(spec, "enabled")) {
            if (e->is_boolean()) c->SetEnabled(e->get<bool>());
            else Error(here + ", \"enabled\": expected true or false");
        }
        // The job keeps a pointer into the document, not a copy, so the document must outlive
        // RunJobs.
        if (const Json* f = Member(spec, "fields")) level.jobs.push_back({Handle<Component>(c), f, here});
    }
}

void DocumentBuilder::BuildChildren(Object& o, const Json& list, Level& level, int depth) {
    const std::string where = ObjectWhere(level.source, o);
    if (!list.is_array()) {
        Error(where + ", \"children\": expected a list");
        return;
    }
    // A null result needs no handling here: the error is already counted and fails the enclosing
    // build.
    for (std::size_t i = 0; i < list.size(); ++i)
        BuildObject(list[i], &o, level, depth + 1, where + ", children[" + std::to_string(i) + "]");
}

void DocumentBuilder::ApplyOverrides(Object& root, const Json& overrides, Level& level, const std::string& where) {
    if (!overrides.is_object()) {
        Error(where + ", \"overrides\": expected { \"child/path\": { \"ComponentType\": { fields } } }");
        return;
    }
    for (auto& [path, byType] : overrides.items()) {
        // An empty path means the instance's root itself; other paths are looked up from its
        // transform.
        Object* target = &root;
        if (!path.empty()) {
            Transform* t = root.transform().Find(path);
            if (!t) {
                Error(where + ", overrides: the template has no child '" + path + "'");
                continue;
            }
            target = &t->gameObject();
        }
        const std::string at = ObjectWhere(level.source, *target);
        if (!byType.is_object()) {
            Error(at + ", overrides: expected { \"ComponentType\": { fields } }");
            continue;
        }
        for (auto& [typeName, fields] : byType.items()) {
            const auto* entry = ComponentRegistry::instance().Find(typeName);
            if (!entry) {
                Error(at + ", overrides: unknown component type '" + typeName + "'");
                continue;
            }
            Component* found = nullptr;
            for (auto& c : target->components()) {
                Component& candidate = *c;
                // typeid on the reference gives the component's real type, so a class derived from
                // the named one does not match. With two of the same type, the first takes the
                // override.
                if (!candidate.markedForRemoval() && std::type_index(typeid(candidate)) == entry->type) {
                    found = &candidate;
                    break;
                }
            }
            if (!found) {
                Error(at + ", overrides: the object has no component '" + typeName + "'");
                continue;
            }
            // Queued behind the jobs of components this instance added, so an override of one of
            // those is read after its own "fields".
            level.jobs.push_back({Handle<Component>(found), &fields, at + ", component '" + typeName + "' (override)"});
        }
    }
}

bool DocumentBuilder::RunJobs(Level& level) {
    const int before = errors_;
    for (Job& job : level.jobs) {
        Component* c = job.component.get();
        // The handle is empty when the component has gone since it was queued; its fields are then
        // skipped without an error.
        if (!c) continue;
        JsonFieldReader reader(*job.fields, job.where, level.names);
        reader.Read([c](FieldVisitor& v) { c->Fields(v); });
        errors_ += reader.errors();
    }
    level.jobs.clear();
    return errors_ == before;
}

// Build must run between the two calls. A failed build has destroyed its objects before
// EndConstruction, so none of them is left to receive a creation call.
bool LoadDocument(World& world, const Document& doc) {
    world.BeginConstruction();
    bool ok = DocumentBuilder(world).Build(doc, nullptr);
    world.EndConstruction();
    return ok;
}

}  // namespace engine
