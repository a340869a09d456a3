#pragma once

#include <span>
#include <string_view>

#include "synth.h"

namespace dz::soundgen {

// One sound effect of the game, written as name + ".wav".
struct EffectSpec {
    std::string_view name;
    double seconds;  // the file's exact length
    bool loops;      // played looping: its end runs on into its start without a seam
    Buffer (*make)(Rng& rng);
};

// Every effect the game plays, sorted by name: the generator writes these, the asset tests
// check them.
std::span<const EffectSpec> effectTable();
const EffectSpec* findEffect(std::string_view name);

// The finished effect: synthesised with a seed taken from its name, cut to its length, freed of
// what lies below hearing, faded at the ends (one-shots only) and brought to the common loudness.
Buffer renderEffect(const EffectSpec& spec);

}  // namespace dz::soundgen
