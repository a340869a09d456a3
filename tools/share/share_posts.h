#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <variant>

namespace dz::share {

// What the game posts, once checked.
struct PhotoPost {
    int rotation = 0;  // 0, 90, -90 or 180: how far the phone was turned
    std::string cid, arch, message, lang, edition, version;
    std::string jpeg;
};

struct WinPost {
    std::string cid, arch, type, lang, edition, version;
};

// Why a post is refused: the status to answer (400 or 413) and a short reason.
struct Refusal {
    int status;
    std::string reason;
};

inline constexpr std::size_t MAX_REQUEST_BYTES = 4 * 1024 * 1024;
inline constexpr std::size_t MAX_PHOTO_BYTES = 2 * 1024 * 1024;

// One field of a post: its value and, for a multipart part, its content type and file name.
struct Field {
    std::string value, contentType, fileName;
};
using Fields = std::multimap<std::string, Field>;

// Every field the request needs, each exactly once and within its limits; fields of other names
// are ignored.
std::variant<PhotoPost, Refusal> checkPhotoPost(const Fields& fields);
std::variant<WinPost, Refusal> checkWinPost(const Fields& fields);

}  // namespace dz::share
