/*
 * Turns game-services requests into numbered messages for a platform bridge, and the bridge's
 * answers back into events. send() hands a message over and, for operations listed in kAnswers,
 * remembers it in waiting_ under its id. answer() only queues; in a later pump() deliver() looks
 * the id up, has refusal() check the answer, updates the sign-in, saved-games and revision state,
 * and then calls the listeners. waiting_ and the state flags have no lock, so everything but
 * answer() belongs on the game thread.
 */
#include "engine/services/BridgedServices.h"

#include "engine/core/Log.h"

namespace eng {

using T = ServiceEvent::Type;

namespace {
// eventType() searches this list, so a type added to the enum must be added here too; otherwise
// its answers are refused as events the game does not know.
constexpr T kAllTypes[] = {T::Initialised, T::SignInSuccess, T::SignInFailed, T::LoadSuccess,
                           T::LoadError,   T::CreateSuccess, T::CreateError,  T::SaveSuccess,
                           T::SaveError,   T::OpenSuccess,   T::OpenError,    T::OpenFailed,
                           T::NotFound,    T::Conflict};
const char* const kUnreachable = "the game services bridge cannot be reached";

// What each request that answers may answer, and the error event a refused answer becomes.
struct Answers {
    const char* operation;
    std::vector<T> final;     // each ends the request
    bool conflictGoesOn;      // a conflict comes before the final answer
    std::optional<T> error;
};
const Answers kAnswers[] = {
    {"initialise", {T::Initialised}, false, std::nullopt},
    {"signIn", {T::SignInSuccess, T::SignInFailed}, false, T::SignInFailed},
    {"loadSavedGames", {T::LoadSuccess, T::LoadError}, false, T::LoadError},
    {"createSavedGame", {T::CreateSuccess, T::CreateError, T::Conflict}, false, T::CreateError},
    {"saveSavedGame", {T::SaveSuccess, T::SaveError, T::Conflict}, false, T::SaveError},
    {"openSavedGame", {T::OpenSuccess, T::OpenError, T::OpenFailed, T::NotFound}, true,
     T::OpenFailed},
    // Another conflict Play found while resolving one; a resolve answers nothing else.
    {"resolveConflict", {T::Conflict}, false, std::nullopt},
};
// Returns null for operations that answer nothing, such as submitScore; send() uses that to decide
// whether the request has to wait. Entries of waiting_ therefore always have rules, and deliver()
// and refusal() can use the result unchecked.
const Answers* answersOf(const std::string& operation) {
    for (const Answers& a : kAnswers)
        if (operation == a.operation) return &a;
    return nullptr;
}
bool among(const std::vector<T>& types, T t) {
    for (T x : types)
        if (x == t) return true;
    return false;
}
}  // namespace

BridgedServices::BridgedServices(Bridge bridge) : bridge_(std::move(bridge)) {}

// Compares against serviceEventName(), so the bridge's spelling must match those names exactly,
// case included. out is left as it was when nothing matches.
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
        return 0;
    }
    // The entry is made after the bridge has the request, yet no answer can be missed: answer()
    // only queues, and deliver() runs in a later pump() on this same thread.
    if (answersOf(r.operation)) waiting_[r.id] = {r.operation, nullptr};
    return r.id;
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
    // Keeps the handle alive until the answer comes, so that SaveSuccess can write the new
    // revision into it. With id 0 nothing was entered in waiting_, and indexing it would create a
    // stray entry.
    if (id) waiting_[id].saving = game;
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

std::string BridgedServices::refusal(const std::string& operation, T type,
                                     const BridgeAnswer& a) {
    const Answers* rules = answersOf(operation);
    // A conflict passes for openSavedGame through conflictGoesOn and for saveSavedGame because it
    // is in final; for signIn neither holds, so it is refused.
    if (!among(rules->final, type) && !(type == T::Conflict && rules->conflictGoesOn))
        return "it is no answer to " + operation;
    switch (type) {
        case T::Conflict:
            if (a.conflictId.empty()) return "a conflict without its id";
            if (a.games.size() < 2) return "a conflict without both copies";
            if (a.dataMissing) return "a copy in conflict came without its bytes";
            break;
        case T::CreateSuccess:
        case T::SaveSuccess:
        case T::OpenSuccess:
            if (a.games.empty()) return "no saved game came with it";
            if (a.dataMissing) return "the saved game came without its bytes";
            break;
        default:
            break;
    }
    return "";
}

void BridgedServices::deliver(const BridgeAnswer& a) {
    auto it = waiting_.find(a.requestId);
    if (it == waiting_.end()) {
        Log::write("game services: the bridge answered \"" + a.type + "\" for request " +
                   std::to_string(a.requestId) + ", which waits for no answer; refused");
        return;
    }
    // A copy, because erasing the entry below would leave a reference dangling, and the operation
    // and the handle are still needed afterwards.
    const Waiting request = it->second;
    const Answers* rules = answersOf(request.operation);
    // Left unset when the name is unknown; why is then not empty, and the function returns before
    // type is read.
    T type;
    std::string why = eventType(a.type, type)
                          ? refusal(request.operation, type, a)
                          : "the game knows no such event";
    if (!why.empty()) {
        waiting_.erase(it);
        Log::write("game services: " + request.operation + ": refused the bridge's answer \"" +
                   a.type + "\": " + why);
        if (rules->error) emit({*rules->error, {}, why, ""});
        return;
    }
    const bool goesOn = type == T::Conflict && rules->conflictGoesOn;
    // A conflict while opening keeps the entry, so openSavedGame can be answered again under the
    // same id: first conflict, then openSuccess, which removes it. A final answer's entry goes
    // before emit(), so listeners see waiting() without it.
    if (!goesOn) waiting_.erase(it);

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
            // refusal() has made sure that games is not empty. Without the new revision the next
            // save from this handle would carry the old one.
            if (request.saving) request.saving->revision = a.games.front().revision;
            break;
        default:
            break;
    }
    // Last, so that listeners asking isSignedIn() or savedGamesSupported() see the state this
    // event brought.
    emit(e);
}

}  // namespace eng
