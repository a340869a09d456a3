/*
 * Checks the upload body in its three pieces: the field parts with the file's headers, the file
 * bytes, and the closing delimiter. The boundary comes from the caller's random source and is
 * drawn again when a field value or the file contains it. Seeded sources make the draws
 * repeatable, so a test can learn the next boundaries and plant them in the data.
 */
#include "sharing/multipart_body.h"

#include <gtest/gtest.h>

#include "platform/random.h"

namespace dz {
namespace {

std::string joined(const MultipartBody& body) {
    std::string all;
    for (const auto& piece : body.pieces) {
        all += piece;
    }
    return all;
}

TEST(MultipartBody, PartsByteByByteWithTheExactLength) {
    Random random(7);
    MultipartBody body =
        buildMultipartBody({{"rotation", "-90"}, {"message", "a\nb"}}, "file", "screenshot.jpg",
                           std::string("\xFF\xD8\xFF\xD9", 4), random);
    const std::string b = body.boundary;
    ASSERT_EQ(body.pieces.size(), 3u);
    EXPECT_EQ(body.pieces[0],
              "--" + b +
                  "\r\nContent-Type: text/plain\r\nContent-Disposition: form-data; "
                  "name=\"rotation\"\r\n\r\n-90\r\n"
                  "--" +
                  b +
                  "\r\nContent-Type: text/plain\r\nContent-Disposition: form-data; "
                  "name=\"message\"\r\n\r\na\nb\r\n"
                  "--" +
                  b +
                  "\r\nContent-Type: image/jpeg\r\nContent-Disposition: form-data; "
                  "name=\"file\"; filename=\"screenshot.jpg\"\r\nContent-Transfer-Encoding: "
                  "binary\r\n\r\n");
    EXPECT_EQ(body.pieces[1], std::string("\xFF\xD8\xFF\xD9", 4));
    // The line break before the closing delimiter belongs to the delimiter, so the file gets no
    // extra bytes.
    EXPECT_EQ(body.pieces[2], "\r\n--" + b + "--\r\n");
    EXPECT_EQ(body.length, joined(body).size());
    EXPECT_EQ(body.contentType(), "multipart/form-data; boundary=\"" + b + "\"");
}

TEST(MultipartBody, TheBoundaryIsDrawnAgainWhileAValueOrTheFileHoldsIt) {
    // The first two boundaries this seed gives, found in a message and in the file.
    Random probe(42);
    // With nothing to avoid, each call returns its first draw.
    const std::string first = newBoundary(probe, {});
    const std::string second = newBoundary(probe, {});
    ASSERT_NE(first, second);

    // The same seed repeats both draws: the first is refused for the message, the second for the
    // file, so a third or later one is used.
    Random random(42);
    MultipartBody body =
        buildMultipartBody({{"message", "look: --" + first + "-- !"}}, "file", "screenshot.jpg",
                           "\xFF\xD8 " + second + " \xFF\xD9", random);
    EXPECT_NE(body.boundary, first);
    EXPECT_NE(body.boundary, second);
    const std::string all = joined(body);
    // The delimiter occurs exactly at the three part starts and the close.
    std::size_t count = 0;
    for (auto pos = all.find("--" + body.boundary); pos != std::string::npos;
         pos = all.find("--" + body.boundary, pos + 1)) {
        ++count;
    }
    // One field, the file and the close give three.
    EXPECT_EQ(count, 3u);
}

TEST(MultipartBody, EachRequestHasItsOwnBoundary) {
    Random random(1);
    std::string a = buildMultipartBody({}, "file", "f", "x", random).boundary;
    // The second call goes on from where the first left the random source.
    std::string b = buildMultipartBody({}, "file", "f", "x", random).boundary;
    EXPECT_NE(a, b);
    EXPECT_GE(a.size(), 24u);
}

}  // namespace
}  // namespace dz
