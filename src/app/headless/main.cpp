// dezevod-headless: runs the game on the headless backend from a script (see --help).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/common/asset_location.h"
#include "app/common/program_version.h"
#include "app/headless/script_runner.h"

namespace {

constexpr const char* USAGE =
    "usage: dezevod-headless [--assets DIR] [--documents DIR] [--script FILE] [--version]\n";

struct Options {
    std::optional<std::string> assets;  // absent: the installed tree, or the build's
    std::optional<std::string> documents;
    std::optional<std::string> script;
    bool version = false;
};

// False means that the usage text should be shown. If an option is repeated, the last value wins.
bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--version") {
            options.version = true;
            continue;
        }
        // Only --version stands alone, so any other word at the end of the line is refused here
        // for want of a value. A value is taken as it is, even when it looks like an option.
        if (i + 1 >= argc) {
            return false;
        }
        if (arg == "--assets") {
            options.assets = argv[++i];
        } else if (arg == "--documents") {
            options.documents = argv[++i];
        } else if (arg == "--script") {
            options.script = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

// A new empty documents folder for one run, removed at the end of it.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dezevod-documents-XXXXXX").string();
        // mkdtemp() writes the name it chose over the X's in the buffer, hence a string that can
        // be changed. On failure path_ stays empty, which the caller checks.
        if (::mkdtemp(pattern.data())) {
            path_ = pattern;
        }
    }
    ~TemporaryFolder() {
        if (!path_.empty()) {
            // With an error code remove_all() reports failure without throwing, which a destructor
            // must not do.
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    // A copy would remove the same folder a second time, possibly while the other one is still
    // using it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::cerr << USAGE;
        return dz::headless::SCRIPT_ERROR_STATUS;
    }
    if (options.version) {
        std::cout << dz::app::versionLine("dezevod-headless") << "\n";
        return 0;
    }
    // Stays closed when no script is named; the runner then reads standard input.
    std::ifstream scriptFile;
    if (options.script) {
        scriptFile.open(*options.script);
        if (!scriptFile) {
            std::cerr << "cannot read script " << *options.script << "\n";
            return dz::headless::SCRIPT_ERROR_STATUS;
        }
    }
    // Filled only when no documents folder was given, so a folder named by the user is never
    // removed. It lives until main returns, longer than the runner that works in it.
    std::optional<TemporaryFolder> temporary;
    if (options.documents) {
        std::error_code error;
        // A folder that already exists is not an error.
        std::filesystem::create_directories(*options.documents, error);
        if (error) {
            std::cerr << "cannot create documents folder " << *options.documents << ": "
                      << error.message() << "\n";
            return dz::headless::SCRIPT_ERROR_STATUS;
        }
    } else {
        temporary.emplace();
        if (temporary->path().empty()) {
            std::cerr << "cannot create a temporary documents folder\n";
            return dz::headless::SCRIPT_ERROR_STATUS;
        }
    }
    const std::string documents = options.documents ? *options.documents : temporary->path();

    // The runner is destroyed at the end of the block, before the temporary folder is removed.
    int status = 0;
    {
        const std::string assets =
            options.assets ? *options.assets : dz::app::defaultAssetDir(argv[0]).string();
        dz::headless::ScriptRunner runner(assets, documents, std::cerr);
        status = runner.run(options.script ? scriptFile : std::cin);
    }
    return status;
}
