#pragma once
#include "screens/ScrIntro.h"

// The story of the second episode, told like the first with its own pictures and line.
class ScrIntro2 : public ScrIntro {
public:
    std::string screenName() const override { return "Intro2"; }
    int firstPicture() const override { return 3; }
    std::string briefing(int language) const override;
};
