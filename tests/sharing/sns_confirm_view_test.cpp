// The account confirmation view: its buttons, its page's commands, and exactly one callback
// whatever the order in which the player and the page act.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/machine_test.h"
#include "base/globals.h"
#include "sharing/sns_confirm_view.h"

namespace dz {
namespace {

const std::string GENERATED = DZ_BINARY_DIR "/assets";

class SnsConfirmViewTest : public test::MachineTest {
  protected:
    SnsConfirmViewTest() : MachineTest(GENERATED) {
        globals.userPrefLang = "en";
        globals.DEVICE_ID = "device1";
    }
    // One known image stands for the whole generated tree. Without it the tests are skipped rather
    // than failed, as a build may leave the assets out.
    void SetUp() override {
        if (!std::filesystem::exists(GENERATED + "/html/im/send.png")) {
            GTEST_SKIP() << "the asset tree is not generated in this build";
        }
    }
    // May be called again within a test: the new view then takes the place of the old one. The
    // callbacks only append to calls, so its size counts them and its contents name them in order.
    void show() {
        view = newSnsConfirmView(platform, globals);
        view->show([this] { calls.push_back("send"); }, [this] { calls.push_back("cancel"); });
    }
    // Both touches have the same id and position, which makes a tap without movement. They go
    // through the engine and not straight to a button, so a tap on a removed or disabled button
    // has to come to nothing by itself.
    void tap(double x, double y) {
        hp.engine.dispatchTouch({1, x, y, TouchPhase::Began, x, y, hp.engine.now()});
        hp.engine.dispatchTouch({1, x, y, TouchPhase::Ended, x, y, hp.engine.now()});
    }
    void tapCancel() { tap(SNS_BUTTON_CANCEL_X, SNS_BUTTON_Y); }
    void tapSend() { tap(SNS_BUTTON_SEND_X, SNS_BUTTON_Y); }
    // Counts in the trace instead of asking the web view, so a page that opened and closed again
    // is still counted.
    int opens() const {
        return static_cast<int>(std::count_if(
            hp.trace.lines.begin(), hp.trace.lines.end(),
            [](const std::string& l) { return l.find(" webview open ") != std::string::npos; }));
    }
    // Nothing of the view is left: no page, no button, no pending step.
    void expectGone() {
        EXPECT_FALSE(hp.webView.isOpen());
        EXPECT_FALSE(view->publishCancelBtn);
        EXPECT_FALSE(view->publishSendBtn);
        // A timer left behind could reopen the page or call back after the end.
        EXPECT_EQ(hp.engine.pendingTimers(), 0u);
        EXPECT_EQ(hp.engine.stage().numChildren(), 0u);
    }

    AppGlobals globals;
    std::unique_ptr<SnsConfirmView> view;
    std::vector<std::string> calls;
};

TEST_F(SnsConfirmViewTest, OpensItsPageOverTheUpperScreenWithCancelBelow) {
    show();
    EXPECT_TRUE(hp.webView.isOpen());
    EXPECT_EQ(hp.webView.url, "html/confirm_accounts_en.html?cid=device1");
    // The page ends above the strip kept for the buttons, so it can't cover them.
    EXPECT_EQ(hp.webView.area.height, CONTENT_HEIGHT - SNS_BUTTON_AREA_HEIGHT);
    EXPECT_TRUE(view->publishCancelBtn);
    EXPECT_FALSE(view->publishSendBtn);  // on iOS only once the page is ready
    EXPECT_EQ(lines().back(),
              "[sns confirm view] load view with URL=html/confirm_accounts_en.html?cid=device1");
}

TEST_F(SnsConfirmViewTest, AndroidHasSendAtOnceAndSaysSoInTheQuery) {
    globals.platformIsAndroid = true;
    globals.userPrefLang = "zh";
    show();
    EXPECT_EQ(hp.webView.url, "html/confirm_accounts_zh.html?cid=device1&android=true");
    EXPECT_TRUE(view->publishSendBtn);
}

TEST_F(SnsConfirmViewTest, ActivateSendMakesOneButtonAndNoneAfterTheClose) {
    show();
    EXPECT_FALSE(hp.webView.report("view:activateSend"));  // the page stays where it is
    auto first = view->publishSendBtn;
    // A page may send the command twice; the comparison shows that the repeat keeps the first
    // button instead of laying a second one over it.
    hp.webView.report("view:activateSend");
    EXPECT_EQ(view->publishSendBtn, first);
    tapCancel();
    // A late activation must not bring Send back, since a tap on it could give a second callback.
    view->activateSendButton();
    EXPECT_FALSE(view->publishSendBtn);
    EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
    expectGone();
}

TEST_F(SnsConfirmViewTest, SnsReopensThePageWithTheSameQuery) {
    show();
    const std::string url = hp.webView.url;
    // The page closes at once and comes back after 200 ms. The waits of 199 and 1 ms pin that
    // moment from both sides.
    hp.webView.report("sns:link?network=x");
    EXPECT_FALSE(hp.webView.isOpen());
    hp.wait(199);
    EXPECT_FALSE(hp.webView.isOpen());
    hp.wait(1);
    EXPECT_TRUE(hp.webView.isOpen());
    EXPECT_EQ(hp.webView.url, url);
    EXPECT_TRUE(view->publishCancelBtn);  // the buttons stay as they are
    EXPECT_TRUE(calls.empty());
}

TEST_F(SnsConfirmViewTest, ViewCloseDisablesTheButtonsAtOnce) {
    show();
    hp.webView.report("view:activateSend");
    // Commands match by their beginning, so the extra text still makes this a view:close.
    hp.webView.report("view:close-and-more");
    EXPECT_FALSE(hp.webView.isOpen());
    // Both taps fall into the 200 ms between the command and the callback. A button still live
    // here would add "send" or a second "cancel" to calls.
    tapSend();
    tapCancel();
    EXPECT_TRUE(calls.empty());
    hp.wait(200);
    EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
    expectGone();
}

TEST_F(SnsConfirmViewTest, OtherUrlsFollowTheBridgeRules) {
    show();
    // The result of report says whether the page itself may load the URL: true for a local page,
    // false for a web link, which goes to the browser, and false for a refused URL, which goes
    // nowhere.
    EXPECT_TRUE(hp.webView.report("html/confirm_accounts_en.html?cid=device1"));
    EXPECT_FALSE(hp.webView.report("https://example.com/"));
    EXPECT_FALSE(hp.webView.report("file:///etc/passwd"));
    EXPECT_EQ(hp.links.opened, std::vector<std::string>{"https://example.com/"});
    EXPECT_TRUE(hp.webView.isOpen());
    EXPECT_TRUE(calls.empty());
}

TEST_F(SnsConfirmViewTest, TheSimulatorShowsAStandInThatReadiesItself) {
    globals.isSimulator = true;
    show();
    EXPECT_FALSE(hp.webView.isOpen());
    EXPECT_EQ(hp.engine.stage().numChildren(), 2u);  // the stand-in and Cancel
    hp.wait(500);
    EXPECT_TRUE(view->publishSendBtn);
    hp.wait(1600);
    EXPECT_EQ(hp.engine.stage().numChildren(), 2u);  // Cancel and Send; the stand-in faded
    tapSend();
    EXPECT_EQ(calls, std::vector<std::string>{"send"});
    expectGone();
}

TEST_F(SnsConfirmViewTest, AMissingCallbackEndsTheProgram) {
    view = newSnsConfirmView(platform, globals);
    // Only the cancel callback is missing, which is enough to stop the view. The headless exit
    // handler records the code and lets the test go on, so it can check that no page was opened.
    view->show([] {}, nullptr);
    EXPECT_EQ(lines().back(), "FATAL: no cancel callback function provided");
    EXPECT_EQ(hp.exitHandler.exitCode, -1);
    EXPECT_FALSE(hp.webView.isOpen());
}

TEST_F(SnsConfirmViewTest, DestroyEndsTheViewWithoutACallback) {
    show();
    // This leaves a reopening due in 200 ms. Destroy has to drop it, or the page would open a
    // second time during the long wait and opens() would give 2.
    hp.webView.report("sns:");
    view->destroy();
    hp.wait(1000);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(opens(), 1);
    expectGone();
}

// Every order of the four ways out, one right after the other (well within the 200 ms waits)
// or spaced by 300 ms: the first that reaches the view decides, the others do nothing, and
// nothing of the view is left.
TEST_F(SnsConfirmViewTest, ExactlyOneCallbackInEveryOrder) {
    std::vector<std::string> events{"cancel", "close", "send", "sns"};
    for (double gap : {10.0, 300.0}) {
        // next_permutation walks from the current order to the last one in sorting order, so a
        // sorted start is needed to visit all 24 orders. With two gaps that makes 48 rounds.
        std::sort(events.begin(), events.end());
        do {
            hp.trace.lines.clear();
            calls.clear();
            globals.platformIsAndroid = true;  // Send is there from the start
            show();
            std::string decided;
            for (const std::string& e : events) {
                // Both states are read before the event acts, as the event itself may close the
                // page or remove the buttons.
                const bool open = hp.webView.isOpen();
                const bool buttons = view->publishCancelBtn != nullptr;
                if (e == "cancel" || e == "send") {
                    e == "cancel" ? tapCancel() : tapSend();
                    if (decided.empty() && buttons) {
                        decided = e;
                    }
                } else if (open) {
                    // A page that is closed can't report anything, so its events are left out.
                    // After "sns" with a gap of 10 the page is still away and a following "close"
                    // does nothing; with a gap of 300 it is back, and "close" decides.
                    hp.webView.report(e == "close" ? "view:close" : "sns:");
                    if (e == "close" && decided.empty()) {
                        // A close by the page arrives through the cancel callback, so that is the
                        // name to expect. "sns" decides nothing, as it only reloads the page.
                        decided = "cancel";
                    }
                }
                hp.wait(gap);
            }
            // Lets the last 200 ms wait run out; with the short gap a final "close" has not called
            // back yet.
            hp.wait(1000);
            std::string order;
            for (const auto& e : events) {
                order += e + " ";
            }
            SCOPED_TRACE(order + "gap " + std::to_string(gap));
            EXPECT_EQ(calls, std::vector<std::string>{decided});
            EXPECT_TRUE(view->isClosed());
            expectGone();
        } while (std::next_permutation(events.begin(), events.end()));
    }
}

}  // namespace
}  // namespace dz
