/*
 * Lists the effects with their length, looping and maker function, and turns an entry into
 * finished sound. The name is both the key for findEffect and the source of the noise seed, so
 * renderEffect gives the same samples for the same entry each time. Its steps depend on their
 * order: length first, then filtering and edges, loudness last.
 */
#include "effect_table.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "effects.h"
#include "loudness.h"

namespace dz::soundgen {

namespace {

// The array takes its size from the entries. Renaming an effect also changes its seed, and with it
// any noise it draws.
constexpr std::array kEffects = {
    EffectSpec{"background_unlocked", 1.2, false, makeBackgroundUnlocked},
    EffectSpec{"birds_chirp", 2.4, true, makeBirdsChirp},
    EffectSpec{"body_fall", 0.45, false, makeBodyFall},
    EffectSpec{"burp", 0.7, false, makeBurp},
    EffectSpec{"camera", 0.28, false, makeCamera},
    EffectSpec{"circle_fall", 1.0, false, makeCircleFall},
    EffectSpec{"circle_loop", 1.0, true, makeCircleLoop},
    EffectSpec{"click", 0.01, false, makeClick},
    EffectSpec{"clock_cuckoo", 0.8, false, makeClockCuckoo},
    EffectSpec{"clock_tic_tac", 0.5, false, makeClockTicTac},
    EffectSpec{"cry_no_hands", 2.4, false, makeCryNoHands},
    EffectSpec{"cry_with_hands", 4.4, false, makeCryWithHands},
    EffectSpec{"eat_chomp", 0.3, false, makeEatChomp},
    EffectSpec{"fart", 0.8, false, makeFart},
    EffectSpec{"fat_fall", 1.2, false, makeFatFall},
    EffectSpec{"fat_final_pop", 0.8, false, makeFatFinalPop},
    EffectSpec{"glass_squeak", 0.4, false, makeGlassSqueak},
    EffectSpec{"gum_explode", 0.41, false, makeGumExplode},
    EffectSpec{"kendama_clack", 0.26, false, makeKendamaClack},
    EffectSpec{"kick_foot", 0.26, false, makeKickFoot},
    EffectSpec{"kiss", 0.3, false, makeKiss},
    EffectSpec{"knock_screen", 0.3, false, makeKnockScreen},
    EffectSpec{"match_strike", 0.6, false, makeMatchStrike},
    EffectSpec{"paper_rustle", 0.6, false, makePaperRustle},
    EffectSpec{"plopp", 0.12, false, makePlopp},
    EffectSpec{"press_flat", 0.42, false, makePressFlat},
    EffectSpec{"press_flat_eyes_plop", 0.25, false, makePressFlatEyesPlop},
    EffectSpec{"punch", 0.32, false, makePunch},
    EffectSpec{"punch2", 0.32, false, makePunch2},
    EffectSpec{"punch_belly", 0.38, false, makePunchBelly},
    EffectSpec{"rain", 4.0, true, makeRain},
    EffectSpec{"rain_thunder", 3.2, false, makeRainThunder},
    EffectSpec{"scratch", 0.5, false, makeScratch},
    EffectSpec{"smack", 0.16, false, makeSmack},
    EffectSpec{"snore", 0.88, false, makeSnore},
    EffectSpec{"spit", 0.3, false, makeSpit},
    EffectSpec{"spray", 0.7, false, makeSpray},
    EffectSpec{"stretch", 0.7, false, makeStretch},
    EffectSpec{"swoosh", 0.4, false, makeSwoosh},
    EffectSpec{"tarzan", 1.5, false, makeTarzan},
    EffectSpec{"thin_blow", 0.8, false, makeThinBlow},
    EffectSpec{"thin_pop", 0.25, false, makeThinPop},
    EffectSpec{"thin_start", 0.6, false, makeThinStart},
    EffectSpec{"vuvuzela", 1.2, false, makeVuvuzela},
    EffectSpec{"walk_step", 0.1, false, makeWalkStep},
    EffectSpec{"win_game", 1.6, false, makeWinGame},
    EffectSpec{"window_swipe", 0.5, false, makeWindowSwipe},
};

// FNV-1a: a seed per name, so adding an effect does not change the noise of the others.
std::uint64_t seedFor(std::string_view name) {
    // Starts from the FNV offset basis and multiplies by the FNV prime, wrapping at 64 bits. The
    // cast makes a byte above 127 hash alike whether char is signed or not.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    return hash;
}

}  // namespace

std::span<const EffectSpec> effectTable() {
    // The table is static, so the span, and the pointers findEffect returns, stay valid for the
    // whole run.
    return kEffects;
}

const EffectSpec* findEffect(std::string_view name) {
    // A linear search that does not rely on the sorting; an unknown name gives null.
    const auto it = std::find_if(kEffects.begin(), kEffects.end(),
                                 [&](const EffectSpec& spec) { return spec.name == name; });
    return it == kEffects.end() ? nullptr : &*it;
}

Buffer renderEffect(const EffectSpec& spec) {
    // A fresh generator per call, so the result does not depend on which effects were rendered
    // before.
    Rng rng(seedFor(spec.name));
    Buffer sound = spec.make(rng);
    // Cuts a longer sound or pads a shorter one with silence. It must come before the fades, or
    // the fade-out would be cut off or lie before the true end.
    sound.resize(static_cast<std::size_t>(samplesFor(spec.seconds)), 0.0f);
    removeSubsonic(sound, spec.loops);
    // A loop gets no fades, as they would be heard as a dip at each repeat.
    if (spec.loops) {
        startAtRest(sound);
    } else {
        // The fade-out is a fifth of the length but at most 20 ms: click, 0.01 s long, gets 2 ms,
        // and anything from 0.1 s up gets the full 20 ms.
        fadeEdges(sound, 0.0003, std::min(0.02, spec.seconds / 5.0));
    }
    // Last, because the filtering and fading above change the level it measures.
    normalise(sound, kEffectRate, kEffectLoudnessDb);
    return sound;
}

}  // namespace dz::soundgen
