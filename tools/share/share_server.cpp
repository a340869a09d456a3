/*
 * Connects the HTTP routes to the checks and the store. A post passes its content type test, is
 * copied into Fields, checked, stored, logged and answered, and leaves at the first step that
 * fails. The handlers keep a reference to `store`, which must therefore outlive the server, and
 * their own copies of `log`. The library runs handlers on several threads, so `log` must bear
 * calls at the same time; the store does its own locking.
 */
#include "share_server.h"

#include <httplib.h>

#include <charconv>
#include <chrono>

#include "gallery_page.h"
#include "sharing/message_text.h"

namespace dz::share {

namespace {

// Wall-clock time, which may jump when the clock is set; the gallery's order rests on row ids
// instead.
std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void answer(httplib::Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_content(text + "\n", "text/plain; charset=utf-8");
}

// Copies into a multimap so that repeated names survive and the checks can refuse them.
Fields multipartFields(const httplib::Request& req) {
    Fields fields;
    for (const auto& [name, part] : req.files) {
        fields.emplace(name, Field{part.content, part.content_type, part.filename});
    }
    return fields;
}

// Content type and file name stay empty, as a form value has neither.
Fields formFields(const httplib::Request& req) {
    Fields fields;
    for (const auto& [name, value] : req.params) {
        fields.emplace(name, Field{value, "", ""});
    }
    return fields;
}

// A prefix test because a content type may carry parameters, as in "multipart/form-data;
// boundary=x". Searching back from position 0 can only match at the very start.
bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

void installShareService(httplib::Server& server, ShareStore& store,
                         std::function<void(const std::string&)> log) {
    // 4 MiB for the whole request against 2 MiB for the photo: a 3 MiB photo still reaches
    // checkPhotoPost and gets its specific reason, while a 5 MiB body is turned away by the
    // library.
    server.set_payload_max_length(MAX_REQUEST_BYTES);

    server.Post("/api/1.0/post-photo.php", [&store, log](const httplib::Request& req,
                                                         httplib::Response& res) {
        if (!startsWith(req.get_header_value("Content-Type"), "multipart/form-data")) {
            answer(res, 400, "bad request: multipart/form-data expected");
            return;
        }
        auto checked = checkPhotoPost(multipartFields(req));
        if (auto* refusal = std::get_if<Refusal>(&checked)) {
            answer(res, refusal->status, "refused: " + refusal->reason);
            return;
        }
        const PhotoPost& post = std::get<PhotoPost>(checked);
        // The write comes before the log line and the 200, so "stored" is answered only after
        // addPhoto has succeeded.
        if (!store.addPhoto(post, nowSeconds())) {
            answer(res, 500, "not stored");
            return;
        }
        // A checked message may still contain line feeds, hence the escaping before it enters the
        // log.
        log("photo stored: " + std::to_string(post.jpeg.size()) + " bytes, rotation " +
            std::to_string(post.rotation) + ", message '" + logEscaped(post.message) + "'");
        answer(res, 200, "stored");
    });

    server.Post("/api/1.0/post-special.php",
                [&store, log](const httplib::Request& req, httplib::Response& res) {
                    if (!startsWith(req.get_header_value("Content-Type"),
                                    "application/x-www-form-urlencoded")) {
                        answer(res, 400, "bad request: a form post expected");
                        return;
                    }
                    auto checked = checkWinPost(formFields(req));
                    if (auto* refusal = std::get_if<Refusal>(&checked)) {
                        answer(res, refusal->status, "refused: " + refusal->reason);
                        return;
                    }
                    const WinPost& post = std::get<WinPost>(checked);
                    if (!store.addWin(post, nowSeconds())) {
                        answer(res, 500, "not stored");
                        return;
                    }
                    log("win message stored: lang '" + logEscaped(post.lang) + "'");
                    answer(res, 200, "stored");
                });

    server.Get("/", [&store](const httplib::Request& req, httplib::Response& res) {
        // 0 tells the store to begin with the newest photo, which is why a given `before` must be
        // above 0.
        std::int64_t before = 0;
        if (req.has_param("before")) {
            const std::string text = req.get_param_value("before");
            // The whole text has to be a number: "12x" stops before its end, an empty value is no
            // number and a too large one is out of range; each gets a 400.
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), before);
            if (error != std::errc() || end != text.data() + text.size() || before <= 0) {
                answer(res, 400, "bad request: before must be a photo number");
                return;
            }
        }
        // One photo more than a page shows whether older ones exist. With a page size of 20, a
        // 21st photo is dropped and the link carries the id of the 20th; as the store returns ids
        // below it, the next page starts with the dropped one.
        auto photos = store.photos(GALLERY_PAGE_SIZE + 1, before);
        std::string older;
        if (photos.size() > GALLERY_PAGE_SIZE) {
            photos.pop_back();
            older = "/?before=" + std::to_string(photos.back().id);
        }
        // The wins are the newest ones on every page, whatever `before` says. Each call locks the
        // store separately, so a post arriving in between can make lists and counts differ by it.
        res.set_content(galleryPage(photos, store.wins(GALLERY_PAGE_SIZE), store.photoCount(),
                                    store.winCount(), older),
                        "text/html; charset=utf-8");
    });

    // At most 18 digits, so the largest number, 999999999999999999, fits 64 bits and stoll cannot
    // overflow.
    server.Get(R"(/photo/(\d{1,18})\.jpg)",
               [&store](const httplib::Request& req, httplib::Response& res) {
                   auto jpeg = store.photoJpeg(std::stoll(req.matches[1]));
                   if (!jpeg) {
                       answer(res, 404, "no such photo");
                       return;
                   }
                   // Cacheable for a year (31536000 seconds), which holds because the store only
                   // inserts photos and never changes one.
                   res.set_header("Cache-Control", "public, max-age=31536000, immutable");
                   res.set_content(*jpeg, "image/jpeg");
               });

    // The library's own refusals (a body it cannot parse, one too large, an unknown path) get a
    // short text too.
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // This handler also sees error answers set by the routes above; a body already there is
        // their own reason and must stay.
        if (!res.body.empty()) {
            return;
        }
        switch (res.status) {
            case 400:
                answer(res, 400, "bad request");
                break;
            case 404:
                answer(res, 404, "not found");
                break;
            case 413:
                answer(res, 413, "too large");
                break;
            default:
                answer(res, res.status, "error " + std::to_string(res.status));
        }
    });
    // The method is the client's bytes as much as the path is: a bad request's may hold any.
    server.set_logger([log](const httplib::Request& req, const httplib::Response& res) {
        // Written for each request, so a stored post gives two lines: its own and this one.
        log(logEscaped(req.method) + " " + logEscaped(req.path) + " " + std::to_string(res.status));
    });
}

}  // namespace dz::share
