// Arbitrary bytes as a picture file for the headless picture service, which reads the size from
// the PNG or JPEG header: a size is given only for a file that starts as one of them does,
// loading agrees with it, and the picture it makes can be shown and hit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "../../support/scratch_folder.h"
#include "platform/display.h"
#include "platform/headless/headless_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const dz::fuzz::ScratchFolder folder("dz-png-fuzz");
    static const std::string file = folder.file("picture.png");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    dz::headless::HeadlessPictures pictures;  // fresh: it keeps what it read per path
    std::optional<dz::Size> natural = pictures.size(file);
    std::shared_ptr<dz::Picture> picture = pictures.load(file);
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const bool png = size >= 24 && std::memcmp(data, signature, 8) == 0;
    const bool jpeg = size >= 2 && data[0] == 0xFF && data[1] == 0xD8;
    if (natural && ((!png && !jpeg) || natural->width < 1 || natural->height < 1 ||
                    natural->width > 4294967295.0 || natural->height > 4294967295.0))
        std::abort();
    if (static_cast<bool>(picture) != natural.has_value())
        std::abort();
    if (!picture)
        return 0;
    if (picture->width != natural->width || picture->height != natural->height)
        std::abort();
    auto stage = dz::newGroup();
    stage->insert(picture);
    picture->setPosition(-natural->width / 2, -natural->height / 2);
    dz::Rect bounds = stage->localBounds();
    if (!stage->hitTest({0, 0}) || bounds.width != natural->width ||
        bounds.height != natural->height)
        std::abort();
    return 0;
}
