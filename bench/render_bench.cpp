// Rendering cost of the display list against the same quads sent by a hand-written
// SDL_RenderGeometry loop, on the headless software renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/assets/TestAtlas.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSupport.h"

using namespace eng;

namespace {

// Divides evenly by kLayers, 500 sprites a layer. With a remainder the build loop would place
// fewer sprites than ns_per_sprite divides by.
constexpr int kSprites = 2000;
constexpr int kLayers = 4;  // layers alternate between the two atlases

struct Placed {
    TexturePtr tex;
    double x, y, rotation, alpha;
};

// 2,000 turned, translucent sprites of two atlases on a 760x500 stage, built both as a display
// tree and as plain data for the hand-written loop.
class Scene {
  public:
    Scene() : display(760, 500, 760, 500) {
        Log::setQuiet(true);
        // The random suffix keeps two runs at the same time from writing into, or deleting, each
        // other's folder.
        folder = std::filesystem::temp_directory_path() /
                 ("sc-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
        TestAtlas::writeAtlas(folder.string(), "one", TestAtlas::demoSprites());
        TestAtlas::writeAtlas(folder.string(), "two", TestAtlas::otherSprites("b_"));
        assets = std::make_unique<AssetManager>(display.renderer(), folder.string());
        assets->loadAtlas("", "one.xml");
        assets->loadAtlas("", "two.xml");

        const char* names[] = {"red", "green", "blue", "disc", "arrow", "walk0003", "walk0007"};
        // A fixed seed gives each Scene in the run the same layout, so the separate benchmarks
        // draw the same sprites.
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> ux(0, 760), uy(0, 500), ur(0, 6.283), ua(0.3, 1.0);
        // Both bounds are inclusive: 0 to 6 covers the seven names, so a change to the list needs
        // a change here.
        std::uniform_int_distribution<int> un(0, 6);
        for (int layer = 0; layer < kLayers; ++layer) {
            auto container = std::make_shared<eng::Sprite>();
            display.stage().addChild(container);
            for (int i = 0; i < kSprites / kLayers; ++i) {
                const std::string n = std::string(layer % 2 ? "b_" : "") + names[un(rng)];
                // Braces evaluate left to right, which fixes the order in which the generator is
                // drawn from: x, y, rotation, alpha.
                Placed s{assets->getTexture(n), ux(rng), uy(rng), ur(rng), ua(rng)};
                auto img = std::make_shared<Image>(s.tex);
                img->x = s.x;
                img->y = s.y;
                img->rotation = s.rotation;
                img->alpha = s.alpha;
                container->addChild(img);
                // Kept in the order the tree was filled, so rawFrame paints the same overlaps and
                // meets the textures in the same runs.
                sprites.push_back(s);
            }
        }
    }
    ~Scene() {
        display.stage().removeChildren(true);
        assets.reset();
        // With an error code a failed delete is ignored; an exception leaving the destructor would
        // end the program.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    int displayListFrame() { return display.render().drawCalls; }

    // What a careful programmer writes by hand: per sprite the turned corners, one geometry call
    // per run of one texture.
    int rawFrame() {
        SDL_Renderer* r = display.renderer();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_Rect area{0, 0, 760, 500};
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderFillRect(r, &area);
        SDL_RenderSetClipRect(r, &area);
        int calls = 0;
        SDL_Texture* run = nullptr;
        // Clearing keeps the capacity, so later frames refill the buffer without allocating.
        verts.clear();
        auto send = [&] {
            // The first sprite differs from the null run and gets here with nothing collected;
            // without this check an empty call would be counted.
            if (verts.empty()) return;
            const int nq = int(verts.size() / 4);
            // The index list only grows, as its pattern is the same for any texture. With 6
            // indices present, b is 4 and the second quad adds 4, 5, 6, 4, 6, 7. A shorter run
            // uses just the first nq * 6.
            while (int(indices.size()) < nq * 6) {
                const int b = int(indices.size() / 6) * 4;
                indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
            }
            SDL_RenderGeometry(r, run, verts.data(), int(verts.size()), indices.data(), nq * 6);
            verts.clear();
            ++calls;
        };
        for (const Placed& s : sprites) {
            SDL_Texture* t = s.tex->source->sdlTexture();
            // The collected quads go out before run changes, because send reads run by reference
            // and they belong to the old texture.
            if (t != run) {
                send();
                run = t;
            }
            const double c = std::cos(s.rotation), sn = std::sin(s.rotation);
            const double w = s.tex->width, h = s.tex->height, px = s.tex->pivotX,
                         py = s.tex->pivotY;
            // SDL_RenderGeometry takes texture coordinates as fractions of the whole texture, so
            // the region's pixel edges are divided by the source size.
            const float tw = float(s.tex->source->width()), th = float(s.tex->source->height());
            const float u0 = float(s.tex->region.x) / tw, v0 = float(s.tex->region.y) / th;
            const float u1 = float(s.tex->region.x + w) / tw, v1 = float(s.tex->region.y + h) / th;
            // Adding 0.5 rounds to nearest: alpha 0.5 gives 128, and 1.0 gives 255.5, cut to 255,
            // so it stays in range. White leaves the texture's colours unchanged.
            const SDL_Color col{255, 255, 255, Uint8(s.alpha * 255 + 0.5)};
            // The pivot is taken off before turning, so the sprite turns about it and the pivot
            // lands on (x, y).
            auto corner = [&](double lx, double ly, float u, float v) {
                lx -= px;
                ly -= py;
                verts.push_back(
                    {{float(s.x + c * lx - sn * ly), float(s.y + sn * lx + c * ly)}, col, {u, v}});
            };
            // Corners go round the quad from the top left; the index pattern relies on this to
            // split it along the diagonal from corner 0 to corner 2.
            corner(0, 0, u0, v0);
            corner(w, 0, u1, v0);
            corner(w, h, u1, v1);
            corner(0, h, u0, v1);
        }
        // No texture change follows the last run, so it has to be sent here.
        send();
        // The renderer is shared with displayListFrame, so the clip must not outlive this frame.
        SDL_RenderSetClipRect(r, nullptr);
        return calls;
    }

    // The display list's own work: the walk, the matrices and the vertices, with nothing drawn.
    int cpuOnlyFrame(RenderSupport& support) {
        // The support is reused across iterations; the reset makes the count cover one frame, and
        // the flush closes the last batch before it is read.
        support.resetStats();
        support.begin(Matrix{});
        display.stage().render(support, 1.0);
        support.flush();
        return support.drawCalls();
    }

    // Declared first and so destroyed last, after the assets and textures made with its renderer.
    HeadlessDisplay display;
    std::unique_ptr<AssetManager> assets;
    std::vector<Placed> sprites;
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    std::filesystem::path folder;
};

double seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Takes a copy, so sorting leaves the caller's samples in order. Needs at least one sample; for an
// even count it picks the upper middle, index 10 of 20.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The two paths frame by frame in turn, so both see the same machine state.
void BM_DisplayListVsRawAlternating(benchmark::State& state) {
    Scene scene;
    std::vector<double> dl, raw;
    int dlCalls = 0, rawCalls = 0;
    for (auto _ : state) {
        for (int round = 0; round < 20; ++round) {
            auto t0 = std::chrono::steady_clock::now();
            dlCalls = scene.displayListFrame();
            auto t1 = std::chrono::steady_clock::now();
            rawCalls = scene.rawFrame();
            auto t2 = std::chrono::steady_clock::now();
            dl.push_back(seconds(t0, t1));
            raw.push_back(seconds(t1, t2));
        }
    }
    // Above 1 means the display list took longer than the hand-written loop.
    const double ratio = median(dl) / median(raw);
    state.counters["dl_ms"] = median(dl) * 1e3;
    state.counters["raw_ms"] = median(raw) * 1e3;
    state.counters["ratio"] = ratio;
    state.counters["draw_calls"] = dlCalls;
    std::printf(
        "display-list/raw ratio: %.2f (display list %.2f ms, raw %.2f ms; draw calls %d "
        "vs %d per frame)\n",
        ratio, median(dl) * 1e3, median(raw) * 1e3, dlCalls, rawCalls);
}
// One iteration is enough because the body runs its own 20 rounds; the time reported for it spans
// all 40 frames.
BENCHMARK(BM_DisplayListVsRawAlternating)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DisplayListFrame(benchmark::State& state) {
    Scene scene;
    int calls = 0;
    for (auto _ : state) calls = scene.displayListFrame();
    state.counters["draw_calls"] = calls;
}
BENCHMARK(BM_DisplayListFrame)->Unit(benchmark::kMillisecond);

void BM_RawGeometryFrame(benchmark::State& state) {
    Scene scene;
    int calls = 0;
    for (auto _ : state) calls = scene.rawFrame();
    state.counters["draw_calls"] = calls;
}
BENCHMARK(BM_RawGeometryFrame)->Unit(benchmark::kMillisecond);

void BM_DisplayListCpuPerSprite(benchmark::State& state) {
    Scene scene;
    RenderSupport counting(nullptr);  // batches and counts, sends nothing
    int calls = 0;
    for (auto _ : state) calls = scene.cpuOnlyFrame(counting);
    state.counters["draw_calls"] = calls;
    // The inverted rate is time per sprite, in seconds: 1 ms for a frame of 2,000 sprites gives
    // 5e-7, or 500 ns.
    state.counters["ns_per_sprite"] =
        benchmark::Counter(double(state.iterations()) * kSprites,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DisplayListCpuPerSprite)->Unit(benchmark::kMicrosecond);

}  // namespace
