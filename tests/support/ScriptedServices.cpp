/*
 * Plays the part of an online game service from memory. A request is first recorded, then usually
 * turned into an event that is posted after delayMs, so the game receives it later and not inside
 * its own call. The saved games in cloud are the shared state: requests read and change them at
 * once, even though the answer comes later. The game is handed copies, so its edits reach the
 * cloud only through a save or a resolved conflict.
 */
#include "support/ScriptedServices.h"

#include <stdexcept>

using T = eng::ServiceEvent::Type;

// Returns the very object stored in cloud, so a test can change it later or look at it after a
// save.
eng::SavedGamePtr ScriptedServices::addCloudGame(const std::string& uniqueName,
                                                 const std::string& text) {
    auto g = std::make_shared<eng::SavedGame>();
    g->uniqueName = uniqueName;
    g->description = uniqueName;
    g->writeText(text);
    cloud.push_back(g);
    return g;
}

bool ScriptedServices::isServiceSupported(const std::string& kind) const {
    return googlePlay && kind == eng::ServiceDescription::kGooglePlay;
}

// The caller builds the success event in advance; it is used only for Success. No caller here
// passes failed or notFound, so the header's defaults apply, and a Failed load posts OpenFailed.
// Conflict counts as a plain error here because saveSavedGame() handles its own conflicts before
// calling.
void ScriptedServices::answer(Answer a, eng::ServiceEvent ok, T error, T failed, T notFound) {
    switch (a) {
        case Answer::Never:
            return;
        case Answer::Success:
            postEvent(std::move(ok), delayMs);
            return;
        case Answer::Failed:
            postEvent({failed, {}, errorData, ""}, delayMs);
            return;
        case Answer::NotFound:
            postEvent({notFound, {}, errorData, ""}, delayMs);
            return;
        case Answer::Error:
        case Answer::Conflict:
            postEvent({error, {}, errorData, ""}, delayMs);
            return;
    }
}

void ScriptedServices::initialise(const eng::ServiceDescription& d) {
    // Throws before recording, so a failed initialise leaves no entry in initialised.
    if (throwOnInitialise) throw std::runtime_error("the platform layer is missing");
    initialised.push_back(d);
    if (!initialiseAnswers) return;
    for (int i = 0; i < initialiseAnswersCount; ++i)
        postEvent({T::Initialised, {}, "", ""}, delayMs);
}

void ScriptedServices::signIn() {
    ++signIns;
    if (signInAnswer == Answer::Never) return;
    const bool ok = signInAnswer == Answer::Success;
    post(
        [this, ok] {
            // The state changes when the event is delivered, not when signIn() is called, so
            // isSignedIn() keeps its old value during the delay. Any answer but Success and Never
            // signs the player out.
            signedIn = ok;
            emit({ok ? T::SignInSuccess : T::SignInFailed, {}, ok ? "" : errorData, ""});
        },
        delayMs);
}

void ScriptedServices::showLeaderboard(const std::string&) {
    ++leaderboardsShown;
}

void ScriptedServices::submitScore(const std::string& id, std::int64_t score) {
    scores.push_back({id, score});
}

void ScriptedServices::loadSavedGames() {
    ++loads;
    std::vector<eng::SavedGamePtr> list;
    for (const auto& g : cloud) {
        // Works on a copy, because clear() on the cloud's own object would wipe the stored data.
        auto meta = std::make_shared<eng::SavedGame>(*g);
        meta->clear();  // a listing carries no data
        list.push_back(meta);
    }
    answer(loadAnswer, {T::LoadSuccess, list, "", ""}, T::LoadError);
}

void ScriptedServices::createSavedGame(const std::string& name) {
    created.push_back(name);
    if (createAnswer != Answer::Success) return answer(createAnswer, {}, T::CreateError);
    auto g = std::make_shared<eng::SavedGame>();
    g->uniqueName = name;
    g->description = name;
    // The cloud stores a separate copy, so what the game writes into its handle stays local until
    // it saves.
    cloud.push_back(std::make_shared<eng::SavedGame>(*g));
    answer(Answer::Success, {T::CreateSuccess, {g}, "", ""}, T::CreateError);
}

void ScriptedServices::saveSavedGame(const eng::SavedGamePtr& game) {
    saved.push_back(*game);
    if (saveAnswer == Answer::Conflict) {
        eng::SavedGamePtr theirs;
        for (const auto& g : cloud)
            if (g->uniqueName == game->uniqueName) theirs = std::make_shared<eng::SavedGame>(*g);
        auto mine = std::make_shared<eng::SavedGame>(*game);
        std::vector<eng::SavedGamePtr> list;
        if (theirs) list.push_back(theirs);
        // With a cloud copy found, the list is {theirs, mine} when conflictCloudFirst is set and
        // {mine, theirs} otherwise; without one it holds only mine. The cloud itself stays
        // unchanged until resolveConflict().
        list.insert(conflictCloudFirst ? list.end() : list.begin(), mine);
        postEvent({T::Conflict, list, "", "conflict-" + std::to_string(nextConflict_++)}, delayMs);
        return;
    }
    if (saveAnswer == Answer::Success) {
        bool found = false;
        // Overwrites the stored object in place, so pointers a test got from addCloudGame() see
        // the new contents.
        for (auto& g : cloud)
            if (g->uniqueName == game->uniqueName) {
                *g = *game;
                found = true;
            }
        if (!found) cloud.push_back(std::make_shared<eng::SavedGame>(*game));
    }
    answer(saveAnswer, {T::SaveSuccess, {}, "", ""}, T::SaveError);
}

void ScriptedServices::openSavedGame(const eng::SavedGamePtr& game) {
    ++opens;
    eng::SavedGamePtr found;
    for (const auto& g : cloud)
        if (game && g->uniqueName == game->uniqueName) found = std::make_shared<eng::SavedGame>(*g);
    // A null handle or an unknown name turns a scripted Success into NotFound, so OpenSuccess
    // always carries a game.
    if (!found && openAnswer == Answer::Success) return answer(Answer::NotFound, {}, T::OpenError);
    answer(openAnswer, {T::OpenSuccess, {found}, "", ""}, T::OpenError);
}

// The id is recorded but not compared with the one issued, and no event follows.
void ScriptedServices::resolveConflict(const std::string& id, const eng::SavedGamePtr& game) {
    resolved.push_back({id, *game});
    for (auto& g : cloud)
        if (g->uniqueName == game->uniqueName) *g = *game;
}

// The parameter hides the member of the same name, so this delay is independent of the one for
// ordinary answers. Ids come from the same counter as save conflicts.
void ScriptedServices::reportConflict(std::int64_t delayMs) {
    std::vector<eng::SavedGamePtr> list;
    for (const auto& g : cloud) list.push_back(std::make_shared<eng::SavedGame>(*g));
    postEvent({T::Conflict, list, "", "conflict-" + std::to_string(nextConflict_++)}, delayMs);
}
