// Random bytes through the save-file reader. Whatever the input, it must never
// crash or read past the buffer, and anything it accepts must write back into
// a stream that reads as the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "Scripts/Persistence/NrbfFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    std::optional<SaveValue> value = nrbf::Decode(std::span<const std::uint8_t>(data, size), error);
    if (!value) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const std::vector<std::uint8_t> again = nrbf::Encode(*value);
    std::optional<SaveValue> back = nrbf::Decode(again, error);
    // Compare bits: a NaN float is not equal to itself.
    if (!back || back->index() != value->index() || nrbf::Encode(*back) != again) std::abort();
    return 0;
}
