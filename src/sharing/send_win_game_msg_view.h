#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/display.h"
#include "platform/subscription.h"
#include "sharing/multipart_body.h"
#include "sharing/sns_confirm_view.h"

namespace dz {

struct AppGlobals;
struct Platform;

inline constexpr const char* WIN_MESSAGE_PATH = "/api/1.0/post-special.php";

// After the game is won: the accounts the message goes to, then the post that the game was won,
// with its "uploading" picture, and the "uploaded" notice or an error alert that offers Retry.
// The completion callback is called exactly once, when the view ends in any way.
class SendWinGameMsgView {
  public:
    using Callback = std::function<void()>;

    SendWinGameMsgView(Platform& platform, const AppGlobals& globals);
    ~SendWinGameMsgView();
    SendWinGameMsgView(const SendWinGameMsgView&) = delete;
    SendWinGameMsgView& operator=(const SendWinGameMsgView&) = delete;

    // The callback is required: without one the program ends, a fault of the caller.
    void show(Callback onComplete);
    void sendWinGameMsg();
    // Ends the view without calling back, for an owner that goes away.
    void destroy();
    bool isClosed() const { return closed_; }

    std::shared_ptr<RectShape> alphaLayer;
    std::shared_ptr<Picture> uploadingImg, uploadedImg;
    std::shared_ptr<PushButton> okButton;
    Callback onCompleteCallback;

  private:
    void post();
    void showUploaded();
    void showError(const std::string& errorText);
    // Takes everything off the screen, the dimming too, then calls the completion callback, once.
    void finish();
    void log(const std::string& text);

    Platform& platform_;
    const AppGlobals& globals_;
    std::unique_ptr<SnsConfirmView> snsConfirmView_;
    Subscription delay_;
    bool closed_ = false;
};

// The fields as an application/x-www-form-urlencoded text: each name and value percent-encoded,
// "name=value" joined by "&" in order.
std::string formBody(const std::vector<TextField>& fields);

}  // namespace dz
