#pragma once

#include <QPainter>
#include <functional>
#include <string>
#include <vector>

#include "lang.h"

namespace dz::scenery_gen {

// One picture to draw: its path under the asset root, its size in points (1x) and its painter.
struct PictureJob {
    std::string path;
    int width = 0;
    int height = 0;
    std::function<void(QPainter&)> paint;
};

// One animation data file at the asset root, with its text.
struct DataJob {
    std::string path;
    std::string text;
};

// Everything this generator writes. It is also the list the validator checks against.
struct Catalogue {
    std::vector<PictureJob> pictures;
    std::vector<DataJob> data;

    void picture(std::string path, int w, int h, std::function<void(QPainter&)> paint) {
        pictures.push_back({std::move(path), w, h, std::move(paint)});
    }
    // The same picture in each language: `stem` + "_" + code + ".png".
    void perLangSuffix(const std::string& stem, int w, int h,
                       const std::function<void(QPainter&, Lang)>& paint) {
        for (Lang l : kLangs)
            picture(stem + "_" + code(l) + ".png", w, h, bind(paint, l));
    }
    // The same picture in each language folder: `folder` + code + "/" + file.
    void perLangFolder(const std::string& folder, const std::string& file, int w, int h,
                       const std::function<void(QPainter&, Lang)>& paint) {
        for (Lang l : kLangs)
            picture(folder + code(l) + "/" + file, w, h, bind(paint, l));
    }

    // A transparent 1 x 1 picture, drawn once, for frames that show nothing: a layer shorter than
    // its timeline starts over, so a layer that must stay empty to the end is filled with it.
    std::string blank() {
        if (!blankAdded_)
            picture("animpic/" + std::string(kBlank), 1, 1, [](QPainter&) {});
        blankAdded_ = true;
        return kBlank;
    }

  private:
    static constexpr const char* kBlank = "scenery_blank.png";
    bool blankAdded_ = false;

    static std::function<void(QPainter&)> bind(const std::function<void(QPainter&, Lang)>& f,
                                               Lang l) {
        return [f, l](QPainter& p) { f(p, l); };
    }
};

// The parts of the catalogue, one per concern.
void addPanelPictures(Catalogue& c);   // control panel, coins, happiness bar, clock, fingerprint
void addDialogPictures(Catalogue& c);  // dialogs, banners, photo frame, web-page buttons
void addStartScreen(Catalogue& c);     // title page, its animations, buttons, intro, notice
void addHintPictures(Catalogue& c);    // hint pictures, lessons and their texts
void addBackgrounds(Catalogue& c);     // the scenery and its special objects

// The whole set, in a fixed order.
Catalogue buildCatalogue();

}  // namespace dz::scenery_gen
