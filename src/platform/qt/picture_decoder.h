#pragma once

#include <QImage>
#include <QThreadPool>
#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "platform/qt/decoded_picture.h"

namespace dz::qt {

struct DecodedPixels {
    QImage image;
    QImage deviceCopy;  // upright at the device scale (null at scale 1)
    QRect opaque;       // of `image`: its largest all-opaque rectangle
    QRect visible;      // of `image`: the box of its pixels not wholly transparent
};

// One file's decode: run by a thread of the pool, or by the event thread when it needs the pixels
// before any thread has begun.
class DecodeJob {
  public:
    // `points` is the size of the file itself; `dense` takes its dense twin where it has one of
    // exactly twice that size.
    DecodeJob(std::string fullPath, QSize points, bool dense, double deviceScale);
    // Decodes, unless another thread has begun already.
    void run();
    // The pixels, on the event thread: decoded here, or waited for.
    DecodedPixels take();

  private:
    std::string path_;
    QSize points_;
    bool dense_;
    double scale_;
    std::atomic<bool> claimed_{false};
    std::promise<DecodedPixels> promise_;
    std::future<DecodedPixels> pixels_;
};

// Decodes picture files on a pool of threads, so that many decode at once and none on the event
// thread before it needs one. The game stays on the event thread: a finished decode is handed
// over there (or taken at once by the first draw that needs it, which then waits for it, or
// decodes it itself when no thread has started on it yet).
class PictureDecoder {
  public:
    PictureDecoder();
    ~PictureDecoder();  // waits for the decodes under way
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // The picture of the file, its size read now and its pixels on the way (from its dense twin
    // when `dense`), with their copy at `deviceScale` (the one its draws will most likely use);
    // nullptr when the file is not a picture that can be read.
    std::shared_ptr<DecodedPicture> decode(const std::string& fullPath, bool dense,
                                           double deviceScale);
    // Decodes the picture's file again, at another density, in place.
    void redecode(const std::shared_ptr<DecodedPicture>& picture, const std::string& fullPath,
                  bool dense, double deviceScale);
    // Hands the pages of decodes just freed back to the system. Each thread of the pool decodes
    // into a heap of its own, where glibc's allocator keeps what is freed; looking through them
    // takes up to a millisecond, so a thread of the pool does it.
    void releaseFreedPages();

  private:
    void start(const std::shared_ptr<DecodedPicture>& picture, std::shared_ptr<DecodeJob> job);

    QThreadPool pool_;
};

// The size a PNG file's header gives, read without decoding anything; none for a file that is not
// a PNG (or gives a size beyond the game's pictures), which an image reader then sizes.
std::optional<QSize> pngSize(const std::string& fullPath);

// "a/b.png" -> "a/b@2x.png": the dense twin of a picture file.
std::string densePicturePath(const std::string& fullPath);

}  // namespace dz::qt
