#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>

#include "platform/services.h"

namespace dz {

namespace {

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty())
        return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// 0, or the errno of the write that failed.
int writeAll(int fd, const std::string& content) {
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return 0;
}

// A rename is only lasting once the folder that holds it is synced. Some file systems cannot
// sync a folder; the new file is in place either way.
void syncFolder(const std::string& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The process that made a temporary file of ours, or 0 for a name that is not one.
pid_t temporaryOwner(std::string_view fileName) {
    if (!fileName.starts_with(FileSystem::TEMP_PREFIX))
        return 0;
    fileName.remove_prefix(FileSystem::TEMP_PREFIX.size());
    pid_t pid = 0;
    auto [end, ec] = std::from_chars(fileName.data(), fileName.data() + fileName.size(), pid);
    if (ec != std::errc() || end == fileName.data() + fileName.size() || *end != '.')
        return 0;
    return pid;
}

// Keeps the last whole lines of `lines` that fit in `max` bytes.
void keepLastLines(std::string& lines, std::size_t max) {
    if (lines.size() <= max)
        return;
    std::size_t cut = lines.find('\n', lines.size() - max - 1);
    lines.erase(0, cut == std::string::npos ? lines.size() : cut + 1);
}

}  // namespace

FileSystem::FileSystem(std::string assetRoot, std::string documentsDir, Console* console)
    : assetRoot_(std::move(assetRoot)), documentsDir_(std::move(documentsDir)), console_(console) {
    removeStaleTemporaries();
}

std::string FileSystem::assetPath(const std::string& name) const {
    return joinPath(assetRoot_, name);
}

bool FileSystem::assetExists(const std::string& name) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(assetPath(name), ec);
}

std::string FileSystem::documentPath(const std::string& name) const {
    return joinPath(documentsDir_, name);
}

void FileSystem::removeStaleTemporaries() {
    DIR* dir = ::opendir(documentsDir_.empty() ? "." : documentsDir_.c_str());
    if (!dir)
        return;
    // A temporary file of a process that still runs (another game on the same folder) is its
    // save in progress; every other one is what a killed run left.
    while (const dirent* entry = ::readdir(dir)) {
        pid_t owner = temporaryOwner(entry->d_name);
        if (owner > 0 && (owner == ::getpid() || (::kill(owner, 0) != 0 && errno == ESRCH)))
            ::unlink(documentPath(entry->d_name).c_str());
    }
    ::closedir(dir);
}

void FileSystem::failed(const std::string& name, const std::string& reason) {
    auto [it, isNew] = failing_.try_emplace(name, reason);
    if (!isNew && it->second == reason)
        return;
    it->second = reason;
    if (console_)
        console_->line("ERROR: could not save " + name + ": " + reason);
}

std::optional<std::string> FileSystem::readFile(const std::string& fullPath, std::string* error) {
    auto start = readFileStart(fullPath, std::string().max_size(), error);
    if (!start)
        return std::nullopt;
    return std::move(start->text);
}

std::optional<FileSystem::FileStart> FileSystem::readFileStart(const std::string& fullPath,
                                                               std::size_t maxBytes,
                                                               std::string* error) {
    auto fail = [&] {
        if (error)
            *error = fullPath + ": " + std::strerror(errno);
    };
    int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fail();
        return std::nullopt;
    }
    FileStart out;
    char piece[16384];
    for (;;) {
        // One byte past the cap tells a file at the cap from a longer one.
        std::size_t want = sizeof piece;
        if (maxBytes - out.text.size() < want)
            want = maxBytes - out.text.size() + 1;
        ssize_t n = ::read(fd, piece, want);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            fail();
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        out.text.append(piece, static_cast<std::size_t>(n));
        if (out.text.size() > maxBytes) {
            out.text.resize(maxBytes);
            out.complete = false;
            break;
        }
    }
    ::close(fd);
    return out;
}

bool FileSystem::writeDocument(const std::string& name, const std::string& content) {
    const std::string target = documentPath(name);
    std::string temp =
        documentPath(std::string(TEMP_PREFIX) + std::to_string(::getpid()) + ".XXXXXX." + name);
    int fd = ::mkostemps(temp.data(), static_cast<int>(name.size() + 1), O_CLOEXEC);
    if (fd < 0) {
        failed(name, std::strerror(errno));
        return false;
    }
    int error = writeAll(fd, content);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        failed(name, std::strerror(error));
        return false;
    }
    syncFolder(documentsDir_);
    succeeded(name);
    if (observer_)
        observer_(name);
    return true;
}

bool FileSystem::appendDocument(const std::string& name, const std::string& content) {
    std::string& lines = unwritten_[name];
    lines += content;
    const std::string target = documentPath(name);
    int error = 0;
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno;
    } else {
        const off_t end = ::lseek(fd, 0, SEEK_END);
        error = writeAll(fd, lines);
        // A part of a line would glue the next line to it: the file goes back to its end.
        if (error != 0 && end >= 0)
            ::ftruncate(fd, end);
        if (::close(fd) != 0 && error == 0)
            error = errno;
    }
    if (error != 0) {
        keepLastLines(lines, MAX_UNWRITTEN);
        failed(name, std::strerror(error));
        return false;
    }
    unwritten_.erase(name);
    succeeded(name);
    return true;
}

bool FileSystem::retryUnwritten(const std::string& name) {
    if (!unwritten_.count(name))
        return true;
    return appendDocument(name, "");
}

bool FileSystem::keepDocumentAs(const std::string& name, const std::string& copyName) {
    const std::string source = documentPath(name);
    const std::string copy = documentPath(copyName);
    // A second name for the same file: exact and instant, and the write that follows gives the
    // document a file of its own. Where the folder has no hard links, a copy.
    std::string link =
        documentPath(std::string(TEMP_PREFIX) + std::to_string(::getpid()) + ".link." + copyName);
    ::unlink(link.c_str());
    if (::link(source.c_str(), link.c_str()) == 0) {
        if (::rename(link.c_str(), copy.c_str()) != 0) {
            failed(copyName, std::strerror(errno));
            ::unlink(link.c_str());
            return false;
        }
        syncFolder(documentsDir_);
        succeeded(copyName);
        if (observer_)
            observer_(copyName);
        return true;
    }
    if (errno == ENOENT)
        return true;  // no document, nothing to keep
    std::string error;
    auto content = readFile(source, &error);
    if (!content) {
        failed(copyName, error);
        return false;
    }
    return writeDocument(copyName, *content);
}

}  // namespace dz
