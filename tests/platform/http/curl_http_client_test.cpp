// The HTTP client against real servers on this machine.
#include "platform/http/curl_http_client.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace dz {
namespace {

// A server on a free port of 127.0.0.1, listening on its own thread for the test's length.
class LoopbackServer {
  public:
    // Owns the server handed in, such as the SSLServer of the certificate test, and makes a plain
    // HTTP one when given null.
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server = nullptr)
        : server_(server ? std::move(server) : std::make_unique<httplib::Server>()) {}
    // Joins the listening thread before the members go, since destroying a joinable std::thread
    // ends the program. Handlers capture the tests' locals by reference, so those locals are
    // declared before the server and outlive it.
    ~LoopbackServer() { stop(); }
    httplib::Server& operator*() { return *server_; }
    httplib::Server* operator->() { return server_.get(); }

    // Binds on the caller's thread, so port_ is set and url() is usable once this returns. It has
    // to stay a void function, because ASSERT_GT returns from it on failure.
    void start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // httplib's stop() acts on a running server, so a stop() that came before the thread got
        // going could be lost and leave join() waiting.
        while (!server_->is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // May be called twice: a test can stop the server by hand, and the destructor then finds the
    // thread no longer joinable. The server is stopped before the join because listen_after_bind()
    // blocks its thread until then.
    void stop() {
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
    }
    std::string url(const std::string& path, const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    // 0 until start() binds, and left unchanged by stop().
    int port_ = 0;
};

// What a handler saw. It is written on a server thread and read by the test's thread, so both hold
// m.
struct Received {
    std::mutex m;
    int count = 0;
    std::string body, contentLength, contentType, transferEncoding;
};

TEST(CurlHttpClient, PostsThePiecesInOrderWithTheGivenHeadersAndReadsTheAnswer) {
    Received got;
    LoopbackServer server;
    server->Post("/api", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(got.m);
        ++got.count;
        got.body = req.body;
        got.contentLength = req.get_header_value("Content-Length");
        got.contentType = req.get_header_value("Content-Type");
        got.transferEncoding = req.get_header_value("Transfer-Encoding");
        // Not the default 200, so the client must report the status the server really sent.
        res.status = 201;
        res.set_content("made", "text/plain");
    });
    server.start();

    // Larger than one read of the client, so that a piece is split across reads.
    const std::string big(200'000, 'j');
    // The empty piece sits before the big one to show that it does not end the body early: libcurl
    // takes 0 bytes from a read callback as the end of the data.
    const std::vector<std::string> pieces = {"head\r\n", "", big, "\r\ntail"};
    // The whole body: 6 + 0 + 200,000 + 6 = 200,012 bytes, the length declared in the header and
    // expected at the server.
    const std::string joined = "head\r\n" + big + "\r\ntail";
    CurlHttpClient client;
    HttpResponse r = client.post(server.url("/api"),
                                 {{"Content-Type", "application/x-dezevod; part=\"b\""},
                                  {"Content-Length", std::to_string(joined.size())}},
                                 pieces);

    ASSERT_EQ(r.status, 201) << r.error;
    EXPECT_EQ(r.body, "made");
    std::lock_guard lock(got.m);
    EXPECT_EQ(got.count, 1);
    EXPECT_EQ(got.body, joined);
    EXPECT_EQ(got.contentLength, std::to_string(joined.size()));
    EXPECT_EQ(got.contentType, "application/x-dezevod; part=\"b\"");
    EXPECT_EQ(got.transferEncoding, "");  // sent with its length, not in chunks
}

TEST(CurlHttpClient, KeepsTheFirst64KiBOfALongAnswer) {
    std::string answer;
    // Ascending numbers make the stretches of the text differ, so a kept middle or end could not
    // pass for the start. The text grows to at least 300,000 bytes, well above the 65,536 that are
    // kept.
    for (int i = 0; answer.size() < 300'000; ++i) {
        answer += std::to_string(i) + ",";
    }
    LoopbackServer server;
    server->Post("/long", [&](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content(answer, "text/plain");
    });
    server.start();

    CurlHttpClient client;
    HttpResponse r = client.post(server.url("/long"), {}, {"x"});
    // Cutting the answer short is not a failure: the status still arrives, and an error status
    // keeps its body too.
    ASSERT_EQ(r.status, 500) << r.error;
    EXPECT_EQ(r.body, answer.substr(0, 64 * 1024));
}

TEST(CurlHttpClient, AnAnswerThatTakesTooLongCountsAsNone) {
    std::mutex m;
    std::condition_variable released;
    bool done = false;
    LoopbackServer server;
    server->Post("/slow", [&](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(m);
        // Holds the answer back until the test sets done, so the client's 300 ms run out first.
        // The predicate also covers a done set before the wait began, and the 10 seconds bound the
        // wait if no signal comes.
        released.wait_for(lock, std::chrono::seconds(10), [&] { return done; });
        res.set_content("late", "text/plain");
    });
    server.start();

    CurlHttpOptions options;
    options.totalTimeoutMs = 300;
    CurlHttpClient client(options);
    auto begin = std::chrono::steady_clock::now();
    HttpResponse r = client.post(server.url("/slow"), {}, {"x"});
    auto took = std::chrono::steady_clock::now() - begin;
    {
        // Lets the handler go before the server's destructor joins its thread, which would
        // otherwise sit out the rest of the 10 seconds.
        std::lock_guard lock(m);
        done = true;
    }
    released.notify_all();

    EXPECT_FALSE(r.status.has_value());
    EXPECT_TRUE(r.body.empty());
    // Leaving out the first letter matches both "Timed out" and "timed out".
    EXPECT_NE(r.error.find("imed out"), std::string::npos) << r.error;
    // Loose enough for a busy machine, yet far below the handler's 10 seconds, so a client that
    // waited for the late answer would fail here.
    EXPECT_LT(took, std::chrono::seconds(3));
}

TEST(CurlHttpClient, NoServerListeningGivesNoAnswerAndAReason) {
    LoopbackServer server;
    // Binding and then stopping yields a port that was free a moment ago, where no one is expected
    // to listen.
    server.start();
    const std::string url = server.url("/gone");
    server.stop();

    CurlHttpClient client;
    HttpResponse r = client.post(url, {}, {"x"});
    EXPECT_FALSE(r.status.has_value());
    EXPECT_FALSE(r.error.empty());
}

TEST(CurlHttpClient, RefusesAHeaderWithALineBreakBeforeSendingAnything) {
    Received got;
    LoopbackServer server;
    server->Post("/api", [&](const httplib::Request&, httplib::Response&) {
        std::lock_guard lock(got.m);
        ++got.count;
    });
    server.start();

    CurlHttpClient client;
    // Written out as it stands, this value would become a second header line, X-Evil. The error
    // must name the line break and the server's count must stay 0, which shows that the client
    // itself refused.
    HttpResponse r = client.post(server.url("/api"), {{"X-Note", "a\r\nX-Evil: 1"}}, {"x"});
    EXPECT_FALSE(r.status.has_value());
    EXPECT_NE(r.error.find("line break"), std::string::npos) << r.error;
    std::lock_guard lock(got.m);
    EXPECT_EQ(got.count, 0);
}

struct UrlCase {
    const char* url;
    bool allowed;
};

// GoogleTest finds this through the namespace of UrlCase and shows the URL for a failing case
// instead of the struct's raw bytes.
void PrintTo(const UrlCase& c, std::ostream* os) {
    *os << "\"" << c.url << "\"";
}

class AllowedUrl : public testing::TestWithParam<UrlCase> {};

TEST_P(AllowedUrl, PlainHttpOnlyToThisMachine) {
    std::string why;
    EXPECT_EQ(isAllowedUrl(GetParam().url, &why), GetParam().allowed) << why;
    // A reason is given exactly when the URL is refused.
    EXPECT_EQ(why.empty(), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(
    CurlHttpClient, AllowedUrl,
    testing::Values(UrlCase{"https://share.example.org/api/1.0/post-photo.php", true},
                    UrlCase{"https://10.0.0.1/x", true},
                    UrlCase{"http://127.0.0.1:8765/api/1.0/post-photo.php", true},
                    UrlCase{"http://127.3.4.5/x", true}, UrlCase{"http://localhost:80/x", true},
                    UrlCase{"http://[::1]:8765/x", true}, UrlCase{"HTTP://127.0.0.1/x", true},
                    UrlCase{"http://share.example.org/api/1.0/post-photo.php", false},
                    UrlCase{"http://10.0.0.1/x", false}, UrlCase{"http://128.0.0.1/x", false},
                    UrlCase{"http://127.0.0.1.example.org/x", false},
                    UrlCase{"http://localhost.example.org/x", false},
                    UrlCase{"http://[::2]/x", false}, UrlCase{"ftp://127.0.0.1/x", false},
                    UrlCase{"file:///etc/passwd", false}, UrlCase{"no url at all", false},
                    UrlCase{"", false}));

TEST(CurlHttpClient, SendsNothingOverPlainHttpToAnotherMachine) {
    CurlHttpClient client;
    HttpResponse r = client.post("http://192.0.2.1/api", {}, {"secret"});
    EXPECT_FALSE(r.status.has_value());
    EXPECT_NE(r.error.find("https"), std::string::npos) << r.error;
}

// A certificate for 127.0.0.1 that no authority signed, made fresh for the test.
class SelfSignedCertificate {
  public:
    SelfSignedCertificate() {
        // The process id keeps test processes that run side by side out of each other's folder.
        dir_ =
            std::filesystem::temp_directory_path() / ("dz-http-cert-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // With -nodes the key has no passphrase, so the server can load it unattended. The
        // subjectAltName holds the address that the test's URLs use as host, so trust in the
        // signer is the only thing lacking.
        std::string command = std::string(DZ_OPENSSL_PROGRAM) +
                              " req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
                              " -addext subjectAltName=IP:127.0.0.1 -keyout " +
                              key() + " -out " + cert() + " >/dev/null 2>&1";
        // Exit status 0 means openssl succeeded; tests check made() before they use the files.
        made_ = std::system(command.c_str()) == 0;
    }
    ~SelfSignedCertificate() { std::filesystem::remove_all(dir_); }
    bool made() const { return made_; }
    std::string key() const { return (dir_ / "key.pem").string(); }
    std::string cert() const { return (dir_ / "cert.pem").string(); }

  private:
    std::filesystem::path dir_;
    bool made_ = false;
};

TEST(CurlHttpClient, HttpsChecksTheCertificateOfEveryHostLoopbackIncluded) {
    SelfSignedCertificate certificate;
    ASSERT_TRUE(certificate.made());
    LoopbackServer server(std::make_unique<httplib::SSLServer>(certificate.cert().c_str(),
                                                               certificate.key().c_str()));
    server->Post("/api", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secure", "text/plain");
    });
    server.start();

    CurlHttpClient untrusting;
    HttpResponse refused = untrusting.post(server.url("/api", "https"), {}, {"x"});
    EXPECT_FALSE(refused.status.has_value());
    EXPECT_NE(refused.error.find("certificate"), std::string::npos) << refused.error;

    // The same server with its certificate trusted: the refusal above was the check.
    CurlHttpOptions options;
    options.caFile = certificate.cert();
    CurlHttpClient trusting(options);
    HttpResponse accepted = trusting.post(server.url("/api", "https"), {}, {"x"});
    EXPECT_EQ(accepted.status, 200) << accepted.error;
    EXPECT_EQ(accepted.body, "secure");
}

}  // namespace
}  // namespace dz
