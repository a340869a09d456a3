#pragma once

#include <memory>
#include <string>

namespace dz {

class OrientationController;
class Picture;
struct AppGlobals;
struct Platform;

inline constexpr const char* SCREENSHOT_FILE = "screenshot.jpg";
inline constexpr const char* PHOTO_UPLOAD_PATH = "/api/1.0/post-photo.php";

// What a post to the web service came to; on failure the text to show, in the player's language.
struct UploadResult {
    bool success = false;
    std::string errorText;
};

// Takes the photo of the world (the screenshot group only) with how the phone was turned, and
// posts it with the player's message to the web service.
class ScreenshotController {
  public:
    ScreenshotController(Platform& platform, const AppGlobals& globals,
                         const OrientationController& orientationController);

    // Captures the screenshot group into SCREENSHOT_FILE. False, with an error line, when the
    // capture failed: then there is no new photo to share and `rotation` stays as it was.
    bool takeScreenshot();
    // A new full-size picture of the last capture, owned by the caller; nullptr when the file
    // cannot be read.
    std::shared_ptr<Picture> getScreenshotImage();
    // Blocks until the exchange has ended.
    UploadResult upload(const std::string& message);

    // The orientation's rotation at the last capture.
    int rotation = 0;

  private:
    void log(const std::string& text);

    Platform& platform_;
    const AppGlobals& globals_;
    const OrientationController& orientationController_;
};

std::unique_ptr<ScreenshotController> newScreenshotController(
    Platform& platform, const AppGlobals& globals,
    const OrientationController& orientationController);

}  // namespace dz
