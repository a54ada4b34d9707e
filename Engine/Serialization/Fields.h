#pragma once
// Field reflection. A component lists its fields once:
//
//     void Fields(FieldVisitor& f) override {
//         Base::Fields(f);
//         f("speed", speed);
//         f("target", target);      // Handle<Object> or Handle<SomeComponent>
//         f("bullet", bulletTemplate); // TemplateRef: a resource path
//     }
//
// and every visitor (the document reader, the writer, the copier, an
// inspector) walks them through this one interface.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Core/Handle.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"

namespace engine {

class ResourceStore;

// Name table for an enumeration; specialise to let documents use the names.
//   template <> struct EnumNames<GameState> {
//       static constexpr std::pair<int, const char*> values[] = {{1, "Loading"}, ...};
//   };
template <class E>
struct EnumNames;

template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::values)>> : std::true_type {};

struct EnumTable {
    const std::pair<int, const char*>* values = nullptr;
    std::size_t count = 0;
};

// A reference field: to an object, or to a component of some type on an object.
class ReferenceSlot {
public:
    virtual ~ReferenceSlot() = default;
    // The object that holds the current target, or null.
    virtual Object* targetObject() const = 0;
    // Points the field at `object` (or its component of the field's type); false when it has none.
    virtual bool Assign(Object* object) = 0;
    virtual void Clear() = 0;
    virtual const char* targetKind() const = 0;  // for messages: "object" or "component"
};

// A field that names an asset or template by path and loads it.
class AssetSlot {
public:
    virtual ~AssetSlot() = default;
    virtual std::string& path() = 0;
    // Loads the asset at path(); on failure fills `error`.
    virtual bool Load(ResourceStore& store, std::string& error) = 0;
    // Takes over what another slot of the same kind holds (copying a live object keeps
    // assets made in code). False when this kind cannot: the copier then loads by path.
    virtual bool CopyFrom(AssetSlot& source) {
        (void)source;
        return false;
    }
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Visit(const char* name, bool& v) = 0;
    virtual void Visit(const char* name, int& v) = 0;
    virtual void Visit(const char* name, float& v) = 0;
    virtual void Visit(const char* name, std::string& v) = 0;
    virtual void Visit(const char* name, Vec2& v) = 0;
    virtual void Visit(const char* name, Vec3& v) = 0;
    virtual void Visit(const char* name, Color& v) = 0;
    virtual void VisitEnum(const char* name, int& v, const EnumTable& table) = 0;
    virtual void VisitReference(const char* name, ReferenceSlot& slot) = 0;
    virtual void VisitAsset(const char* name, AssetSlot& slot) = 0;
    // A 32-bit layer mask. Documents also allow a list of layer numbers; visitors
    // that do not care see a plain int.
    virtual void VisitLayerMask(const char* name, std::uint32_t& mask) {
        int i = static_cast<int>(mask);
        Visit(name, i);
        mask = static_cast<std::uint32_t>(i);
    }

    // Lists: the visitor reads or writes the count, then each element is visited
    // with a null name between BeginElement and EndElement.
    virtual bool BeginList(const char* name, std::size_t& count) = 0;
    virtual void BeginElement(std::size_t index) = 0;
    virtual void EndElement() = 0;
    virtual void EndList() = 0;
    // Nested records (a struct with its own Fields).
    virtual bool BeginStruct(const char* name) = 0;
    virtual void EndStruct() = 0;
    // A rule on a field already visited (a size above 0, say): a reader reports the field, with
    // the rule, when the value it read breaks it; other visitors have nothing to check.
    virtual void Check(const char* /*name*/, bool /*holds*/, const char* /*rule*/) {}

    template <class T>
    void operator()(const char* name, T& value);
};

template <class T>
class HandleSlot final : public ReferenceSlot {
public:
    explicit HandleSlot(Handle<T>& h) : h_(h) {}
    Object* targetObject() const override {
        T* t = h_.get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, Object>) return t;
        else if constexpr (std::is_base_of_v<Component, T>) return &t->gameObject();
        else {
            auto* c = dynamic_cast<Component*>(t);
            return c ? &c->gameObject() : nullptr;
        }
    }
    bool Assign(Object* object) override {
        if (!object) { h_.Reset(); return true; }
        if constexpr (std::is_same_v<T, Object>) {
            h_.Reset(object);
            return true;
        } else {
            T* c = object->GetComponent<T>();
            h_.Reset(c);
            return c != nullptr;
        }
    }
    void Clear() override { h_.Reset(); }
    const char* targetKind() const override { return std::is_same_v<T, Object> ? "object" : "component"; }

private:
    Handle<T>& h_;
};

template <class T>
concept HasFieldsMember = requires(T& t, FieldVisitor& v) { t.Fields(v); };

template <class T>
concept IsAssetRef = std::is_base_of_v<AssetSlot, T>;

inline void Field(FieldVisitor& v, const char* n, bool& x) { v.Visit(n, x); }
inline void Field(FieldVisitor& v, const char* n, int& x) { v.Visit(n, x); }
inline void Field(FieldVisitor& v, const char* n, float& x) { v.Visit(n, x); }
inline void Field(FieldVisitor& v, const char* n, std::string& x) { v.Visit(n, x); }
inline void Field(FieldVisitor& v, const char* n, Vec2& x) { v.Visit(n, x); }
inline void Field(FieldVisitor& v, const char* n, Vec3& x) { v.Visit(n, x); }
inline void Field(FieldVisitor& v, const char* n, Color& x) { v.Visit(n, x); }

template <class E>
    requires std::is_enum_v<E>
void Field(FieldVisitor& v, const char* n, E& x) {
    EnumTable table;
    if constexpr (HasEnumNames<E>::value) {
        table.values = EnumNames<E>::values;
        table.count = std::size(EnumNames<E>::values);
    }
    int i = static_cast<int>(x);
    v.VisitEnum(n, i, table);
    x = static_cast<E>(i);
}

template <class T>
void Field(FieldVisitor& v, const char* n, Handle<T>& h) {
    HandleSlot<T> slot(h);
    v.VisitReference(n, slot);
}

template <class T>
    requires IsAssetRef<T>
void Field(FieldVisitor& v, const char* n, T& asset) {
    v.VisitAsset(n, asset);
}

template <class T>
    requires(HasFieldsMember<T> && !std::is_base_of_v<Component, T>)
void Field(FieldVisitor& v, const char* n, T& record) {
    if (v.BeginStruct(n)) {
        record.Fields(v);
        v.EndStruct();
    }
}

template <class T>
void Field(FieldVisitor& v, const char* n, std::vector<T>& list) {
    std::size_t count = list.size();
    if (!v.BeginList(n, count)) return;
    list.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        v.BeginElement(i);
        if constexpr (std::is_same_v<T, bool>) {
            bool b = list[i];
            Field(v, nullptr, b);
            list[i] = b;
        } else {
            Field(v, nullptr, list[i]);
        }
        v.EndElement();
    }
    v.EndList();
}

template <class T>
void FieldVisitor::operator()(const char* name, T& value) {
    Field(*this, name, value);
}

// A 32-bit layer mask field: an int in documents, or a list of layer numbers.
struct LayerMask {
    std::uint32_t value = 0;
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    void Fields(FieldVisitor&) = delete;  // visited through the overload below
};
inline void Field(FieldVisitor& v, const char* n, LayerMask& m) { v.VisitLayerMask(n, m.value); }

}  // namespace engine
