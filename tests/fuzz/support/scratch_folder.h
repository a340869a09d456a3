#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace dz::fuzz {

// A folder for the whole run of a fuzzer, removed when it exits. In memory where the system
// has it: every save syncs its file to the disk.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& name) {
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::string pattern = (base / (name + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Empties the folder, so that one input does not see what the one before wrote.
    void clear() const {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(path, ignored))
            std::filesystem::remove_all(entry.path(), ignored);
    }
    std::string file(const std::string& name) const { return path + "/" + name; }

    std::string path;
};

}  // namespace dz::fuzz
