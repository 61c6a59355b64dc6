#include "enemies/HeroList.h"

#include "core/GV.h"
#include "core/Game.h"
#include "heroes/HeroBase.h"

int HeroList::size() {
    return GV::game ? GV::game->heroes.length() : 0;
}

std::shared_ptr<HeroBase> HeroList::at(int i) {
    HeroBase* h = peek(i);
    return h ? std::shared_ptr<HeroBase>(GV::game->heroes.objects[i], h) : nullptr;
}

HeroBase* HeroList::peek(int i) {
    if (!GV::game || i < 0 || i >= GV::game->heroes.length()) return nullptr;
    const auto& o = GV::game->heroes.objects[i];
    return o ? o->toHero() : nullptr;
}

void HeroList::addToObjects(const std::shared_ptr<eng::Sprite>& view,
                            const std::shared_ptr<IGameObject>& obj) {
    GV::game->lay_4->addChild(view);
    GV::game->objs.add(obj);
}

void HeroList::removeFromObjects(eng::Sprite& view, const IGameObject* obj) {
    if (GV::game) GV::game->objs.remove(obj);
    view.removeFromParent(true);
}
