/*
 * Reports a won game to the web service as a form post, once the player has confirmed the
 * accounts, and shows how it went. show() dims the screen and hands over to the accounts view,
 * whose send callback runs sendWinGameMsg(); that puts up the picture and lets post() follow after
 * a delay. post() blocks, then leads to the notice or to an alert whose Retry goes through
 * sendWinGameMsg() again. finish() and destroy() clear the screen in the same way, but only
 * finish() calls the owner back.
 */
#include "sharing/send_win_game_msg_view.h"

#include "base/globals.h"
#include "platform/platform.h"
#include "sharing/localization.h"
#include "sharing/message_text.h"
#include "sharing/post_outcome.h"
#include "sharing/share_screen.h"
#include "sharing/web_bridge.h"

namespace dz {

namespace {

constexpr const char* LOG_PREFIX = "[send win game message view] ";

const PageMap& uploadingPictures() {
    static const PageMap map{{"en", "screenshot_uploading_en.png"},
                             {"it", "screenshot_uploading_it.png"},
                             {"jp", "screenshot_uploading_jp.png"},
                             {"zh", "screenshot_uploading_zh.png"}};
    return map;
}

}  // namespace

std::string formBody(const std::vector<TextField>& fields) {
    std::string body;
    for (const auto& field : fields) {
        // A field adds at least its "=", so the body is empty for the first field only: "cid" with
        // "7" and "lang" with "en" give "cid=7&lang=en". No fields give an empty text.
        if (!body.empty()) {
            body += '&';
        }
        body += percentEncode(field.name) + "=" + percentEncode(field.value);
    }
    return body;
}

SendWinGameMsgView::SendWinGameMsgView(Platform& platform, const AppGlobals& globals)
    : platform_(platform), globals_(globals) {}

SendWinGameMsgView::~SendWinGameMsgView() {
    destroy();
}

void SendWinGameMsgView::log(const std::string& text) {
    platform_.console.line(LOG_PREFIX + text);
}

void SendWinGameMsgView::show(Callback onComplete) {
    // Checked before anything is put up, since without the callback the owner could not learn that
    // the view has ended. The return keeps the rest from running should exit() come back.
    if (!onComplete) {
        platform_.console.line("FATAL: no on complete callback function provided");
        platform_.exitHandler.exit(-1);
        return;
    }
    onCompleteCallback = std::move(onComplete);
    alphaLayer = newDimmingLayer(platform_, DIALOG_TRANSPARENCY, DIALOG_TRANSPARENCY);
    snsConfirmView_ = newSnsConfirmView(platform_, globals_);
    snsConfirmView_->show([this] { sendWinGameMsg(); }, [this] { finish(); });
}

void SendWinGameMsgView::sendWinGameMsg() {
    if (closed_) {
        return;
    }
    // The method is public and may run while a picture is still up; overwriting the pointer would
    // leave the old one on the stage.
    removeNode(uploadingImg);
    uploadingImg = newLocalizedPicture(platform_, uploadingPictures(), globals_.userPrefLang,
                                       NOTICE_CENTRE.x, NOTICE_CENTRE.y);
    // The confirmation's web view is gone and the picture drawn before the post blocks.
    delay_ = platform_.engine.after(DISMISS_NATIVE_UI_DELAY, [this] { post(); });
}

void SendWinGameMsgView::post() {
    // Built once and used for both the log and the request, so that the length below counts the
    // encoded bytes that are sent.
    const std::string body = formBody({{"cid", globals_.DEVICE_ID},
                                       {"arch", platform_.device.architecture()},
                                       {"type", "zibbo_success"},
                                       {"lang", globals_.userPrefLang},
                                       {"edition", APP_EDITION},
                                       {"version", APP_VERSION}});
    log("post data: " + logEscaped(body));
    HttpResponse response =
        platform_.http.post(globals_.WEB_SERVICE_HOST + WIN_MESSAGE_PATH,
                            {{"Content-Type", "application/x-www-form-urlencoded"},
                             {"Content-Length", std::to_string(body.size())}},
                            {body});
    // Taken off before the outcome is looked at, because the "uploaded" notice is centred on the
    // same point.
    removeNode(uploadingImg);
    // Without a status there was no HTTP answer to judge: the technical error goes to the log, and
    // the player reads the localized connection message.
    if (!response.status) {
        log("win game message post error: " + logEscaped(response.error));
        showError(
            getLocalizedMsg(ERR_SCREENSHOT_UPLOAD_NO_CONNECTION_TO_SERVER, globals_.userPrefLang));
        return;
    }
    const int status = *response.status;
    const std::string answer = loggedAnswer(response.body);
    // Only 200 counts as posted; a 204, for instance, ends in the error alert just like a 404 or a
    // 500.
    if (status == 200) {
        log("win game message posted, server response=" + answer);
        showUploaded();
        return;
    }
    log(std::string(status == 404 ? "win game message post service not found"
                                  : "win game message post error") +
        ", status=" + std::to_string(status) + ", response =" + answer);
    showError(httpErrorText(status, globals_.userPrefLang));
}

void SendWinGameMsgView::showUploaded() {
    showUploadedNotice(platform_, globals_.userPrefLang, uploadedImg, okButton,
                       [this] { finish(); });
}

void SendWinGameMsgView::showError(const std::string& errorText) {
    showRetryAlert(
        platform_, globals_.userPrefLang, errorText,
        [this] {
            if (!closed_) {
                // This delay stands between the alert and the picture; sendWinGameMsg() then waits
                // once more before it posts.
                delay_ =
                    platform_.engine.after(DISMISS_NATIVE_UI_DELAY, [this] { sendWinGameMsg(); });
            }
        },
        [this] { finish(); });
}

void SendWinGameMsgView::finish() {
    if (closed_) {
        return;
    }
    // The screen is cleared and closed_ set before the callback, which may delete this view; no
    // member may be used after it.
    destroy();
    callOnce(onCompleteCallback);
}

void SendWinGameMsgView::destroy() {
    closed_ = true;
    delay_.cancel();
    if (snsConfirmView_) {
        snsConfirmView_->destroy();
    }
    removeNode(uploadingImg);
    removeNode(uploadedImg);
    removeNode(okButton);
    removeNode(alphaLayer);
}

}  // namespace dz
