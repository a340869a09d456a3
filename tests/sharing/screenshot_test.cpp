/*
 * Drives the screenshot controller from capture to server answer on a headless platform. A capture
 * writes screenshot.jpg to the documents folder and stores the device's turn; an upload reads that
 * file back and posts it with the stored turn and the player's data. A failed upload returns a
 * text in the player's language and logs English lines. The answer has to be set before the
 * upload, because the upload returns its result directly.
 */
#include "sharing/screenshot.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "sharing/localization.h"
#include "sharing_rig.h"

namespace dz {
namespace {

class ScreenshotControllerTest : public testing::SharingTest {
  protected:
    ScreenshotController controller{platform, globals, orientation};

    // Looks in the newest request, so one must have been sent. A header that is absent gives
    // "(none)", which then fails the comparison instead of the lookup.
    std::string header(const std::string& name) const {
        for (const auto& [n, v] : hp.http.requests.back().headers) {
            if (n == name) {
                return v;
            }
        }
        return "(none)";
    }
};

TEST_F(ScreenshotControllerTest, CapturesTheScreenshotGroupAndRemembersTheTurn) {
    orientation.current = &orientation.landscapeRight;
    ASSERT_TRUE(controller.takeScreenshot());
    EXPECT_TRUE(logged("[screenshot controller] save screenshot"));
    EXPECT_EQ(hp.capture.captures, std::vector<std::string>{"screenshot.jpg"});
    EXPECT_EQ(controller.rotation, -90);
    EXPECT_TRUE(FileSystem::readFile(hp.files.documentPath("screenshot.jpg")).has_value());
}

// A plain test with its own platform, since the documents folder is given when the platform is
// built.
TEST(ScreenshotControllerCapture, AFailedCaptureSaysSoAndKeepsTheLastTurn) {
    // A documents folder that does not exist: nothing can be written.
    headless::HeadlessPlatform hp(DZ_TEST_DATA_DIR "/game", "/nonexistent/dz-documents");
    AppGlobals globals;
    globals.layers.SCREENSHOT_GROUP = std::make_shared<Group>();
    OrientationController orientation(hp.platform(), nullptr);
    orientation.current = &orientation.portraitUpsideDown;
    ScreenshotController controller(hp.platform(), globals, orientation);
    // A turn left from an earlier capture. It goes with the photo of that capture, so a failed one
    // must not replace it with the present turn.
    controller.rotation = 90;

    EXPECT_FALSE(controller.takeScreenshot());
    EXPECT_EQ(controller.rotation, 90);
    EXPECT_EQ(hp.console.lines.back(),
              "[screenshot controller] ERROR - could not save screenshot file");
}

// The missing file is noticed before anything is sent, so the request list stays empty.
TEST_F(ScreenshotControllerTest, UploadBeforeAnyCaptureReadsNoFileAndSendsNothing) {
    UploadResult r = controller.upload("hi");
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.errorText, "Could not read image file");
    EXPECT_TRUE(logged("[screenshot controller] ERROR - could not read screenshot file"));
    EXPECT_TRUE(hp.http.requests.empty());
}

TEST_F(ScreenshotControllerTest, PostsTheSevenFieldsAndThePhoto) {
    orientation.current = &orientation.landscapeRight;
    ASSERT_TRUE(controller.takeScreenshot());
    const std::string jpeg = *FileSystem::readFile(hp.files.documentPath("screenshot.jpg"));
    answerNext(200, "ok");

    UploadResult r = controller.upload("two\nlines & more");
    EXPECT_TRUE(r.success);
    ASSERT_EQ(hp.http.requests.size(), 1u);
    const auto& request = hp.http.requests.back();
    EXPECT_EQ(request.url, "http://127.0.0.1:8765/api/1.0/post-photo.php");
    EXPECT_EQ(header("Content-Length"), std::to_string(request.body.size()));
    const std::string type = header("Content-Type");
    ASSERT_EQ(type.rfind("multipart/form-data; boundary=\"", 0), 0u) << type;
    // The text up to and with the opening quote is 31 characters; taking 32 off the size leaves
    // out the closing quote too.
    const std::string b = type.substr(31, type.size() - 32);
    auto part = [&](const std::string& name, const std::string& value) {
        return "--" + b +
               "\r\nContent-Type: text/plain\r\nContent-Disposition: form-data; name=\"" + name +
               "\"\r\n\r\n" + value + "\r\n";
    };
    // The whole body is compared, so the order of the fields counts. The turn comes from the
    // capture, and the message keeps its line feed and & as they are, since multipart values are
    // not URL-encoded.
    EXPECT_EQ(request.body,
              part("rotation", "-90") + part("cid", "abc123") + part("arch", "headless") +
                  part("message", "two\nlines & more") + part("lang", "en") +
                  part("edition", "free") + part("version", "1.5") + "--" + b +
                  "\r\nContent-Type: image/jpeg\r\nContent-Disposition: form-data; name=\"file\"; "
                  "filename=\"screenshot.jpg\"\r\nContent-Transfer-Encoding: binary\r\n\r\n" +
                  jpeg + "\r\n--" + b + "--\r\n");
    EXPECT_TRUE(
        logged("[screenshot controller] trying to upload screenshot file to server: "
               "http://127.0.0.1:8765/api/1.0/post-photo.php"));
    EXPECT_TRUE(logged("[screenshot controller] upload successful"));
    // The photo stays for another try.
    EXPECT_TRUE(FileSystem::readFile(hp.files.documentPath("screenshot.jpg")).has_value());
}

struct AnswerCase {
    // Empty when no connection was made, so there is no HTTP status at all.
    std::optional<int> status;
    std::string body;
    const char* language;
    std::string errorText;
    // The full list in order: an extra error line fails the case as well.
    std::vector<std::string> errorLines;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << (c.status ? std::to_string(*c.status) : "none") << " " << c.language;
}

// The rig is already a GoogleTest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class UploadAnswer : public testing::SharingTest,
                     public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(UploadAnswer, FailuresComeBackAsLocalizedTexts) {
    globals.userPrefLang = GetParam().language;
    ScreenshotController controller(platform, globals, orientation);
    ASSERT_TRUE(controller.takeScreenshot());
    answerNext(GetParam().status, GetParam().body);
    UploadResult r = controller.upload("m");
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.errorText, GetParam().errorText);
    EXPECT_EQ(linesWith("[screenshot controller] ERROR"), GetParam().errorLines);
}

const std::string LONG_BODY = std::string(300, 'x');

// Returned texts follow the language, log lines stay English. The 404 logs one line and leaves the
// body out. The 500 and 503 log two: the first quotes the body, the second repeats the short one
// but gives "unknown error." for the 300-character one.
INSTANTIATE_TEST_SUITE_P(
    ScreenshotController, UploadAnswer,
    ::testing::Values(
        AnswerCase{std::nullopt,
                   "",
                   "it",
                   "Impossibile stabilire conessione con il server",
                   {"[screenshot controller] ERROR - could not establish connection to server."}},
        AnswerCase{404,
                   "gone",
                   "en",
                   "Could not find upload service on server",
                   {"[screenshot controller] ERROR - could not upload picture: web service not "
                    "found."}},
        AnswerCase{
            500,
            LONG_BODY,
            "zh",
            "未知HTTP错误，状态代码=500",
            {"[screenshot controller] ERROR - unknown HTTP error, status=500, text=" + LONG_BODY,
             "[screenshot controller] ERROR - could not upload picture, server response "
             "is: unknown error."}},
        // An answer with line breaks and escape codes stays on one line each time.
        AnswerCase{503,
                   "busy\r\n\x1B[2J",
                   "jp",
                   "予期せぬHTTPエラー。ステータス＝503",
                   {"[screenshot controller] ERROR - unknown HTTP error, status=503, "
                    "text=busy\\r\\n\\x1B[2J",
                    "[screenshot controller] ERROR - could not upload picture, server response "
                    "is: busy\\r\\n\\x1B[2J"}}));

TEST_F(ScreenshotControllerTest, ALongAnswerIsLoggedCutShort) {
    ASSERT_TRUE(controller.takeScreenshot());
    answerNext(500, std::string(64 * 1024, 'y'));
    controller.upload("m");
    auto errors = linesWith("[screenshot controller] ERROR - unknown HTTP error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_LT(errors[0].size(), 1200u);
    // 65536 bytes came and 64512 are reported as left out, so 1024 are logged; the limit of 1200
    // leaves room for the words around them.
    EXPECT_NE(errors[0].find("... (64512 more bytes)"), std::string::npos);
}

}  // namespace
}  // namespace dz
