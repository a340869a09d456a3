#pragma once

#include "synth.h"

// The synthesis of each effect, before loudness normalisation. Grouped by how they are made.
namespace dz::soundgen {

// Knocks, taps, thumps and clicks (effects_hits.cpp).
Buffer makeClick(Rng& rng);
Buffer makePunch(Rng& rng);
Buffer makePunch2(Rng& rng);
Buffer makePunchBelly(Rng& rng);
Buffer makeKickFoot(Rng& rng);
Buffer makeKnockScreen(Rng& rng);
Buffer makeSmack(Rng& rng);
Buffer makeWalkStep(Rng& rng);
Buffer makeBodyFall(Rng& rng);
Buffer makeKendamaClack(Rng& rng);
Buffer makeCamera(Rng& rng);
Buffer makeClockTicTac(Rng& rng);
Buffer makePressFlat(Rng& rng);
Buffer makeEatChomp(Rng& rng);

// Pops, hisses and other air and noise sounds (effects_air.cpp).
Buffer makeGumExplode(Rng& rng);
Buffer makeSpray(Rng& rng);
Buffer makeWindowSwipe(Rng& rng);
Buffer makePlopp(Rng& rng);
Buffer makeFatFinalPop(Rng& rng);
Buffer makeThinStart(Rng& rng);
Buffer makeThinBlow(Rng& rng);
Buffer makeThinPop(Rng& rng);
Buffer makePressFlatEyesPlop(Rng& rng);
Buffer makeSwoosh(Rng& rng);
Buffer makePaperRustle(Rng& rng);
Buffer makeScratch(Rng& rng);
Buffer makeMatchStrike(Rng& rng);
Buffer makeSpit(Rng& rng);
Buffer makeKiss(Rng& rng);

// Weather and loops (effects_ambience.cpp).
Buffer makeRain(Rng& rng);
Buffer makeRainThunder(Rng& rng);
Buffer makeCircleLoop(Rng& rng);
Buffer makeBirdsChirp(Rng& rng);

// Pitched sounds: glides, whistles, jingles (effects_tonal.cpp).
Buffer makeGlassSqueak(Rng& rng);
Buffer makeFatFall(Rng& rng);
Buffer makeStretch(Rng& rng);
Buffer makeCircleFall(Rng& rng);
Buffer makeWinGame(Rng& rng);
Buffer makeBackgroundUnlocked(Rng& rng);
Buffer makeClockCuckoo(Rng& rng);
Buffer makeVuvuzela(Rng& rng);

// Voice-like sounds from a buzzing source through formant filters (effects_voice.cpp).
Buffer makeTarzan(Rng& rng);
Buffer makeCryWithHands(Rng& rng);
Buffer makeCryNoHands(Rng& rng);
Buffer makeBurp(Rng& rng);
Buffer makeFart(Rng& rng);
Buffer makeSnore(Rng& rng);

}  // namespace dz::soundgen
