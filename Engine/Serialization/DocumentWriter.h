#pragma once
// Writes live objects as a document, fully expanded (template instances are
// written as the objects they became). Reading the result back builds the same
// objects with the same field values.
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Serialization/Document.h"
#include "Engine/Serialization/ReferenceNames.h"

namespace engine {

class DocumentWriter {
public:
    // `names` decides how references are written; `file` names the target in messages.
    DocumentWriter(ReferenceNames& names, std::string file = "document");

    Json WriteObject(Object& object);
    // { "objects": [ ... ] } with references named by path from `roots`.
    static Json WriteDocument(const std::vector<Object*>& roots, std::string file = "document");

    // Unregistered components and references that cannot be named; each one is logged.
    int errors() const { return errors_; }

private:
    ReferenceNames& names_;
    std::string file_;
    int errors_ = 0;
};

// Writes `roots` to `path` as an indented document.
bool SaveDocument(const std::vector<Object*>& roots, const std::string& path);

}  // namespace engine
