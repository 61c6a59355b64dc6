/*
 * Queues work from any thread and runs it on the game thread. post() stamps each entry with a due
 * time and a sequence number under queueMutex_; pump() takes out what is due and runs it in that
 * order, and emit() calls the listeners registered for an event's type. The listener map has no
 * lock, so it is to be touched on the game thread only.
 */
#include "engine/services/GameServicesClient.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

// Also the spelling that bridge answers are matched against, so renaming a string here means the
// bridge must change with it.
const char* serviceEventName(ServiceEvent::Type t) {
    using T = ServiceEvent::Type;
    switch (t) {
        case T::Initialised:
            return "initialised";
        case T::SignInSuccess:
            return "signInSuccess";
        case T::SignInFailed:
            return "signInFailed";
        case T::LoadSuccess:
            return "loadSuccess";
        case T::LoadError:
            return "loadError";
        case T::CreateSuccess:
            return "createSuccess";
        case T::CreateError:
            return "createError";
        case T::SaveSuccess:
            return "saveSuccess";
        case T::SaveError:
            return "saveError";
        case T::OpenSuccess:
            return "openSuccess";
        case T::OpenError:
            return "openError";
        case T::OpenFailed:
            return "openFailed";
        case T::NotFound:
            return "notFound";
        case T::Conflict:
            return "conflict";
    }
    return "unknown";
}

GameServicesClient::ListenerId GameServicesClient::addListener(ServiceEvent::Type type,
                                                               Listener fn) {
    const ListenerId id = nextListener_++;
    listeners_[id] = Entry{type, std::move(fn)};
    return id;
}

void GameServicesClient::removeListener(ListenerId id) {
    listeners_.erase(id);
}

void GameServicesClient::post(std::function<void()> fn, std::int64_t delayMs) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    // Counted from the last pump, not from the moment of the call: after pump(1000) a delay of 250
    // is due at 1250. Negative delays count as 0.
    queue_.push_back(Due{now_ + std::max<std::int64_t>(0, delayMs), seq_++, std::move(fn)});
}

void GameServicesClient::postEvent(ServiceEvent e, std::int64_t delayMs) {
    post([this, e = std::move(e)] { emit(e); }, delayMs);
}

std::size_t GameServicesClient::pending() const {
    std::lock_guard<std::mutex> lock(queueMutex_);
    return queue_.size();
}

void GameServicesClient::pump(std::int64_t nowMs) {
    std::vector<Due> due;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        now_ = std::max(now_, nowMs);
        // Entries not yet due move to the front and stay; split is where the due ones begin.
        auto split = std::stable_partition(queue_.begin(), queue_.end(),
                                           [&](const Due& d) { return d.at > now_; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(queue_.end()));
        queue_.erase(split, queue_.end());
    }
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        return a.at != b.at ? a.at < b.at : a.seq < b.seq;
    });
    // Run with the mutex released: these functions may call post(), which locks it again, and
    // std::mutex is not recursive.
    for (auto& d : due) d.fn();
}

void GameServicesClient::emit(const ServiceEvent& e) {
    // A snapshot: a listener may add or remove listeners (its own included) while it runs; a
    // listener removed by an earlier one in the same delivery is skipped.
    std::vector<ListenerId> ids;
    // Ids only rise and the map is ordered by them, so listeners run in the order they were added.
    for (const auto& [id, entry] : listeners_)
        if (entry.type == e.type) ids.push_back(id);
    for (ListenerId id : ids) {
        auto it = listeners_.find(id);
        if (it == listeners_.end()) continue;
        Listener fn = it->second.fn;  // the listener may remove itself
        fn(e);
    }
}

void LoggingAnalytics::getTracker(const std::string& trackingId) {
    trackingId_ = trackingId;
    Log::write("analytics: tracker " + trackingId);
}

void LoggingAnalytics::sendScreenView() {
    Log::write("analytics: screen view \"" + screen_ + "\" under " + trackingId_);
}

}  // namespace eng
