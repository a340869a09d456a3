// Any answer the share service could give, as the game reads it: no answer at all with any
// error text, or any status with any body, for a player of any language. The input is
// "STATUS\nLANGUAGE\nERROR\nBODY" (a status that is not a whole number: no answer; the language
// cut to 16 bytes).
//
// The photo upload succeeds exactly on 200 and otherwise has a text to show. The win message
// shows the uploaded notice exactly on 200 and otherwise the error alert with the same text the
// upload shows; either way one tap ends the view, which calls back once and leaves nothing on the
// stage. Every console line is one well-formed line of bounded length, however long or binary
// the body.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "../support/check.h"
#include "../support/fuzz_assets.h"
#include "../support/scratch_folder.h"
#include "base/globals.h"
#include "input/orientation.h"
#include "platform/headless/headless_platform.h"
#include "sharing/localization.h"
#include "sharing/post_outcome.h"
#include "sharing/screenshot.h"
#include "sharing/send_win_game_msg_view.h"
#include "sharing/utf8.h"

namespace {

// The longest line the game writes about an answer: its own words and the escaped body it
// quotes, each byte at most four characters ("\xNN").
constexpr std::size_t MAX_LINE_BYTES = 200 + 4 * dz::MAX_LOGGED_ANSWER_BYTES;
constexpr std::size_t MAX_LANGUAGE_BYTES = 16;

using dz::fuzz::check;

struct Answer {
    dz::HttpResponse response;
    std::string language;
};

std::string_view nextLine(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == rest.npos ? rest.size() : end + 1);
    return line;
}

Answer answer(std::string_view rest) {
    Answer a;
    const std::string_view status = nextLine(rest);
    int value = 0;
    auto [end, error] = std::from_chars(status.data(), status.data() + status.size(), value);
    if (!status.empty() && error == std::errc() && end == status.data() + status.size())
        a.response.status = value;
    // The device's language code is short; what is fuzzed here is the answer.
    a.language = std::string(nextLine(rest).substr(0, MAX_LANGUAGE_BYTES));
    a.response.error = std::string(nextLine(rest));
    a.response.body = std::string(rest);
    return a;
}

void checkLines(const dz::headless::HeadlessConsole& console) {
    for (const std::string& line : console.lines) {
        check(line.size() <= MAX_LINE_BYTES && dz::isUtf8(line));
        for (std::size_t pos = 0; pos < line.size();) {
            dz::Utf8Step step = dz::decodeUtf8(line, pos);
            check(!dz::isControlCharacter(step.codePoint));
            pos += step.length;
        }
    }
}

// A headless machine on the generated pictures, with what a capture and the views need.
struct Machine {
    Machine(const std::string& assets, const dz::fuzz::ScratchFolder& documents,
            const std::string& language)
        : machine(assets, documents.path) {
        globals.userPrefLang = language;
        globals.DEVICE_ID = "device1";
        globals.WEB_SERVICE_HOST = "http://127.0.0.1:8765";
        globals.layers.SCREENSHOT_GROUP = std::make_shared<dz::Group>();
    }
    void tap(double x, double y) {
        machine.engine.dispatchTouch({1, x, y, dz::TouchPhase::Began, x, y, machine.engine.now()});
        machine.engine.dispatchTouch({1, x, y, dz::TouchPhase::Ended, x, y, machine.engine.now()});
    }

    dz::headless::HeadlessPlatform machine;
    dz::AppGlobals globals;
    dz::OrientationController orientation{machine.platform(), nullptr};
};

// The views show their pictures and pages: without them the win message is never sent.
std::string viewAssets() {
    std::string assets = dz::fuzz::fuzzAssets();
    std::error_code ignored;
    if (!std::filesystem::exists(assets + "/uipic/photo_uploaded_en.png", ignored)) {
        std::fprintf(stderr, "the views' pictures are not in %s: generate the asset tree\n",
                     assets.c_str());
        std::exit(2);
    }
    return assets;
}

// The error text the upload gives, or nothing when it succeeded.
std::optional<std::string> upload(Machine& m, const dz::HttpResponse& response) {
    auto controller = dz::newScreenshotController(m.machine.platform(), m.globals, m.orientation);
    check(controller->takeScreenshot());
    m.machine.http.nextResponse = response;
    dz::UploadResult result = controller->upload("hello");
    check(m.machine.http.requests.size() == 1);
    check(result.success == (response.status == 200));
    check(result.success == result.errorText.empty());
    if (result.success)
        return std::nullopt;
    return result.errorText;
}

// The same for the win message, read off what it shows.
std::optional<std::string> postWin(Machine& m, const dz::HttpResponse& response) {
    int closes = 0;
    dz::SendWinGameMsgView view(m.machine.platform(), m.globals);
    view.show([&closes] { ++closes; });
    m.machine.webView.report("view:activateSend");
    m.tap(dz::SNS_BUTTON_SEND_X, dz::SNS_BUTTON_Y);
    m.machine.http.nextResponse = response;
    m.machine.wait(dz::DISMISS_NATIVE_UI_DELAY);
    check(m.machine.http.requests.size() == 1 && !view.uploadingImg);
    std::optional<std::string> shown;
    if (view.uploadedImg) {
        check(!m.machine.alert.isOpen());
        m.tap(160, 270);  // OK
    } else {
        check(m.machine.alert.isOpen() && !m.machine.alert.message.empty());
        shown = m.machine.alert.message;
        m.machine.alert.answer(2);  // Cancel
    }
    check(closes == 1 && view.isClosed());
    check(m.machine.engine.stage().numChildren() == 0);
    return shown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const dz::fuzz::ScratchFolder documents("dz-answer-fuzz");
    static const std::string assets = viewAssets();
    const Answer a = answer(std::string_view(reinterpret_cast<const char*>(data), size));

    documents.clear();
    Machine photo(assets, documents, a.language);
    const std::optional<std::string> uploadError = upload(photo, a.response);
    checkLines(photo.machine.console);

    documents.clear();
    Machine win(assets, documents, a.language);
    const std::optional<std::string> winError = postWin(win, a.response);
    checkLines(win.machine.console);

    check(uploadError == winError);
    if (a.response.status && *a.response.status != 200)
        check(*uploadError == dz::httpErrorText(*a.response.status, a.language));
    return 0;
}
