/*
 * Gives the sharing tests a machine whose globals are ready for use, and helpers to queue an HTTP
 * answer and to search the logged lines. A test queues its answer before the code under test sends
 * the request, because nextResponse is a single slot that a second call overwrites.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../support/machine_test.h"
#include "base/globals.h"
#include "input/orientation.h"

namespace dz::testing {

// A headless machine with the screen layers a capture needs, an orientation controller and the
// globals of an English player.
class SharingTest : public test::MachineTest {
  protected:
    SharingTest() : MachineTest(DZ_TEST_DATA_DIR "/game"), orientation(platform, nullptr) {
        globals.userPrefLang = "en";
        globals.DEVICE_ID = "abc123";
        globals.WEB_SERVICE_HOST = "http://127.0.0.1:8765";
        globals.layers.SCREENSHOT_GROUP = std::make_shared<Group>();
    }

    int countLogged(const std::string& line) const {
        return static_cast<int>(std::count(lines().begin(), lines().end(), line));
    }
    bool logged(const std::string& line) const { return countLogged(line) > 0; }
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test.
    std::vector<std::string> linesWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& line : lines()) {
            if (line.rfind(prefix, 0) == 0) {
                out.push_back(line);
            }
        }
        return out;
    }
    // No status means that no HTTP answer came at all, and only then is there an error text: 500
    // still counts as an answer and leaves it empty.
    void answerNext(std::optional<int> status, std::string body = {}) {
        hp.http.nextResponse = {status, std::move(body), status ? "" : "connection refused"};
    }

    AppGlobals globals;
    OrientationController orientation;
};

}  // namespace dz::testing
