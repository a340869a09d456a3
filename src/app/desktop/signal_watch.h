#pragma once

#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace dz::desktop {

// The system's requests to stop (SIGTERM, SIGINT, SIGHUP), brought to the event thread: the
// handler only writes the signal's number into a pipe, and `onStop` runs from the event loop.
// A second request of the same kind ends the program at once, as it would without the watch.
class SignalWatch {
  public:
    explicit SignalWatch(std::function<void(int signal)> onStop);
    ~SignalWatch();
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

    // False when the pipe could not be made; the signals then keep their default action.
    bool watching() const { return notifier_ != nullptr; }

  private:
    void drain();

    std::function<void(int)> onStop_;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previous_[3];
};

}  // namespace dz::desktop
