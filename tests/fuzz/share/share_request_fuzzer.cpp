// Raw bytes as one request to the share service, through the HTTP library's reading of the
// request (its multipart and form parsers) into the service's handlers and store, without a
// socket. A post is stored exactly when it is answered 200, and then once, as it was checked;
// the answer is a whole HTTP status line; the log has no control character; and the gallery of
// what was stored keeps its markup.
#include <httplib.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../support/scratch_folder.h"
#include "post_checks.h"
#include "share_server.h"
#include "share_store.h"

namespace {

using dz::share::fuzz::check;

// The store grows with what the inputs post; beyond this it starts again empty.
constexpr std::int64_t MAX_STORED = 200;

// The request's bytes to read, and the answer written.
class BytesStream : public httplib::Stream {
  public:
    explicit BytesStream(std::string_view request) : request_(request) {}
    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, std::size_t size) override {
        const std::size_t n = std::min(size, request_.size());
        std::copy_n(request_.data(), n, ptr);
        request_.remove_prefix(n);
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, std::size_t size) override {
        written.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 40000;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 8765;
    }
    socket_t socket() const override { return INVALID_SOCKET; }

    std::string written;

  private:
    std::string_view request_;
};

// The library's handling of one request on a stream, which a server does for each connection.
class StreamServer : public httplib::Server {
  public:
    using httplib::Server::process_request;
};

// The status of the answer's first line, or 0 when it is not "HTTP/1.1 NNN ...".
int answeredStatus(const std::string& answer) {
    constexpr std::string_view PREFIX = "HTTP/1.1 ";
    if (answer.compare(0, PREFIX.size(), PREFIX) != 0 || answer.size() < PREFIX.size() + 4 ||
        answer[PREFIX.size() + 3] != ' ')
        return 0;
    int status = 0;
    const char* digits = answer.data() + PREFIX.size();
    auto [end, error] = std::from_chars(digits, digits + 3, status);
    return error == std::errc() && end == digits + 3 ? status : 0;
}

std::string_view answerBody(std::string_view answer) {
    const std::size_t end = answer.find("\r\n\r\n");
    return end == answer.npos ? std::string_view() : answer.substr(end + 4);
}

struct Service {
    const dz::fuzz::ScratchFolder folder{"dz-share-fuzz"};
    std::unique_ptr<dz::share::ShareStore> store;

    dz::share::ShareStore& fresh() {
        if (!store || store->photoCount() + store->winCount() > MAX_STORED) {
            store.reset();
            folder.clear();
            std::string error;
            store = dz::share::ShareStore::open(folder.path, error);
            check(store != nullptr);
        }
        return *store;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Service service;
    dz::share::ShareStore& store = service.fresh();
    const std::int64_t photosBefore = store.photoCount(), winsBefore = store.winCount();

    std::vector<std::string> log;
    StreamServer server;
    dz::share::installShareService(server, store,
                                   [&log](const std::string& line) { log.push_back(line); });
    BytesStream stream(std::string_view(reinterpret_cast<const char*>(data), size));
    bool closed = false;
    server.process_request(stream, true, closed, [](httplib::Request&) {});

    const int status = stream.written.empty() ? 0 : answeredStatus(stream.written);
    check(stream.written.empty() || status >= 100);
    for (const std::string& line : log)
        check(dz::share::fuzz::withoutControls(line, false));

    const std::int64_t newPhotos = store.photoCount() - photosBefore;
    const std::int64_t newWins = store.winCount() - winsBefore;
    check(newPhotos >= 0 && newWins >= 0 && newPhotos + newWins <= 1);
    check((newPhotos + newWins == 1) ==
          (status == 200 && answerBody(stream.written) == "stored\n"));
    if (newPhotos == 1) {
        auto photos = store.photos(1);
        check(photos.size() == 1);
        dz::share::fuzz::checkAccepted(photos[0].post);
        auto jpeg = store.photoJpeg(photos[0].id);
        check(jpeg && jpeg->compare(0, 3, "\xFF\xD8\xFF") == 0 &&
              jpeg->size() <= dz::share::MAX_PHOTO_BYTES);
        dz::share::fuzz::checkGallery(photos, {});
    }
    if (newWins == 1) {
        auto wins = store.wins(1);
        check(wins.size() == 1);
        dz::share::fuzz::checkAccepted(wins[0].post);
        dz::share::fuzz::checkGallery({}, wins);
    }
    return 0;
}
