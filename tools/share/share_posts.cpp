/*
 * Turns the raw fields of a post into a PhotoPost or WinPost, or into the Refusal of the first
 * check that fails. Both entry points run checkCommon first, then make sure their own fields occur
 * exactly once, and only then look at values. That order matters: later lookups dereference
 * fields.find() without a test. No changing state is kept between calls.
 */
#include "share_posts.h"

#include <algorithm>
#include <optional>

#include "sharing/message_text.h"
#include "sharing/utf8.h"

namespace dz::share {

namespace {

constexpr std::size_t MAX_ID_BYTES = 64;
constexpr std::size_t MAX_ARCH_BYTES = 200;
constexpr std::size_t MAX_LANG_BYTES = 16;
constexpr std::size_t MAX_EDITION_BYTES = 16;

// Status 400 for everything malformed; the 413 for an oversized photo is built where it is found.
Refusal bad(const std::string& reason) {
    return {400, reason};
}

// The one value of `name`; a missing or repeated field is refused.
std::variant<const Field*, Refusal> single(const Fields& fields, const std::string& name) {
    // Fields is a multimap, so a repeated name is still visible here. The pointer returned leads
    // into `fields` and lives no longer than it.
    auto count = fields.count(name);
    if (count == 0) {
        return bad("missing field " + name);
    }
    if (count > 1) {
        return bad("repeated field " + name);
    }
    return &fields.find(name)->second;
}

// Ill-formed bytes are stepped over and do not count as controls, so each caller deals with them
// itself: deviceText mends them, checkPhotoPost has already refused them.
bool hasControl(const std::string& text, bool lineFeedAllowed) {
    for (std::size_t pos = 0; pos < text.size();) {
        Utf8Step step = decodeUtf8(text, pos);
        if (step.valid && isControlCharacter(step.codePoint) &&
            !(lineFeedAllowed && step.codePoint == '\n')) {
            return true;
        }
        pos += step.length;
    }
    return false;
}

bool isIdText(const std::string& text) {
    return !text.empty() && text.size() <= MAX_ID_BYTES &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                      c == '-' || c == '_' || c == '.';
           });
}

// Text the game sends from the device (architecture, language): bounded, without controls.
// A language code may be cut inside a character, so ill-formed bytes are mended, not refused.
std::optional<std::string> deviceText(const std::string& value, std::size_t maxBytes) {
    // The limit is on the bytes received, before mending, not on the length of the result.
    if (value.size() > maxBytes || hasControl(value, false)) {
        return std::nullopt;
    }
    return repairUtf8(value);
}

// The range 33 to 126 leaves out the space as well as controls: "1.0.2" passes, "1.0 b" does not.
bool isVersionText(const std::string& text) {
    return !text.empty() && text.size() <= MAX_EDITION_BYTES &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return c > 32 && c < 127; });
}

// The fields both posts carry.
struct Common {
    std::string cid, arch, lang, edition, version;
};

std::variant<Common, Refusal> checkCommon(const Fields& fields) {
    Common c;
    // All five names are checked before any value is read, so the lambda below can dereference
    // find() directly.
    for (const char* name : {"cid", "arch", "lang", "edition", "version"}) {
        auto field = single(fields, name);
        if (auto* refusal = std::get_if<Refusal>(&field)) {
            return *refusal;
        }
    }
    auto value = [&](const char* name) { return fields.find(name)->second.value; };
    c.cid = value("cid");
    if (!isIdText(c.cid)) {
        return bad("cid must be 1 to 64 letters, digits, '-', '_' or '.'");
    }
    auto arch = deviceText(value("arch"), MAX_ARCH_BYTES);
    if (!arch) {
        return bad("arch must be at most 200 bytes without control characters");
    }
    auto lang = deviceText(value("lang"), MAX_LANG_BYTES);
    if (!lang) {
        return bad("lang must be at most 16 bytes without control characters");
    }
    c.arch = *arch;
    c.lang = *lang;
    c.edition = value("edition");
    c.version = value("version");
    if (!isVersionText(c.edition) || !isVersionText(c.version)) {
        return bad("edition and version must be 1 to 16 printable ASCII characters");
    }
    return c;
}

}  // namespace

std::variant<PhotoPost, Refusal> checkPhotoPost(const Fields& fields) {
    auto common = checkCommon(fields);
    if (auto* refusal = std::get_if<Refusal>(&common)) {
        return *refusal;
    }
    for (const char* name : {"rotation", "message", "file"}) {
        auto field = single(fields, name);
        if (auto* refusal = std::get_if<Refusal>(&field)) {
            return *refusal;
        }
    }
    const Common& c = std::get<Common>(common);
    // Filled by position in the order of PhotoPost's members; the two empty strings are message
    // and jpeg, set once checked. Swapping two strings here would still compile.
    PhotoPost post{0, c.cid, c.arch, "", c.lang, c.edition, c.version, ""};

    const std::string& rotation = fields.find("rotation")->second.value;
    // Matched as exact text, so "090", "+90" and "270" are all refused.
    static const std::map<std::string, int> rotations = {
        {"0", 0}, {"90", 90}, {"-90", -90}, {"180", 180}};
    auto turn = rotations.find(rotation);
    if (turn == rotations.end()) {
        return bad("rotation must be 0, 90, -90 or 180");
    }
    post.rotation = turn->second;

    post.message = fields.find("message")->second.value;
    // Comes before the length and control checks, because hasControl passes over ill-formed bytes.
    if (!isUtf8(post.message)) {
        return bad("message must be UTF-8");
    }
    if (utf8Length(post.message) > MAX_MESSAGE_CHARACTERS) {
        return bad("message longer than 500 characters");
    }
    if (hasControl(post.message, true)) {
        return bad("message with control characters other than line feed");
    }

    // An ordinary form value has no file name, so text sent under the name "file" stops here.
    const Field& file = fields.find("file")->second;
    if (file.fileName.empty()) {
        return bad("file must be a file part");
    }
    // Exactly 2097152 bytes still pass; one more gives 413.
    if (file.value.size() > MAX_PHOTO_BYTES) {
        return Refusal{413, "photo larger than 2 MiB"};
    }
    // A JPEG opens with the marker FF D8, and FF starts the next marker. Only these three bytes
    // are compared; the rest is stored as it came.
    if (file.value.size() < 4 || file.value.compare(0, 3, "\xFF\xD8\xFF") != 0) {
        return bad("file is not a JPEG");
    }
    post.jpeg = file.value;
    return post;
}

std::variant<WinPost, Refusal> checkWinPost(const Fields& fields) {
    auto common = checkCommon(fields);
    if (auto* refusal = std::get_if<Refusal>(&common)) {
        return *refusal;
    }
    auto type = single(fields, "type");
    if (auto* refusal = std::get_if<Refusal>(&type)) {
        return *refusal;
    }
    const Common& c = std::get<Common>(common);
    WinPost post{c.cid, c.arch, fields.find("type")->second.value, c.lang, c.edition, c.version};
    // Only this one type is accepted, compared exactly.
    if (post.type != "zibbo_success") {
        return bad("type must be zibbo_success");
    }
    return post;
}

}  // namespace dz::share
