#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "platform/files.h"

namespace dz {
namespace {

struct FilesTest : ::testing::Test {
    test::TempDir temp;
    const std::filesystem::path dir{temp.path()};
};

TEST_F(FilesTest, WriteReplacesAndReportsWithoutLeavingATemporaryFile) {
    FileSystem fs("assets", dir.string());
    std::vector<std::string> written;
    fs.setWriteObserver([&](const std::string& n) { written.push_back(n); });
    ASSERT_TRUE(fs.writeDocument("a.conf", "one"));
    ASSERT_TRUE(fs.writeDocument("a.conf", "two"));
    EXPECT_EQ(FileSystem::readFile(fs.documentPath("a.conf")).value(), "two");
    EXPECT_FALSE(std::filesystem::exists(dir / "a.conf.tmp"));
    EXPECT_EQ(written, (std::vector<std::string>{"a.conf", "a.conf"}));
}

TEST_F(FilesTest, AFailedWriteKeepsTheOldContent) {
    FileSystem fs("assets", dir.string());
    ASSERT_TRUE(fs.writeDocument("a.conf", "old"));
    // The temporary file's place is taken, so the new content cannot be written aside.
    std::filesystem::create_directories(dir / "a.conf.tmp" / "blocker");
    EXPECT_FALSE(fs.writeDocument("a.conf", "new"));
    EXPECT_EQ(FileSystem::readFile(fs.documentPath("a.conf")).value(), "old");
}

TEST_F(FilesTest, AFailedRenameLeavesNoTemporaryFile) {
    FileSystem fs("assets", dir.string());
    std::filesystem::create_directories(dir / "b.conf" / "blocker");  // cannot be replaced
    EXPECT_FALSE(fs.writeDocument("b.conf", "new"));
    EXPECT_FALSE(std::filesystem::exists(dir / "b.conf.tmp"));
}

TEST_F(FilesTest, WriteIntoAMissingFolderFailsAndReadGivesTheReason) {
    FileSystem fs("assets", (dir / "missing").string());
    EXPECT_FALSE(fs.writeDocument("a.conf", "x"));
    std::string error;
    EXPECT_FALSE(FileSystem::readFile(fs.documentPath("a.conf"), &error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

TEST_F(FilesTest, AssetPathsAndAppend) {
    FileSystem fs(dir.string(), dir.string());
    EXPECT_EQ(fs.assetPath("animpic/a.png"), (dir / "animpic/a.png").string());
    EXPECT_FALSE(fs.assetExists("log.txt"));
    ASSERT_TRUE(fs.appendDocument("log.txt", "a\n"));
    ASSERT_TRUE(fs.appendDocument("log.txt", "b\n"));
    EXPECT_TRUE(fs.assetExists("log.txt"));
    EXPECT_EQ(FileSystem::readFile(fs.documentPath("log.txt")).value(), "a\nb\n");
}

}  // namespace
}  // namespace dz
