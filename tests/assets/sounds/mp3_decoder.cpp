/*
 * Decodes a whole MP3 file into memory as mono float samples with libmpg123. Each failure returns
 * no value and leaves a message in error, and the handle is released on every way out.
 */
#include "mp3_decoder.h"

#include <mpg123.h>

#include <memory>

namespace dz::soundtest {

namespace {

struct HandleCloser {
    void operator()(mpg123_handle* h) const {
        mpg123_close(h);
        mpg123_delete(h);
    }
};

}  // namespace

std::optional<DecodedMp3> decodeMp3(const std::string& path, std::string& error) {
    int status = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleCloser> handle(mpg123_new(nullptr, &status));
    if (!handle) {
        error = "cannot start the decoder";
        return std::nullopt;
    }
    mpg123_handle* h = handle.get();
    // Set before opening, so that they govern the whole stream. The forced float output is what
    // makes the cast in the read loop valid; gapless decoding trims encoder delay and padding
    // where the file records them.
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT | MPG123_MONO_MIX | MPG123_GAPLESS, 0.0);
    if (mpg123_open(h, path.c_str()) != MPG123_OK) {
        error = "cannot open " + path + ": " + mpg123_strerror(h);
        return std::nullopt;
    }
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(h, &rate, &channels, &encoding) != MPG123_OK) {
        error = "no audio format in " + path;
        return std::nullopt;
    }
    DecodedMp3 out;
    out.rate = static_cast<int>(rate);
    std::vector<unsigned char> chunk(1 << 16);
    for (;;) {
        std::size_t done = 0;
        status = mpg123_read(h, chunk.data(), chunk.size(), &done);
        const auto* samples = reinterpret_cast<const float*>(chunk.data());
        // Samples are stored before the status is examined, since a read may deliver data along
        // with a status other than MPG123_OK.
        out.samples.insert(out.samples.end(), samples, samples + done / sizeof(float));
        if (status == MPG123_DONE) {
            return out;
        }
        if (status != MPG123_OK && status != MPG123_NEW_FORMAT) {
            error = "cannot decode " + path + ": " + mpg123_strerror(h);
            return std::nullopt;
        }
    }
}

}  // namespace dz::soundtest
