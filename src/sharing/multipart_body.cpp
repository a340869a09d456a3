/*
 * Builds the body of a form upload around a random boundary. The contents are searched for the
 * boundary first, then the text fields, the file part's headers, the file bytes and the closing
 * delimiter are laid out in sending order.
 */
#include "sharing/multipart_body.h"

#include "platform/random.h"

namespace dz {

namespace {

constexpr std::string_view CRLF = "\r\n";
constexpr std::string_view BOUNDARY_SYMBOLS = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr int BOUNDARY_RANDOM_LENGTH = 24;

}  // namespace

std::string newBoundary(Random& random, const std::vector<std::string_view>& contents) {
    for (;;) {
        std::string boundary = "dezevod-";
        // Together with the eight characters of "dezevod-" this makes a boundary of 32.
        for (int i = 0; i < BOUNDARY_RANDOM_LENGTH; ++i) {
            boundary += BOUNDARY_SYMBOLS[random.range(0, BOUNDARY_SYMBOLS.size() - 1)];
        }
        bool clear = true;
        for (std::string_view content : contents) {
            clear = clear && content.find(boundary) == std::string_view::npos;
        }
        if (clear) {
            return boundary;
        }
    }
}

MultipartBody buildMultipartBody(const std::vector<TextField>& fields, const std::string& fileField,
                                 const std::string& fileName, std::string fileBytes,
                                 Random& random) {
    // These are views into fileBytes and the fields, so they may be used only until fileBytes is
    // moved away below.
    std::vector<std::string_view> contents{fileBytes};
    for (const auto& field : fields) {
        contents.push_back(field.value);
    }
    MultipartBody body;
    body.boundary = newBoundary(random, contents);
    const std::string delimiter = "--" + body.boundary;

    std::string lead;
    for (const auto& field : fields) {
        lead += delimiter;
        lead += CRLF;
        lead += "Content-Type: text/plain";
        lead += CRLF;
        lead += "Content-Disposition: form-data; name=\"" + field.name + "\"";
        lead += CRLF;
        // The second line break makes the empty line that ends the part's headers.
        lead += CRLF;
        lead += field.value;
        lead += CRLF;
    }
    lead += delimiter;
    lead += CRLF;
    lead += "Content-Type: image/jpeg";
    lead += CRLF;
    lead +=
        "Content-Disposition: form-data; name=\"" + fileField + "\"; filename=\"" + fileName + "\"";
    lead += CRLF;
    lead += "Content-Transfer-Encoding: binary";
    lead += CRLF;
    lead += CRLF;
    // Starts with a line break because the file bytes, unlike the field values, have none added
    // after them.
    std::string closing = std::string(CRLF) + delimiter + "--" + std::string(CRLF);

    // Summed before the moves below, which may leave the strings empty.
    body.length = lead.size() + fileBytes.size() + closing.size();
    body.pieces = {std::move(lead), std::move(fileBytes), std::move(closing)};
    return body;
}

}  // namespace dz
