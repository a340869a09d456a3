/*
 * Keeps posts in one SQLite connection that all methods share under mutex_. Each operation takes
 * the lock, prepares a statement, binds, steps and reads, and finalizes the statement on leaving.
 * open() creates the folder, the database and the tables before any ShareStore exists, so an
 * object always has a usable schema. A failed write returns false, while a failed read looks like
 * an empty result or a zero count.
 */
#include "share_store.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>

namespace dz::share {

namespace {

// Run at every open: the synchronous setting belongs to the connection and must be made again each
// time. Existing tables are left as they are, so a column added here does not reach a database
// already created. The ids are assigned by SQLite and grow with each insert, as no row is deleted.
constexpr const char* SCHEMA = R"sql(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = FULL;
CREATE TABLE IF NOT EXISTS photos (
  id INTEGER PRIMARY KEY,
  received INTEGER NOT NULL,
  rotation INTEGER NOT NULL,
  cid TEXT NOT NULL, arch TEXT NOT NULL, message TEXT NOT NULL, lang TEXT NOT NULL,
  edition TEXT NOT NULL, version TEXT NOT NULL,
  jpeg BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS wins (
  id INTEGER PRIMARY KEY,
  received INTEGER NOT NULL,
  cid TEXT NOT NULL, arch TEXT NOT NULL, type TEXT NOT NULL, lang TEXT NOT NULL,
  edition TEXT NOT NULL, version TEXT NOT NULL);
)sql";

// Finalizes on every way out of a method; sqlite3_close would refuse to close a connection with a
// statement still open.
struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// On an SQL or database error `s` stays null and the Statement is empty, so callers test it before
// binding.
Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    return Statement(s);
}

// Parameter indexes start at 1. The length is passed explicitly, and SQLITE_TRANSIENT makes SQLite
// take its own copy, so `text` need not outlive the call.
void bindText(sqlite3_stmt* s, int index, const std::string& text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Column indexes start at 0, unlike parameters. The text is fetched before its length, since the
// fetch may convert the value and change its size; NULL gives an empty string.
std::string columnText(sqlite3_stmt* s, int index) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, index));
    return text ? std::string(text, sqlite3_column_bytes(s, index)) : std::string();
}

}  // namespace

std::unique_ptr<ShareStore> ShareStore::open(const std::string& dataDir, std::string& error) {
    std::error_code made;
    // The error_code form reports failure without throwing, and a folder that already exists is no
    // error.
    std::filesystem::create_directories(dataDir, made);
    if (made) {
        error = "cannot create data folder " + dataDir + ": " + made.message();
        return nullptr;
    }
    const std::string path = (std::filesystem::path(dataDir) / "share.db").string();
    sqlite3* db = nullptr;
    // SQLite usually hands out a connection even when opening fails. It holds the error message,
    // so it is read first and then closed; it is null only when memory ran out.
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    // The server's threads take turns; a reader of another process waits a little.
    sqlite3_busy_timeout(db, 5000);
    char* message = nullptr;
    if (sqlite3_exec(db, SCHEMA, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message is SQLite's own allocation: copied into `error` first, then released with
        // sqlite3_free.
        error = "cannot set up " + path + ": " + (message ? message : "unknown error");
        sqlite3_free(message);
        sqlite3_close(db);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. From here the object owns `db`
    // and closes it.
    return std::unique_ptr<ShareStore>(new ShareStore(db));
}

ShareStore::~ShareStore() {
    sqlite3_close(db_);
}

bool ShareStore::addPhoto(const PhotoPost& post, std::int64_t received) {
    // Declared before the statement and so destroyed after it: the statement is finalized while
    // the lock is still held. The other methods rely on the same order.
    std::lock_guard lock(mutex_);
    Statement s = prepare(db_,
                          "INSERT INTO photos (received, rotation, cid, arch, message, lang, "
                          "edition, version, jpeg) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (!s) {
        return false;
    }
    // The numbers follow the column list of the INSERT, from 1 for received to 9 for jpeg; a new
    // column means renumbering those after it.
    sqlite3_bind_int64(s.get(), 1, received);
    sqlite3_bind_int(s.get(), 2, post.rotation);
    bindText(s.get(), 3, post.cid);
    bindText(s.get(), 4, post.arch);
    bindText(s.get(), 5, post.message);
    bindText(s.get(), 6, post.lang);
    bindText(s.get(), 7, post.edition);
    bindText(s.get(), 8, post.version);
    sqlite3_bind_blob(s.get(), 9, post.jpeg.data(), static_cast<int>(post.jpeg.size()),
                      SQLITE_TRANSIENT);
    // No transaction is open, so the INSERT commits by itself, and SQLITE_DONE means that the
    // commit succeeded too.
    return sqlite3_step(s.get()) == SQLITE_DONE;
}

bool ShareStore::addWin(const WinPost& post, std::int64_t received) {
    std::lock_guard lock(mutex_);
    Statement s = prepare(db_,
                          "INSERT INTO wins (received, cid, arch, type, lang, edition, version) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?)");
    if (!s) {
        return false;
    }
    // Same scheme as addPhoto: numbered after the column list, with type in the fourth place.
    sqlite3_bind_int64(s.get(), 1, received);
    bindText(s.get(), 2, post.cid);
    bindText(s.get(), 3, post.arch);
    bindText(s.get(), 4, post.type);
    bindText(s.get(), 5, post.lang);
    bindText(s.get(), 6, post.edition);
    bindText(s.get(), 7, post.version);
    return sqlite3_step(s.get()) == SQLITE_DONE;
}

// Parameter ?1 is used twice: 0 makes the first condition true for every row, any other value
// keeps only smaller ids. With ids 1 to 50, a beforeId of 40 and a limit of 3 give 39, 38 and 37.
// The jpeg column is left out so that a gallery page does not load every picture; photoJpeg
// fetches one at a time.
std::vector<StoredPhoto> ShareStore::photos(std::size_t limit, std::int64_t beforeId) {
    std::lock_guard lock(mutex_);
    Statement s = prepare(db_,
                          "SELECT id, received, rotation, cid, arch, message, lang, edition, "
                          "version FROM photos WHERE ?1 = 0 OR id < ?1 ORDER BY id DESC LIMIT ?2");
    std::vector<StoredPhoto> out;
    if (!s) {
        return out;
    }
    sqlite3_bind_int64(s.get(), 1, beforeId);
    sqlite3_bind_int64(s.get(), 2, static_cast<std::int64_t>(limit));
    // Anything but a row ends the loop, an error included; the rows read so far are returned.
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
        StoredPhoto p;
        p.id = sqlite3_column_int64(s.get(), 0);
        p.received = sqlite3_column_int64(s.get(), 1);
        p.post.rotation = sqlite3_column_int(s.get(), 2);
        p.post.cid = columnText(s.get(), 3);
        p.post.arch = columnText(s.get(), 4);
        p.post.message = columnText(s.get(), 5);
        p.post.lang = columnText(s.get(), 6);
        p.post.edition = columnText(s.get(), 7);
        p.post.version = columnText(s.get(), 8);
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<StoredWin> ShareStore::wins(std::size_t limit) {
    std::lock_guard lock(mutex_);
    Statement s = prepare(db_,
                          "SELECT id, received, cid, arch, type, lang, edition, version FROM wins "
                          "ORDER BY id DESC LIMIT ?");
    std::vector<StoredWin> out;
    if (!s) {
        return out;
    }
    sqlite3_bind_int64(s.get(), 1, static_cast<std::int64_t>(limit));
    while (sqlite3_step(s.get()) == SQLITE_ROW) {
        StoredWin w;
        w.id = sqlite3_column_int64(s.get(), 0);
        w.received = sqlite3_column_int64(s.get(), 1);
        // Filled by position, so the SELECT must list these columns in the order of WinPost's
        // members.
        w.post = {columnText(s.get(), 2), columnText(s.get(), 3), columnText(s.get(), 4),
                  columnText(s.get(), 5), columnText(s.get(), 6), columnText(s.get(), 7)};
        out.push_back(std::move(w));
    }
    return out;
}

// An unknown id and a failed query both give nothing.
std::optional<std::string> ShareStore::photoJpeg(std::int64_t id) {
    std::lock_guard lock(mutex_);
    Statement s = prepare(db_, "SELECT jpeg FROM photos WHERE id = ?");
    if (!s) {
        return std::nullopt;
    }
    sqlite3_bind_int64(s.get(), 1, id);
    if (sqlite3_step(s.get()) != SQLITE_ROW) {
        return std::nullopt;
    }
    // SQLite returns a null pointer for an empty blob; the replacement "" with length 0 then makes
    // an empty string.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s.get(), 0));
    return std::string(bytes ? bytes : "", sqlite3_column_bytes(s.get(), 0));
}

// Takes the lock itself, and the mutex is not recursive, so it must not be called with mutex_
// held. `sql` has to yield its number in the first column of the first row.
std::int64_t ShareStore::countRows(const char* sql) {
    std::lock_guard lock(mutex_);
    Statement s = prepare(db_, sql);
    return s && sqlite3_step(s.get()) == SQLITE_ROW ? sqlite3_column_int64(s.get(), 0) : 0;
}

std::int64_t ShareStore::photoCount() {
    return countRows("SELECT COUNT(*) FROM photos");
}

std::int64_t ShareStore::winCount() {
    return countRows("SELECT COUNT(*) FROM wins");
}

}  // namespace dz::share
