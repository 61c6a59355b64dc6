#include <gtest/gtest.h>

#include "engine/assets/AssetManager.h"
#include "hud/UnitScr.h"
#include "screens/ScrInfo.h"
#include "screens/ScrSettings.h"
#include "tests/game/screens/MenuScreenRig.h"

namespace {

// The open unit card, if any.
UnitScr* openCard() {
    if (!GV::game) return nullptr;
    UnitScr* card = nullptr;
    for (const auto& o : GV::game->objs.objects)
        if (auto* u = dynamic_cast<UnitScr*>(o.get()); u && !u->_isFree) card = u;
    return card;
}
int cardsOpen() {
    int n = 0;
    for (const auto& o : GV::game->objs.objects)
        if (auto* u = dynamic_cast<UnitScr*>(o.get()); u && !u->_isFree) ++n;
    return n;
}

// The picture a button is drawn with.
eng::TexturePtr skinOf(eng::DisplayObject& o) {
    if (auto* img = dynamic_cast<eng::Image*>(&o)) return img->texture();
    if (auto* c = o.asContainer())
        for (auto& child : c->children())
            if (auto t = skinOf(*child)) return t;
    return nullptr;
}

struct Picture {
    const char* button;
    int card;
    const char* english;
    const char* russian;
};
const Picture kPictures[] = {
    {"unit1", 0, "Assault", "Штурмовик"},
    {"unit2", 1, "Sniper", "Снайпер"},
    {"unit3", 2, "Grenadier", "Гранатометчик"},
    {"unit4", 4, "Armored Vehicle", "Бронемашина"},
    {"unit5", 7, "Anti-Air Missile", "Зенитчик"},
    {"unit6", 8, "Attack Helicopter", "Вертолет"},
    {"unit7", 9, "Heavy Tank", "Танк"},
    {"support1", 3, "Smoke Grenade", "Дымовая граната"},
    {"support2", 5, "Adrenaline Rush", "Адреналин"},
    {"support3", 6, "Artillery", "Артиллерия"},
};

TEST(InfoScreen, EveryPictureOpensItsCardInTheLanguageOfTheMomentAndMarksNothingSeen) {
    for (int lang : {1, 2}) {
        MenuScreenRig rig;
        GV::settings[2] = lang;
        auto* info = rig.show<ScrInfo>("Info");
        ASSERT_NE(info, nullptr);
        for (const Picture& p : kPictures) {
            SCOPED_TRACE(std::string(p.button) + " language " + std::to_string(lang));
            rig.h.audio().clearRecords();
            ASSERT_TRUE(rig.press(p.button));
            EXPECT_EQ(rig.played("click"), 1);
            UnitScr* card = openCard();
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->_num, p.card);
            EXPECT_EQ(card->_nameTxt->text(), lang == 1 ? p.english : p.russian);
            EXPECT_EQ(card->_descrTxt->text(), UnitScr::cardText(p.card, lang));
            // The button shows the card's own picture.
            char tex[16];
            std::snprintf(tex, sizeof tex, "H_pic%04d", p.card);
            EXPECT_EQ(skinOf(*info->namedButtons()[p.button]), GV::assets->getTexture(tex));
            // While the card is shown the encyclopedia cannot be reached: a tap on another
            // picture lands on the card's cover.
            rig.press(p.card == 0 ? "unit2" : "unit1");
            EXPECT_EQ(cardsOpen(), 1);
            rig.h.stepSeconds(0.7);  // slid in
            ASSERT_TRUE(rig.press("ok"));
            EXPECT_EQ(openCard(), nullptr);
        }
        EXPECT_EQ(GV::infoArr, std::vector<int>(10, 0));  // every card still shows in its mission
    }
}

TEST(InfoScreen, RowsAreCentredHundredPixelsApartWithSupportUnderTheMiddleThree) {
    for (int w : kWidths) {
        SCOPED_TRACE("width " + std::to_string(w));
        MenuScreenRig rig(w);
        GV::settings[2] = 2;
        auto* info = rig.show<ScrInfo>("Info");
        ASSERT_NE(info, nullptr);
        auto centre = [](const std::shared_ptr<eng::Button>& b) {
            const eng::Rect r = b->getBounds(nullptr);
            return eng::Point{r.x + r.width / 2, r.y + r.height / 2};
        };
        for (std::size_t i = 0; i < 7; ++i) {
            const auto c = centre(info->_btnU[i]);
            EXPECT_NEAR(c.x, GV::cent_X + (double(i) - 3) * 100, 0.5) << "combat " << i;
            EXPECT_LT(c.y, GV::cent_Y);
            EXPECT_NEAR(c.y, centre(info->_btnU[0]).y, 0.01);
        }
        for (std::size_t i = 0; i < 3; ++i) {
            const auto c = centre(info->_btnS[i]);
            EXPECT_NEAR(c.x, centre(info->_btnU[i + 2]).x, 0.5) << "support " << i;
            EXPECT_GT(c.y, GV::cent_Y);
        }
        // Neighbours do not overlap, and each heading sits centred above its row.
        for (std::size_t i = 0; i + 1 < 7; ++i)
            EXPECT_LE(info->_btnU[i]->getBounds(nullptr).x + info->_btnU[i]->width(),
                      info->_btnU[i + 1]->getBounds(nullptr).x);
        const eng::Rect n1 = info->_name1->getBounds(nullptr), n2 = info->_name2->getBounds(nullptr);
        EXPECT_NEAR(n1.x + n1.width / 2, GV::cent_X, 0.5);
        EXPECT_NEAR(n2.x + n2.width / 2, GV::cent_X, 0.5);
        EXPECT_LE(n1.y + n1.height, info->_btnU[0]->getBounds(nullptr).y);
        EXPECT_LE(n2.y + n2.height, info->_btnS[0]->getBounds(nullptr).y);
        EXPECT_GE(n2.y, info->_btnU[0]->getBounds(nullptr).y + info->_btnU[0]->height());
        // Back in the top-left corner, settings in the top-right one.
        EXPECT_LT(centre(info->_btnBack).x, 100);
        EXPECT_GT(centre(info->_btnSetteng).x, GV::scr_X - 100);
        const eng::Rect screen{0, 0, double(GV::scr_X), double(GV::scr_Y)};
        EXPECT_EQ(overflows(*info, screen, info->_back.get()), std::vector<std::string>{});
    }
}

// Each picture has its card's name under it, in the language in force, also after a change on
// the settings overlay; a long name is made smaller, never run into its neighbour's.
TEST(InfoScreen, EachPictureIsNamedUnderItInTheLanguageInForce) {
    for (int w : {760, 1083}) {
        MenuScreenRig rig(w);
        GV::settings[2] = 1;
        auto* info = rig.show<ScrInfo>("Info");
        ASSERT_NE(info, nullptr);
        for (int lang : {1, 2, 1}) {
            if (lang != GV::settings[2]) {
                ASSERT_NE(rig.overlay<ScrSettings>("Settings"), nullptr);
                ASSERT_TRUE(rig.press("language" + std::to_string(lang)));
                ASSERT_TRUE(rig.press("back"));
            }
            std::vector<eng::Rect> glyphs;
            for (std::size_t i = 0; i < std::size(kPictures); ++i) {
                const Picture& p = kPictures[i];
                SCOPED_TRACE("width " + std::to_string(w) + " language " + std::to_string(lang) +
                             " " + p.button);
                const bool combat = i < info->_btnU.size();
                const auto& button = combat ? info->_btnU[i] : info->_btnS[i - info->_btnU.size()];
                const auto& name = combat ? info->_txtU[i] : info->_txtS[i - info->_btnU.size()];
                ASSERT_NE(name, nullptr);
                EXPECT_EQ(name->text(), lang == 2 ? p.russian : p.english);
                const eng::Rect pic = button->getBounds(nullptr);
                const eng::Rect box = name->getBounds(nullptr);
                EXPECT_GE(box.y, pic.y + pic.height);
                EXPECT_LT(box.y, pic.y + pic.height + 8);
                EXPECT_NEAR(box.x + box.width / 2, pic.x + pic.width / 2, 0.5);
                eng::Rect g = name->textBounds();
                EXPECT_LE(g.width, name->boxWidth() + 1);
                EXPECT_GE(name->fontSize(), ScrInfo::kNameSizeMin);
                g.x += box.x;
                glyphs.push_back(g);
            }
            // Neighbours of the combat row keep a gap between their names.
            for (std::size_t i = 0; i + 1 < info->_btnU.size(); ++i)
                EXPECT_LT(glyphs[i].x + glyphs[i].width, glyphs[i + 1].x) << i;
        }
    }
}

// The pictures are drawn at the width that lets seven stand at the 100 px pitch with a gap (the
// card's own picture at 0.7 would be 154 px wide and overlap its neighbours).
TEST(InfoScreen, PicturesAreShrunkToFitThePitch) {
    MenuScreenRig rig;
    auto* info = rig.show<ScrInfo>("Info");
    ASSERT_NE(info, nullptr);
    for (const auto& b : info->_btnU) {
        EXPECT_NEAR(b->getBounds(nullptr).width, ScrInfo::kPictureWidth, 0.5);
        EXPECT_LT(ScrInfo::kPictureWidth, ScrInfo::kPitch);
    }
}

TEST(InfoScreen, SettingsOverItChangeBothHeadingsAtOnceAndLaterCards) {
    MenuScreenRig rig;
    auto* info = rig.show<ScrInfo>("Info");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->_name1->text(), "Combat Units");
    EXPECT_EQ(info->_name2->text(), "Support");
    ASSERT_TRUE(rig.press("settings"));
    EXPECT_EQ(rig.sm().overlayName(), "Settings");
    rig.h.stepSeconds(0.25);
    ASSERT_TRUE(rig.press("language2"));
    EXPECT_EQ(info->_name1->text(), "Боевые Юниты");
    EXPECT_EQ(info->_name2->text(), "Поддержка");
    ASSERT_TRUE(rig.press("back"));  // the settings' back closes the overlay only
    EXPECT_EQ(rig.sm().screen2, nullptr);
    EXPECT_EQ(rig.sm().screen.get(), info);
    ASSERT_TRUE(rig.press("unit7"));
    ASSERT_NE(openCard(), nullptr);
    EXPECT_EQ(openCard()->_nameTxt->text(), "Танк");
}

TEST(InfoScreen, BackLeadsToTheMapOnceAndTheMapFreesAnOpenCard) {
    MenuScreenRig rig;
    ASSERT_NE(rig.show<ScrInfo>("Info"), nullptr);
    ASSERT_TRUE(rig.press("support3"));
    auto card = openCard()->shared_from_this();
    rig.h.stepSeconds(0.7);
    rig.h.audio().clearRecords();
    // The card covers the back button too.
    EXPECT_TRUE(rig.press("back"));
    EXPECT_FALSE(rig.sm().transitionRunning());
    ASSERT_TRUE(rig.press("ok"));
    ASSERT_TRUE(rig.press("back"));
    ASSERT_TRUE(rig.press("back"));
    EXPECT_EQ(rig.played("click"), 2);  // OK and one back
    rig.settle();
    EXPECT_EQ(rig.sm().screenName(), "Map");

    // A card still open when the map comes is freed with the battlefield's lists.
    ASSERT_NE(rig.show<ScrInfo>("Info"), nullptr);
    ASSERT_TRUE(rig.press("unit1"));
    auto left = openCard()->shared_from_this();
    rig.sm().transition_screen("Map");
    rig.settle();
    EXPECT_TRUE(std::static_pointer_cast<UnitScr>(left)->_isFree);
    EXPECT_EQ(openCard(), nullptr);
}

}  // namespace
