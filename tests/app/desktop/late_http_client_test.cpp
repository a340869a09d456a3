// The HTTP client loaded with the first request, when its module cannot be loaded; the module
// itself carries the desktop's photos in the end-to-end share test.
#include "app/desktop/late_http_client.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

namespace dz::desktop {
namespace {

TEST(LateHttpClient, AModuleThatCannotBeLoadedFailsEveryRequestWithTheReason) {
    QTemporaryDir dir;
    const std::string notAModule = dir.filePath("libdz_http_curl.so").toStdString();
    std::ofstream(notAModule) << "not a shared object\n";
    for (const std::string& module : {dir.filePath("missing.so").toStdString(), notAModule}) {
        SCOPED_TRACE(module);
        LateHttpClient client(module);
        for (int request = 0; request < 2; ++request) {
            HttpResponse r = client.post("http://127.0.0.1:9/api", {}, {"body"});
            EXPECT_FALSE(r.status);
            EXPECT_EQ(r.error.rfind("HTTP client not available: ", 0), 0u) << r.error;
            EXPECT_NE(r.error.find(module), std::string::npos) << r.error;
        }
    }
}

}  // namespace
}  // namespace dz::desktop
