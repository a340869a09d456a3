#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/button.h"
#include "platform/display.h"
#include "platform/subscription.h"
#include "sharing/screenshot.h"
#include "sharing/sns_confirm_view.h"

namespace dz {

struct AppGlobals;
struct Platform;

// After a capture: the game dimmed, the photo tilted in its frame under the message page, then
// the accounts the post goes to, the upload with its "uploading" picture, and the "uploaded"
// notice or an error alert that offers Retry. The close callback is called exactly once, when
// the flow ends in any way.
class ScreenshotView {
  public:
    using Callback = std::function<void()>;

    ScreenshotView(Platform& platform, const AppGlobals& globals,
                   ScreenshotController& screenshotController, Callback onClose);
    ~ScreenshotView();
    ScreenshotView(const ScreenshotView&) = delete;
    ScreenshotView& operator=(const ScreenshotView&) = delete;

    // Dims the game, shows the preview and opens the message page.
    void show();
    void showPreview();
    void showPostMessageView();
    void showAccounts();
    // Ends the flow without calling back, for an owner that goes away.
    void destroy();
    bool isClosed() const { return closed_; }

    std::optional<std::string> message;
    bool isUploadEnabled = false;
    std::shared_ptr<RectShape> alphaLayer;
    std::shared_ptr<Picture> screenshotImg, photoFrameImg, uploadingImg, uploadedImg;
    std::shared_ptr<PushButton> okButton;

  private:
    bool onUrl(const std::string& url);
    void startUpload();
    void onUploadFrame();
    void showUploaded();
    void showError(const std::string& errorText);
    void removePreview();
    void closeWebView();
    // Takes everything off the screen, then calls the close callback, once.
    void finish();
    void log(const std::string& text);

    Platform& platform_;
    const AppGlobals& globals_;
    ScreenshotController& screenshotController_;
    Callback onClose_;
    std::unique_ptr<SnsConfirmView> snsConfirmView_;
    Subscription uploadFrames_, delay_;
    bool webViewOpen_ = false;
    bool closed_ = false;
};

// The text of a "postmsg:submit=" URL after its "=": "+" as a space, then each "%" with two
// hexadecimal digits as its byte, then each CR LF as one LF; empty without "=".
std::string decodeSubmittedMessage(const std::string& url);

}  // namespace dz
