/*
 * Builds one AnimationClip from its JSON object, checking each entry on the way and stopping at
 * the first mistake. ReadAnimationClip passes a Reader down to the functions for frames, tracks
 * and events; the Reader words the message, and the false it returns travels back up to become a
 * null clip. The order matters: frames fix the start times that a "frame" index refers to, frames
 * and tracks together settle the clip's length, and events are then checked against that length.
 */
#include "Engine/Animation/AnimationClipReader.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Seconds a frame lasts when it gives no 'duration'.
constexpr double kDefaultFrameDuration = 0.1;
// Event times are compared with a clip length made of summed durations.
constexpr double kTimeSlack = 1e-6;

// Type checks shared by the functions below. A failed check writes its message to the caller's
// `error` and returns false, so a caller can return the result of Fail directly. It holds
// references, so both strings must outlive it.
class Reader {
public:
    Reader(const std::string& where, std::string& error) : where_(where), error_(error) {}

    // `at` locates the entry within the clip: with "frame 2" the message starts
    // "Art/hero.anim.json: clip 'Idle', frame 2: ". An empty `at` leaves that part out.
    bool Fail(const std::string& at, const std::string& message) {
        error_ = where_ + (at.empty() ? "" : ", " + at) + ": " + message;
        return false;
    }
    // Unknown keys are typos; naming them beats silently ignoring an authored value.
    bool OnlyKeys(const Json& object, std::initializer_list<std::string_view> keys, const std::string& at) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool known = false;
            for (auto k : keys) known = known || it.key() == k;
            if (!known) return Fail(at, "unknown key '" + it.key() + "'");
        }
        return true;
    }
    // The caller must know that `key` is present, because operator[] on a const JSON object is
    // undefined for a missing key.
    bool Number(const Json& object, const char* key, const std::string& at, double& out) {
        const Json& v = object[key];
        if (!v.is_number()) return Fail(at, std::string("'") + key + "' must be a number");
        out = v.get<double>();
        // Callers' range checks rely on this: NaN would slip through a test such as `length <= 0`.
        if (!std::isfinite(out)) return Fail(at, std::string("'") + key + "' must be finite");
        return true;
    }
    bool Numbers(const Json& value, std::size_t minCount, std::size_t maxCount, const std::string& at,
                 std::vector<float>& out) {
        // ReadTrack passes the same vector for each key, so the previous key's values have to go
        // first.
        out.clear();
        // A bare number will do where one value is enough: alpha may be 0.5 or [0.5], while a
        // position must be a list.
        if (value.is_number() && minCount <= 1) {
            out.push_back(value.get<float>());
            return true;
        }
        if (!value.is_array() || value.size() < minCount || value.size() > maxCount)
            return Fail(at, "'value' must be " + Count(minCount, maxCount) + " numbers");
        for (auto& n : value) {
            if (!n.is_number()) return Fail(at, "'value' must hold numbers only");
            out.push_back(n.get<float>());
        }
        return true;
    }

private:
    static std::string Count(std::size_t lo, std::size_t hi) {
        return lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi);
    }
    const std::string& where_;
    std::string& error_;
};

// A time given as "time" (seconds) or "frame" (the start of that frame), exactly one of them.
bool ReadTime(Reader& r, const Json& entry, const AnimationClip& clip, const std::string& at, double& out) {
    // Equal flags mean that both keys were given or neither, and one test refuses both cases.
    bool hasTime = entry.contains("time"), hasFrame = entry.contains("frame");
    if (hasTime == hasFrame) return r.Fail(at, "give either 'time' or 'frame'");
    if (hasTime) {
        if (!r.Number(entry, "time", at, out)) return false;
        if (out < 0) return r.Fail(at, "'time' must not be negative");
        return true;
    }
    const Json& f = entry["frame"];
    if (!f.is_number_integer()) return r.Fail(at, "'frame' must be a whole number");
    // Read as signed, so -1 fails the range check instead of wrapping to a huge index. In a clip
    // without frames no index passes.
    long long index = f.get<long long>();
    if (index < 0 || index >= static_cast<long long>(clip.frames().size()))
        return r.Fail(at, "'frame' " + std::to_string(index) + " is not one of the clip's " +
                              std::to_string(clip.frames().size()) + " frames");
    // With frames of 0.1 and 0.2 seconds before it, "frame": 2 becomes time 0.3.
    out = clip.frames()[static_cast<std::size_t>(index)].start;
    return true;
}

bool ReadFrames(Reader& r, const Json& frames, const SpriteResolver& sprites, AnimationClip& clip) {
    if (!frames.is_array()) return r.Fail("", "'frames' must be a list");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Json& f = frames[i];
        std::string at = "frame " + std::to_string(i);
        if (!f.is_object()) return r.Fail(at, "expected an object");
        if (!r.OnlyKeys(f, {"sprite", "duration"}, at)) return false;
        if (!f.contains("sprite") || !f["sprite"].is_string()) return r.Fail(at, "'sprite' must be a sprite name");
        double duration = kDefaultFrameDuration;
        if (f.contains("duration") && !r.Number(f, "duration", at, duration)) return false;
        if (duration <= 0) return r.Fail(at, "'duration' must be above 0");
        std::string name = f["sprite"].get<std::string>();
        // The resolver's own message is passed on through Fail, which adds the clip and the frame
        // number.
        std::string spriteError;
        auto sprite = sprites(name, spriteError);
        if (!sprite) return r.Fail(at, spriteError);
        clip.AddFrame(std::move(sprite), duration, std::move(name));
    }
    return true;
}

bool ReadEvents(Reader& r, const Json& events, AnimationClip& clip) {
    if (!events.is_array()) return r.Fail("", "'events' must be a list");
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Json& e = events[i];
        std::string at = "event " + std::to_string(i);
        if (!e.is_object()) return r.Fail(at, "expected an object");
        if (!r.OnlyKeys(e, {"time", "frame", "function", "string", "float", "int"}, at)) return false;
        AnimationEvent event;
        if (!ReadTime(r, e, clip, at, event.time)) return false;
        if (!e.contains("function") || !e["function"].is_string() || e["function"].get<std::string>().empty())
            return r.Fail(at, "'function' must name an operation");
        event.function = e["function"].get<std::string>();
        // Counts the argument keys present; with none, the event keeps its default, empty
        // argument.
        int arguments = int(e.contains("string")) + int(e.contains("float")) + int(e.contains("int"));
        if (arguments > 1) return r.Fail(at, "give at most one of 'string', 'float' and 'int'");
        if (e.contains("string")) {
            if (!e["string"].is_string()) return r.Fail(at, "'string' must be a string");
            event.argument = e["string"].get<std::string>();
        } else if (e.contains("float")) {
            // Goes through Number as a double for its type and finiteness checks, then narrows to
            // the float the event stores.
            double v = 0;
            if (!r.Number(e, "float", at, v)) return false;
            event.argument = static_cast<float>(v);
        } else if (e.contains("int")) {
            if (!e["int"].is_number_integer()) return r.Fail(at, "'int' must be a whole number");
            event.argument = e["int"].get<int>();
        }
        // The function name is known from here on, so a late event is reported as "event 2
        // ('Hit')".
        at += " ('" + event.function + "')";
        // Ten frames of 0.1 add up to 0.9999999999999999, so without the slack an event at 1.0
        // would be refused.
        if (event.time > clip.length() + kTimeSlack)
            return r.Fail(at, "time " + std::to_string(event.time) + " is past the clip's end (" +
                                  std::to_string(clip.length()) + " s)");
        clip.AddEvent(std::move(event));
    }
    return true;
}

// A key may hold from `minValues` up to the curve's component count; for colour that is 3 to 4
// numbers, for position and scale exactly 2.
bool ReadTrack(Reader& r, const Json& keys, const std::string& track, const AnimationClip& clip, AnimationCurve& curve,
               std::size_t minValues) {
    if (!keys.is_array() || keys.empty()) return r.Fail("track '" + track + "'", "expected a list of keys");
    std::vector<float> value;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Json& k = keys[i];
        std::string at = "track '" + track + "', key " + std::to_string(i);
        if (!k.is_object()) return r.Fail(at, "expected an object");
        if (!r.OnlyKeys(k, {"time", "frame", "value"}, at)) return false;
        double time = 0;
        if (!ReadTime(r, k, clip, at, time)) return false;
        if (!k.contains("value")) return r.Fail(at, "'value' is missing");
        if (!r.Numbers(k["value"], minValues, curve.components(), at, value)) return false;
        // The colour curve has four components, so [1, 0.5, 0] is filled up to [1, 0.5, 0, 1],
        // which is opaque.
        if (value.size() == 3 && curve.components() == 4) value.push_back(1.0f);  // colour without alpha
        curve.AddKey(time, value);
    }
    return true;
}

bool ReadTracks(Reader& r, const Json& tracks, AnimationClip& clip) {
    if (!tracks.is_object()) return r.Fail("", "'tracks' must be an object");
    if (!r.OnlyKeys(tracks, {"position", "scale", "color", "alpha"}, "tracks")) return false;
    if (tracks.contains("position") && !ReadTrack(r, tracks["position"], "position", clip, clip.position(), 2))
        return false;
    if (tracks.contains("scale") && !ReadTrack(r, tracks["scale"], "scale", clip, clip.scale(), 2)) return false;
    if (tracks.contains("color") && !ReadTrack(r, tracks["color"], "color", clip, clip.color(), 3)) return false;
    if (tracks.contains("alpha") && !ReadTrack(r, tracks["alpha"], "alpha", clip, clip.alpha(), 1)) return false;
    return true;
}

}  // namespace

// On failure the half-built clip is dropped. On success it is returned non-const, with its path
// still unset, so that the caller can call SetPath before sharing it.
std::shared_ptr<AnimationClip> ReadAnimationClip(const Json& json, const std::string& name, const std::string& where,
                                                 const SpriteResolver& sprites, std::string& error) {
    Reader r(where, error);
    if (!json.is_object()) {
        r.Fail("", "expected an object");
        return nullptr;
    }
    if (!r.OnlyKeys(json, {"loop", "length", "frames", "events", "tracks"}, "")) return nullptr;
    auto clip = std::make_shared<AnimationClip>(name);
    if (json.contains("loop")) {
        if (!json["loop"].is_boolean()) {
            r.Fail("", "'loop' must be true or false");
            return nullptr;
        }
        clip->SetLoop(json["loop"].get<bool>());
    }
    if (json.contains("length")) {
        double length = 0;
        if (!r.Number(json, "length", "", length)) return nullptr;
        // length() takes 0 to mean that no length was authored, so a written 0 would be ignored
        // silently if it were let through.
        if (length <= 0) {
            r.Fail("", "'length' must be above 0");
            return nullptr;
        }
        clip->SetLength(length);
    }
    // Frames first: event and key times may be given as frame indexes.
    if (json.contains("frames") && !ReadFrames(r, json["frames"], sprites, *clip)) return nullptr;
    if (json.contains("tracks") && !ReadTracks(r, json["tracks"], *clip)) return nullptr;
    // A lone track key at time 0 gives no length either, so such a clip needs 'frames' or 'length'
    // too.
    if (clip->length() <= 0) {
        r.Fail("", "the clip has no frames, tracks or length");
        return nullptr;
    }
    // Events come last because ReadEvents compares their times with length(), which frames, tracks
    // and 'length' have settled by now. Events do not extend the clip.
    if (json.contains("events") && !ReadEvents(r, json["events"], *clip)) return nullptr;
    return clip;
}

}  // namespace engine
