#include "core/ObjectController.h"

void ObjectController::add(std::shared_ptr<IGameObject> obj) { objects.push_back(std::move(obj)); }
void ObjectController::remove(const IGameObject*) {}
void ObjectController::clear() {}
void ObjectController::update() {}
