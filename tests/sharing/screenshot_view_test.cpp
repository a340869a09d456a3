// The share flow of a photo, from the preview to the uploaded notice or the error alert.
#include "sharing/screenshot_view.h"

#include <gtest/gtest.h>

#include "share_view_rig.h"

namespace dz {
namespace {

class ScreenshotViewTest : public testing::ShareViewTest {
  protected:
    // A skip in the base only returns from the base's SetUp, so it must be asked for here before
    // going on. The capture comes before the written photo because both use the name
    // screenshot.jpg and the later one stays.
    void SetUp() override {
        ShareViewTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        ASSERT_TRUE(controller.takeScreenshot());
        // The headless pictures are measured from a PNG header: the photo as a 320 by 480 one.
        writePhoto(320, 480);
    }
    // Builds just a PNG signature and an IHDR chunk. The sizes go in high byte first: 320 is 0x140
    // and gives 00 00 01 40. The explicit string lengths keep the zero bytes, at which a plain
    // literal would end.
    void writePhoto(std::uint32_t w, std::uint32_t h) {
        std::string png = "\x89PNG\r\n\x1a\n";
        png += std::string("\0\0\0\x0dIHDR", 8);
        for (std::uint32_t v : {w, h}) {
            for (int shift = 24; shift >= 0; shift -= 8) {
                png += static_cast<char>((v >> shift) & 0xff);
            }
        }
        png += std::string("\x08\x06\0\0\0\0\0\0\0", 9);
        ASSERT_TRUE(hp.files.writeDocument("screenshot.jpg", png));
    }
    void show() {
        // The new view is built before the assignment destroys an old one.
        view =
            std::make_unique<ScreenshotView>(platform, globals, controller, [this] { ++closes; });
        view->show();
    }
    void submit(const std::string& url = "postmsg:submit=hi") {
        hp.webView.report(url);
        hp.wait(DISMISS_NATIVE_UI_DELAY);
    }

    // Declared before the view, so it is destroyed after the view that was built on it.
    ScreenshotController controller{platform, globals, orientation};
    std::unique_ptr<ScreenshotView> view;
};

TEST_F(ScreenshotViewTest, DimsAndShowsThePhotoTiltedInItsFrameUnderTheMessagePage) {
    controller.rotation = 90;
    show();
    ASSERT_TRUE(view->alphaLayer);
    EXPECT_TRUE(view->alphaLayer->fill.gradient);
    EXPECT_EQ(view->alphaLayer->fill.color.a, 185);
    EXPECT_EQ(view->alphaLayer->fill.bottom.a, 255);
    EXPECT_EQ(view->alphaLayer->width, 320);
    EXPECT_EQ(view->alphaLayer->height, 480);
    ASSERT_TRUE(view->screenshotImg);
    EXPECT_DOUBLE_EQ(view->screenshotImg->xScale, 0.5);
    EXPECT_DOUBLE_EQ(view->screenshotImg->pivotX, 160);
    EXPECT_DOUBLE_EQ(view->screenshotImg->pivotY, 160);  // the centre of the world square
    EXPECT_DOUBLE_EQ(view->screenshotImg->x, 160);
    EXPECT_DOUBLE_EQ(view->screenshotImg->y, 300);
    // The stored turn is taken off the fixed tilt: 6.8 - 90 = -83.2 degrees.
    EXPECT_DOUBLE_EQ(view->screenshotImg->rotation, 6.8 - 90);
    // Stage order is drawing order, so the frame lies over the photo.
    EXPECT_EQ(pictures(), (std::vector<std::string>{"screenshot.jpg", "photo_frame.png"}));
    EXPECT_TRUE(hp.webView.isOpen());
    EXPECT_EQ(hp.webView.url, "html/postmsg_en.html?cid=device1");
    EXPECT_EQ(hp.webView.area.height, 480);
    EXPECT_TRUE(logged("[screenshot view] load view with URL=html/postmsg_en.html?cid=device1"));
}

TEST_F(ScreenshotViewTest, APhotoThatCannotBeReadGivesNoPreviewButTheFlowGoesOn) {
    ASSERT_TRUE(hp.files.writeDocument("screenshot.jpg", "not a picture"));
    show();
    EXPECT_FALSE(view->screenshotImg);
    EXPECT_FALSE(view->photoFrameImg);
    EXPECT_TRUE(hp.webView.isOpen());
}

// The order matters: plus signs become spaces first, so the + that comes out of %2B survives and
// 1%2B1 gives 1+1. Malformed escapes such as %zz and a cut %4 are kept as typed. CR LF becomes one
// line feed, a lone CR stays, and the value starts after the first =, or is empty without one.
TEST(SubmittedMessage, DecodesPlusThenEscapesThenLineEnds) {
    EXPECT_EQ(decodeSubmittedMessage("postmsg:submit=Hello+world%21"), "Hello world!");
    EXPECT_EQ(decodeSubmittedMessage("postmsg:submit=1%2B1"), "1+1");
    EXPECT_EQ(decodeSubmittedMessage("postmsg:submit=a%0D%0Ab%0dc"), "a\nb\rc");
    EXPECT_EQ(decodeSubmittedMessage("postmsg:submit=100%+%zz%4"), "100% %zz%4");
    EXPECT_EQ(decodeSubmittedMessage("postmsg:submit=a=b"), "a=b");
    EXPECT_EQ(decodeSubmittedMessage("postmsg:submit"), "");
}

TEST_F(ScreenshotViewTest, SubmitCleansTheMessageAndShowsTheAccountsAfter200Ms) {
    show();
    hp.webView.report("postmsg:submit=a%00b%FF%0D%0Ac%1B");
    ASSERT_TRUE(view->message);
    // Decoding is followed by cleaning: the NUL and the escape character vanish, FF turns into
    // U+FFFD and CR LF is one line feed. The log shows that line feed as a backslash and n.
    EXPECT_EQ(*view->message, "ab\xEF\xBF\xBD\nc");
    EXPECT_TRUE(logged("[screenshot view] message to post = 'ab\xEF\xBF\xBD\\nc'"));
    EXPECT_FALSE(hp.webView.isOpen());
    EXPECT_FALSE(view->screenshotImg);
    hp.wait(DISMISS_NATIVE_UI_DELAY - 1);
    EXPECT_FALSE(hp.webView.isOpen());
    hp.wait(1);
    EXPECT_TRUE(hp.webView.isOpen());
    EXPECT_EQ(hp.webView.url.rfind("html/confirm_accounts_en.html", 0), 0u);
}

TEST_F(ScreenshotViewTest, TheUploadingPictureIsUpOneFrameBeforeTheBlockingUpload) {
    show();
    submit("postmsg:submit=Hello");
    answerNext(200);
    send();
    EXPECT_TRUE(hp.http.requests.empty());
    // The upload blocks, so the picture needs a frame of its own to be drawn: the first 17 ms step
    // puts it up, the second sends the request.
    hp.wait(17);  // the next frame
    EXPECT_TRUE(view->isUploadEnabled);
    ASSERT_TRUE(view->uploadingImg);
    EXPECT_TRUE(hp.http.requests.empty());
    hp.wait(17);  // and the one after it
    ASSERT_EQ(hp.http.requests.size(), 1u);
    EXPECT_NE(hp.http.requests[0].body.find("\r\n\r\nHello\r\n"), std::string::npos);
    EXPECT_FALSE(view->uploadingImg);
    okTheUploadedNotice("photo_uploaded_en.png");
}

TEST_F(ScreenshotViewTest, TwoFailuresThenRetryAndSuccessCloseOnce) {
    globals.userPrefLang = "it";
    show();
    submit();
    // With no answer set, the request fails as if no server were there.
    send();  // no answer
    hp.wait(100);
    ASSERT_TRUE(hp.alert.isOpen());
    EXPECT_EQ(hp.alert.title, "Errore");
    EXPECT_EQ(hp.alert.message, "Impossibile stabilire conessione con il server");
    EXPECT_EQ(hp.alert.buttons, (std::vector<std::string>{"Riprova", "Annulla"}));
    answerNext(500, "down");
    // Buttons count from 1, so this is Riprova; it posts again without going back to the pages.
    hp.alert.answer(1);
    hp.wait(17);
    EXPECT_EQ(pictures().back(), "screenshot_uploading_en.png");  // English in every language
    hp.wait(100);
    ASSERT_TRUE(hp.alert.isOpen());
    EXPECT_EQ(hp.alert.message, "Errore sconosciuto, status=500");
    answerNext(200);
    hp.alert.answer(1);
    hp.wait(100);
    EXPECT_EQ(hp.http.requests.size(), 3u);
    okTheUploadedNotice("photo_uploaded_it.png");
}

TEST_F(ScreenshotViewTest, CancelOrDismissEndTheFlowOnce) {
    // 2 is the Cancel button, 0 an alert closed without a button.
    for (int answer : {2, 0}) {
        closes = 0;
        show();
        submit();
        send();
        hp.wait(100);
        ASSERT_TRUE(hp.alert.isOpen());
        hp.alert.answer(answer);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(hp.engine.stage().numChildren(), 0u);
        hp.wait(1000);
        EXPECT_EQ(closes, 1);
    }
}

TEST_F(ScreenshotViewTest, CancelOnTheMessagePageUndimsAtOnceAndClosesAfter200Ms) {
    show();
    hp.webView.report("postmsg:cancel");
    EXPECT_FALSE(view->alphaLayer);
    EXPECT_FALSE(view->screenshotImg);
    EXPECT_FALSE(hp.webView.isOpen());
    EXPECT_EQ(closes, 0);
    hp.wait(DISMISS_NATIVE_UI_DELAY);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(hp.http.requests.empty());
}

TEST_F(ScreenshotViewTest, CancelOnTheAccountsPageClosesWithoutUpload) {
    show();
    submit();
    // Unlike the cancel on the message page, this one closes with no delay.
    tap(SNS_BUTTON_CANCEL_X, SNS_BUTTON_Y);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(view->alphaLayer);
    EXPECT_TRUE(hp.http.requests.empty());
}

TEST_F(ScreenshotViewTest, DestroyedMidwayItCallsNothingAndLeavesNothing) {
    show();
    submit();
    send();
    // The view goes while the upload is still waiting for its frames; its pending steps must go
    // with it, or they would run on a destroyed object.
    view.reset();
    hp.wait(1000);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(hp.http.requests.empty());
    EXPECT_FALSE(hp.webView.isOpen());
    EXPECT_EQ(hp.engine.stage().numChildren(), 0u);
}

}  // namespace
}  // namespace dz
