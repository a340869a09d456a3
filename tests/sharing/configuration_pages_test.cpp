// The settings and accounts pages the configuration view opens, on either platform and in every
// language, are in the generated asset tree: the Android names are made by the asset build.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "sharing/configuration_view.h"

namespace dz {
namespace {

const std::filesystem::path GENERATED_HTML = DZ_BINARY_DIR "/assets/html";

TEST(ConfigurationPages, EveryPageTheViewNamesIsInTheGeneratedTree) {
    if (!std::filesystem::exists(GENERATED_HTML / "im")) {
        GTEST_SKIP() << "the asset tree is not generated in this build";
    }
    for (bool android : {false, true}) {
        for (const PageMap* pages : {&ConfigurationView::settingsPages(android),
                                     &ConfigurationView::accountsPages(android)}) {
            ASSERT_EQ(pages->size(), 4u);
            for (const auto& [language, page] : *pages) {
                const auto path = GENERATED_HTML / page;
                EXPECT_TRUE(std::filesystem::is_regular_file(path) &&
                            std::filesystem::file_size(path) > 0)
                    << path;
            }
        }
    }
}

}  // namespace
}  // namespace dz
