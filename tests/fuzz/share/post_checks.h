#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../support/check.h"
#include "gallery_page.h"
#include "share_posts.h"
#include "sharing/message_text.h"
#include "sharing/utf8.h"

namespace dz::share::fuzz {

using dz::fuzz::check;

inline bool withoutControls(const std::string& text, bool lineFeedAllowed) {
    for (std::size_t pos = 0; pos < text.size();) {
        Utf8Step step = decodeUtf8(text, pos);
        if (isControlCharacter(step.codePoint) && !(lineFeedAllowed && step.codePoint == '\n'))
            return false;
        pos += step.length;
    }
    return true;
}

inline bool isIdText(const std::string& text) {
    return !text.empty() && text.size() <= 64 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                      c == '-' || c == '_' || c == '.';
           });
}

inline bool isVersionText(const std::string& text) {
    return !text.empty() && text.size() <= 16 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return c > 32 && c < 127; });
}

// What the gallery may show of a device: well-formed text without controls.
inline bool isDeviceText(const std::string& text) {
    return isUtf8(text) && withoutControls(text, false);
}

// Whatever got through the checks is what the service promises to keep: a known rotation, an
// id of its characters, a message a player could have typed and a JPEG.
inline void checkAccepted(const PhotoPost& post) {
    check(post.rotation == 0 || post.rotation == 90 || post.rotation == -90 ||
          post.rotation == 180);
    check(isIdText(post.cid) && isDeviceText(post.arch) && isDeviceText(post.lang));
    check(isVersionText(post.edition) && isVersionText(post.version));
    check(isUtf8(post.message) && utf8Length(post.message) <= MAX_MESSAGE_CHARACTERS &&
          withoutControls(post.message, true));
}

inline void checkAccepted(const WinPost& post) {
    check(isIdText(post.cid) && isDeviceText(post.arch) && isDeviceText(post.lang));
    check(isVersionText(post.edition) && isVersionText(post.version));
    check(post.type == "zibbo_success");
}

inline std::size_t count(const std::string& text, char c) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

// The players' texts cannot change the page's markup: it has the tags, attributes and entities
// of the same page with those texts blank, and is well-formed UTF-8.
inline void checkGallery(const std::vector<StoredPhoto>& photos,
                         const std::vector<StoredWin>& wins) {
    std::vector<StoredPhoto> blankPhotos = photos;
    for (auto& p : blankPhotos)
        p.post.message = p.post.lang = p.post.cid = "";
    std::vector<StoredWin> blankWins = wins;
    for (auto& w : blankWins)
        w.post.lang = w.post.cid = w.post.arch = "";
    const std::string page = galleryPage(photos, wins, 7, 8, "/?before=3");
    const std::string blank = galleryPage(blankPhotos, blankWins, 7, 8, "/?before=3");
    check(isUtf8(page));
    for (char c : {'<', '>', '"', '\''})
        check(count(page, c) == count(blank, c));
}

}  // namespace dz::share::fuzz
