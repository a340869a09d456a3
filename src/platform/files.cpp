#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace dz {

namespace {

std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty())
        return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

bool writeAll(int fd, const std::string& content) {
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

FileSystem::FileSystem(std::string assetRoot, std::string documentsDir)
    : assetRoot_(std::move(assetRoot)), documentsDir_(std::move(documentsDir)) {}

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

std::optional<std::string> FileSystem::readFile(const std::string& fullPath, std::string* error) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        if (error)
            *error = fullPath + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) {
        if (error)
            *error = fullPath + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return std::move(out).str();
}

bool FileSystem::writeDocument(const std::string& name, const std::string& content) {
    std::string target = documentPath(name);
    std::string temp = target + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), target.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    if (observer_)
        observer_(name);
    return true;
}

bool FileSystem::appendDocument(const std::string& name, const std::string& content) {
    std::string target = documentPath(name);
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, content);
    ok = ::close(fd) == 0 && ok;
    return ok;
}

}  // namespace dz
