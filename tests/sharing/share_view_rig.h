#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/machine_test.h"
#include "base/globals.h"
#include "input/orientation.h"

namespace dz::testing {

inline const std::string GENERATED_ASSETS = DZ_BINARY_DIR "/assets";

// A headless machine on the generated pictures and pages, with the screen layers a capture
// needs, an orientation controller and an English player's globals.
class ShareViewTest : public test::MachineTest {
  protected:
    ShareViewTest() : MachineTest(GENERATED_ASSETS), orientation(platform, nullptr) {
        globals.userPrefLang = "en";
        globals.DEVICE_ID = "device1";
        globals.WEB_SERVICE_HOST = "http://127.0.0.1:8765";
        globals.layers.SCREENSHOT_GROUP = std::make_shared<Group>();
    }
    void SetUp() override {
        if (!std::filesystem::exists(GENERATED_ASSETS + "/uipic/photo_frame.png")) {
            GTEST_SKIP() << "the asset tree is not generated in this build";
        }
    }
    void tap(double x, double y) {
        hp.engine.dispatchTouch({1, x, y, TouchPhase::Began, x, y, hp.engine.now()});
        hp.engine.dispatchTouch({1, x, y, TouchPhase::Ended, x, y, hp.engine.now()});
    }
    void answerNext(std::optional<int> status, std::string body = {}) {
        hp.http.nextResponse = {status, std::move(body), status ? "" : "connection refused"};
    }
    // The confirmation page reports it is ready; Send is pressed.
    void send() {
        hp.webView.report("view:activateSend");
        tap(SNS_BUTTON_SEND_X, SNS_BUTTON_Y);
    }
    bool logged(const std::string& line) const {
        return std::find(lines().begin(), lines().end(), line) != lines().end();
    }
    std::vector<std::string> pictures() {
        std::vector<std::string> out;
        for (const auto& child : hp.engine.stage().children()) {
            if (child->kind() == DisplayKind::Picture) {
                std::string path = static_cast<const Picture&>(*child).path();
                out.push_back(path.substr(path.rfind('/') + 1));
            }
        }
        return out;
    }

    // The uploaded notice `picture` is on top and the flow still open; its OK button ends the
    // flow once and leaves nothing on the screen.
    void okTheUploadedNotice(const std::string& picture) {
        EXPECT_EQ(pictures().back(), picture);
        EXPECT_EQ(closes, 0);
        tap(160, 270);
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(hp.engine.stage().numChildren(), 0u);
    }

    AppGlobals globals;
    OrientationController orientation;
    int closes = 0;
};

}  // namespace dz::testing
