#pragma once
#include <vector>

#include "Dsp.h"

namespace sfx {

struct EffectRecipe {
    int number;  // sound_NN
    const char* what;
    double targetDb;  // loudest 50 ms window, dBFS; the click is the reference
    Buf (*make)();
};

// The game's 22 effects, mono at kRate, not yet levelled.
const std::vector<EffectRecipe>& effectRecipes();

}  // namespace sfx
