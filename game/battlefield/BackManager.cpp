#include "battlefield/BackManager.h"

#include <algorithm>

#include "core/Amath.h"
#include "core/GV.h"
#include "core/Game.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"

namespace {

constexpr int kPieces = 9;
constexpr int kPieceStep = 119;
constexpr int kRecycleX = -120;  // a piece further left than this leaves the strip
constexpr int kPictureWidth = 900;
constexpr int kPictureOverlap = 898;  // two copies overlap by 2 px

// The episode of the running mission; a mission started without an episode (a development
// switch) takes the episode its number belongs to.
int currentEpisode() {
    if (GV::episode >= 0) return GV::episode;
    return GV::mission >= 0 ? GV::mission / 10 : 0;
}

// Nine pieces cover screens up to 16:9 and a little more; taller phones (19.5:9 and wider) need
// more of them, or the strip would end before the right edge of the screen.
int pieceCount() {
    const int needed = (GV::scr_X - kRecycleX + kPieceStep) / kPieceStep;
    return std::max(kPieces, needed);
}

// Copies of the picture, each 898 px right of the one before: as a copy leaves on the left the
// others must still reach past the right edge, so together they span the screen and one more
// picture.
int pictureCount() {
    const int span = GV::scr_X + kPictureOverlap;
    return std::max(2, (span + kPictureOverlap - 1) / kPictureOverlap);
}

}  // namespace

void BackManager::init_level() {
    _gN = 0;
    int e = currentEpisode();
    const int pieces = pieceCount();
    const int copies = pictureCount();
    if (e + 1 != _num || !_back1 || !_back2 || static_cast<int>(_gArr.size()) != pieces ||
        static_cast<int>(_backMore.size()) != copies - 2 || _builtGrY != GV::grY) {
        _num = e + 1;
        _builtGrY = GV::grY;
        free();
        if (!GV::assets || !GV::game || !GV::game->_back || !GV::game->lay_7) {
            eng::Log::write("BackManager: no assets or layers, scenery not built");
            return;
        }
        // The third letter of the picture name is the Cyrillic es (U+0441), as packed.
        auto picture = GV::assets->getTexture("Ba\xD1\x81k" + std::to_string(e + 1));
        double py = GV::grY + 10 - picture->height;
        _back1 = std::make_shared<eng::Image>(picture);
        _back2 = std::make_shared<eng::Image>(picture);
        for (auto* b : {_back1.get(), _back2.get()}) {
            b->pivotX = b->pivotY = 0;
            b->y = py;
            b->touchable = false;
        }
        _back1->x = 0;
        // The second copy waits left of the screen until the first camera step wraps it to the
        // right; on a screen wider than one picture it would leave the right edge black until
        // then (for ever on a level narrower than the screen), so there it starts on the right.
        _back2->x = GV::scr_X > kPictureOverlap ? kPictureOverlap : -kPictureWidth;
        GV::game->_back->addChild(_back1);
        GV::game->_back->addChild(_back2);
        for (int i = 2; i < copies; ++i) {
            auto b = std::make_shared<eng::Image>(picture);
            b->pivotX = b->pivotY = 0;
            b->x = kPictureOverlap * i;
            b->y = py;
            b->touchable = false;
            GV::game->_back->addChild(b);
            _backMore.push_back(b);
        }
        auto ground = GV::assets->getTexture("Ground000" + std::to_string(e));
        for (int i = 0; i < pieces; ++i) {
            auto g = std::make_shared<eng::Image>(ground);
            g->pivotX = g->pivotY = 0;
            g->x = -10 + kPieceStep * i;
            g->y = GV::grY;
            g->touchable = false;
            GV::game->lay_7->addChild(g);
            _gArr.push_back(g);
        }
        return;
    }
    // Same episode again: the pictures and pieces stay, back at their start places.
    _back1->x = 0;
    _back2->x = kPictureOverlap;
    for (std::size_t i = 0; i < _backMore.size(); ++i)
        _backMore[i]->x = kPictureOverlap * static_cast<double>(i + 2);
    for (int i = 0; i < pieces; ++i) _gArr[static_cast<std::size_t>(i)]->x = -10 + kPieceStep * i;
}

void BackManager::move() {
    if (!GV::game || !GV::game->_stage || !_back1 || !_back2) return;
    auto& stage = *GV::game->_stage;
    if (stage.x > GV::posX) {
        stage.x = Amath::Lerp(stage.x, GV::posX, 0.04);
        _back1->x -= 1;
        _back2->x -= 1;
        for (auto& b : _backMore) b->x -= 1;
    }
    // A copy that has left the screen goes on behind the last one.
    auto wrap = [this](eng::Image& b) {
        if (b.x > -kPictureWidth) return;
        double last = std::max(_back1->x, _back2->x);
        for (const auto& m : _backMore) last = std::max(last, double(m->x));
        b.x = last + kPictureOverlap;
    };
    wrap(*_back1);
    wrap(*_back2);
    for (auto& b : _backMore) wrap(*b);

    if (_gArr.empty()) return;
    auto& piece = _gArr[static_cast<std::size_t>(_gN) % _gArr.size()];
    eng::Point screen = piece->parent() ? piece->parent()->localToGlobal({piece->x, piece->y})
                                        : eng::Point{piece->x, piece->y};
    if (screen.x < kRecycleX) {
        const int pieces = static_cast<int>(_gArr.size());
        piece->x += pieces * kPieceStep;
        _gN = (_gN + 1) % pieces;
    }
}

void BackManager::free() {
    if (_back1) _back1->removeFromParent(true);
    if (_back2) _back2->removeFromParent(true);
    for (auto& b : _backMore) b->removeFromParent(true);
    _backMore.clear();
    _back1.reset();
    _back2.reset();
    for (auto& g : _gArr) g->removeFromParent(true);
    _gArr.clear();
    _gN = 0;
}
