#pragma once
// Builds the objects of a parsed document into a World. First every object of
// the document is made (components with their defaults, template instances
// expanded), then every component reads its fields, so references can name any
// object of the document. Call it inside a construction (World::BeginConstruction)
// so the creation calls run after it, parent before children.
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Serialization/Document.h"
#include "Engine/Serialization/ReferenceNames.h"

namespace engine {

class ResourceStore;

class DocumentBuilder {
public:
    explicit DocumentBuilder(World& world);

    // Builds every object of `doc` under `parent` (null: as roots) and lists the top ones in
    // `roots`. `names` replaces the document's own path names (used for copies of live objects);
    // `templatePath` is the resource path when `doc` is a template, so it cannot hold itself.
    // On any error: every problem is logged, everything built is removed, false is returned.
    bool Build(const Document& doc, Object* parent, std::vector<Object*>* roots = nullptr,
               ReferenceNames* names = nullptr, std::string_view templatePath = {});

private:
    struct Job {
        Handle<Component> component;
        const Json* fields;
        std::string where;
    };
    struct Level {
        const Document& doc;
        ReferenceNames& names;
        std::vector<Object*> roots;
        std::vector<Job> jobs;
        std::string source;  // what messages about the object being built start with
    };

    Object* BuildObject(const Json& spec, Object* parent, Level& level, int depth, const std::string& where);
    Object* BuildInstance(const Json& spec, Object* parent, Level& level, int depth, const std::string& where);
    void ApplyObjectSettings(Object& o, const Json& spec, const std::string& where);
    void AddComponents(Object& o, const Json& list, Level& level, const std::string& where);
    void BuildChildren(Object& o, const Json& list, Level& level, int depth);
    void ApplyOverrides(Object& root, const Json& overrides, Level& level, const std::string& where);
    void ApplyActive(Object& o, const Json& spec, const std::string& where);
    bool RunJobs(Level& level);
    void CheckKeys(const Json& spec, std::initializer_list<const char*> known, const std::string& where);
    void Error(const std::string& message);

    World& world_;
    ResourceStore& store_;
    std::vector<std::string> templates_;  // resource paths being built, innermost last
    int errors_ = 0;
};

// Builds a whole document as the roots of the world and runs the creation calls.
bool LoadDocument(World& world, const Document& doc);

}  // namespace engine
