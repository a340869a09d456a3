#pragma once

#include <string>
#include <vector>

#include "catalogue.h"

namespace dz::scenery_gen {

// Faults of the catalogue itself, found before anything is drawn: a path given twice, an empty
// picture, a frame naming a picture that nothing draws, a frame picture no frame shows. Empty
// when the catalogue is sound.
std::vector<std::string> checkCatalogue(const Catalogue& c);

// The picture names (the o= values ending in ".png") of one data file's frame lines.
std::vector<std::string> framePictures(const std::string& dataText);

}  // namespace dz::scenery_gen
