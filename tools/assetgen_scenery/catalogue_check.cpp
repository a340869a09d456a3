/*
 * Checks a catalogue in memory, without looking at the disk. checkCatalogue walks the pictures,
 * then the data files, whose frame lines framePictures reads, then the pictures again. The first
 * two passes fill the sets that later ones look names up in, so their order matters.
 */
#include "catalogue_check.h"

#include <set>
#include <sstream>

namespace dz::scenery_gen {

std::vector<std::string> framePictures(const std::string& dataText) {
    std::vector<std::string> names;
    std::istringstream in(dataText);
    std::string line;
    while (std::getline(in, line)) {
        if (line.find(".frame(") == std::string::npos)
            continue;
        const std::size_t o = line.find("o=");
        if (o == std::string::npos)
            continue;
        const std::size_t end = line.find_first_of("(),", o + 2);
        // When nothing closes the value, `end` is npos and the length is large enough to take the
        // rest of the line.
        const std::string value = line.substr(o + 2, end - (o + 2));
        if (value.size() > 4 && value.compare(value.size() - 4, 4, ".png") == 0)
            names.push_back(value);
    }
    return names;
}

std::vector<std::string> checkCatalogue(const Catalogue& c) {
    std::vector<std::string> problems;
    // Pictures and data files share this set, so a path used by both is reported too.
    std::set<std::string> paths;
    for (const auto& pic : c.pictures) {
        if (!paths.insert(pic.path).second)
            problems.push_back("drawn twice: " + pic.path);
        if (pic.width <= 0 || pic.height <= 0)
            problems.push_back("empty picture: " + pic.path);
    }
    std::set<std::string> shown;
    for (const auto& data : c.data) {
        if (!paths.insert(data.path).second)
            problems.push_back("written twice: " + data.path);
        for (const std::string& name : framePictures(data.text)) {
            shown.insert("animpic/" + name);
            if (!paths.count("animpic/" + name))
                problems.push_back(data.path + " names a picture nothing draws: " + name);
        }
    }
    // Has to wait until all data files are read, since any of them may show the picture.
    for (const auto& pic : c.pictures)
        if (pic.path.rfind("animpic/", 0) == 0 && !shown.count(pic.path))
            problems.push_back("drawn but shown by no frame: " + pic.path);
    return problems;
}

}  // namespace dz::scenery_gen
