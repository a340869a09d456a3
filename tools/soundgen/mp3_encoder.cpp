/*
 * Turns mono float samples into a complete MP3 in memory through LAME. The settings must come
 * before lame_init_params; then the samples are encoded, the encoder is flushed, and only after
 * that can the first frame be replaced by the finished header. A step that reports failure returns
 * an empty vector, and the unique_ptr closes the encoder on every way out.
 */
#include "mp3_encoder.h"

#include <lame/lame.h>

#include <memory>

namespace dz::soundgen {

namespace {

struct LameCloser {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

}  // namespace

std::vector<std::uint8_t> encodeMp3(const Buffer& samples, int rate) {
    std::unique_ptr<lame_global_flags, LameCloser> lame(lame_init());
    if (!lame) {
        return {};
    }
    lame_global_flags* flags = lame.get();
    lame_set_in_samplerate(flags, rate);
    lame_set_out_samplerate(flags, rate);
    lame_set_num_channels(flags, 1);
    lame_set_mode(flags, MONO);
    lame_set_VBR(flags, vbr_off);
    lame_set_brate(flags, 112);
    lame_set_quality(flags, 2);
    lame_set_write_id3tag_automatic(flags, 0);
    // Needed even at a constant bit rate: it reserves the first frame that is filled in at the
    // end.
    lame_set_bWriteVbrTag(flags, 1);
    if (lame_init_params(flags) < 0) {
        return {};
    }
    // LAME's worst case for one call, 1.25 bytes per sample plus 7200: 1000 samples get 8450
    // bytes.
    std::vector<std::uint8_t> out(samples.size() * 5 / 4 + 7200);
    const int written = lame_encode_buffer_ieee_float(flags, samples.data(), samples.data(),
                                                      static_cast<int>(samples.size()), out.data(),
                                                      static_cast<int>(out.size()));
    if (written < 0) {
        return {};
    }
    std::vector<std::uint8_t> tail(7200);
    // The encoder still holds back samples, and without the flush the end of the sound would be
    // lost.
    const int flushed = lame_encode_flush(flags, tail.data(), static_cast<int>(tail.size()));
    if (flushed < 0) {
        return {};
    }
    out.resize(static_cast<std::size_t>(written));
    out.insert(out.end(), tail.begin(), tail.begin() + flushed);
    // The first frame was written as a placeholder for the header that tells players the
    // encoder delay and padding; fill it in now that they are known.
    std::vector<std::uint8_t> header(2880);
    const std::size_t headerSize = lame_get_lametag_frame(flags, header.data(), header.size());
    if (headerSize == 0 || headerSize > out.size()) {
        return {};
    }
    std::copy(header.begin(), header.begin() + static_cast<std::ptrdiff_t>(headerSize),
              out.begin());
    return out;
}

}  // namespace dz::soundgen
