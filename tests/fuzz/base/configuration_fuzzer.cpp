// Arbitrary bytes as the configuration file: loading must neither crash nor hang, and whatever
// it took in must come back unchanged through a save and a second load.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/configuration.h"
#include "platform/files.h"
#include "platform/services.h"

namespace {

class QuietConsole : public dz::Console {
  public:
    void line(const std::string&) override {}
};

// One documents folder for the whole run, removed when the fuzzer exits.
class FuzzDocuments {
  public:
    FuzzDocuments() {
        // In memory where the system has it: every save flushes the file to its disk.
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::string pattern = (base / "dz-config-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::abort();
        }
        path = pattern;
    }
    ~FuzzDocuments() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

const std::string& documentsDir() {
    static const FuzzDocuments documents;
    return documents.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dz::FileSystem files("", documentsDir());
    QuietConsole console;
    {
        std::ofstream out(files.documentPath("vellomi.conf"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    dz::Configuration first(files, console);
    first.loadConfiguration();
    first.saveConfiguration();

    dz::Configuration second(files, console);
    if (!second.loadConfiguration() || second.fields() != first.fields()) {
        std::abort();
    }
    return 0;
}
