#pragma once
#include <memory>

#include "core/Amath.h"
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
    // The index of the first hero in the list (not the nearest) whose hit box overlaps a box
    // on the stage, or -1. The heroes' stage x-ranges are taken once and kept while no hero
    // moved, no hero came or left and no layer of theirs moved on the stage, so the mines of a
    // frame look at a short list of numbers instead of every hero's tree; the exact test still
    // decides, in the list's order, for every hero whose range comes near.
    static int firstTouching(const Amath::StageBox& box);
    // The same by a look at every hero in turn: what firstTouching must always give.
    static int firstTouchingByWalk(const Amath::StageBox& box);
    // Adds a projectile or mine to lay_4 and to the objects list.
    static void addToObjects(const std::shared_ptr<eng::Sprite>& view,
                             const std::shared_ptr<IGameObject>& obj);
    // Takes it out of both again and disposes of its pictures.
    static void removeFromObjects(eng::Sprite& view, const IGameObject* obj);
};
