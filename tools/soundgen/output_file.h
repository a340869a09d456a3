#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace dz::soundgen {

// Writes `bytes` to `path` unless the file already holds exactly them, so an unchanged sound
// keeps its time stamp and nothing downstream rebuilds. False when writing failed.
bool writeIfChanged(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace dz::soundgen
