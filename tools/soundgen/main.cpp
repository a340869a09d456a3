// Writes every sound effect (NAME.wav) and the music (soundtrack.mp3) into the asset folder.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "effect_table.h"
#include "mp3_encoder.h"
#include "music.h"
#include "output_file.h"
#include "parallel_jobs.h"
#include "wav_writer.h"

using namespace dz::soundgen;

// Exit status: 2 for a wrong argument count, 1 when a file could not be written, 0 otherwise. One
// failed file does not stop the rest.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ASSET_DIR\n", argv[0]);
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    // The error_code form does not throw on a file system error; a folder that could not be made
    // shows up as failed writes below.
    std::filesystem::create_directories(dir, error);

    // Built before the jobs start and only read by them, so the threads need no lock.
    const auto effects = effectTable();
    // Atomic because jobs on different threads may fail at the same time.
    std::atomic<int> failures{0};
    const auto fail = [&](const std::string& file) {
        std::fprintf(stderr, "ERROR: could not write %s\n", file.c_str());
        ++failures;
    };
    // Job 0, the music, takes longest, so it starts first.
    runParallel(effects.size() + 1, [&](std::size_t job) {
        if (job == 0) {
            const auto mp3 = encodeMp3(renderMusic(), kMusicRate);
            if (mp3.empty() || !writeIfChanged(dir / "soundtrack.mp3", mp3)) {
                fail("soundtrack.mp3");
            }
            return;
        }
        // Job 0 is the music, so job 1 is effects[0].
        const EffectSpec& spec = effects[job - 1];
        const std::string file = std::string(spec.name) + ".wav";
        if (!writeIfChanged(dir / file, encodeWav(renderEffect(spec), kEffectRate))) {
            fail(file);
        }
    });
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - started)
                        .count();
    std::printf("soundgen: %zu effects and soundtrack.mp3 in %lld ms\n", effects.size(),
                static_cast<long long>(ms));
    // runParallel has joined its threads by now, so the count is final.
    return failures == 0 ? 0 : 1;
}
