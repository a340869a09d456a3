/*
 * Lets the player check the accounts on a web page and choose Send or Cancel with buttons below
 * it. show() stores the callbacks, opens the page and puts up Cancel; Send follows at once on
 * Android, and elsewhere when "view:activateSend" arrives in onUrl(). A button, or the page's own
 * close command, leads to finish(), which clears the screen and calls one callback. closing_
 * covers the wait between the close command and finish(), and finished_ the time after the end;
 * buttons and commands have no effect while either is set.
 */
#include "sharing/sns_confirm_view.h"

#include "base/globals.h"
#include "platform/platform.h"
#include "sharing/web_bridge.h"

namespace dz {

namespace {

constexpr const char* LOG_PREFIX = "[sns confirm view] ";
// The page leaves a strip of SNS_BUTTON_AREA_HEIGHT free at the bottom, so that the web view does
// not cover the buttons.
constexpr Rect PAGE_AREA{0, 0, CONTENT_WIDTH, CONTENT_HEIGHT - SNS_BUTTON_AREA_HEIGHT};
// The simulator has no web view: a stand-in fades away and the page's "ready" comes by itself.
constexpr double STAND_IN_FADE_MS = 2000;
constexpr double STAND_IN_ACTIVATE_MS = 500;

const PageMap& pages() {
    static const PageMap map{{"en", "confirm_accounts_en.html"},
                             {"it", "confirm_accounts_it.html"},
                             {"jp", "confirm_accounts_jp.html"},
                             {"zh", "confirm_accounts_zh.html"}};
    return map;
}

}  // namespace

SnsConfirmView::SnsConfirmView(Platform& platform, const AppGlobals& globals)
    : platform_(platform), globals_(globals) {}

SnsConfirmView::~SnsConfirmView() {
    destroy();
}

std::unique_ptr<SnsConfirmView> newSnsConfirmView(Platform& platform, const AppGlobals& globals) {
    return std::make_unique<SnsConfirmView>(platform, globals);
}

void SnsConfirmView::log(const std::string& text) {
    platform_.console.line(LOG_PREFIX + text);
}

void SnsConfirmView::show(Callback send, Callback cancel) {
    // Both callbacks are checked before either is stored or anything is shown, so a missing one
    // leaves no half-open view behind.
    for (auto [callback, text] : {std::pair{&send, "no send callback function provided"},
                                  {&cancel, "no cancel callback function provided"}}) {
        if (!*callback) {
            platform_.console.line(std::string("FATAL: ") + text);
            platform_.exitHandler.exit(-1);
            return;
        }
    }
    sendCallback = std::move(send);
    cancelCallback = std::move(cancel);
    showAccounts();
    showSendCancel();
}

// Runs at the start and again from reopenTimer_ after an "sns:" command; the buttons stay up while
// the page is loaded anew.
void SnsConfirmView::showAccounts() {
    if (finished_) {
        return;
    }
    std::vector<QueryParameter> query{{"cid", globals_.DEVICE_ID}};
    if (globals_.platformIsAndroid) {
        query.push_back({"android", "true"});
    }
    const std::string url = pageUrl(localizedPage(pages(), globals_.userPrefLang), query);
    log("load view with URL=" + url);
    // webViewOpen_ stays false on this branch, so close() will not close a web view that was never
    // opened.
    if (globals_.isSimulator) {
        showStandIn();
        return;
    }
    webViewOpen_ = true;
    platform_.webView.open(PAGE_AREA, url, [this](const std::string& u) { return onUrl(u); });
}

void SnsConfirmView::showStandIn() {
    // One still fading is taken off before its pointer is overwritten, or it would stay on the
    // stage.
    if (standIn_) {
        standIn_->removeSelf();
    }
    standIn_ = newRect(platform_.engine.stage(), PAGE_AREA.left, PAGE_AREA.top, PAGE_AREA.width,
                       PAGE_AREA.height);
    TweenSpec fade;
    fade.time = STAND_IN_FADE_MS;
    fade.alpha = 0;
    fade.onComplete = [this] {
        if (standIn_) {
            standIn_->removeSelf();
            standIn_.reset();
        }
    };
    standInFade_ = platform_.engine.tween(standIn_, fade);
    // Goes through onUrl() like a command from a real page, so the same checks decide whether Send
    // appears.
    activateTimer_ =
        platform_.engine.after(STAND_IN_ACTIVATE_MS, [this] { onUrl("view:activateSend"); });
}

void SnsConfirmView::showSendCancel() {
    // An existing Cancel button means the buttons are already up, so a repeated call adds no
    // second one.
    if (finished_ || publishCancelBtn) {
        return;
    }
    const std::string cancel = platform_.files.assetPath(std::string(HTML_DIR) + "im/cancel.png");
    publishCancelBtn = newPushButton(platform_.engine, platform_.pictures, platform_.engine.stage(),
                                     cancel, cancel, SNS_BUTTON_CANCEL_X, SNS_BUTTON_Y, [this] {
                                         // During the wait after "view:close" the button is still
                                         // on the screen, but the end is already under way.
                                         if (!closing_) {
                                             finish(cancelCallback);
                                         }
                                     });
    if (globals_.platformIsAndroid) {
        activateSendButton();
    }
}

void SnsConfirmView::activateSendButton() {
    // A page that is loaded again may send its command again, yet there is only one Send button.
    // Requiring Cancel keeps Send from appearing before showSendCancel() has run or after close().
    if (publishSendBtn || !publishCancelBtn || closing_ || finished_) {
        return;
    }
    const std::string send = platform_.files.assetPath(std::string(HTML_DIR) + "im/send.png");
    publishSendBtn = newPushButton(platform_.engine, platform_.pictures, platform_.engine.stage(),
                                   send, send, SNS_BUTTON_SEND_X, SNS_BUTTON_Y, [this] {
                                       if (!closing_) {
                                           finish(sendCallback);
                                       }
                                   });
}

// Every command keeps the page where it is (the answer false); the view itself closes the web
// view where the command asks for it.
bool SnsConfirmView::onUrl(const std::string& url) {
    if (finished_ || closing_) {
        return false;
    }
    if (isCommand(url, "sns:")) {
        platform_.webView.close();
        webViewOpen_ = false;
        // The page comes back after the delay. The timer is kept so that a close in the meantime
        // can stop it.
        reopenTimer_ = platform_.engine.after(DISMISS_NATIVE_UI_DELAY, [this] { showAccounts(); });
        return false;
    }
    if (isCommand(url, "view:close")) {
        // Set before the wait, so that neither a button nor a further command can change the
        // outcome, which is now cancel. The pending reopening is stopped too, or the page would
        // come back during the wait.
        closing_ = true;
        reopenTimer_.cancel();
        platform_.webView.close();
        webViewOpen_ = false;
        closeTimer_ =
            platform_.engine.after(DISMISS_NATIVE_UI_DELAY, [this] { finish(cancelCallback); });
        return false;
    }
    if (isCommand(url, "view:activateSend")) {
        activateSendButton();
        return false;
    }
    return answerOtherUrl(platform_.console, platform_.links, LOG_PREFIX, url);
}

void SnsConfirmView::close() {
    // The timers and the fade go first: they capture `this`, and one that fired later could reopen
    // the page or end the view again.
    reopenTimer_.cancel();
    closeTimer_.cancel();
    activateTimer_.cancel();
    standInFade_.cancel();
    if (webViewOpen_) {
        platform_.webView.close();
        webViewOpen_ = false;
    }
    // The loop runs over the addresses of the members, so that reset() empties the members
    // themselves and a second close() finds nothing to remove.
    for (auto* node : {&publishCancelBtn, &publishSendBtn}) {
        if (*node) {
            (*node)->removeSelf();
            node->reset();
        }
    }
    if (standIn_) {
        standIn_->removeSelf();
        standIn_.reset();
    }
}

void SnsConfirmView::finish(const Callback& callback) {
    if (finished_) {
        return;
    }
    // Set before close() and the callback, so that a finish() reached from within either returns
    // at once.
    finished_ = true;
    close();
    // A copy: the callback may well destroy this view.
    Callback once = callback;
    // `callback` refers to one of these two members, so the copy has to be made before they are
    // emptied.
    sendCallback = nullptr;
    cancelCallback = nullptr;
    if (once) {
        once();
    }
}

// Ends the view without calling either callback. It may be repeated, also after finish(), because
// close() skips what is already gone.
void SnsConfirmView::destroy() {
    finished_ = true;
    close();
    sendCallback = nullptr;
    cancelCallback = nullptr;
}

}  // namespace dz
