#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace dz {

class Console;

// Assets (read-only, beside the program) and the documents folder (the app's writable files).
class FileSystem {
  public:
    // `console` hears of saves that fail; it may be null (nobody to tell). Temporary files that
    // an earlier run left behind in the documents folder are removed here.
    FileSystem(std::string assetRoot, std::string documentsDir, Console* console = nullptr);

    // The full path of an asset, whether or not it exists.
    std::string assetPath(const std::string& name) const;
    bool assetExists(const std::string& name) const;
    const std::string& documentsDir() const { return documentsDir_; }
    std::string documentPath(const std::string& name) const;

    // The whole file, or nothing with the system's reason in `error`.
    static std::optional<std::string> readFile(const std::string& fullPath,
                                               std::string* error = nullptr);
    // The file's first `maxBytes` bytes; `complete` tells whether that was all of it.
    struct FileStart {
        std::string text;
        bool complete = true;
    };
    static std::optional<FileStart> readFileStart(const std::string& fullPath, std::size_t maxBytes,
                                                  std::string* error = nullptr);

    // Crash-safe write: a temporary file of a unique name in the same folder, synced, renamed
    // over the old one, then the folder synced, so the file is always either the old or the new
    // content. False when it fails; the first failure of a run of them is told to the console.
    bool writeDocument(const std::string& name, const std::string& content);
    // Appends whole lines (`content` ends with a line feed): a write that stops short is taken
    // back, and what could not be written is tried again before the next append's lines.
    bool appendDocument(const std::string& name, const std::string& content);
    // Tries once more to append what earlier appends of `name` could not write, without waiting
    // for a next line; true when nothing is left unwritten.
    bool retryUnwritten(const std::string& name);
    // Keeps the document as it is now under `copyName` too (replacing an older copy), so that a
    // write that follows leaves the old content there. True as well when there is no document;
    // false when it is there and could not be kept.
    bool keepDocumentAs(const std::string& name, const std::string& copyName);

    // What a temporary file of a write is called: ".dz-tmp.PID.XXXXXX." + the document's name.
    static constexpr std::string_view TEMP_PREFIX = ".dz-tmp.";
    // Lines an append keeps for the next one at most; older failures beyond it are dropped.
    static constexpr std::size_t MAX_UNWRITTEN = 64 * 1024;

    // Called with the file name after every successful write of a document.
    void setWriteObserver(std::function<void(const std::string& name)> observer) {
        observer_ = std::move(observer);
    }

  private:
    void removeStaleTemporaries();
    // A failed save of `name` is told once until a save of it succeeds again.
    void failed(const std::string& name, const std::string& reason);
    void succeeded(const std::string& name) { failing_.erase(name); }

    std::string assetRoot_;
    std::string documentsDir_;
    Console* console_;
    std::function<void(const std::string&)> observer_;
    std::map<std::string, std::string> failing_;    // document -> the reason told
    std::map<std::string, std::string> unwritten_;  // document -> lines still to append
};

}  // namespace dz
