#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dz {

class Console;
class LinkOpener;

// How the app and its local web pages talk: the app opens a page of HTML_DIR with a query, and
// the page answers by navigating to command URLs ("sns:", "setting:soundfx=true", ...), which
// the web view reports before loading them.

// Every byte outside A-Z, a-z, 0-9 and "-._~" as %XX, so that a value can never end its
// parameter or start another.
std::string percentEncode(std::string_view text);
// Every "%" with two hexadecimal digits (either case) becomes that byte; any other "%" stays.
std::string percentDecode(std::string_view text);

// A page's text fit for one console line: control bytes (a decoded line break) as %XX.
std::string printable(std::string_view text);

struct QueryParameter {
    std::string name;
    std::string value;
};

// HTML_DIR + page + "?" + the parameters as name=value joined by "&", each value encoded.
std::string pageUrl(const std::string& page, const std::vector<QueryParameter>& query);

// The decoded value of the first parameter named exactly `name` in the URL's query (the text
// after the first "?" up to a "#"), split at "&"; absent when there is none.
std::optional<std::string> queryValue(std::string_view url, std::string_view name);

// A command is recognised by its first characters.
inline bool isCommand(std::string_view url, std::string_view word) {
    return url.substr(0, word.size()) == word;
}
// The decoded text after the first "=" of a command URL; empty without one.
std::string commandValue(std::string_view url);

// What a URL that is not a command may be. Pages are reported relative to the asset tree.
enum class UrlKind {
    LocalPage,  // a file of HTML_DIR, without ".." or a scheme
    WebLink,    // http or https: the system browser's, never the view's
    Refused,    // anything else (other schemes, other folders, "..")
};
UrlKind classifyUrl(std::string_view url);

// The common answer to a URL that is not a command of the view: a local page is logged as
// "load URL=..." and loaded; a web link is handed to the system browser and stays out of the
// view; anything else is refused with an error line. `prefix` is the view's log prefix.
bool answerOtherUrl(Console& console, LinkOpener& links, const std::string& prefix,
                    const std::string& url);

// Language code to page file; the "en" entry serves a language without a page of its own.
using PageMap = std::map<std::string, std::string>;
const std::string& localizedPage(const PageMap& pages, const std::string& language);

}  // namespace dz
