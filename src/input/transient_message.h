#pragma once

#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/subscription.h"

namespace dz {

class Engine;

// A line of red text across the screen for a developer to read, gone after its delay.
class TransientMessage {
  public:
    static constexpr const char* FONT = "Helvetica";
    static constexpr double FONT_SIZE = 20;

    // Centred on the content width, with the middle of its line at `y`.
    TransientMessage(Engine& engine, Group& layer, double y, const std::string& text, double delay);
    ~TransientMessage();
    TransientMessage(const TransientMessage&) = delete;
    TransientMessage& operator=(const TransientMessage&) = delete;

    bool isValid() const { return isValid_; }
    // Shows the new text on top of the layer for the full delay again; nothing once removed.
    void updateMessage(const std::string& text);
    // Removes the text now; harmless twice.
    void destroy();

  private:
    void startRemoval();

    Engine& engine_;
    Group& layer_;
    double delay_;
    bool isValid_ = true;
    std::shared_ptr<TextShape> textField_;
    Subscription removal_;
};

}  // namespace dz
