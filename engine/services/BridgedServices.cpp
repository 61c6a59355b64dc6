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
    BridgeRequest r;
    r.operation = "initialise";
    r.text = d.clientId;
    r.number = d.savedGames ? 1 : 0;
    // There is no failure event: the game starts without the services when none comes.
    send(std::move(r), std::nullopt);
}

void BridgedServices::signIn() {
    BridgeRequest r;
    r.operation = "signIn";
    send(std::move(r), T::SignInFailed);
}

void BridgedServices::showLeaderboard(const std::string& leaderboardId) {
    BridgeRequest r;
    r.operation = "showLeaderboard";
    r.text = leaderboardId;
    send(std::move(r), std::nullopt);
}

void BridgedServices::submitScore(const std::string& leaderboardId, std::int64_t score) {
    BridgeRequest r;
    r.operation = "submitScore";
    r.text = leaderboardId;
    r.number = score;
    send(std::move(r), std::nullopt);
}

void BridgedServices::showAchievements() {
    BridgeRequest r;
    r.operation = "showAchievements";
    send(std::move(r), std::nullopt);
}

void BridgedServices::unlockAchievement(const std::string& achievementId) {
    BridgeRequest r;
    r.operation = "unlockAchievement";
    r.text = achievementId;
    send(std::move(r), std::nullopt);
}

void BridgedServices::loadSavedGames() {
    BridgeRequest r;
    r.operation = "loadSavedGames";
    send(std::move(r), T::LoadError);
}

void BridgedServices::createSavedGame(const std::string& name) {
    if (name.empty()) return postEvent({T::CreateError, {}, "a saved game needs a name", ""});
    BridgeRequest r;
    r.operation = "createSavedGame";
    r.text = name;
    send(std::move(r), T::CreateError);
}

void BridgedServices::saveSavedGame(const SavedGamePtr& game) {
    if (!game) return postEvent({T::SaveError, {}, "no saved game", ""});
    // The bytes as they are now: the caller may go on changing its handle.
    BridgeRequest r;
    r.operation = "saveSavedGame";
    r.text = game->uniqueName;
    r.text2 = game->description;
    r.number = game->revision;
    r.data = game->data;
    if (const std::uint64_t id = send(std::move(r), T::SaveError)) saving_[id] = game;
}

void BridgedServices::openSavedGame(const SavedGamePtr& game) {
    if (!game) return postEvent({T::OpenError, {}, "no saved game", ""});
    BridgeRequest r;
    r.operation = "openSavedGame";
    r.text = game->uniqueName;
    send(std::move(r), T::OpenError);
}

void BridgedServices::resolveConflict(const std::string& conflictId, const SavedGamePtr& game) {
    if (!game) return;
    BridgeRequest r;
    r.operation = "resolveConflict";
    r.text = conflictId;
    r.text2 = game->description;
    r.number = game->revision;
    r.data = game->data;
    send(std::move(r), std::nullopt);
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
