#pragma once
#include <memory>

#include "engine/display/DisplayObjectContainer.h"

class HeroBase;
class IGameObject;

// What enemy weapons read of the battlefield: the heroes list, and the layer and list that
// projectiles and mines live in.
class HeroList {
  public:
    static int size();
    // The hero now at index i of the heroes list, or nullptr (past the end, or not a hero).
    static std::shared_ptr<HeroBase> at(int i);
    // The same without taking a share of it: for a look that calls nothing on the hero.
    static HeroBase* peek(int i);
    // Adds a projectile or mine to lay_4 and to the objects list.
    static void addToObjects(const std::shared_ptr<eng::Sprite>& view,
                             const std::shared_ptr<IGameObject>& obj);
    // Takes it out of both again and disposes of its pictures.
    static void removeFromObjects(eng::Sprite& view, const IGameObject* obj);
};
