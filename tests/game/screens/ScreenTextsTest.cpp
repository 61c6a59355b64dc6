// Every menu screen is born with readable texts: English until it is translated, whatever the
// language slot holds, so no frame ever shows an empty heading or label.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/screens/MenuScreenRig.h"

namespace {

std::vector<std::string> textsOf(eng::DisplayObject& root) {
    std::vector<std::string> out;
    std::function<void(eng::DisplayObject&)> walk = [&](eng::DisplayObject& o) {
        if (auto* t = dynamic_cast<eng::TextField*>(&o)) out.push_back(t->text());
        if (auto* c = o.asContainer())
            for (auto& child : c->children()) walk(*child);
    };
    walk(root);
    return out;
}

bool shows(eng::DisplayObject& root, const std::string& text) {
    const auto all = textsOf(root);
    return std::find(all.begin(), all.end(), text) != all.end();
}

struct ScreenText {
    const char* screen;
    bool overlay;
    const char* english;
    const char* russian;
};
const ScreenText kScreens[] = {
    {"Title", false, "Rate", "Оценить"},
    {"Map", false, "Select Mission", "Выбор миссии"},
    {"Info", false, "Combat Units", "Боевые Юниты"},
    {"Intro", false, "Criminals abducted 10 missiles.\n You must return them.",
     "С военного склада похищены 10 ракет.\n Ваша задача вернуть их."},
    {"Intro2", false, "Criminals abducted 10 presidents.\n You must free them.",
     "Похищены 10 президентов.\n Ваша задача освободить их."},
    {"End", false, "VICTORY!", "ПОБЕДА!"},
    {"Settings", true, "Settings", "Настройки"},
    {"More", true, "Our games", "Наши игры"},
    {"Restore", true, "Restore", "Восстановление"},
};

TEST(ScreenTexts, AnUnknownLanguageShowsEnglishAndATranslationKeepsTheLastLanguage) {
    for (const ScreenText& c : kScreens) {
        SCOPED_TRACE(c.screen);
        MenuScreenRig rig;
        GV::settings[2] = 7;  // neither English nor Russian
        ScrBase* s = c.overlay ? rig.overlay<ScrBase>(c.screen) : rig.show<ScrBase>(c.screen);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(shows(*s, c.english));
        GV::settings[2] = 2;
        s->translate();
        EXPECT_TRUE(shows(*s, c.russian));
        EXPECT_FALSE(shows(*s, c.english));
        GV::settings[2] = 7;  // an unknown value leaves the texts as they are
        s->translate();
        EXPECT_TRUE(shows(*s, c.russian));
    }
}

}  // namespace
