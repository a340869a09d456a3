#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/button.h"
#include "platform/display.h"
#include "platform/subscription.h"

namespace dz {

struct AppGlobals;
struct Platform;

// The page that lists the social accounts a post goes to, over the upper screen, with native
// Cancel and Send buttons below it. Made fresh for each use; exactly one of the two callbacks is
// called per use, after the view has closed.
class SnsConfirmView {
  public:
    using Callback = std::function<void()>;

    SnsConfirmView(Platform& platform, const AppGlobals& globals);
    ~SnsConfirmView();
    SnsConfirmView(const SnsConfirmView&) = delete;
    SnsConfirmView& operator=(const SnsConfirmView&) = delete;

    // Both callbacks are required: a missing one is a fault of the caller and ends the program.
    void show(Callback sendCallback, Callback cancelCallback);
    void showAccounts();
    void showSendCancel();
    void activateSendButton();
    // Ends the view without calling back, for an owner that goes away.
    void destroy();

    bool isClosed() const { return finished_; }

    std::shared_ptr<PushButton> publishSendBtn, publishCancelBtn;
    Callback sendCallback, cancelCallback;

  private:
    bool onUrl(const std::string& url);
    // Takes everything off the screen and cancels every pending step; safe to repeat.
    void close();
    // Closes, then calls `callback`: the only way a callback is ever called, and only once.
    void finish(const Callback& callback);
    void showStandIn();
    void log(const std::string& text);

    Platform& platform_;
    const AppGlobals& globals_;
    Subscription reopenTimer_, closeTimer_, activateTimer_, standInFade_;
    std::shared_ptr<RectShape> standIn_;
    bool webViewOpen_ = false;
    // Set by "view:close": the buttons no longer act while the view waits to close.
    bool closing_ = false;
    bool finished_ = false;
};

std::unique_ptr<SnsConfirmView> newSnsConfirmView(Platform& platform, const AppGlobals& globals);

}  // namespace dz
