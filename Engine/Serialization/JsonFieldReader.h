#pragma once
// Reads the fields of one component (or record) from a document's "fields"
// object. Fields the document leaves out keep their current values; every
// problem is logged with the file, object, component and field, and counted.
#include <string>
#include <unordered_set>
#include <vector>

#include "Engine/Serialization/Document.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/Serialization/ReferenceNames.h"

namespace engine {

class JsonFieldReader final : public FieldVisitor {
public:
    // `where` prefixes every message: "Scenes/Floor1.json: object 'Hero', component 'Rigidbody2D'".
    JsonFieldReader(const Json& fields, std::string where, ReferenceNames& names);

    // Runs `fields(visitor)` and then reports names the document has but nothing visited.
    template <class F>
    bool Read(F&& fields) {
        if (!Begin()) return false;
        fields(*this);
        Finish();
        return errors_ == 0;
    }
    int errors() const { return errors_; }

    void Visit(const char* name, bool& v) override;
    void Visit(const char* name, int& v) override;
    void Visit(const char* name, float& v) override;
    void Visit(const char* name, std::string& v) override;
    void Visit(const char* name, Vec2& v) override;
    void Visit(const char* name, Vec3& v) override;
    void Visit(const char* name, Color& v) override;
    void VisitEnum(const char* name, int& v, const EnumTable& table) override;
    void VisitReference(const char* name, ReferenceSlot& slot) override;
    void VisitAsset(const char* name, AssetSlot& slot) override;
    void Check(const char* name, bool holds, const char* rule) override;
    void VisitLayerMask(const char* name, std::uint32_t& mask) override;
    bool BeginList(const char* name, std::size_t& count) override;
    void BeginElement(std::size_t index) override;
    void EndElement() override;
    void EndList() override;
    bool BeginStruct(const char* name) override;
    void EndStruct() override;

private:
    struct Frame {
        const Json* node;
        std::string label;  // "points", "[2]"
        std::unordered_set<std::string> seen;  // names visited, for objects
    };

    bool Begin();
    void Finish();
    // The value a field reads from, or null when the document leaves it out.
    const Json* Lookup(const char* name);
    void Fail(const char* name, const std::string& what);
    std::string FieldPath(const char* name) const;
    void CheckUnknown(const Frame& frame);

    const Json& fields_;
    std::string where_;
    ReferenceNames& names_;
    std::vector<Frame> frames_;
    int errors_ = 0;
};

// A value for a message: numbers and strings as written, containers by kind (never deep).
std::string Describe(const Json& v);

// Conversions shared with the object reader; each fills `error` when the value does not fit.
bool ReadInt(const Json& v, int& out, std::string& error);
// No number in a scene, a template or a clip is this large: a position, size, speed or time of
// this size is a slip of the author's (and would break the physics world).
inline constexpr double kMaxFieldMagnitude = 1e6;
bool ReadFloat(const Json& v, float& out, std::string& error);
bool ReadVec2(const Json& v, Vec2& out, std::string& error);
bool ReadVec3(const Json& v, Vec3& out, std::string& error);
bool ReadColor(const Json& v, Color& out, std::string& error);

}  // namespace engine
