#include "FlowFixture.h"
#include "screens/ScrMap.h"

TEST_F(FlowTest, Debug) {
    press("Title.play");
    EXPECT_EQ(shown(), "Intro");
    press("Intro.skip");
    EXPECT_EQ(shown(), "Map");
    press("Map.episode0");
    h->stepSeconds(1);
    press("Map.mission0");
    EXPECT_EQ(shown(), "Game");
    win(40);
    h->stepSeconds(1.1);
    auto names = h->pressableNames();
    for (auto& n : names) printf("%s\n", n.c_str());
    auto b = GV::SM->pressable("Complete.board");
    auto r = b->getBounds(nullptr);
    printf("%f %f %f %f\n", r.x, r.y, r.width, r.height);
    auto* hit = h->display().stage().hitTest({r.x + r.width / 2, r.y + r.height / 2});
    printf("hit %p parent %p sprite %p screen %p\n", (void*)hit, (void*)(hit?hit->parent():nullptr), (void*)b.get(), (void*)GV::SM->screen2.get());
    press("Complete.board");
    EXPECT_EQ(shown(), "Map");
}
