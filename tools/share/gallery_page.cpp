/*
 * Builds the gallery as one HTML string, from the fixed head through the photos and the win
 * messages to the closing tags. The entries appear in the order they are passed in; nothing is
 * sorted or counted here. Texts that come with a post go through htmlEscaped before they are
 * joined to the markup, and a new text field must do the same.
 */
#include "gallery_page.h"

#include <ctime>

#include "sharing/utf8.h"

namespace dz::share {

namespace {

// Ends with the body still open; galleryPage closes it. Images are held to 240 pixels each way
// inside a square frame, so a quarter turn still fits. The caption's pre-wrap keeps the line
// breaks of a message.
constexpr const char* PAGE_HEAD = R"html(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Dezevod gallery</title>
<style>
body { font-family: sans-serif; background: #f4efe6; color: #2b2b2b; margin: 0 auto;
       max-width: 1100px; padding: 16px; }
h1 { font-size: 28px; margin: 8px 0 4px; }
h2 { font-size: 20px; margin: 24px 0 8px; }
.counts { color: #6b6b6b; margin: 0 0 16px; }
.photos { display: flex; flex-wrap: wrap; gap: 16px; }
figure { margin: 0; width: 240px; background: #fff; border-radius: 8px; padding: 10px;
         box-shadow: 0 1px 4px rgba(0, 0, 0, .2); }
.frame { width: 240px; height: 240px; overflow: hidden; display: flex; align-items: center;
         justify-content: center; background: #222; border-radius: 4px; }
.frame img { max-width: 240px; max-height: 240px; }
figcaption { margin-top: 8px; white-space: pre-wrap; overflow-wrap: anywhere; }
.meta { display: block; color: #8a8a8a; font-size: 12px; margin-top: 6px; }
.wins { list-style: none; padding: 0; }
.wins li { background: #fff; border-radius: 6px; padding: 8px 12px; margin: 6px 0; }
.empty { color: #8a8a8a; }
</style>
</head>
<body>
<h1>Dezevod gallery</h1>
)html";

// For 0 this gives "1970-01-01 00:00 UTC".
std::string utcTime(std::int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &tm);
    return text;
}

}  // namespace

// Works byte by byte, which is fine for UTF-8 because the bytes of a longer character never equal
// one of these five. Escape a text once only: a second pass turns "&lt;" into "&amp;lt;".
std::string htmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : repairUtf8(text)) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string galleryPage(const std::vector<StoredPhoto>& photos, const std::vector<StoredWin>& wins,
                        std::int64_t photoTotal, std::int64_t winTotal,
                        const std::string& olderLink) {
    std::string page = PAGE_HEAD;
    // The totals are passed in apart from the lists, since one page may show only some of the
    // entries.
    page += "<p class=\"counts\">" + std::to_string(photoTotal) + " photos, " +
            std::to_string(winTotal) + " win messages</p>\n";
    page += "<h2>Photos</h2>\n";
    if (photos.empty()) {
        page += "<p class=\"empty\">No photo yet.</p>\n";
    }
    page += "<div class=\"photos\">\n";
    for (const auto& photo : photos) {
        // The turn is the stored rotation with its sign changed, so 90 becomes rotate(-90deg). The
        // cid is cut to eight bytes before it is escaped, so the repair in htmlEscaped also sees a
        // character split by the cut.
        const std::string id = std::to_string(photo.id);
        // The photo shows the screen as the phone was turned; turning it back stands it upright.
        page += "<figure id=\"photo-" + id + "\"><div class=\"frame\"><img src=\"/photo/" + id +
                ".jpg\" alt=\"photo " + id + "\" style=\"transform: rotate(" +
                std::to_string(-photo.post.rotation) + "deg)\"></div><figcaption>" +
                htmlEscaped(photo.post.message) + "<span class=\"meta\">" +
                utcTime(photo.received) + " &middot; " + htmlEscaped(photo.post.lang) +
                " &middot; " + htmlEscaped(photo.post.cid.substr(0, 8)) +
                "</span></figcaption></figure>\n";
    }
    page += "</div>\n";
    // The link sits in an attribute, so it is escaped as well: an "&" between query parameters
    // becomes "&amp;".
    if (!olderLink.empty()) {
        page += "<p><a href=\"" + htmlEscaped(olderLink) + "\">Older photos</a></p>\n";
    }
    page += "<h2>Win messages</h2>\n";
    if (wins.empty()) {
        page += "<p class=\"empty\">Nobody has won yet.</p>\n";
    }
    page += "<ul class=\"wins\">\n";
    // The sentence is fixed; only the time, language, shortened cid and arch differ from win to
    // win.
    for (const auto& win : wins) {
        page += "<li id=\"win-" + std::to_string(win.id) + "\">A player won the game: all 26 " +
                "discovered! <span class=\"meta\">" + utcTime(win.received) + " &middot; " +
                htmlEscaped(win.post.lang) + " &middot; " + htmlEscaped(win.post.cid.substr(0, 8)) +
                " &middot; " + htmlEscaped(win.post.arch) + "</span></li>\n";
    }
    page += "</ul>\n</body>\n</html>\n";
    return page;
}

}  // namespace dz::share
