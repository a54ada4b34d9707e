#pragma once
// Writes every field of a component (or record) into a JSON object, in the
// form the reader takes back: a written scene reads back identically.
#include <string>
#include <vector>

#include "Engine/Serialization/Document.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/Serialization/ReferenceNames.h"

namespace engine {

// Values as documents hold them. A float is written with the fewest digits that
// read back as the same float (0.1, not 0.10000000149011612).
Json FloatValue(float f);
Json VecValue(Vec2 v);
Json VecValue(Vec3 v);
Json ColorValue(Color c);

class JsonFieldWriter final : public FieldVisitor {
public:
    // `where` prefixes messages about references that cannot be named.
    JsonFieldWriter(std::string where, ReferenceNames& names);

    template <class F>
    Json Write(F&& fields) {
        Json out = Json::object();
        frames_.assign(1, &out);
        fields(*this);
        frames_.clear();
        return out;
    }
    int errors() const { return errors_; }

    void Visit(const char* name, bool& v) override { Put(name, v); }
    void Visit(const char* name, int& v) override { Put(name, v); }
    void Visit(const char* name, float& v) override { Put(name, FloatValue(v)); }
    void Visit(const char* name, std::string& v) override { Put(name, v); }
    void Visit(const char* name, Vec2& v) override { Put(name, VecValue(v)); }
    void Visit(const char* name, Vec3& v) override { Put(name, VecValue(v)); }
    void Visit(const char* name, Color& v) override { Put(name, ColorValue(v)); }
    void VisitEnum(const char* name, int& v, const EnumTable& table) override;
    void VisitReference(const char* name, ReferenceSlot& slot) override;
    void VisitAsset(const char* name, AssetSlot& slot) override { Put(name, names_.NameAsset(slot)); }
    void VisitLayerMask(const char* name, std::uint32_t& mask) override { Put(name, mask); }
    bool BeginList(const char* name, std::size_t& count) override;
    void BeginElement(std::size_t index) override;
    void EndElement() override { frames_.pop_back(); }
    void EndList() override { frames_.pop_back(); }
    bool BeginStruct(const char* name) override;
    void EndStruct() override { frames_.pop_back(); }

private:
    // The slot a value goes into: a named member of the current object, or the current list element.
    Json& Slot(const char* name);
    void Put(const char* name, Json value) { Slot(name) = std::move(value); }

    std::string where_;
    ReferenceNames& names_;
    std::vector<Json*> frames_;
    int errors_ = 0;
};

}  // namespace engine
