#pragma once
// Translated text. Each language has a term table, <dir>/<Language>.json:
//     { "terms": { "Menu/NewGame": "New Game", "levelx003/cx01": "..." } }
// A term id is "Category/Name". The language follows the Application's system
// language unless one is chosen with SetLanguage (the runner's --language).
// One per world: world.GetSystem<Localization>().
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/World.h"

namespace engine {

class Localization final : public System {
public:
    explicit Localization(World& world);

    // The folder of term tables; <assets root>/Localization unless set.
    void SetDirectory(std::string directory);
    std::string directory() const;

    // The language whose table is in use.
    const std::string& language();
    // Chooses a language; false (an error is logged) when it has no table, and the current one stays.
    bool SetLanguage(const std::string& language);
    // Goes back to following the system language.
    void FollowSystemLanguage();
    // Languages with a table in the folder, sorted.
    std::vector<std::string> languages() const;

    // The text of a term; the id itself when the term is missing (an error is logged once per term).
    std::string Translate(std::string_view term);
    // The text of a term, or nothing; never logs. For callers to whom a missing term is an answer.
    std::optional<std::string> Find(std::string_view term);
    // The ids of the terms in a category ("levelx001" -> "levelx001/cx01", ...), sorted.
    std::vector<std::string> TermsOf(std::string_view category);

private:
    void Refresh();
    bool LoadTable(const std::string& language, bool quietWhenMissing);
    std::string TablePath(const std::string& language) const;

    World& world_;
    std::string directory_;  // empty: under the assets root
    bool followSystem_ = true;
    std::string chosen_;                    // the language asked for by SetLanguage
    std::optional<std::string> requested_;  // the language last resolved, to reload on change
    std::string language_;                  // the table in use
    std::map<std::string, std::string, std::less<>> terms_;
    std::set<std::string, std::less<>> reported_;  // missing terms already logged
};

}  // namespace engine
