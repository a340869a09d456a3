// What a page may send the game: any URL through the bridge's readers. Besides not failing, a
// value survives the trip through a page URL, a local page never leaves the html folder and a
// volume is always between 0 and 1.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sharing/settings_values.h"
#include "sharing/web_bridge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dz;
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::string half = text.substr(0, size / 2), rest = text.substr(size / 2);
    const std::string url = pageUrl("p.html", {{"a", half}, {"b", rest}});
    if (queryValue(url, "a") != half || queryValue(url, "b") != rest)
        std::abort();
    if (percentDecode(percentEncode(text)) != text)
        std::abort();

    if (classifyUrl(text) == UrlKind::LocalPage) {
        const std::string path = percentDecode(text.substr(0, text.find_first_of("?#")));
        if (path.rfind("html/", 0) != 0 || path.find("/../") != std::string::npos ||
            (path.size() >= 3 && path.compare(path.size() - 3, 3, "/..") == 0))
            std::abort();
    }
    if (auto volume = parseMusicVolume(text); volume && !(*volume >= 0 && *volume <= 1))
        std::abort();

    (void)queryValue(text, "background");
    (void)commandValue(text);
    (void)isSettingsPageUrl(text);
    (void)printable(text);
    return 0;
}
