#pragma once
// A template field: "bullet": "Weapons/Arrow" names Assets/Resources/Weapons/Arrow.json.
// Copy it with Instantiate (Engine/Resources/Instantiate.h). An empty path is no template.
#include <memory>
#include <string>

#include "Engine/Serialization/Fields.h"

namespace engine {

struct Document;  // Engine/Serialization/Document.h: held by pointer, so users need not parse JSON

class TemplateRef final : public AssetSlot {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string path) : path_(std::move(path)) {}

    std::string& path() override { return path_; }
    const std::string& path() const { return path_; }
    bool empty() const { return path_.empty(); }
    explicit operator bool() const { return !path_.empty(); }

    // Parses the template through the store (once per store); an empty path loads nothing.
    bool Load(ResourceStore& store, std::string& error) override;
    bool CopyFrom(AssetSlot& source) override;

    // The parsed template, once loaded; Instantiate loads it when it is not.
    const std::shared_ptr<const Document>& document() const { return document_; }

private:
    std::string path_;
    std::shared_ptr<const Document> document_;
};

}  // namespace engine
