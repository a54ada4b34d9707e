/*
 * Keeps the game's progress in a slot and restores it, over a SaveStore built on the application's
 * data path. Typed accessors turn each variable into a numbered key, and loading checks the kind
 * and the permitted values, so a damaged file yields a usable value instead of an error. Scene
 * objects go through separate passes that ask each savable component for its state and store it
 * under the object's own id. Writes are queued, so Update collects late failures and OnDestroy
 * drains the queue. The static current slot decides where calls without a slot argument go.
 */
#include "Scripts/Persistence/SaveSystem.h"

#include <algorithm>
#include <limits>

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Fields.h"
#include "Engine/Services/Application.h"
#include "Engine/Services/RunReport.h"
#include "Scripts/Game/PersistentSingleton.h"
#include "Scripts/Persistence/ISavableGameObject.h"
#include "Scripts/Persistence/PersistentGameObject.h"
#include "Scripts/Persistence/SaveStore.h"
#include "Scripts/Persistence/SaveWriter.h"
#include "Scripts/Persistence/SlotListing.h"
#include "Scripts/Persistence/SlotValues.h"
#include "Scripts/Store/DragonObject.h"
#include "Scripts/UI/MenuDialogs.h"

ENGINE_REGISTER_COMPONENT(SaveSystem, "SaveSystem")

using engine::Log;
using V = SaveSystem::VariableId;

engine::Handle<SaveSystem> SaveSystem::_instace;
// Static, so the chosen slot outlives any one save system; it is Slot0 until something changes it.
SlotId SaveSystem::currentSlot = SlotId::Slot0;

namespace {

constexpr const char* kReportSection = "save";

// The enumerator's number is the file name: a variable with the value 7 is kept in 7.dat, so
// renumbering the enum would detach existing saves.
std::string Key(V id) { return std::to_string(static_cast<int>(id)); }
std::string Slot(SlotId slot) { return SaveStore::SlotName(slot); }

// The stored value when it has the wanted kind, else the default.
SaveValue ReadOr(const SaveStore& store, std::string_view dir, std::string_view key, const SaveValue& fallback) {
    SaveStore::ReadResult r = store.Read(dir, key);
    if (r.status != SaveStore::Status::Found) return fallback;
    const SaveValue& v = *r.value;
    // Callers apply std::get with the fallback's type to the result, so a value of any other kind
    // must not get through: std::get would throw.
    if (std::optional<SaveValue> same = AsKindOf(v, fallback)) return *same;
    Log::Error("save system: " + store.FilePath(dir, key).value_or(std::string(key)) + " holds a " +
               SaveValueKind(v) + ", not a " + SaveValueKind(fallback) + ": reading " + SaveValueText(fallback));
    return fallback;
}

// The id must have an entry in the slot table, as the pointer is dereferenced unchecked.
const SaveValue& DefaultOf(V id) { return FindSlotValue(id)->defaultValue; }

// A number outside the range the game can reach (an edited or broken slot): below it reads as
// the default, above it as the top of the range.
template <class T>
T InRange(const SaveStore& store, SlotId slot, V id, T value) {
    const SlotValue& v = *FindSlotValue(id);
    if (v.max <= v.min) return value;  // no range: the key checks itself
    const T fallback = std::get<T>(v.defaultValue);
    // Every ordered comparison with NaN is false, so the negated test counts NaN as below and it
    // reads as the default. With a range of 0 to 10 and a default of 3, -1 reads as 3, 12 as 10
    // and 10 as itself.
    const bool below = !(static_cast<double>(value) >= v.min);  // NaN too
    if (!below && static_cast<double>(value) <= v.max) return value;
    const T read = below ? fallback : static_cast<T>(v.max);
    Log::Error("save system: " + store.FilePath(Slot(slot), Key(id)).value_or(Key(id)) + " holds " +
               SaveValueText(SaveValue(value)) + ", outside " + v.name + "'s range " +
               SaveValueText(SaveValue(static_cast<T>(v.min))) + ".." +
               SaveValueText(SaveValue(static_cast<T>(v.max))) + ": reading " + SaveValueText(SaveValue(read)));
    return read;
}

// ReadOr settles the kind first, which makes the std::get valid, and InRange then bounds the
// number. The file itself is not corrected, so a bad value is logged again on each load.
int ReadInt(const SaveStore& store, SlotId slot, V id) {
    return InRange(store, slot, id, std::get<std::int32_t>(ReadOr(store, Slot(slot), Key(id), DefaultOf(id))));
}

// The result is dropped here: a failed write comes to light through TakeWriteFailure, which Update
// polls.
void WriteValue(const SaveStore& store, SlotId slot, V id, const SaveValue& value) {
    store.Write(Slot(slot), Key(id), value);
}

}  // namespace

SaveSystem* SaveSystem::instance() { return game::FindOrCreateSingleton(_instace, "SaveSystem/SaveSystem"); }

void SaveSystem::Awake() {
    AddReportSection();
    SaveStore::TakeWriteFailure();  // a failure of an earlier world's store is not this run's
}

void SaveSystem::OnDestroy() {
    SaveStore::FinishWrites();  // the game's last values reach the disk before it goes
    auto* report = world().FindSystem<engine::RunReport>();
    if (!report) return;
    report->RemoveSection(kReportSection);
    // Another save system still alive keeps the section.
    for (SaveSystem* other : world().FindAll<SaveSystem>())
        if (other != this) {
            other->AddReportSection();
            break;
        }
}

void SaveSystem::AddReportSection() {
    // The section captures a handle, not `this`, so a callback that runs after this object is gone
    // returns a null JSON value instead of following a dangling pointer. The slot and its values
    // are read when the callback runs, not when the section is added.
    world().GetSystem<engine::RunReport>().AddSection(kReportSection, [self = engine::Handle<SaveSystem>(this)] {
        nlohmann::json j;
        SaveSystem* s = self.get();
        if (!s) return j;
        const std::string slot = Slot(currentSlot);
        j["currentSlot"] = slot;
        j["values"] = SlotListingJson(ListSlot(s->store(), slot));
        return j;
    });
}

void SaveSystem::Update() {
    SaveWriter::instance().ReportFailures();  // a save the writer could not make, logged here
    if (std::optional<std::string> failure = SaveStore::TakeWriteFailure()) OnSaveFailed(*failure);
    // Each flag is cleared before its pass runs, so one setting gives one pass and a callback that
    // sets it again asks for another. With both set, the save runs first and the load then reads
    // the values just queued.
    if (saveState) {
        saveState = false;
        SaveGameObjectsState();
    }
    if (loadState) {
        loadState = false;
        LoadGameObjectsState();
    }
}

// Play goes on without saving; the player is told once, a run nobody watches fails at its end.
void SaveSystem::OnSaveFailed(const std::string& why) {
    world().GetSystem<engine::Application>().ReportRunFailure("a save failed: " + why);
    if (saveFailureShown) return;
    saveFailureShown = true;
    game::ShowSaveFailedAlert(why);
}

void SaveSystem::Fields(engine::FieldVisitor& f) {
    f("saveState", saveState);
    f("loadState", loadState);
}

std::string SaveSystem::basePath() const { return world().GetSystem<engine::Application>().persistentDataPath(); }

SaveStore SaveSystem::store() const { return SaveStore(basePath()); }

// --- generic store ---------------------------------------------------------------

bool SaveSystem::SaveGameObjectState(std::string_view slotId, std::string_view id, const SaveValue& value) {
    return store().Write(slotId, id, value);
}
bool SaveSystem::SaveGameObjectState(SlotId slot, std::string_view id, const SaveValue& value) {
    return SaveGameObjectState(Slot(slot), id, value);
}
bool SaveSystem::SaveGameObjectState(SlotId slot, int id, const SaveValue& value) {
    // Integer ids become decimal text in the same directory as variable keys and scene-object ids,
    // so equal text means the same file: id 7 and an object called "7" share 7.dat.
    return SaveGameObjectState(Slot(slot), std::to_string(id), value);
}
std::optional<SaveValue> SaveSystem::LoadGameObjectState(std::string_view slotId, std::string_view id) {
    return store().Read(slotId, id).value;
}
std::optional<SaveValue> SaveSystem::LoadGameObjectState(SlotId slot, std::string_view id) {
    return LoadGameObjectState(Slot(slot), id);
}
std::optional<SaveValue> SaveSystem::LoadGameObjectState(SlotId slot, int id) {
    return LoadGameObjectState(Slot(slot), std::to_string(id));
}
bool SaveSystem::SaveConfigurationVariable(std::string_view id, const SaveValue& value) {
    return SaveGameObjectState(SaveStore::kConfigurationDirectory, id, value);
}
std::optional<SaveValue> SaveSystem::LoadConfigurationVariable(std::string_view id) {
    return LoadGameObjectState(SaveStore::kConfigurationDirectory, id);
}

// --- slots -------------------------------------------------------------------------

void SaveSystem::SetCurrentSlot(SlotId slot) { currentSlot = slot; }

// Counts the empty slots ahead of the first game: with Slot0 empty and Slot1 in use the count
// stops at 1, which is Slot1.
void SaveSystem::SetDefaultSlot() {
    int empty = 0;
    for (const std::optional<GameData>& game : LoadSlots()) {
        if (game) break;
        ++empty;
    }
    // With no game saved anywhere the count would name the hidden slot "3" that every later
    // write would go into: the current slot stays as it is.
    if (empty < static_cast<int>(kSlotCount)) currentSlot = static_cast<SlotId>(empty);
}

std::array<std::optional<GameData>, kSlotCount> SaveSystem::LoadSlots() {
    return {LoadGameData(SlotId::Slot0), LoadGameData(SlotId::Slot1), LoadGameData(SlotId::Slot2)};
}

bool SaveSystem::HasGamesSaved() {
    const SaveStore s = store();
    for (int i = 0; i < kSlotCount; ++i)
        if (s.DirectoryExists(Slot(static_cast<SlotId>(i)))) return true;
    return false;
}

bool SaveSystem::HasOnlyOnGameSaved() {
    const SaveStore s = store();
    int count = 0;
    for (int i = 0; i < kSlotCount; ++i) count += s.DirectoryExists(Slot(static_cast<SlotId>(i))) ? 1 : 0;
    return count == 1;
}

void SaveSystem::DeleteSaveGame(SlotId slot) { store().DeleteFiles(Slot(slot)); }

void SaveSystem::SaveGameData(const GameData& data) { SaveGameData(currentSlot, data); }

void SaveSystem::SaveGameData(SlotId slot, const GameData& data) {
    SaveCurrentScene(slot, data.currentSceneId);
    SaveTimePlaying(slot, data.timePlaying);
    SaveScore(slot, data.score);
}

std::optional<GameData> SaveSystem::LoadGameData() { return LoadGameData(currentSlot); }

std::optional<GameData> SaveSystem::LoadGameData(SlotId slot) {
    // Only a slot without a directory gives nothing; in one that exists, a value without a file
    // takes its default.
    if (!store().DirectoryExists(Slot(slot))) return std::nullopt;
    GameData data;
    data.currentSceneId = LoadCurrentScene(slot);
    data.timePlaying = LoadTimePlaying(slot);
    data.score = LoadScore(slot);
    data.deathsNumber = LoadDeathsNumber(slot);
    return data;
}

// --- values ------------------------------------------------------------------------

void SaveSystem::SaveCurrentScene(SceneId scene) { SaveCurrentScene(currentSlot, scene); }
void SaveSystem::SaveCurrentScene(SlotId slot, SceneId scene) { WriteValue(store(), slot, V::CurrentSceneId, scene); }
SceneId SaveSystem::LoadCurrentScene() { return LoadCurrentScene(currentSlot); }
SceneId SaveSystem::LoadCurrentScene(SlotId slot) {
    const SaveStore s = store();
    const SceneId scene = std::get<SceneId>(ReadOr(s, Slot(slot), Key(V::CurrentSceneId), DefaultOf(V::CurrentSceneId)));
    const int n = static_cast<int>(scene);
    // The scene is checked here instead of through InRange: with 1 to kLastFloor allowed, a stored
    // 0 is logged and becomes Floor1.
    if (n >= 1 && n <= kLastFloor) return scene;
    // Only floors are saved; anything else would start the game nowhere.
    Log::Error("save system: " + s.FilePath(Slot(slot), Key(V::CurrentSceneId)).value_or("") + " holds the scene " +
               std::to_string(n) + ", not a floor: reading Floor1");
    return SceneId::Floor1;
}

void SaveSystem::SaveScore(int score) { SaveScore(currentSlot, score); }
void SaveSystem::SaveScore(SlotId slot, int score) { WriteValue(store(), slot, V::Score, score); }
int SaveSystem::LoadScore() { return LoadScore(currentSlot); }
int SaveSystem::LoadScore(SlotId slot) { return ReadInt(store(), slot, V::Score); }

void SaveSystem::SaveDeathsNumber(int deaths) { SaveDeathsNumber(currentSlot, deaths); }
void SaveSystem::SaveDeathsNumber(SlotId slot, int deaths) { WriteValue(store(), slot, V::DeathsNumber, deaths); }
int SaveSystem::LoadDeathsNumber() { return LoadDeathsNumber(currentSlot); }
int SaveSystem::LoadDeathsNumber(SlotId slot) { return ReadInt(store(), slot, V::DeathsNumber); }

void SaveSystem::SaveTimePlaying(float seconds) { SaveTimePlaying(currentSlot, seconds); }
void SaveSystem::SaveTimePlaying(SlotId slot, float seconds) { WriteValue(store(), slot, V::TimePlaying, seconds); }
float SaveSystem::LoadTimePlaying() { return LoadTimePlaying(currentSlot); }
float SaveSystem::LoadTimePlaying(SlotId slot) {
    const SaveStore s = store();
    return InRange(s, slot, V::TimePlaying,
                   std::get<float>(ReadOr(s, Slot(slot), Key(V::TimePlaying), DefaultOf(V::TimePlaying))));
}

// The accessors from here on take no slot: they work on currentSlot as it stands at the call, so
// the slot has to be set first.
void SaveSystem::SaveHeroLevel(int level) { WriteValue(store(), currentSlot, V::HeroLevel, level); }
int SaveSystem::LoadHeroLevel() { return ReadInt(store(), currentSlot, V::HeroLevel); }
void SaveSystem::SaveApplesNumber(int apples) { WriteValue(store(), currentSlot, V::ApplesNumber, apples); }
int SaveSystem::LoadApplesNumber() { return ReadInt(store(), currentSlot, V::ApplesNumber); }
void SaveSystem::SaveApplesLevelNumber(int apples) { WriteValue(store(), currentSlot, V::ApplesLevelNumber, apples); }
int SaveSystem::LoadApplesLevelNumber() { return ReadInt(store(), currentSlot, V::ApplesLevelNumber); }
void SaveSystem::SaveHealth(int health) { WriteValue(store(), currentSlot, V::Health, health); }
int SaveSystem::LoadHealth() { return ReadInt(store(), currentSlot, V::Health); }
void SaveSystem::SaveGold(int gold) { WriteValue(store(), currentSlot, V::HeroGold, gold); }
int SaveSystem::LoadGold() { return ReadInt(store(), currentSlot, V::HeroGold); }

void SaveSystem::SaveCurrentDragon(DragonId dragon) {
    WriteValue(store(), currentSlot, V::CurrentDragon, static_cast<int>(dragon));
}

DragonId SaveSystem::LoadCurrentDragon() {
    const SaveStore s = store();
    const int n = ReadInt(s, currentSlot, V::CurrentDragon);
    // None is let through by name because having no dragon is a valid state; any other number must
    // pass IsDragon.
    if (n == static_cast<int>(DragonId::None) || IsDragon(n)) return static_cast<DragonId>(n);
    Log::Error("save system: " + s.FilePath(Slot(currentSlot), Key(V::CurrentDragon)).value_or("") +
               " holds the dragon " + std::to_string(n) + ", which does not exist: reading None");
    return DragonId::None;
}

void SaveSystem::SaveUnlockDragon(const DragonObject& dragonObject) {
    const DragonId dragon = dragonObject.dragonId;
    if (!IsDragon(static_cast<int>(dragon))) {
        Log::Error("save system: cannot unlock the dragon " + DragonIdName(dragon) + " of \"" + dragonObject.name() +
                   "\": not a dragon");
        return;
    }
    // The grant goes first: an interruption between the two writes may give the dragon
    // for free, but never takes the gold without it.
    const SaveStore s = store();
    // Write would return true as soon as the value is queued, which proves nothing about the disk;
    // the gold is touched only after WriteDurably has reported the grant written.
    if (!s.WriteDurably(Slot(currentSlot), std::to_string(DragonUnlockKey(dragon)), true)) {
        Log::Error("save system: the dragon " + DragonIdName(dragon) + " was not granted, so its gold is kept");
        return;
    }
    // Worked out in 64 bits so that the subtraction does not overflow: 120 gold less a cost of 50
    // gives 70, while 2000000000 less a cost of -500000000 gives 2500000000 and is clamped to
    // 2147483647. A cost above the gold gives a negative result, as affordability is not tested
    // here.
    const long long gold = static_cast<long long>(LoadGold()) - dragonObject.dragonCost;
    SaveGold(static_cast<int>(std::clamp<long long>(gold, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max())));
}

bool SaveSystem::LoadDragonIsUnlocked(DragonId dragon) {
    // The false fallback fixes the expected kind as bool and means a dragon without a file is
    // locked. The key has to come from DragonUnlockKey, as in SaveUnlockDragon.
    return std::get<bool>(ReadOr(store(), Slot(currentSlot), std::to_string(DragonUnlockKey(dragon)), false));
}

// --- scene-object passes -----------------------------------------------------------

namespace {

// The objects taking part, held by handle: a state callback may remove any of them.
std::vector<engine::Handle<PersistentGameObject>> Participants(engine::World& world) {
    // Taken as a list before any callback runs, so objects created during the pass are not
    // visited.
    std::vector<engine::Handle<PersistentGameObject>> out;
    for (PersistentGameObject* p : world.FindAll<PersistentGameObject>())
        if (p->gameObject().GetComponent<ISavableGameObject>()) out.emplace_back(p);
    return out;
}

template <class F>
void ForEachSavable(engine::World& world, F&& f) {
    for (const auto& handle : Participants(world)) {
        PersistentGameObject* p = handle.get();
        if (!p) continue;
        // Looked up again because an earlier callback can have removed the component since the
        // list was made.
        if (ISavableGameObject* savable = p->gameObject().GetComponent<ISavableGameObject>()) f(*p, *savable);
    }
}

}  // namespace

void SaveSystem::SaveGameObjectsState() {
    ForEachSavable(world(), [this](PersistentGameObject& p, ISavableGameObject& s) {
        const std::string id = p.GetId();  // read before the callback, which may change the object
        // An object that returns nothing is skipped and its earlier stored value stays. Two
        // objects with the same id write the same file, so the last one visited wins, and an empty
        // id is refused by IsSafeKey.
        if (std::optional<SaveValue> state = s.SaveState()) SaveGameObjectState(currentSlot, id, *state);
    });
}

void SaveSystem::SaveGameState() {
    ForEachSavable(world(), [this](PersistentGameObject& p, ISavableGameObject& s) {
        const std::string id = p.GetId();  // read before the callback, which may change the object
        // OnSaveGame shares its key with SaveState, so for an object answering both, the later
        // write replaces the earlier value.
        if (std::optional<SaveValue> state = s.OnSaveGame()) SaveGameObjectState(currentSlot, id, *state);
    });
}

void SaveSystem::LoadGameObjectsState() {
    ForEachSavable(world(), [this](PersistentGameObject& p, ISavableGameObject& s) {
        // An object with nothing stored, or with an unreadable file, is not called and keeps the
        // state it has.
        if (std::optional<SaveValue> state = LoadGameObjectState(currentSlot, p.GetId())) s.LoadState(state);
    });
}

void SaveSystem::LoadGameState() {
    ForEachSavable(world(), [this](PersistentGameObject& p, ISavableGameObject& s) {
        if (std::optional<SaveValue> state = LoadGameObjectState(currentSlot, p.GetId())) s.OnLoadGame(state);
    });
}
