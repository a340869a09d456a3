// Arbitrary bytes as the configuration file: loading must neither crash nor hang, and whatever
// it took in must come back unchanged through a save and a second load.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "../support/scratch_folder.h"
#include "base/configuration.h"
#include "platform/files.h"
#include "platform/services.h"

namespace {

class QuietConsole : public dz::Console {
  public:
    void line(const std::string&) override {}
};

const std::string& documentsDir() {
    static const dz::fuzz::ScratchFolder documents("dz-config-fuzz");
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
