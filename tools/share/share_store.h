#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "share_posts.h"

struct sqlite3;

namespace dz::share {

struct StoredPhoto {
    std::int64_t id = 0;
    std::int64_t received = 0;  // seconds since 1970, UTC
    PhotoPost post;             // without the JPEG's bytes
};

struct StoredWin {
    std::int64_t id = 0;
    std::int64_t received = 0;
    WinPost post;
};

// Everything the service has received, in one SQLite database "share.db" of the data folder,
// written ahead (WAL) and synced at every commit, so that what was answered 200 survives a crash.
// The photos are blobs of their rows: a photo and its message are stored in one transaction, and
// there are no loose files to lose, orphan or clean up. Safe to use from several threads.
class ShareStore {
  public:
    // Nothing (and `error` says why) when the folder or the database cannot be opened.
    static std::unique_ptr<ShareStore> open(const std::string& dataDir, std::string& error);
    ~ShareStore();
    ShareStore(const ShareStore&) = delete;
    ShareStore& operator=(const ShareStore&) = delete;

    // False when the database refused the write.
    bool addPhoto(const PhotoPost& post, std::int64_t received);
    bool addWin(const WinPost& post, std::int64_t received);

    // Newest first: at most `limit` entries with an id below `beforeId` (0: from the newest).
    std::vector<StoredPhoto> photos(std::size_t limit, std::int64_t beforeId = 0);
    std::vector<StoredWin> wins(std::size_t limit);
    std::optional<std::string> photoJpeg(std::int64_t id);
    std::int64_t photoCount();
    std::int64_t winCount();

  private:
    explicit ShareStore(sqlite3* db) : db_(db) {}
    std::int64_t countRows(const char* sql);

    std::mutex mutex_;
    sqlite3* db_;
};

}  // namespace dz::share
