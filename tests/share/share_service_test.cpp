// The share service on loopback, with the photo bodies the game itself builds.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "../support/temp_dir.h"
#include "platform/random.h"
#include "share_server.h"
#include "share_store.h"
#include "sharing/multipart_body.h"

namespace dz::share {
namespace {

const char JPEG_BYTES[] = "\xFF\xD8\xFF\xE0 photo bytes \x00\x01 \xFF\xD9";
// The bytes hold a NUL, where a string made from the pointer alone would end. sizeof keeps what
// follows it, and the minus 1 drops the literal's own terminator.
const std::string JPEG(JPEG_BYTES, sizeof JPEG_BYTES - 1);

// The defaults form a post the service accepts, so a test changes only the field it is about.
struct PhotoFields {
    std::string rotation = "-90", cid = "abc123", arch = "x86_64", message = "hello", lang = "en",
                edition = "free", version = "1.5";
};

// The service on a free port of 127.0.0.1, over the store of a data folder.
class ShareService {
  public:
    explicit ShareService(const std::string& dataDir) {
        std::string error;
        store = ShareStore::open(dataDir, error);
        EXPECT_TRUE(store) << error;
        // The handlers keep a reference to the store, so it has to be open before this call. The
        // callback runs on the server's side while a test may be reading the log, hence the lock.
        installShareService(server, *store, [this](const std::string& line) {
            std::lock_guard<std::mutex> hold(logMutex);
            log.push_back(line);
        });
        // Binding here, before the thread starts, makes the port known to the test's thread
        // without any hand-over.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Without this wait a stop() could come before the server runs and be lost, and the join
        // in the destructor would then never return.
        while (!server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~ShareService() {
        // stop() makes listen_after_bind return, which lets the join end. Both happen before any
        // member is destroyed, so no handler outlives the store or the log.
        server.stop();
        thread.join();
    }
    httplib::Client client() const { return httplib::Client("127.0.0.1", port); }
    // The first log line that starts with `start`, or "(none)" when none came within a second:
    // the server's thread may log after the answer has gone.
    std::string logLine(const std::string& start) {
        for (int tries = 0; tries < 1000; ++tries) {
            {
                // Held for one scan only and released before the sleep, so that the server can add
                // its line between two tries.
                std::lock_guard<std::mutex> hold(logMutex);
                for (const auto& line : log) {
                    // Searching backwards from position 0 can match only at the start, so this is
                    // a prefix test.
                    if (line.rfind(start, 0) == 0) {
                        return line;
                    }
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return "(none)";
    }

    // Members are destroyed in reverse order, so the store, the mutex and the log stand before the
    // server whose handlers use them.
    std::unique_ptr<ShareStore> store;
    std::mutex logMutex;
    std::vector<std::string> log;
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

class ShareServiceTest : public testing::Test {
  protected:
    // data is declared before service, so the folder is there when the store opens in it and is
    // destroyed after the service has stopped.
    ShareServiceTest() : service(std::make_unique<ShareService>(data.path())) {}

    // The body as the game sends it, or with `edit` applied to its joined bytes.
    httplib::Result postPhoto(const PhotoFields& f, const std::string& jpeg = JPEG,
                              std::function<void(std::string&)> edit = nullptr) {
        MultipartBody body = buildMultipartBody({{"rotation", f.rotation},
                                                 {"cid", f.cid},
                                                 {"arch", f.arch},
                                                 {"message", f.message},
                                                 {"lang", f.lang},
                                                 {"edition", f.edition},
                                                 {"version", f.version}},
                                                "file", "screenshot.jpg", jpeg, random);
        // The pieces are joined into one string so that an edit can cut or replace at any byte,
        // across the borders of the parts.
        std::string all;
        for (const auto& piece : body.pieces) {
            all += piece;
        }
        if (edit) {
            edit(all);
        }
        // The content type comes from the body as built, so its boundary stays right whatever the
        // edit did to the bytes.
        return service->client().Post("/api/1.0/post-photo.php", all, body.contentType().c_str());
    }
    httplib::Result postWin(const std::string& form,
                            const char* type = "application/x-www-form-urlencoded") {
        return service->client().Post("/api/1.0/post-special.php", form, type);
    }
    std::string gallery(const std::string& path = "/") {
        auto r = service->client().Get(path.c_str());
        // The result is empty when no answer came, so it is tested before its status is read. The
        // text for a failure holds nothing the tests look for in a page.
        return r && r->status == 200 ? r->body : "(failed)";
    }
    void restart() {
        // The old service has to stop and close its store first. Assigning the new one alone would
        // build it while the old one still had the same folder open.
        service.reset();
        service = std::make_unique<ShareService>(data.path());
    }

    test::TempDir data;
    std::unique_ptr<ShareService> service;
    Random random{3};
};

TEST_F(ShareServiceTest, StoresPhotosAndWinMessagesAndListsThemNewestFirst) {
    PhotoFields first;
    first.message = "first <b>&</b>\nline two";
    auto r = postPhoto(first);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, "stored\n");
    PhotoFields second;
    second.rotation = "180";
    second.message = "second: caf\xC3\xA9";
    ASSERT_EQ(postPhoto(second)->status, 200);
    // %26 is an ampersand inside the value of arch, not the start of another field: the value is
    // "x86&64 bit", which the page shows with &amp;.
    auto win = postWin(
        "cid=abc123&arch=x86%2664%20bit&type=zibbo_success&lang=it&edition=free"
        "&version=1.5");
    ASSERT_TRUE(win);
    EXPECT_EQ(win->status, 200);

    EXPECT_EQ(service->store->photoCount(), 2);
    EXPECT_EQ(service->store->winCount(), 1);
    const std::string page = gallery();
    auto newer = page.find("id=\"photo-2\""), older = page.find("id=\"photo-1\"");
    ASSERT_NE(newer, std::string::npos);
    ASSERT_NE(older, std::string::npos);
    // Both positions were checked first because npos is the largest value: a missing older photo
    // would otherwise pass as coming later.
    EXPECT_LT(newer, older);
    // Turned back by the phone's rotation, the message escaped.
    EXPECT_NE(page.find("src=\"/photo/1.jpg\" alt=\"photo 1\" style=\"transform: rotate(90deg)\""),
              std::string::npos);
    // The sign is reversed: the posted -90 became 90 above, and 180 becomes -180 here.
    EXPECT_NE(page.find("style=\"transform: rotate(-180deg)\""), std::string::npos);
    EXPECT_NE(page.find("first &lt;b&gt;&amp;&lt;/b&gt;\nline two"), std::string::npos);
    EXPECT_NE(page.find("second: caf\xC3\xA9"), std::string::npos);
    // The form's values arrive decoded.
    EXPECT_NE(page.find("x86&amp;64 bit"), std::string::npos);
    EXPECT_NE(page.find("2 photos, 1 win messages"), std::string::npos);

    auto photo = service->client().Get("/photo/1.jpg");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->status, 200);
    // Compares the whole body, including the bytes after the NUL.
    EXPECT_EQ(photo->body, JPEG);
    EXPECT_EQ(photo->get_header_value("Content-Type"), "image/jpeg");
    EXPECT_EQ(service->client().Get("/photo/9.jpg")->status, 404);
}

// A case spoils the post in one of two places: change alters the fields or the photo before the
// body is built, edit alters the finished bytes. Either may be null.
struct RefusedPhoto {
    const char* what;
    std::function<void(PhotoFields&, std::string& jpeg)> change;
    std::function<void(std::string&)> edit;
    int status;
};

void PrintTo(const RefusedPhoto& c, std::ostream* os) {
    *os << c.what;
}

// Takes WithParamInterface because the fixture already derives from testing::Test, which
// TestWithParam would bring in a second time.
class PhotoRefusal : public ShareServiceTest, public testing::WithParamInterface<RefusedPhoto> {};

TEST_P(PhotoRefusal, IsAnsweredAndStoresNothing) {
    PhotoFields fields;
    std::string jpeg = JPEG;
    // Calling an empty std::function throws, so a null change is passed over here, as postPhoto
    // does with a null edit.
    if (GetParam().change) {
        GetParam().change(fields, jpeg);
    }
    auto r = postPhoto(fields, jpeg, GetParam().edit);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, GetParam().status) << r->body;
    EXPECT_FALSE(r->body.empty());
    // Keeps a refusal short: an answer that repeated the message of 501 characters would fail
    // here.
    EXPECT_LT(r->body.size(), 200u);
    EXPECT_EQ(service->store->photoCount(), 0);
    EXPECT_NE(gallery().find("No photo yet."), std::string::npos);
}

// Each row spoils one thing in a post that is otherwise accepted. Cutting 30 bytes from the end
// damages the closing boundary. The photo of 2 MiB and 22 bytes is too large by itself while its
// request stays below 4 MiB, so that row tests the photo's limit and the one after it the
// request's.
INSTANTIATE_TEST_SUITE_P(
    ShareService, PhotoRefusal,
    testing::Values(
        RefusedPhoto{"truncated", nullptr, [](std::string& b) { b.resize(b.size() - 30); }, 400},
        RefusedPhoto{"cut inside a part", nullptr, [](std::string& b) { b.resize(150); }, 400},
        RefusedPhoto{"not a JPEG", [](PhotoFields&, std::string& j) { j = "\x89PNG\r\n\x1a\n..."; },
                     nullptr, 400},
        RefusedPhoto{"empty file", [](PhotoFields&, std::string& j) { j.clear(); }, nullptr, 400},
        RefusedPhoto{"message too long",
                     [](PhotoFields& f, std::string&) { f.message = std::string(501, 'm'); },
                     nullptr, 400},
        RefusedPhoto{"message not UTF-8",
                     [](PhotoFields& f, std::string&) { f.message = "caf\xE9"; }, nullptr, 400},
        RefusedPhoto{"message with NUL",
                     [](PhotoFields& f, std::string&) { f.message = std::string("a\0b", 3); },
                     nullptr, 400},
        RefusedPhoto{"message with escape code",
                     [](PhotoFields& f, std::string&) { f.message = "a\x1B[2Jb"; }, nullptr, 400},
        RefusedPhoto{"rotation 45", [](PhotoFields& f, std::string&) { f.rotation = "45"; },
                     nullptr, 400},
        RefusedPhoto{"rotation +90", [](PhotoFields& f, std::string&) { f.rotation = "+90"; },
                     nullptr, 400},
        RefusedPhoto{"cid empty", [](PhotoFields& f, std::string&) { f.cid = ""; }, nullptr, 400},
        RefusedPhoto{"cid with a slash", [](PhotoFields& f, std::string&) { f.cid = "a/b"; },
                     nullptr, 400},
        RefusedPhoto{"arch too long",
                     [](PhotoFields& f, std::string&) { f.arch = std::string(201, 'a'); }, nullptr,
                     400},
        RefusedPhoto{"version with a space",
                     [](PhotoFields& f, std::string&) { f.version = "1 5"; }, nullptr, 400},
        RefusedPhoto{"field missing", nullptr,
                     [](std::string& b) {
                         auto at = b.find("name=\"lang\"");
                         // Both names take 11 characters, so nothing after them moves and the body
                         // stays well formed; only the field's name is wrong.
                         b.replace(at, 11, "name=\"lung\"");
                     },
                     400},
        RefusedPhoto{"field twice", nullptr,
                     [](std::string& b) {
                         auto at = b.find("name=\"lang\"");
                         // Renaming lang gives a second cid and leaves no lang. The text is one
                         // byte shorter, which does no harm because the request's length is taken
                         // from the edited body.
                         b.replace(at, 11, "name=\"cid\"");
                     },
                     400},
        RefusedPhoto{"photo over 2 MiB",
                     [](PhotoFields&, std::string& j) { j += std::string(2 * 1024 * 1024, 'j'); },
                     nullptr, 413},
        RefusedPhoto{"request over 4 MiB",
                     [](PhotoFields&, std::string& j) { j += std::string(5 * 1024 * 1024, 'j'); },
                     nullptr, 413}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in a test's name, and the names
        // must differ: "rotation 45" becomes rotation_45 and "rotation +90" becomes rotation__90.
        std::string name;
        for (char c : std::string(info.param.what)) {
            // The cast is needed because isalnum is undefined for a negative char.
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST_F(ShareServiceTest, RefusesABadWinMessageAndStoresNothing) {
    const std::string good = "cid=abc&arch=a&type=zibbo_success&lang=en&edition=free&version=1.5";
    // In order: an unknown type, no lang, a line feed in arch (%0A once decoded), cid given twice,
    // and a good form sent under the wrong content type.
    for (auto [body, type] : std::vector<std::pair<std::string, const char*>>{
             {"cid=abc&arch=a&type=other&lang=en&edition=free&version=1.5",
              "application/x-www-form-urlencoded"},
             {"cid=abc&arch=a&type=zibbo_success&edition=free&version=1.5",
              "application/x-www-form-urlencoded"},
             {"cid=abc&arch=a%0Ab&type=zibbo_success&lang=en&edition=free&version=1.5",
              "application/x-www-form-urlencoded"},
             {good + "&cid=other", "application/x-www-form-urlencoded"},
             {good, "text/plain"}}) {
        auto r = postWin(body, type);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 400) << body;
        EXPECT_FALSE(r->body.empty());
    }
    // One check after the loop is enough, since a message stored by any of the rows would still be
    // counted.
    EXPECT_EQ(service->store->winCount(), 0);
    EXPECT_NE(gallery().find("Nobody has won yet."), std::string::npos);
}

TEST_F(ShareServiceTest, ARestartKeepsEverything) {
    PhotoFields fields;
    fields.message = "kept";
    ASSERT_EQ(postPhoto(fields)->status, 200);
    ASSERT_EQ(postWin("cid=abc&arch=a&type=zibbo_success&lang=zh&edition=free&version=1.5")->status,
              200);
    // From here on the answers come from a store newly opened on the same folder, so they show
    // what was written there and not what the old service held in memory.
    restart();
    EXPECT_EQ(service->store->photoCount(), 1);
    EXPECT_EQ(service->store->winCount(), 1);
    const std::string page = gallery();
    EXPECT_NE(page.find("kept"), std::string::npos);
    EXPECT_NE(page.find("id=\"win-1\""), std::string::npos);
    EXPECT_EQ(service->client().Get("/photo/1.jpg")->body, JPEG);
    // New posts go on after the old ones.
    ASSERT_EQ(postPhoto(fields)->status, 200);
    // Number 2 and not 1 again: the numbering continues from the stored photo instead of replacing
    // it.
    EXPECT_NE(gallery().find("id=\"photo-2\""), std::string::npos);
}

// A client's bytes reach the log escaped, the method of a request as much as its path.
TEST_F(ShareServiceTest, ALogLineHoldsNoControlCharacterOfTheClients) {
    // Built by hand because the client's Get and Post fix the method, while send takes the one
    // given here.
    httplib::Request request;
    request.method = "GE\x1B[2JT\tX";
    request.path = "/\x1B";
    auto r = service->client().send(request);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400);
    const std::string line = service->logLine("GE");
    // The doubled backslashes stand for single ones in the log: the escape byte becomes the four
    // characters \x1B and the tab becomes \t. The space at the end shows that the method stops
    // there.
    EXPECT_EQ(line.rfind("GE\\x1B[2JT\\tX ", 0), 0u) << line;
    // Taken as unsigned char, since a byte of 0x80 or more could be negative as a plain char and
    // be counted as below 0x20.
    EXPECT_EQ(std::count_if(line.begin(), line.end(),
                            [](unsigned char c) { return c < 0x20 || c == 0x7F; }),
              0)
        << line;
}

TEST_F(ShareServiceTest, TheGalleryRefusesABadPageNumber) {
    EXPECT_EQ(service->client().Get("/?before=x")->status, 400);
    // Zero is a well-formed number and is refused all the same, just like the text above.
    EXPECT_EQ(service->client().Get("/?before=0")->status, 400);
    // Nothing is stored in this test, so the first page has no older photos to lead to.
    EXPECT_EQ(gallery().find("Older photos"), std::string::npos);
}

}  // namespace
}  // namespace dz::share
