/*
 * Checks how documents are saved, appended, kept under a second name and read back, using a real
 * temporary folder. Failures are provoked with real file system states: a folder standing where
 * the file should go, a missing or read-only parent, and a file size limit set in a forked child.
 * The tests then compare names and contents in the folder with the lines a recording console was
 * given. The rules they check are that a failed save leaves the old content and no temporary file,
 * and that a run of failures on one document is told once, until a write succeeds.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "platform/files.h"
#include "platform/services.h"

namespace dz {
namespace {

// Keeps the lines in order, so that a test can compare exact messages and also see that a repeated
// failure added none.
struct Lines : Console {
    std::vector<std::string> lines;
    void line(const std::string& text) override { lines.push_back(text); }
};

struct FilesTest : ::testing::Test {
    test::TempDir temp;
    // Built from temp, so it must stay declared after it.
    const std::filesystem::path dir{temp.path()};
    Lines console;

    // The names in the folder, so that a temporary file left behind shows.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            out.push_back(entry.path().filename().string());
        // A directory iterator gives no fixed order; sorting lets the tests compare with plain
        // lists. Folders are listed too, without their content.
        std::sort(out.begin(), out.end());
        return out;
    }
};

// A process id that no process has: a child that has ended and been reaped.
pid_t deadPid() {
    pid_t child = ::fork();
    // The child leaves through _exit so that it does not run the exit handlers or flush the
    // buffers it copied from the test process.
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // The id is free only because waitpid has reaped the child; before that it would linger as a
    // zombie and still count as a process.
    return child;
}

TEST_F(FilesTest, WriteReplacesAndReportsWithoutLeavingATemporaryFile) {
    FileSystem fs("assets", dir.string(), &console);
    std::vector<std::string> written;
    fs.setWriteObserver([&](const std::string& n) { written.push_back(n); });
    ASSERT_TRUE(fs.writeDocument("a.conf", "one"));
    ASSERT_TRUE(fs.writeDocument("a.conf", "two"));
    EXPECT_EQ(FileSystem::readFile(fs.documentPath("a.conf")).value(), "two");
    EXPECT_EQ(names(), (std::vector<std::string>{"a.conf"}));
    // The observer is called once for each successful write, also when the name is the same.
    EXPECT_EQ(written, (std::vector<std::string>{"a.conf", "a.conf"}));
    EXPECT_TRUE(console.lines.empty());
}

TEST_F(FilesTest, AFolderNamedLikeAFixedTemporaryDoesNotBlockSaves) {
    // A save that went through the fixed name save.dat.tmp would fail here, since a folder that is
    // not empty can be neither opened for writing nor replaced by a file.
    std::filesystem::create_directories(dir / "save.dat.tmp" / "blocker");
    FileSystem fs("assets", dir.string(), &console);
    ASSERT_TRUE(fs.writeDocument("save.dat", "12\n"));
    EXPECT_EQ(temp.read("save.dat"), "12\n");
    EXPECT_TRUE(console.lines.empty());
}

TEST_F(FilesTest, AFailedSaveIsToldOnceKeepsNoTemporaryAndTheNextSaveTriesAgain) {
    FileSystem fs("assets", dir.string(), &console);
    std::vector<std::string> written;
    fs.setWriteObserver([&](const std::string& n) { written.push_back(n); });
    std::filesystem::create_directories(dir / "b.conf" / "blocker");  // cannot be replaced
    EXPECT_FALSE(fs.writeDocument("b.conf", "new"));
    EXPECT_FALSE(fs.writeDocument("b.conf", "newer"));
    // Two failures but one line: the second belongs to the same run of failures. The observer
    // hears of neither.
    EXPECT_EQ(console.lines,
              (std::vector<std::string>{"ERROR: could not save b.conf: Is a directory"}));
    EXPECT_EQ(names(), (std::vector<std::string>{"b.conf"}));
    EXPECT_TRUE(written.empty());

    std::filesystem::remove_all(dir / "b.conf");
    // This success also ends the silence, so the failure below adds a second line.
    ASSERT_TRUE(fs.writeDocument("b.conf", "newest"));
    EXPECT_EQ(temp.read("b.conf"), "newest");
    // Failing again after a success is a new failure, told again.
    std::filesystem::remove(dir / "b.conf");
    std::filesystem::create_directories(dir / "b.conf" / "blocker");
    EXPECT_FALSE(fs.writeDocument("b.conf", "x"));
    EXPECT_EQ(console.lines.size(), 2u);
}

TEST_F(FilesTest, AReadOnlyFolderKeepsTheOldFile) {
    // The superuser writes into read-only folders: the child gives up its rights first.
    const uid_t nobody = 65534;
    if (::geteuid() == 0) {
        // The child will run as this user and must be able to write into the folder before it is
        // made read-only.
        ASSERT_EQ(::chown(dir.c_str(), nobody, nobody), 0);
    }
    // Giving up the superuser's rights cannot be undone, so it happens in a child and the test
    // process keeps its own.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: once the user id is given up, the process may no longer change its
        // group. The exit codes tell the steps apart: 10 rights not dropped, 11 first save failed,
        // 12 forbidden save succeeded, 13 wrong message.
        if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(10);
        Lines told;
        FileSystem fs("assets", dir.string(), &told);
        if (!fs.writeDocument("a.conf", "old"))
            ::_exit(11);
        ::chmod(dir.c_str(), 0500);
        // With mode 0500 no entry can be made in the folder, so not even a temporary file can be
        // started.
        bool saved = fs.writeDocument("a.conf", "new");
        ::chmod(dir.c_str(), 0700);
        bool toldWhy = told.lines ==
                       std::vector<std::string>{"ERROR: could not save a.conf: Permission denied"};
        ::_exit(saved ? 12 : toldWhy ? 0 : 13);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status has a meaning only if the child ended by itself and not through a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(temp.read("a.conf"), "old");
    EXPECT_EQ(names(), (std::vector<std::string>{"a.conf"}));
}

TEST_F(FilesTest, WriteIntoAMissingFolderFailsAndReadGivesTheReason) {
    // The folder is never created, neither by the test nor by this constructor, as the failing
    // write shows.
    FileSystem fs("assets", (dir / "missing").string(), &console);
    EXPECT_FALSE(fs.writeDocument("a.conf", "x"));
    EXPECT_EQ(
        console.lines,
        (std::vector<std::string>{"ERROR: could not save a.conf: No such file or directory"}));
    std::string error;
    EXPECT_FALSE(FileSystem::readFile(fs.documentPath("a.conf"), &error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

TEST_F(FilesTest, TemporariesOfEndedRunsGoAtStartOthersStay) {
    // Three owners are told apart by the process id in the name: one that has ended, the parent,
    // which is running, and this process itself.
    const std::string dead = std::string(FileSystem::TEMP_PREFIX) + std::to_string(deadPid());
    const std::string alive = std::string(FileSystem::TEMP_PREFIX) + std::to_string(::getppid());
    const std::string own = std::string(FileSystem::TEMP_PREFIX) + std::to_string(::getpid());
    for (const std::string& name :
         {dead + ".a1B2c3.save.dat", dead + ".link.vellomi.conf.unread", own + ".zzzzzz.x",
          alive + ".a1B2c3.save.dat", std::string("save.dat.tmp"), std::string(".dz-tmp.x.y"),
          std::string("save.dat")})
        temp.write(name, "x");
    // Constructing it is enough to clear the folder; no other call is made. The files of the ended
    // process go, and so does the one with this process's own id.
    FileSystem fs("assets", dir.string(), &console);
    std::vector<std::string> kept = {".dz-tmp.x.y", alive + ".a1B2c3.save.dat", "save.dat",
                                     "save.dat.tmp"};
    // Where the name with the parent's id sorts depends on its digits, so the list is sorted as
    // names() does it.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(names(), kept);
}

TEST_F(FilesTest, AppendAddsLinesAndRetriesWhatItCouldNotWrite) {
    // Assets and documents share one folder here, so that assetExists can see the file an append
    // makes.
    FileSystem fs(dir.string(), dir.string(), &console);
    EXPECT_EQ(fs.assetPath("animpic/a.png"), (dir / "animpic/a.png").string());
    EXPECT_FALSE(fs.assetExists("log.txt"));
    ASSERT_TRUE(fs.appendDocument("log.txt", "a\n"));
    ASSERT_TRUE(fs.appendDocument("log.txt", "b\n"));
    EXPECT_TRUE(fs.assetExists("log.txt"));
    EXPECT_EQ(temp.read("log.txt"), "a\nb\n");

    std::filesystem::create_directories(dir / "other.txt" / "blocker");
    EXPECT_FALSE(fs.appendDocument("other.txt", "c\n"));
    EXPECT_FALSE(fs.appendDocument("other.txt", "d\n"));
    EXPECT_EQ(console.lines,
              (std::vector<std::string>{"ERROR: could not save other.txt: Is a directory"}));
    std::filesystem::remove_all(dir / "other.txt");
    // The lines of both failed appends were kept and are written first, so the file holds c, d and
    // e in the order they were given.
    ASSERT_TRUE(fs.appendDocument("other.txt", "e\n"));
    EXPECT_EQ(temp.read("other.txt"), "c\nd\ne\n");
}

TEST_F(FilesTest, ARetryWritesTheKeptLinesWithoutANewOne) {
    FileSystem fs("assets", dir.string(), &console);
    EXPECT_TRUE(fs.retryUnwritten("log.txt"));
    EXPECT_TRUE(names().empty());  // nothing kept: no file made

    std::filesystem::create_directories(dir / "log.txt" / "blocker");
    EXPECT_FALSE(fs.appendDocument("log.txt", "a\n"));
    EXPECT_FALSE(fs.retryUnwritten("log.txt"));
    std::filesystem::remove_all(dir / "log.txt");
    // The kept line reaches the file and is then let go; were it still kept, the retry below would
    // write it twice.
    EXPECT_TRUE(fs.retryUnwritten("log.txt"));
    EXPECT_EQ(temp.read("log.txt"), "a\n");
    EXPECT_TRUE(fs.retryUnwritten("log.txt"));  // written once only
    EXPECT_EQ(temp.read("log.txt"), "a\n");
    EXPECT_EQ(console.lines,
              (std::vector<std::string>{"ERROR: could not save log.txt: Is a directory"}));
}

TEST_F(FilesTest, LinesKeptForALaterAppendAreBounded) {
    FileSystem fs("assets", dir.string(), &console);
    std::filesystem::create_directories(dir / "log.txt" / "blocker");
    const std::string line(999, 'x');
    // Each line is 1000 bytes: a digit, 998 times x and a newline. Ten lines more than the bound
    // can hold make sure that some are dropped.
    const std::size_t count = FileSystem::MAX_UNWRITTEN / 1000 + 10;
    for (std::size_t i = 0; i < count; ++i)
        fs.appendDocument("log.txt", std::to_string(i % 10) + line.substr(1) + "\n");
    std::filesystem::remove_all(dir / "log.txt");
    ASSERT_TRUE(fs.appendDocument("log.txt", "end\n"));
    std::string text = temp.read("log.txt");
    // The 4 is the length of "end\n", which comes on top of the kept lines. The next check shows
    // that no more lines were dropped than needed.
    EXPECT_LE(text.size(), FileSystem::MAX_UNWRITTEN + 4);
    EXPECT_GT(text.size(), FileSystem::MAX_UNWRITTEN - 1000);
    // Whole lines, the newest ones.
    EXPECT_EQ(text.size() % 1000, 4u);
    // The last kept line starts 1000 + 4 bytes before the end, and its digit is that of the last
    // index, count - 1.
    EXPECT_EQ(text.substr(text.size() - 1004, 1), std::to_string((count - 1) % 10));
}

TEST_F(FilesTest, KeepingADocumentLeavesItsOldContentBesideTheNextWrite) {
    FileSystem fs("assets", dir.string(), &console);
    std::vector<std::string> written;
    fs.setWriteObserver([&](const std::string& n) { written.push_back(n); });
    temp.write("a.conf", "first");
    temp.write("a.conf.kept", "older");
    ASSERT_TRUE(fs.keepDocumentAs("a.conf", "a.conf.kept"));
    ASSERT_TRUE(fs.writeDocument("a.conf", "second"));
    EXPECT_EQ(temp.read("a.conf.kept"), "first");
    EXPECT_EQ(temp.read("a.conf"), "second");
    EXPECT_EQ(names(), (std::vector<std::string>{"a.conf", "a.conf.kept"}));
    // Keeping a document counts as a write of the new name, so it is reported to the observer
    // before the write that follows.
    EXPECT_EQ(written, (std::vector<std::string>{"a.conf.kept", "a.conf"}));
    EXPECT_TRUE(fs.keepDocumentAs("missing.conf", "missing.conf.kept"));  // nothing to keep
    EXPECT_TRUE(console.lines.empty());

    std::filesystem::create_directories(dir / "b.conf.kept" / "blocker");
    temp.write("b.conf", "b");
    // The target cannot be replaced, so the message names the target, and b.conf stays where it
    // was.
    EXPECT_FALSE(fs.keepDocumentAs("b.conf", "b.conf.kept"));
    EXPECT_EQ(console.lines,
              (std::vector<std::string>{"ERROR: could not save b.conf.kept: Is a directory"}));
    EXPECT_EQ(names(),
              (std::vector<std::string>{"a.conf", "a.conf.kept", "b.conf", "b.conf.kept"}));
}

TEST_F(FilesTest, TheStartOfAFileSaysWhetherItWasAll) {
    struct Case {
        std::size_t size;
        std::size_t cap;
        bool complete;
    };
    // The edges are at the cap: 4 bytes with a cap of 4 are all of the file, 5 are not. A cap of 0
    // gives an empty text, which is complete only for an empty file.
    for (const Case& c : {Case{0, 4, true}, Case{4, 4, true}, Case{5, 4, false},
                          Case{40000, 16384, false}, Case{40000, 40000, true}, Case{3, 0, false}}) {
        std::string content;
        for (std::size_t i = 0; i < c.size; ++i)
            content += static_cast<char>('a' + i % 26);
        temp.write("f", content);
        auto start = FileSystem::readFileStart(temp.file("f"), c.cap);
        ASSERT_TRUE(start);
        EXPECT_EQ(start->complete, c.complete) << c.size << " " << c.cap;
        EXPECT_EQ(start->text, content.substr(0, c.cap)) << c.size << " " << c.cap;
    }
    std::string error;
    // A folder gives no result, not an empty text, and the reason goes into the string.
    EXPECT_FALSE(FileSystem::readFileStart(dir.string(), 10, &error));
    EXPECT_NE(error.find("Is a directory"), std::string::npos) << error;
}

// What the child found, one bit a fault, as its exit status.
enum FullDiskFault {
    // Separate bits let one exit status carry several faults at once: 6 would mean that the append
    // succeeded and the messages were wrong. 0 means that all went as expected.
    WRITE_SUCCEEDED = 1,
    APPEND_SUCCEEDED = 2,
    NOT_TOLD = 4,
    SMALL_WRITE_FAILED = 8,
};

TEST_F(FilesTest, AFullDiskLeavesTheOldFileAndNoTornLine) {
    FileSystem setup("assets", dir.string());
    ASSERT_TRUE(setup.writeDocument("save.dat", "100\nanim_kiss_start_front\n"));
    ASSERT_TRUE(setup.appendDocument("analytics.jsonl", "{\"event\":\"one\"}\n"));

    // The size limit holds for the whole process, so a child takes it on and the test process can
    // go on writing freely.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A file may grow to 1000 bytes and no further, as on a disk that is full.
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write beyond the limit fails with "File too large" instead of
        // ending the child.
        rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        Lines told;
        FileSystem fs("assets", dir.string(), &told);
        int faults = 0;
        if (fs.writeDocument("save.dat", "200\n" + std::string(2000, 'x') + "\n"))
            faults |= WRITE_SUCCEEDED;
        // The append's first bytes fit, the rest do not.
        if (fs.appendDocument("analytics.jsonl",
                              "{\"event\":\"" + std::string(2000, 'y') + "\"}\n"))
            faults |= APPEND_SUCCEEDED;
        // Each document has its own run of failures, so both are told, in the order of the calls.
        if (told.lines != std::vector<std::string>{"ERROR: could not save save.dat: File too large",
                                                   "ERROR: could not save analytics.jsonl: File "
                                                   "too large"})
            faults |= NOT_TOLD;
        // The limit is for each file, so a small document must still be saved after the two
        // failures.
        if (!fs.writeDocument("small.dat", "fits\n"))
            faults |= SMALL_WRITE_FAILED;
        ::_exit(faults);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(temp.read("save.dat"), "100\nanim_kiss_start_front\n");
    // Whatever part of the long line fitted has been taken back, so the file ends with its last
    // whole line.
    EXPECT_EQ(temp.read("analytics.jsonl"), "{\"event\":\"one\"}\n");
    EXPECT_EQ(temp.read("small.dat"), "fits\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"analytics.jsonl", "save.dat", "small.dat"}));
}

}  // namespace
}  // namespace dz
