#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "share_store.h"

namespace dz::share {

// The entries one gallery page shows of each kind.
inline constexpr std::size_t GALLERY_PAGE_SIZE = 1000;

// `text` safe inside HTML text and attribute values.
std::string htmlEscaped(std::string_view text);

// The gallery: the photos newest first, each turned upright by its rotation, with its message,
// then the win messages. `olderLink` is the address of the next page, empty on the last one.
std::string galleryPage(const std::vector<StoredPhoto>& photos, const std::vector<StoredWin>& wins,
                        std::int64_t photoTotal, std::int64_t winTotal,
                        const std::string& olderLink);

}  // namespace dz::share
