#pragma once

#include <array>
#include <string>

namespace dz::scenery_gen {

// The four languages that have pictures of their own; every other game language falls back to en.
enum class Lang { En, It, Jp, Zh };

inline constexpr std::array<Lang, 4> kLangs{Lang::En, Lang::It, Lang::Jp, Lang::Zh};

// The code used in file names and folders ("jp", not "ja").
inline std::string code(Lang l) {
    switch (l) {
        case Lang::En:
            return "en";
        case Lang::It:
            return "it";
        case Lang::Jp:
            return "jp";
        case Lang::Zh:
            return "zh";
    }
    return "en";
}

// One text in the four languages.
struct Texts {
    const char* en;
    const char* it;
    const char* jp;
    const char* zh;

    const char* in(Lang l) const {
        switch (l) {
            case Lang::En:
                return en;
            case Lang::It:
                return it;
            case Lang::Jp:
                return jp;
            case Lang::Zh:
                return zh;
        }
        return en;
    }
};

}  // namespace dz::scenery_gen
