#include "core/ObjectController.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Log.h"

void ObjectController::add(std::shared_ptr<IGameObject> obj) {
    if (obj) objects.push_back(std::move(obj));
}

void ObjectController::remove(const IGameObject* obj) {
    auto it = std::find_if(objects.begin(), objects.end(),
                           [obj](const std::shared_ptr<IGameObject>& o) { return o.get() == obj; });
    if (it != objects.end()) drop(it);
}

void ObjectController::drop(std::vector<std::shared_ptr<IGameObject>>::iterator it) {
    for (Walk* w = walk_; w; w = w->outer) {
        if (w->running == it->get() && !w->kept) {
            w->kept = std::move(*it);
            break;
        }
    }
    objects.erase(it);
}

void ObjectController::clear() {
    while (!objects.empty()) {
        // Hold the object while it frees itself: the list may drop the last reference.
        std::shared_ptr<IGameObject> first = objects.front();
        first->free();
        if (!objects.empty() && objects.front() == first) {
            // A broken free() would make this loop for ever: take it out ourselves.
            const IGameObject& broken = *first;
            eng::Log::write(std::string("ObjectController::clear: an object of type ") +
                            typeid(broken).name() + " did not leave its list in free(); removed");
            drop(objects.begin());
        }
    }
}

void ObjectController::update() {
    // By index from the last to the first, re-reading the size: members may free themselves or
    // others and append new ones (appended ones wait for the next frame).
    Walk w;
    w.outer = walk_;
    walk_ = &w;
    for (int i = static_cast<int>(objects.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(objects.size())) continue;
        IGameObject* o = objects[i].get();
        w.running = o;
        o->update();
        w.running = nullptr;
        w.kept.reset();  // a member that left during its own turn dies here
    }
    walk_ = w.outer;
}
