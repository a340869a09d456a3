// share_bench [PHOTOS [CLIENTS [PHOTO_BYTES]]]: the share service on a loopback port, in this
// process, with its database in a fresh folder. CLIENTS threads post PHOTOS photos of
// PHOTO_BYTES bytes with messages through the game's own HTTP client and multipart body, each
// post on a new connection as the game makes it; then the gallery page (with every entry) is
// read 50 times. Prints requests per second, latency percentiles and the database's size.
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/curl_http_client.h"
#include "platform/random.h"
#include "share_server.h"
#include "share_store.h"
#include "sharing/multipart_body.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Nearest rank on a sorted copy: for 1000 values, p99 gives 989.01 + 0.5, cut to index 989. The
// values must not be empty, since the size minus one would wrap around.
double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    std::size_t i = static_cast<std::size_t>(p / 100 * (values.size() - 1) + 0.5);
    return values[std::min(i, values.size() - 1)];
}

// Random bytes between a JPEG's opening and closing markers; it isn't a picture that decodes. Four
// bytes at the start, filler up to size - 2 and two at the end give exactly the size asked for.
// The same seed gives the same bytes.
std::string photoBytes(std::size_t size, unsigned seed) {
    std::mt19937 gen(seed);
    std::string jpeg = "\xFF\xD8\xFF\xE0";
    while (jpeg.size() + 2 < size) {
        jpeg += static_cast<char>(gen() & 0xFF);
    }
    return jpeg + "\xFF\xD9";
}

// A file that can't be read counts as 0, so a missing log file doesn't stop the report.
std::uintmax_t fileSize(const std::filesystem::path& p) {
    std::error_code e;
    auto size = std::filesystem::file_size(p, e);
    return e ? 0 : size;
}

}  // namespace

int main(int argc, char** argv) {
    const int photos = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int clients = argc > 2 ? std::atoi(argv[2]) : 8;
    const std::size_t photoSize = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 60 * 1000;
    // Arguments that aren't numbers turn into 0 and are refused here too.
    if (photos <= 0 || clients <= 0 || photoSize < 8) {
        std::fprintf(stderr, "usage: share_bench [PHOTOS [CLIENTS [PHOTO_BYTES]]]\n");
        return 2;
    }
    std::string pattern =
        (std::filesystem::temp_directory_path() / "dz-share-bench-XXXXXX").string();
    // Writes the new folder's name over the X's in the string.
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path data = pattern;
    std::string error;
    auto store = dz::share::ShareStore::open(data.string(), error);
    if (!store) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    httplib::Server server;
    dz::share::installShareService(server, *store, [](const std::string&) {});
    // Binding happens before the thread starts, so the port the system picked is known here and
    // can go into the address.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    // Clients start only once the server is running, so the first posts can't be refused or timed
    // while it starts.
    while (!server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/api/1.0/post-photo.php";

    // Shared by all clients: next hands out photo numbers, failed counts answers other than 200.
    std::atomic<int> next{0}, failed{0};
    // One list per client, so threads add to their own without a lock; they are merged after the
    // joins.
    std::vector<std::vector<double>> latencies(clients);
    const auto begin = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            dz::CurlHttpClient http;
            dz::Random random(static_cast<std::uint32_t>(c + 1));
            // Taking the number and adding one is a single atomic step, so no photo is posted
            // twice. Each client stops at its first number past the end: with 1000 photos and 8
            // clients, next ends at 1008.
            for (int i; (i = next++) < photos;) {
                dz::MultipartBody body = dz::buildMultipartBody(
                    {{"rotation", i % 2 ? "90" : "0"},
                     {"cid", "bench" + std::to_string(c)},
                     {"arch", "x86_64"},
                     {"message", "Photo " + std::to_string(i) + " from the benchmark\nsecond line"},
                     {"lang", "en"},
                     {"edition", "free"},
                     {"version", "1.5"}},
                    "file", "screenshot.jpg", photoBytes(photoSize, i), random);
                // The body is already built, so the latency covers just the exchange with the
                // server.
                const auto start = Clock::now();
                dz::HttpResponse r = http.post(url,
                                               {{"Content-Type", body.contentType()},
                                                {"Content-Length", std::to_string(body.length)}},
                                               body.pieces);
                latencies[c].push_back(ms(Clock::now() - start));
                // A failed post still has its latency in the list.
                if (r.status != 200) {
                    ++failed;
                }
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    // Wall time from before the threads start, so the request rate also includes making the photos
    // and bodies.
    const double postSeconds = ms(Clock::now() - begin) / 1000;
    std::vector<double> all;
    for (const auto& l : latencies) {
        all.insert(all.end(), l.begin(), l.end());
    }
    std::printf("photo posts: %d of %zu bytes from %d clients in %.2f s, %d failed\n", photos,
                photoSize, clients, postSeconds, failed.load());
    std::printf("  %.1f requests/s; latency p50 %.2f ms, p99 %.2f ms, max %.2f ms\n",
                photos / postSeconds, percentile(all, 50), percentile(all, 99),
                percentile(all, 100));

    httplib::Client reader("127.0.0.1", port);
    std::vector<double> pageTimes;
    std::size_t pageBytes = 0;
    for (int i = 0; i < 50; ++i) {
        const auto start = Clock::now();
        auto page = reader.Get("/");
        pageTimes.push_back(ms(Clock::now() - start));
        // An empty result means no answer came at all, so it is checked before the status.
        if (!page || page->status != 200) {
            std::fprintf(stderr, "gallery read failed\n");
            return 1;
        }
        pageBytes = page->body.size();
    }
    std::printf("gallery page with %lld photos: %zu bytes; 50 reads, p50 %.2f ms, p99 %.2f ms\n",
                static_cast<long long>(store->photoCount()), pageBytes, percentile(pageTimes, 50),
                percentile(pageTimes, 99));

    // Stopping makes the listening call return and the join waits for it. Both come before the
    // store is closed, because the service's handlers use it.
    server.stop();
    serving.join();
    // Measured while the store is still open, so the log's size is seen before closing folds it
    // into the database.
    const auto db = fileSize(data / "share.db"), wal = fileSize(data / "share.db-wal");
    store.reset();  // the last connection's close checkpoints the log into the database
    // The size per photo uses the closed database: 64 MiB after 1000 photos is 65.5 KiB each.
    std::printf(
        "database: %.1f MiB while running (share.db %.1f MiB + WAL %.1f MiB), %.1f MiB "
        "after close; %.1f KiB a photo\n",
        (db + wal) / 1048576.0, db / 1048576.0, wal / 1048576.0,
        fileSize(data / "share.db") / 1048576.0, fileSize(data / "share.db") / 1024.0 / photos);
    std::filesystem::remove_all(data);
    // Any failed post makes the program's exit status 1, after the figures are printed.
    return failed == 0 ? 0 : 1;
}
