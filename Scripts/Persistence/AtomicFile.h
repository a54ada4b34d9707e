#pragma once
// Replaces a file so that a crash at any instant leaves either the old or the
// new content: a temporary file in the same directory, flushed to disk, then
// renamed over the target.
#include <cstdint>
#include <span>
#include <string>

// False with `error` filled when any step fails; the temporary file is removed then.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);
