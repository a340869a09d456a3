/*
 * Leads the player from a fresh screenshot to a posted photo. show() puts up the dimming and the
 * preview and opens the message page, whose URLs arrive in onUrl(): a submit stores the decoded
 * text in `message` and goes on to the accounts view, a cancel ends the flow. Send in the accounts
 * view starts the upload, and its result leads to the notice or to an alert. The steps are chained
 * by callbacks and delays that capture `this`, so destroy() cancels both subscriptions and sets
 * closed_, which finish(), onUrl() and showAccounts() check first.
 */
#include "sharing/screenshot_view.h"

#include <algorithm>

#include "base/globals.h"
#include "platform/platform.h"
#include "sharing/message_text.h"
#include "sharing/share_screen.h"
#include "sharing/web_bridge.h"

namespace dz {

namespace {

constexpr const char* LOG_PREFIX = "[screenshot view] ";
constexpr Point PHOTO_PIVOT{160, 300};
constexpr double PHOTO_TILT = 6.8;

const PageMap& messagePages() {
    static const PageMap map{{"en", "postmsg_en.html"},
                             {"it", "postmsg_it.html"},
                             {"jp", "postmsg_jp.html"},
                             {"zh", "postmsg_zh.html"}};
    return map;
}

// The photo upload shows the English picture in every language.
const PageMap& uploadingPictures() {
    // With "en" alone in the map, the lookup falls back to it for every other language.
    static const PageMap map{{"en", "screenshot_uploading_en.png"}};
    return map;
}

}  // namespace

std::string decodeSubmittedMessage(const std::string& url) {
    auto equals = url.find('=');
    if (equals == std::string::npos) {
        return {};
    }
    // Only the first "=" separates: "postmsg:submit=a=b" gives "a=b".
    std::string text = url.substr(equals + 1);
    // The plus signs go before the percent decoding, so that an encoded plus survives: "a+b%2Bc"
    // becomes "a b%2Bc" and then "a b+c". In the other order both would end as spaces.
    std::replace(text.begin(), text.end(), '+', ' ');
    text = percentDecode(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only the CR of a pair is dropped, and its LF is copied on the next round; a CR on its
        // own stays.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        out += text[i];
    }
    return out;
}

ScreenshotView::ScreenshotView(Platform& platform, const AppGlobals& globals,
                               ScreenshotController& screenshotController, Callback onClose)
    : platform_(platform),
      globals_(globals),
      screenshotController_(screenshotController),
      onClose_(std::move(onClose)) {}

// After finish() this runs destroy() a second time: the nodes are null and webViewOpen_ is false
// by then, so nothing is removed or closed twice.
ScreenshotView::~ScreenshotView() {
    destroy();
}

void ScreenshotView::log(const std::string& text) {
    platform_.console.line(LOG_PREFIX + text);
}

void ScreenshotView::show() {
    // Black at 185 of 255 (DIALOG_TRANSPARENCY - 40) at the top to opaque at the bottom.
    alphaLayer = newDimmingLayer(platform_, DIALOG_TRANSPARENCY - 40, 255);
    showPreview();
    showPostMessageView();
}

void ScreenshotView::showPreview() {
    // An earlier preview goes first; otherwise its nodes would stay on the stage with nothing left
    // to remove them by.
    removePreview();
    screenshotImg = screenshotController_.getScreenshotImage();
    // A photo that cannot be read has no size to scale by: no preview then.
    if (!screenshotImg || screenshotImg->width <= 0) {
        screenshotImg.reset();
        log("ERROR - could not read the screenshot to preview");
        return;
    }
    // Turned about the centre of its upper square, the world square of the capture.
    const double w = screenshotImg->width;
    screenshotImg->pivotX = w / 2;
    screenshotImg->pivotY = w / 2;
    // Whatever the width of the file, the photo comes out half of WORLD_WIDTH wide; one factor for
    // both axes keeps its proportions.
    screenshotImg->xScale = screenshotImg->yScale = 0.5 * WORLD_WIDTH / w;
    screenshotImg->setPosition(PHOTO_PIVOT.x, PHOTO_PIVOT.y);
    // The rotation at the capture is taken off the tilt: a capture at 0 is shown at 6.8, one at 90
    // at -83.2.
    screenshotImg->rotation = PHOTO_TILT - screenshotController_.rotation;
    platform_.engine.stage().insert(screenshotImg);
    photoFrameImg = platform_.pictures.load(
        platform_.files.assetPath(std::string(UI_PIC_DIR) + "photo_frame.png"));
    if (photoFrameImg) {
        photoFrameImg->setPosition(PHOTO_PIVOT.x - photoFrameImg->width / 2,
                                   PHOTO_PIVOT.y - photoFrameImg->height / 2);
        platform_.engine.stage().insert(photoFrameImg);
    }
}

void ScreenshotView::showPostMessageView() {
    std::vector<QueryParameter> query{{"cid", globals_.DEVICE_ID}};
    if (globals_.platformIsAndroid) {
        query.push_back({"android", "true"});
    }
    const std::string url = pageUrl(localizedPage(messagePages(), globals_.userPrefLang), query);
    log("load view with URL=" + url);
    webViewOpen_ = true;
    platform_.webView.open({0, 0, CONTENT_WIDTH, CONTENT_HEIGHT}, url,
                           [this](const std::string& u) { return onUrl(u); });
}

bool ScreenshotView::onUrl(const std::string& url) {
    if (closed_) {
        return false;
    }
    if (isCommand(url, "postmsg:submit")) {
        closeWebView();
        message = cleanMessage(decodeSubmittedMessage(url));
        log("message to post = '" + logEscaped(*message) + "'");
        removePreview();
        // The accounts view opens a web view of its own, so it waits until this one has had time
        // to go. The dimming stays up meanwhile. Holding the timer in delay_ lets destroy() cancel
        // it.
        delay_ = platform_.engine.after(DISMISS_NATIVE_UI_DELAY, [this] { showAccounts(); });
        return false;
    }
    if (isCommand(url, "postmsg:cancel")) {
        closeWebView();
        // Unlike after a submit, the dimming goes at once; finish() comes after the delay and
        // finds these nodes already gone.
        removeNode(alphaLayer);
        removePreview();
        delay_ = platform_.engine.after(DISMISS_NATIVE_UI_DELAY, [this] { finish(); });
        return false;
    }
    return answerOtherUrl(platform_.console, platform_.links, LOG_PREFIX, url);
}

void ScreenshotView::showAccounts() {
    if (closed_) {
        return;
    }
    snsConfirmView_ = newSnsConfirmView(platform_, globals_);
    snsConfirmView_->show([this] { startUpload(); }, [this] { finish(); });
}

// The upload blocks the thread: the uploading picture is put up on one frame and the request
// made on the next, so that the picture is on the screen while it waits.
void ScreenshotView::startUpload() {
    // Reset on each start, so that a Retry also gets its one frame for the picture before the
    // request blocks.
    isUploadEnabled = false;
    uploadFrames_ = platform_.engine.onFrame([this](double) { onUploadFrame(); });
}

void ScreenshotView::onUploadFrame() {
    if (!isUploadEnabled) {
        isUploadEnabled = true;
        uploadingImg = newLocalizedPicture(platform_, uploadingPictures(), globals_.userPrefLang,
                                           NOTICE_CENTRE.x, NOTICE_CENTRE.y);
        return;
    }
    // Cancelled before the request, so that no later frame posts the photo again.
    uploadFrames_.cancel();
    UploadResult result = screenshotController_.upload(message.value_or(""));
    removeNode(uploadingImg);
    if (result.success) {
        showUploaded();
    } else {
        showError(result.errorText);
    }
}

void ScreenshotView::showUploaded() {
    showUploadedNotice(platform_, globals_.userPrefLang, uploadedImg, okButton,
                       [this] { finish(); });
}

void ScreenshotView::showError(const std::string& errorText) {
    // Retry goes straight back to the upload with the stored message; neither the text nor the
    // accounts are asked for again.
    showRetryAlert(
        platform_, globals_.userPrefLang, errorText,
        [this] {
            if (!closed_) {
                startUpload();
            }
        },
        [this] { finish(); });
}

void ScreenshotView::removePreview() {
    removeNode(screenshotImg);
    removeNode(photoFrameImg);
}

void ScreenshotView::closeWebView() {
    // The accounts view shares the same platform web view, so the flag limits the closing to a
    // page that this view opened itself.
    if (webViewOpen_) {
        platform_.webView.close();
        webViewOpen_ = false;
    }
}

void ScreenshotView::finish() {
    if (closed_) {
        return;
    }
    // destroy() comes first: it sets closed_, which turns a second finish() away, and clears the
    // screen before the owner hears of the end. The callback may delete this view, so nothing may
    // touch a member after it.
    destroy();
    callOnce(onClose_);
}

void ScreenshotView::destroy() {
    closed_ = true;
    uploadFrames_.cancel();
    delay_.cancel();
    closeWebView();
    if (snsConfirmView_) {
        snsConfirmView_->destroy();
    }
    removePreview();
    removeNode(uploadingImg);
    removeNode(uploadedImg);
    removeNode(okButton);
    removeNode(alphaLayer);
}

}  // namespace dz
