/*
 * Replaces a file only when its bytes differ, writing to a ".part" file first and renaming it over
 * the target, so the target itself is never opened for writing.
 */
#include "output_file.h"

#include <fstream>
#include <iterator>

namespace dz::soundgen {

bool writeIfChanged(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened, such as one not made yet, counts as changed.
        if (in) {
            const std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(in)),
                                                std::istreambuf_iterator<char>());
            if (old == bytes) {
                return true;
            }
        }
    }
    const std::filesystem::path partial = path.string() + ".part";
    {
        // The block closes the stream, so its buffer is flushed before the rename.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    return !error;
}

}  // namespace dz::soundgen
