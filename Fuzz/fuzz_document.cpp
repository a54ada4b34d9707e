// Random bytes through the document reader: parse, then build into a fresh
// world with the creation calls. Whatever the input, it must never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Serialization/Document.h"
#include "Engine/Serialization/DocumentBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    engine::Document doc;
    std::string error;
    if (!engine::ParseDocument(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", doc, error))
        return 0;
    engine::World world;
    engine::LoadDocument(world, doc);
    return 0;
}
