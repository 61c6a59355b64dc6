// CPU cost of drawing the display tree: the walk, the transforms and the vertices, without the
// rasteriser (a RenderSupport without a renderer builds its batches and drops them).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Stage.h"
#include "engine/render/RenderSupport.h"

namespace {

// 2,000 pictures on eight layers, a battlefield's worth: pivots everywhere, a quarter turned,
// some mirrored, a few units made of three parts.
std::shared_ptr<eng::Stage> battlefield(int sprites) {
    auto stage = std::make_shared<eng::Stage>(888, 500);
    auto world = std::make_shared<eng::Sprite>();
    world->x = -350;
    stage->addChild(world);
    std::vector<std::shared_ptr<eng::Sprite>> layers;
    for (int i = 0; i < 8; ++i) {
        layers.push_back(std::make_shared<eng::Sprite>());
        world->addChild(layers.back());
    }
    auto tex = std::make_shared<eng::Texture>();
    tex->width = tex->height = 32;
    tex->region = {0, 0, 32, 32};
    tex->pivotX = tex->pivotY = 16;
    for (int i = 0; i < sprites;) {
        auto& layer = layers[static_cast<size_t>(i) % layers.size()];
        if (i % 10 == 0 && i + 3 <= sprites) {
            auto unit = std::make_shared<eng::Sprite>();
            unit->x = (i * 37) % 1400;
            unit->y = 300;
            unit->scaleX = -1;
            for (int p = 0; p < 3; ++p) {
                auto part = std::make_shared<eng::Image>(tex);
                part->y = -10.0 * p;
                part->rotation = p == 2 ? 0.3 : 0;
                unit->addChild(part);
            }
            layer->addChild(unit);
            i += 3;
            continue;
        }
        auto img = std::make_shared<eng::Image>(tex);
        img->x = (i * 53) % 1400;
        img->y = (i * 29) % 500;
        if (i % 4 == 0) img->rotation = 0.01 * i;
        layer->addChild(img);
        ++i;
    }
    return stage;
}

void BM_RenderTree(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto stage = battlefield(n);
    eng::RenderSupport support(nullptr);
    for (auto _ : state) {
        stage->render(support, 1.0);
        support.flush();
        support.resetStats();
    }
    state.SetItemsProcessed(state.iterations() * n);  // items/s: sprites drawn per second
}
BENCHMARK(BM_RenderTree)->Arg(2000);

void BM_EnterFrameBroadcast(benchmark::State& state) {
    auto stage = battlefield(2000);
    int heard = 0;
    for (int i = 0; i < 50; ++i) {
        auto listener = std::make_shared<eng::Image>(nullptr);
        listener->addEventListener(eng::Event::ENTER_FRAME, [&heard](eng::Event&) { ++heard; });
        stage->addChild(listener);
    }
    for (auto _ : state) stage->advanceTime(1.0 / 60);
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_EnterFrameBroadcast);

}  // namespace
