// The win message: its form post, its answers and its one completion call.
#include "sharing/send_win_game_msg_view.h"

#include <gtest/gtest.h>

#include "share_view_rig.h"

namespace dz {
namespace {

class SendWinGameMsgViewTest : public testing::ShareViewTest {
  protected:
    void show() {
        view = std::make_unique<SendWinGameMsgView>(platform, globals);
        view->show([this] { ++closes; });
    }
    // Send on the confirmation page, then the 200 ms before the post.
    void sendAndPost() {
        send();
        hp.wait(DISMISS_NATIVE_UI_DELAY);
    }
    // Keeps this view's lines in order and cuts off the tag, which is 29 characters with its
    // space.
    std::vector<std::string> viewLines() const {
        std::vector<std::string> out;
        for (const auto& line : lines()) {
            if (line.rfind("[send win game message view] ", 0) == 0) {
                out.push_back(line.substr(29));
            }
        }
        return out;
    }

    std::unique_ptr<SendWinGameMsgView> view;
};

TEST_F(SendWinGameMsgViewTest, PostsEveryFieldFormEncodedInItsOrder) {
    // Free text from the device, and a language cut after the first byte of a character.
    hp.device.arch = "arm64 & x=1\r\nX-Evil: yes";
    // The unfinished character is posted byte for byte as %E6%97, and the notice at the end falls
    // back to the English picture.
    globals.userPrefLang = "\xE6\x97";
    show();
    ASSERT_TRUE(view->alphaLayer);
    EXPECT_EQ(view->alphaLayer->fill.color.a, DIALOG_TRANSPARENCY);
    EXPECT_FALSE(view->alphaLayer->fill.gradient);
    answerNext(200, "ok");
    send();
    // The picture is up at once and the post comes 200 ms later, so there is time to draw it
    // before the call.
    ASSERT_TRUE(view->uploadingImg);
    EXPECT_TRUE(hp.http.requests.empty());
    hp.wait(DISMISS_NATIVE_UI_DELAY);
    ASSERT_EQ(hp.http.requests.size(), 1u);
    const auto& request = hp.http.requests[0];
    const std::string body =
        "cid=device1&arch=arm64%20%26%20x%3D1%0D%0AX-Evil%3A%20yes&type=zibbo_success"
        "&lang=%E6%97&edition=free&version=1.5";
    EXPECT_EQ(request.url, "http://127.0.0.1:8765/api/1.0/post-special.php");
    EXPECT_EQ(request.body, body);
    // The whole header list is compared. Content-Length counts the encoded bytes, not those of the
    // original text.
    EXPECT_EQ(request.headers,
              (HttpClient::Headers{{"Content-Type", "application/x-www-form-urlencoded"},
                                   {"Content-Length", std::to_string(body.size())}}));
    EXPECT_EQ(viewLines(),
              (std::vector<std::string>{"post data: " + body,
                                        "win game message posted, server response=ok"}));
    EXPECT_FALSE(view->uploadingImg);
    okTheUploadedNotice("photo_uploaded_en.png");
}

TEST_F(SendWinGameMsgViewTest, AnItalianPlayersBodyAndPictures) {
    globals.userPrefLang = "it";
    show();
    send();
    EXPECT_EQ(pictures().back(), "screenshot_uploading_it.png");
    // No answer is set, but the request is recorded all the same.
    hp.wait(DISMISS_NATIVE_UI_DELAY);
    EXPECT_NE(hp.http.requests[0].body.find("&type=zibbo_success&lang=it&edition=free"),
              std::string::npos);
}

struct WinAnswerCase {
    std::optional<int> status;
    std::string body;
    std::string logLine;
    std::string errorText;
};

void PrintTo(const WinAnswerCase& c, std::ostream* os) {
    *os << (c.status ? std::to_string(*c.status) : "none");
}

// Takes over show() and the other helpers; the base is already a fixture, so only the parameter
// interface is added.
class WinAnswer : public SendWinGameMsgViewTest,
                  public ::testing::WithParamInterface<WinAnswerCase> {};

TEST_P(WinAnswer, EndsInTheErrorAlertWithRetryAfter200Ms) {
    show();
    answerNext(GetParam().status, GetParam().body);
    sendAndPost();
    EXPECT_EQ(viewLines().back(), GetParam().logLine);
    ASSERT_TRUE(hp.alert.isOpen());
    EXPECT_EQ(hp.alert.title, "Error");
    EXPECT_EQ(hp.alert.message, GetParam().errorText);
    EXPECT_EQ(hp.alert.buttons, (std::vector<std::string>{"Retry", "Cancel"}));

    hp.alert.answer(1);
    // A retry passes two delays: after the first the picture is back with still one request, after
    // the second the new post goes out.
    hp.wait(DISMISS_NATIVE_UI_DELAY);
    ASSERT_TRUE(view->uploadingImg);  // a new uploading picture, the post 200 ms later
    EXPECT_EQ(hp.http.requests.size(), 1u);
    hp.wait(DISMISS_NATIVE_UI_DELAY);
    EXPECT_EQ(hp.http.requests.size(), 2u);
    ASSERT_TRUE(hp.alert.isOpen());  // the second try had no answer
    hp.alert.answer(2);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(hp.engine.stage().numChildren(), 0u);
}

// The log keeps the server's words, with a line feed escaped, while the alert shows a fixed text,
// with the status added for the 500. Without a status the log gives the transport error, here the
// "connection refused" that answerNext fills in.
INSTANTIATE_TEST_SUITE_P(
    SendWinGameMsgView, WinAnswer,
    ::testing::Values(
        WinAnswerCase{404, "gone",
                      "win game message post service not found, status=404, response =gone",
                      "Could not find upload service on server"},
        WinAnswerCase{500, "oops\nline",
                      "win game message post error, status=500, response =oops\\nline",
                      "Unknown HTTP error (status=500)"},
        WinAnswerCase{std::nullopt, "", "win game message post error: connection refused",
                      "Could not establish connection to server"}));

TEST_F(SendWinGameMsgViewTest, CancelOnTheConfirmationPageSendsNothing) {
    show();
    tap(SNS_BUTTON_CANCEL_X, SNS_BUTTON_Y);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(view->alphaLayer);
    // Longer than the delays, so a post still scheduled would show.
    hp.wait(1000);
    EXPECT_TRUE(hp.http.requests.empty());
}

TEST_F(SendWinGameMsgViewTest, WithoutACompletionCallbackTheProgramEnds) {
    view = std::make_unique<SendWinGameMsgView>(platform, globals);
    // The exit handler of the headless platform records the code and returns, so the test can go
    // on. The missing callback is noticed before the page is opened.
    view->show(nullptr);
    EXPECT_EQ(hp.exitHandler.exitCode, -1);
    EXPECT_EQ(lines().back(), "FATAL: no on complete callback function provided");
    EXPECT_FALSE(hp.webView.isOpen());
}

}  // namespace
}  // namespace dz
