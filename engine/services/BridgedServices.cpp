#include "engine/services/BridgedServices.h"

#include "engine/core/Log.h"

namespace eng {

using T = ServiceEvent::Type;

namespace {
constexpr T kAllTypes[] = {T::Initialised, T::SignInSuccess, T::SignInFailed, T::LoadSuccess,
                           T::LoadError,   T::CreateSuccess, T::CreateError,  T::SaveSuccess,
                           T::SaveError,   T::OpenSuccess,   T::OpenError,    T::OpenFailed,
                           T::NotFound,    T::Conflict};
const char* const kUnreachable = "the game services bridge cannot be reached";
}  // namespace

BridgedServices::BridgedServices(Bridge bridge) : bridge_(std::move(bridge)) {}

bool BridgedServices::eventType(const std::string& name, ServiceEvent::Type& out) {
    for (T t : kAllTypes)
        if (name == serviceEventName(t)) {
            out = t;
            return true;
        }
    return false;
}

bool BridgedServices::isSupported() const {
    return bridge_.available && bridge_.available();
}

bool BridgedServices::isServiceSupported(const std::string& kind) const {
    return kind == ServiceDescription::kGooglePlay && isSupported();
}

std::uint64_t BridgedServices::send(BridgeRequest r, std::optional<ServiceEvent::Type> failure) {
    r.id = nextId_++;
    const bool sent = bridge_.send && bridge_.send(r);
    if (!sent) {
        Log::write("game services: " + r.operation + ": " + kUnreachable);
        if (failure) postEvent({*failure, {}, kUnreachable, ""});
    }
    return sent ? r.id : 0;
}

void BridgedServices::initialise(const ServiceDescription& d) {
    wantSavedGames_ = d.savedGames;
    // There is no failure event: the game starts without the services when none comes.
    send({.operation = "initialise", .text = d.clientId, .number = d.savedGames ? 1 : 0},
         std::nullopt);
}

void BridgedServices::signIn() {
    send({.operation = "signIn"}, T::SignInFailed);
}

void BridgedServices::showLeaderboard(const std::string& leaderboardId) {
    send({.operation = "showLeaderboard", .text = leaderboardId}, std::nullopt);
}

void BridgedServices::submitScore(const std::string& leaderboardId, std::int64_t score) {
    send({.operation = "submitScore", .text = leaderboardId, .number = score}, std::nullopt);
}

void BridgedServices::showAchievements() {
    send({.operation = "showAchievements"}, std::nullopt);
}

void BridgedServices::unlockAchievement(const std::string& achievementId) {
    send({.operation = "unlockAchievement", .text = achievementId}, std::nullopt);
}

void BridgedServices::loadSavedGames() {
    send({.operation = "loadSavedGames"}, T::LoadError);
}

void BridgedServices::createSavedGame(const std::string& name) {
    if (name.empty()) return postEvent({T::CreateError, {}, "a saved game needs a name", ""});
    send({.operation = "createSavedGame", .text = name}, T::CreateError);
}

void BridgedServices::saveSavedGame(const SavedGamePtr& game) {
    if (!game) return postEvent({T::SaveError, {}, "no saved game", ""});
    // The bytes as they are now: the caller may go on changing its handle.
    const std::uint64_t id = send({.operation = "saveSavedGame",
                                   .text = game->uniqueName,
                                   .text2 = game->description,
                                   .number = game->revision,
                                   .data = game->data},
                                  T::SaveError);
    if (id) saving_[id] = game;
}

void BridgedServices::openSavedGame(const SavedGamePtr& game) {
    if (!game) return postEvent({T::OpenError, {}, "no saved game", ""});
    send({.operation = "openSavedGame", .text = game->uniqueName}, T::OpenError);
}

void BridgedServices::resolveConflict(const std::string& conflictId, const SavedGamePtr& game) {
    if (!game) return;
    send({.operation = "resolveConflict",
          .text = conflictId,
          .text2 = game->description,
          .number = game->revision,
          .data = game->data},
         std::nullopt);
}

void BridgedServices::answer(BridgeAnswer a) {
    // Called on the bridge's thread: only the queue is touched here.
    post([this, a = std::move(a)] { deliver(a); });
}

void BridgedServices::deliver(const BridgeAnswer& a) {
    T type;
    if (!eventType(a.type, type)) {
        Log::write("game services: the bridge answered \"" + a.type + "\" (" + a.text +
                   "), which the game does not know");
        return;
    }
    ServiceEvent e{type, {}, a.text, a.conflictId};
    for (const SavedGame& g : a.games) e.savedGames.push_back(std::make_shared<SavedGame>(g));
    switch (type) {
        case T::Initialised:
            initialised_ = true;
            savedGames_ = wantSavedGames_;
            signedIn_ = a.number != 0;
            break;
        case T::SignInSuccess:
            signedIn_ = true;
            break;
        case T::SignInFailed:
            signedIn_ = false;
            break;
        case T::SaveSuccess:
        case T::SaveError:
        case T::Conflict: {
            auto it = saving_.find(a.requestId);
            if (it == saving_.end()) break;
            if (type == T::SaveSuccess && !a.games.empty())
                it->second->revision = a.games.front().revision;
            saving_.erase(it);
            break;
        }
        default:
            break;
    }
    emit(e);
}

}  // namespace eng
