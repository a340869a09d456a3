// Any fields a post could carry, as the share service's checks get them from the parsed request:
// a photo post and a win post of the same fields. What is accepted keeps its promises, what is
// refused has a status and a reason, a field of another name changes nothing, and what was
// accepted cannot change the gallery page's markup.
//
// The input is records separated by NUL bytes, each NAME \x01 VALUE [\x01 CONTENT-TYPE
// [\x01 FILE-NAME]]; \x02 takes the byte after it as it is (a NUL or \x01 in a value).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "post_checks.h"

namespace {

using dz::share::fuzz::check;

dz::share::Fields fields(std::string_view input) {
    dz::share::Fields out;
    std::string parts[4];
    std::size_t part = 0;
    auto end = [&] {
        if (!parts[0].empty() || part > 0)
            out.emplace(parts[0], dz::share::Field{parts[1], parts[2], parts[3]});
        for (auto& p : parts)
            p.clear();
        part = 0;
    };
    for (std::size_t i = 0; i < input.size(); ++i) {
        char c = input[i];
        if (c == '\0') {
            end();
        } else if (c == '\1') {
            part = part < 3 ? part + 1 : 3;
        } else {
            if (c == '\2' && i + 1 < input.size())
                c = input[++i];
            parts[part] += c;
        }
    }
    end();
    return out;
}

template <typename Post>
void checkOutcome(const std::variant<Post, dz::share::Refusal>& outcome,
                  const std::variant<Post, dz::share::Refusal>& withStranger) {
    if (auto* refusal = std::get_if<dz::share::Refusal>(&outcome)) {
        check((refusal->status == 400 || refusal->status == 413) && !refusal->reason.empty());
        auto* again = std::get_if<dz::share::Refusal>(&withStranger);
        check(again && again->status == refusal->status && again->reason == refusal->reason);
        return;
    }
    dz::share::fuzz::checkAccepted(std::get<Post>(outcome));
    check(std::holds_alternative<Post>(withStranger));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dz::share;
    const Fields given = fields(std::string_view(reinterpret_cast<const char*>(data), size));
    Fields withStranger = given;
    withStranger.emplace("stranger", Field{"\xFF\n<b>", "text/html", "x"});

    const auto photo = checkPhotoPost(given);
    checkOutcome(photo, checkPhotoPost(withStranger));
    const auto win = checkWinPost(given);
    checkOutcome(win, checkWinPost(withStranger));

    std::vector<StoredPhoto> photos;
    if (const PhotoPost* post = std::get_if<PhotoPost>(&photo)) {
        // Each of the fields it needs was there once, and the photo is the file's bytes.
        for (const char* name :
             {"rotation", "cid", "arch", "message", "lang", "edition", "version", "file"})
            check(given.count(name) == 1);
        check(std::to_string(post->rotation) == given.find("rotation")->second.value);
        check(post->jpeg == given.find("file")->second.value &&
              post->jpeg.size() <= MAX_PHOTO_BYTES &&
              post->jpeg.compare(0, 3, "\xFF\xD8\xFF") == 0);
        check(post->message == given.find("message")->second.value);
        photos.push_back({1, 0, *post});
    }
    std::vector<StoredWin> wins;
    if (const WinPost* post = std::get_if<WinPost>(&win))
        wins.push_back({2, 0, *post});
    if (!photos.empty() || !wins.empty())
        dz::share::fuzz::checkGallery(photos, wins);
    return 0;
}
