/*
 * Runs parseShareOptions on argument lists and checks either the options it returns or the error
 * text it leaves. Each row of the table at the end holds the arguments without the program's name,
 * and the single test body adds that name, parses, and compares the outcome with the row.
 */
#include "share_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace dz::share {
namespace {

struct OptionsCase {
    std::vector<const char*> args;
    bool ok;
    std::string address;
    int port;
    std::string dataDir;
};

// GoogleTest finds this overload by the argument's type and shows a failing row as its arguments,
// not as raw bytes.
void PrintTo(const OptionsCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.args);
}

class ShareOptionsTest : public testing::TestWithParam<OptionsCase> {};

TEST_P(ShareOptionsTest, ListenAndData) {
    std::vector<const char*> argv = {"dezevod-share"};
    argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
    std::string error;
    auto options = parseShareOptions(static_cast<int>(argv.size()), argv.data(), error);
    ASSERT_EQ(options.has_value(), GetParam().ok) << error;
    if (options) {
        EXPECT_EQ(options->address, GetParam().address);
        EXPECT_EQ(options->port, GetParam().port);
        EXPECT_EQ(options->dataDir, GetParam().dataDir);
    } else {
        EXPECT_FALSE(error.empty());
    }
}

// A missing option takes its default, as the first row shows. Port 0 is accepted, while 65536 is
// one above the highest port. An IPv6 address needs its brackets, which are dropped from the
// result: "[::1]:9000" gives "::1" and 9000.
INSTANTIATE_TEST_SUITE_P(
    Share, ShareOptionsTest,
    testing::Values(
        OptionsCase{{}, true, "127.0.0.1", 8765, "share-data"},
        OptionsCase{{"--listen", "0.0.0.0:80", "--data", "/srv/d"}, true, "0.0.0.0", 80, "/srv/d"},
        OptionsCase{{"--listen", "[::1]:9000"}, true, "::1", 9000, "share-data"},
        OptionsCase{{"--listen", "127.0.0.1:0"}, true, "127.0.0.1", 0, "share-data"},
        OptionsCase{{"--listen", "127.0.0.1"}, false, "", 0, ""},
        OptionsCase{{"--listen", "::1:80"}, false, "", 0, ""},
        OptionsCase{{"--listen", ":80"}, false, "", 0, ""},
        OptionsCase{{"--listen", "h:65536"}, false, "", 0, ""},
        OptionsCase{{"--listen", "h:8x"}, false, "", 0, ""},
        OptionsCase{{"--data"}, false, "", 0, ""}, OptionsCase{{"--data", ""}, false, "", 0, ""},
        OptionsCase{{"--port", "1"}, false, "", 0, ""}));

}  // namespace
}  // namespace dz::share
