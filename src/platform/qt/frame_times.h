#pragma once

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

namespace dz::qt {

// The time the event thread spends on each frame (its update and its paint), for `--timing`:
// a histogram, the percentiles, and the frames that missed the display's refresh.
class FrameTimes {
  public:
    // Measures a stretch of work on the event thread from its construction to its end.
    class Span {
      public:
        explicit Span(FrameTimes* times);
        ~Span();
        Span(const Span&) = delete;
        Span& operator=(const Span&) = delete;

      private:
        FrameTimes* times_;
        std::chrono::steady_clock::time_point wall_;
        double cpu_ = 0;
    };

    // A new frame begins at engine time `atMs`; the work measured next counts for it.
    void beginFrame(double atMs);
    std::size_t frames() const { return frames_.size(); }
    // The histogram of wall time per frame, percentiles of wall and CPU time, and the frames
    // over a refresh period (16.7 ms) after the first second.
    std::string report() const;

  private:
    struct Frame {
        double at, wall, cpu;  // ms
    };
    std::vector<Frame> frames_;
};

// CPU time of the calling thread, in ms.
double threadCpuMs();

}  // namespace dz::qt
