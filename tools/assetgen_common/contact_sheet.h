#pragma once

#include <QImage>
#include <QString>
#include <string>
#include <vector>

#include "anim_data_reader.h"

namespace dz::assetgen {

struct ContactSheetOptions {
    int columns = 8;
    double scale = 1.0;
    bool markReference = true;  // a small cross at (xref, yref)
    Costume costume = defaultCostume();
};

struct ContactSheet {
    QImage image;                     // null when the file could not be read
    std::vector<std::string> errors;  // reading errors and missing pictures
};

// Renders every frame of an animation data file into a grid with frame numbers.
// `assetDir` holds the data files; pictures are read from assetDir/animpic/.
ContactSheet renderContactSheet(const QString& dataFile, const QString& assetDir,
                                const ContactSheetOptions& options = {});

// A grid of already rendered pictures (scenery parts, interface) with captions.
QImage renderPictureSheet(const std::vector<std::pair<QString, QImage>>& pictures, int columns,
                          const QString& title);

}  // namespace dz::assetgen
