/*
 * Gives a test its own scratch folder with small helpers to write and read whole files in it; the
 * folder lives as long as the object.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace dz::test {

// A fresh documents folder per test, removed afterwards.
class TempDocuments {
  public:
    TempDocuments() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dz-shell-test-XXXXXX").string();
        // mkdtemp fills in the X's inside `pattern` itself, hence the mutable buffer.
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDocuments() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    TempDocuments(const TempDocuments&) = delete;
    TempDocuments& operator=(const TempDocuments&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    void write(const std::string& name, const std::string& content) const {
        std::ofstream(file(name), std::ios::binary) << content;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  private:
    std::string path_;
};

}  // namespace dz::test
