#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dz {

class Random;

struct TextField {
    std::string name, value;
};

// A multipart/form-data body of text fields and one JPEG file, in the pieces it is sent in: the
// text before the file's bytes, the bytes, and the closing delimiter.
struct MultipartBody {
    std::string boundary;
    std::vector<std::string> pieces;
    std::size_t length = 0;  // of all the pieces together
    std::string contentType() const { return "multipart/form-data; boundary=\"" + boundary + "\""; }
};

// A boundary drawn anew until it occurs in none of `contents`, so that no value or file can end
// a part early.
std::string newBoundary(Random& random, const std::vector<std::string_view>& contents);

MultipartBody buildMultipartBody(const std::vector<TextField>& fields, const std::string& fileField,
                                 const std::string& fileName, std::string fileBytes,
                                 Random& random);

}  // namespace dz
