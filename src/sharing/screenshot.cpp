/*
 * Captures the screenshot group to a file, loads that file back as a picture, and posts it with a
 * message to the photo service. takeScreenshot() has to succeed before upload(), which reads the
 * file again and sends the rotation noted at the capture. Failures are logged in English, while
 * the result carries a text in the player's language.
 */
#include "sharing/screenshot.h"

#include <cmath>

#include "base/globals.h"
#include "input/orientation.h"
#include "platform/platform.h"
#include "sharing/localization.h"
#include "sharing/multipart_body.h"
#include "sharing/post_outcome.h"

namespace dz {

namespace {
// An answer longer than this is not shown as the server's words.
constexpr std::size_t MAX_SHOWN_ANSWER_BYTES = 200;
}  // namespace

// Keeps references to all three objects, so they must outlive the controller.
ScreenshotController::ScreenshotController(Platform& platform, const AppGlobals& globals,
                                           const OrientationController& orientationController)
    : platform_(platform), globals_(globals), orientationController_(orientationController) {}

std::unique_ptr<ScreenshotController> newScreenshotController(
    Platform& platform, const AppGlobals& globals,
    const OrientationController& orientationController) {
    return std::make_unique<ScreenshotController>(platform, globals, orientationController);
}

void ScreenshotController::log(const std::string& text) {
    platform_.console.line("[screenshot controller] " + text);
}

bool ScreenshotController::takeScreenshot() {
    log("save screenshot");
    // The group may be unset, so it is tested before it is dereferenced.
    if (!globals_.layers.SCREENSHOT_GROUP ||
        !platform_.capture.captureToFile(*globals_.layers.SCREENSHOT_GROUP, SCREENSHOT_FILE)) {
        log("ERROR - could not save screenshot file");
        return false;
    }
    // Stored at capture time, because the device may be turned before upload() sends it. It is
    // rounded to a whole number, so 89.6 becomes 90, and a failed capture leaves the earlier value
    // in place.
    rotation = static_cast<int>(std::lround(orientationController_.current->rot));
    return true;
}

std::shared_ptr<Picture> ScreenshotController::getScreenshotImage() {
    return platform_.pictures.load(platform_.files.documentPath(SCREENSHOT_FILE));
}

UploadResult ScreenshotController::upload(const std::string& message) {
    const std::string& language = globals_.userPrefLang;
    // An empty documents directory means no path can be formed, which is reported apart from a
    // file that cannot be read.
    if (platform_.files.documentsDir().empty()) {
        log("ERROR - could not create path to screeshot file");
        return {false, getLocalizedMsg(ERR_SCREENSHOT_UPLOAD_NO_PATH_TO_IMAGE_FILE, language)};
    }
    auto jpeg = FileSystem::readFile(platform_.files.documentPath(SCREENSHOT_FILE));
    if (!jpeg) {
        log("ERROR - could not read screenshot file");
        return {false, getLocalizedMsg(ERR_SCREENSHOT_UPLOAD_CANNOT_READ_IMAGE_FILE, language)};
    }
    // The file bytes are moved into the body, so jpeg must not be used after this call.
    MultipartBody body =
        buildMultipartBody({{"rotation", std::to_string(rotation)},
                            {"cid", globals_.DEVICE_ID},
                            {"arch", platform_.device.architecture()},
                            {"message", message},
                            {"lang", language},
                            {"edition", APP_EDITION},
                            {"version", APP_VERSION}},
                           "file", SCREENSHOT_FILE, std::move(*jpeg), platform_.random);
    const std::string url = globals_.WEB_SERVICE_HOST + PHOTO_UPLOAD_PATH;
    log("trying to upload screenshot file to server: " + url);
    HttpResponse response = platform_.http.post(
        url,
        {{"Content-Type", body.contentType()}, {"Content-Length", std::to_string(body.length)}},
        body.pieces);
    // No status means that no HTTP answer came, unlike an answer with an error status, which is
    // handled below.
    if (!response.status) {
        log("ERROR - could not establish connection to server.");
        return {false, getLocalizedMsg(ERR_SCREENSHOT_UPLOAD_NO_CONNECTION_TO_SERVER, language)};
    }
    const int status = *response.status;
    if (status == 200) {
        log("upload successful");
        // Success needs exactly 200; another 2xx status, such as 201, ends in the unknown error
        // text.
        return {true, {}};
    }
    if (status == 404) {
        log("ERROR - could not upload picture: web service not found.");
        return {false, httpErrorText(status, language)};
    }
    log("ERROR - unknown HTTP error, status=" + std::to_string(status) +
        ", text=" + loggedAnswer(response.body));
    // This text goes to the log alone; the player gets httpErrorText(). An answer of 200 bytes is
    // still quoted, and one of 201 becomes "unknown error.", though the log line before has up to
    // MAX_LOGGED_ANSWER_BYTES of it.
    const std::string shown = response.body.size() > MAX_SHOWN_ANSWER_BYTES
                                  ? "unknown error."
                                  : loggedAnswer(response.body);
    log("ERROR - could not upload picture, server response is: " + shown);
    return {false, httpErrorText(status, language)};
}

}  // namespace dz
