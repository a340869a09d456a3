/*
 * Builds and takes apart the URLs that pass between the app and its local pages, and decides which
 * of them a view may load. On the way out, pageUrl encodes the values; on the way back, queryValue
 * and commandValue split the raw text first and decode just the piece they return. answerOtherUrl
 * sorts a URL with classifyUrl, logs it through printable and tells its caller whether to load it.
 * No state is kept between calls.
 */
#include "sharing/web_bridge.h"

#include "base/globals.h"
#include "platform/services.h"

namespace dz {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// The query of a URL: after the first "?", before a "#".
std::string_view queryOf(std::string_view url) {
    auto q = url.find('?');
    if (q == std::string_view::npos) {
        return {};
    }
    std::string_view query = url.substr(q + 1);
    return query.substr(0, query.find('#'));
}

}  // namespace

std::string percentEncode(std::string_view text) {
    static const char* const HEX = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Unsigned, since a negative char would give a negative index into HEX. The byte 0xE9
        // gives 14 and 9, so "%E9".
        auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

std::string percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
            hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            // Skips both digits, so a decoded byte is not read again: "%2541" becomes "%41", not
            // "A".
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable in the log.
        if (c < 0x20 || c == 0x7f) {
            out += percentEncode(std::string_view(&ch, 1));
        } else {
            out += ch;
        }
    }
    return out;
}

std::string pageUrl(const std::string& page, const std::vector<QueryParameter>& query) {
    std::string url = std::string(HTML_DIR) + page;
    char separator = '?';
    for (const auto& [name, value] : query) {
        // Names go in as they are, so they must not hold "&", "=" or "#". The parameters a="1 2"
        // and b="x" give "?a=1%202&b=x"; an empty list adds no "?".
        url += separator + name + "=" + percentEncode(value);
        separator = '&';
    }
    return url;
}

std::optional<std::string> queryValue(std::string_view url, std::string_view name) {
    std::string_view query = queryOf(url);
    while (!query.empty()) {
        auto amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        auto eq = pair.find('=');
        // Compared before decoding, so an encoded "%26" or "%3D" inside a value cannot split it.
        // Without "=", the whole pair is the name and the value is present but empty.
        if (pair.substr(0, eq) == name) {
            return eq == std::string_view::npos ? std::string()
                                                : percentDecode(pair.substr(eq + 1));
        }
        if (amp == std::string_view::npos) {
            break;
        }
        query.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

std::string commandValue(std::string_view url) {
    auto eq = url.find('=');
    // Later "=" and "&" belong to the value: "x=a=b&c" gives "a=b&c".
    return eq == std::string_view::npos ? std::string() : percentDecode(url.substr(eq + 1));
}

UrlKind classifyUrl(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) {
            return UrlKind::WebLink;
        }
    }
    // The query and fragment are cut off first, so a "//" or ".." inside a parameter does not get
    // a local page refused.
    std::string_view path = url.substr(0, url.find_first_of("?#"));
    const std::string_view html = HTML_DIR;
    // The folder must be spelled out unescaped at the start, and something must follow it.
    if (path.size() <= html.size() || path.substr(0, html.size()) != html) {
        return UrlKind::Refused;
    }
    // Decoded, so that an escaped dot or slash cannot hide a way out of the folder.
    const std::string decoded = percentDecode(path);
    if (decoded.find_first_of(":\\") != std::string::npos ||
        decoded.find("//") != std::string::npos) {
        return UrlKind::Refused;
    }
    for (char c : decoded) {
        if (static_cast<unsigned char>(c) < 0x20) {
            return UrlKind::Refused;
        }
    }
    std::string_view rest = decoded;
    while (!rest.empty()) {
        auto slash = rest.find('/');
        std::string_view segment = rest.substr(0, slash);
        // A segment is refused when it is exactly "..", so a file name such as "a..b.html" still
        // passes.
        if (segment == "..") {
            return UrlKind::Refused;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(slash + 1);
    }
    return UrlKind::LocalPage;
}

bool answerOtherUrl(Console& console, LinkOpener& links, const std::string& prefix,
                    const std::string& url) {
    // True tells the view to go on loading. A web link returns false because it has already been
    // handed to the browser.
    switch (classifyUrl(url)) {
        case UrlKind::LocalPage:
            console.line(prefix + "load URL=" + printable(url));
            return true;
        case UrlKind::WebLink:
            console.line(prefix + "open in browser URL=" + printable(url));
            links.openUrl(url);
            return false;
        case UrlKind::Refused:
            break;
    }
    console.line(prefix + "ERROR: refused URL=" + printable(url));
    return false;
}

const std::string& localizedPage(const PageMap& pages, const std::string& language) {
    auto it = pages.find(language);
    // The result refers into `pages`, so the map must outlive its use. Without an entry for the
    // default language, at() throws std::out_of_range.
    return it != pages.end() ? it->second : pages.at(DEFAULT_LOCALIZATION_LANG);
}

}  // namespace dz
