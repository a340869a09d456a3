#pragma once

#include <functional>
#include <optional>
#include <string>

namespace dz {

// Assets (read-only, beside the program) and the documents folder (the app's writable files).
class FileSystem {
  public:
    FileSystem(std::string assetRoot, std::string documentsDir);

    // The full path of an asset, whether or not it exists.
    std::string assetPath(const std::string& name) const;
    bool assetExists(const std::string& name) const;
    const std::string& documentsDir() const { return documentsDir_; }
    std::string documentPath(const std::string& name) const;

    // The whole file, or nothing with the system's reason in `error`.
    static std::optional<std::string> readFile(const std::string& fullPath,
                                               std::string* error = nullptr);
    // Crash-safe write: a temporary file in the same folder, flushed, then renamed over the old
    // one, so the file is always either the old or the new content. False when it fails.
    bool writeDocument(const std::string& name, const std::string& content);
    bool appendDocument(const std::string& name, const std::string& content);

    // Called with the file name after every successful write of a document.
    void setWriteObserver(std::function<void(const std::string& name)> observer) {
        observer_ = std::move(observer);
    }

  private:
    std::string assetRoot_;
    std::string documentsDir_;
    std::function<void(const std::string&)> observer_;
};

}  // namespace dz
