// The bridge between the app and its pages: URLs built with encoded values, queries split into
// whole parameters, and which URLs a view may load.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/headless/headless_platform.h"
#include "sharing/web_bridge.h"

namespace dz {
namespace {

// The value sits between two plain parameters, so damage to its neighbours shows too. "%26" has to
// travel as %2526 and be decoded exactly once: left unencoded, or decoded twice, it would come
// back as "&".
TEST(WebBridge, ValuesSurviveTheTripThroughAUrl) {
    for (std::string value : {"plain", "a&b=c", "100%", "%26", "50% off?#top", "caf\xc3\xa9",
                              "line\nbreak", "", "+ plus"}) {
        const std::string url = pageUrl("page.html", {{"cid", "1"}, {"v", value}, {"z", "2"}});
        EXPECT_EQ(queryValue(url, "v"), value) << url;
        // Nothing in a value can end it or start another parameter.
        EXPECT_EQ(queryValue(url, "z"), "2") << url;
    }
}

TEST(WebBridge, PageUrlEncodesEveryReservedByte) {
    // Letters, digits and the marks _ . ~ - stay as they are. A space becomes %20 and not +,
    // because decoding leaves a plus sign alone.
    EXPECT_EQ(pageUrl("configuration_en.html", {{"cid", "ab_1.x~y-z"}, {"background", "a&b=c d"}}),
              "html/configuration_en.html?cid=ab_1.x~y-z&background=a%26b%3Dc%20d");
    // Without parameters there is no lone question mark at the end.
    EXPECT_EQ(pageUrl("p.html", {}), "html/p.html");
}

TEST(WebBridge, DecodingLeavesBrokenEscapesAsTheyAre) {
    struct Case {
        const char* text;
        const char* decoded;
    };
    // Decoding makes one pass from left to right. In "%%41" the first percent sign has no two hex
    // digits after it and stays, then %41 gives "A". "%2541" gives "%41", and that result is not
    // decoded again.
    for (const Case& c :
         {Case{"%41%62", "Ab"}, Case{"%2e%2E", ".."}, Case{"%zz", "%zz"}, Case{"%4", "%4"},
          Case{"50%", "50%"}, Case{"%%41", "%A"}, Case{"a+b", "a+b"}, Case{"%2541", "%41"}}) {
        EXPECT_EQ(percentDecode(c.text), c.decoded) << c.text;
    }
}

// No value means that the name is absent; an empty string means that it is there with nothing
// behind it, as in "flag" or "a=".
TEST(WebBridge, QueryValuesMatchWholeNames) {
    struct Case {
        const char* url;
        const char* name;
        std::optional<std::string> value;
    };
    for (const Case& c : {
             // The query is split at & before its values are decoded, so a%26soundfx%3Dfalse stays
             // one value and makes no soundfx parameter. Of a repeated name the first value
             // counts, empty stretches between & are skipped, and a # ends the query. Only the
             // first ? starts it, so "a=1?b=2" gives a the value "1?b=2".
             Case{"html/p.html?cid=1&background=x", "background", "x"},
             Case{"html/p.html?xbackground=evil&background=good", "background", "good"},
             Case{"html/p.html?background=evil", "back", std::nullopt},
             Case{"html/p.html?background=a%26soundfx%3Dfalse", "background", "a&soundfx=false"},
             Case{"html/p.html?background=a%26soundfx%3Dfalse", "soundfx", std::nullopt},
             Case{"html/p.html?mvolume=0.5&mvolume=1", "mvolume", "0.5"},
             Case{"html/p.html?flag&a=1", "flag", ""},
             Case{"html/p.html?a=&b=2", "a", ""},
             Case{"html/p.html?a=1#b=2", "b", std::nullopt},
             Case{"html/p.html?a=1#b=2", "a", "1"},
             Case{"html/p.html", "a", std::nullopt},
             Case{"html/p.html?", "a", std::nullopt},
             Case{"html/p.html?a=1?b=2", "a", "1?b=2"},
             Case{"html/p.html?&&a=3", "a", "3"},
         }) {
        EXPECT_EQ(queryValue(c.url, c.name), c.value) << c.url << " " << c.name;
    }
}

TEST(WebBridge, CommandsArePrefixesWithTheirValueAfterTheFirstEquals) {
    EXPECT_TRUE(isCommand("view:closed-by-page", "view:close"));
    EXPECT_TRUE(isCommand("sns:anything", "sns:"));
    // The text has to stand at the very start, and a URL shorter than the command, such as "sn",
    // is no match.
    EXPECT_FALSE(isCommand("xsns:", "sns:"));
    EXPECT_FALSE(isCommand("sn", "sns:"));
    // The split is at the first equals sign, so later ones belong to the value. Escapes are
    // decoded after it: %5F gives an underscore. With no equals sign the value is empty.
    EXPECT_EQ(commandValue("setting:soundfx=true"), "true");
    EXPECT_EQ(commandValue("setting:background=a=b"), "a=b");
    EXPECT_EQ(commandValue("setting:background=anim%5Fbackground%5F02"), "anim_background_02");
    EXPECT_EQ(commandValue("sns:"), "");
}

TEST(WebBridge, OnlyFilesOfTheHtmlFolderAreLocalPages) {
    struct Case {
        const char* url;
        UrlKind kind;
    };
    for (const Case& c : {
             // A local page starts with "html/" and has a name after it. Only the path counts:
             // "../" in the query is accepted, while in the path it is refused even when written
             // as %2e%2e or with %2F for the slashes. The table also refuses a double slash, a
             // backslash, a colon and an encoded zero byte inside the path.
             Case{"html/configuration_en.html?cid=1", UrlKind::LocalPage},
             Case{"html/accounts_it.html", UrlKind::LocalPage},
             Case{"html/im/ok.png", UrlKind::LocalPage},
             Case{"html/a.html#top", UrlKind::LocalPage},
             Case{"html/a.html?next=../../x", UrlKind::LocalPage},
             Case{"https://example.com/", UrlKind::WebLink},
             Case{"http://example.com/configuration_en.html", UrlKind::WebLink},
             Case{"https://", UrlKind::Refused},
             Case{"HTTPS://example.com/", UrlKind::Refused},
             Case{"html/../vellomi.conf", UrlKind::Refused},
             Case{"html/im/../../save.dat", UrlKind::Refused},
             Case{"html/%2e%2e/vellomi.conf", UrlKind::Refused},
             Case{"html/a%2F..%2F..%2Fx", UrlKind::Refused},
             Case{"html//etc/passwd", UrlKind::Refused},
             Case{"html/a\\..\\b", UrlKind::Refused},
             Case{"html/x%00.html", UrlKind::Refused},
             Case{"html/", UrlKind::Refused},
             Case{"html", UrlKind::Refused},
             Case{"animpic/wolf.png", UrlKind::Refused},
             Case{"file:///etc/passwd", UrlKind::Refused},
             Case{"javascript:alert(1)", UrlKind::Refused},
             Case{"data:text/html,<b>x</b>", UrlKind::Refused},
             Case{"about:blank", UrlKind::Refused},
             Case{"html/c:x.html", UrlKind::Refused},
             Case{"", UrlKind::Refused},
         }) {
        EXPECT_EQ(classifyUrl(c.url), c.kind) << c.url;
    }
}

TEST(WebBridge, OtherUrlsAreLoadedHandedToTheBrowserOrRefused) {
    Engine engine;
    headless::HeadlessTrace trace(engine);
    headless::HeadlessConsole console;
    headless::HeadlessLinks links(trace);
    EXPECT_TRUE(answerOtherUrl(console, links, "[v] ", "html/a.html?x=1"));
    EXPECT_FALSE(answerOtherUrl(console, links, "[v] ", "https://example.com/a"));
    // The line break at the end is logged as %0A, so a URL can't break its message into two
    // console lines. A refused URL is missing from links.opened below.
    EXPECT_FALSE(answerOtherUrl(console, links, "[v] ", "ftp://example.com/\n"));
    EXPECT_EQ(console.lines, (std::vector<std::string>{
                                 "[v] load URL=html/a.html?x=1",
                                 "[v] open in browser URL=https://example.com/a",
                                 "[v] ERROR: refused URL=ftp://example.com/%0A",
                             }));
    EXPECT_EQ(links.opened, std::vector<std::string>{"https://example.com/a"});
}

// The fallback is the map's own "en" entry, used for an unknown code and for an empty one alike.
TEST(WebBridge, PagesFallBackToEnglish) {
    const PageMap pages{{"en", "p_en.html"}, {"it", "p_it.html"}};
    EXPECT_EQ(localizedPage(pages, "it"), "p_it.html");
    EXPECT_EQ(localizedPage(pages, "fr"), "p_en.html");
    EXPECT_EQ(localizedPage(pages, ""), "p_en.html");
}

}  // namespace
}  // namespace dz
