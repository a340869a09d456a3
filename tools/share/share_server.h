#pragma once

#include <functional>
#include <string>

#include "share_store.h"

namespace httplib {
class Server;
}

namespace dz::share {

// The two posts of the game and the gallery, on `server`, stored in `store`:
//   POST /api/1.0/post-photo.php   multipart: rotation, cid, arch, message, lang, edition,
//                                  version and the JPEG "file"
//   POST /api/1.0/post-special.php form: cid, arch, type, lang, edition, version
//   GET  /                         the gallery, newest first (?before=ID: older photos)
//   GET  /photo/ID.jpg             one photo
// Posts are answered 200 "stored", 400 with the reason, or 413 when too large; each answer is
// logged as one line through `log`.
void installShareService(httplib::Server& server, ShareStore& store,
                         std::function<void(const std::string&)> log);

}  // namespace dz::share
