#include "services/MyServices.h"

#include <exception>

#include "core/DeploySettings.h"
#include "core/GV.h"
#include "core/Main.h"
#include "engine/core/Log.h"
#include "persistence/CloudPayload.h"
#include "persistence/MySaveGame.h"

namespace {
void log(const std::string& line) {
    eng::Log::write(line);
}
}  // namespace

MyServices::MyServices(std::shared_ptr<eng::GameServicesClient> client)
    : client_(client ? std::move(client) : std::make_shared<eng::NotSupportedServices>()) {
    const DeploySettings& d = DeploySettings::current();
    _leaderboardId = d.leaderboardId;
    googlePlayClientID = d.googlePlayClientID;
    achievementIds = d.achievementIds;
}

MyServices::~MyServices() {
    stopAwaiting();
    for (auto id : lifeListeners_) client_->removeListener(id);
}

void MyServices::report() {
    if (GV::main) GV::main->initExtensions("loded_services");
}

void MyServices::init() {
    if (started_) return;
    started_ = true;
    try {
        if (!client_->isSupported()) {
            report();
            log("Game Services are not supported");
            return;
        }
        if (!client_->isServiceSupported(eng::ServiceDescription::kGooglePlay)) {
            report();
            log("No service supported");
            return;
        }
        eng::ServiceDescription d;
        d.clientId = googlePlayClientID;
        lifeListeners_.push_back(client_->addListener(
            Type::Initialised, [this](const eng::ServiceEvent&) { onInitialised(); }));
        client_->initialise(d);
    } catch (const std::exception& e) {
        log(std::string("ERROR:Game Services:") + e.what());
        report();
    }
}

void MyServices::onInitialised() {
    if (_MyServicesAvaliable) return;  // a repeated answer changes nothing
    log("servicess_initialised");
    _MyServicesAvaliable = true;
    lifeListeners_.push_back(client_->addListener(
        Type::Conflict, [this](const eng::ServiceEvent& e) { onConflict(e); }));
    lifeListeners_.push_back(
        client_->addListener(Type::SignInSuccess, [this](const eng::ServiceEvent&) {
            log("signInSuccess");
            report();
            runAfterSignIn();
        }));
    lifeListeners_.push_back(
        client_->addListener(Type::SignInFailed, [this](const eng::ServiceEvent&) {
            log("signInFailed");
            report();
            afterSignIn_ = AfterSignIn::Nothing;
        }));
    // Already signed in: no sign-in runs and no sign-in event will come, so the game starts now.
    if (client_->isSignedIn()) {
        report();
    } else if (client_->signsInAtStart()) {
        // The platform tried on its own and the player is signed out: no prompt at every
        // start; the map's leaderboard and achievements buttons offer the sign-in.
        log("signInFailed");
        report();
    } else {
        signIn();
    }
}

void MyServices::signInThen(AfterSignIn then) {
    if (!_MyServicesAvaliable) return;  // no service to sign in to
    afterSignIn_ = then;
    client_->signIn();
}

void MyServices::runAfterSignIn() {
    const AfterSignIn then = afterSignIn_;
    afterSignIn_ = AfterSignIn::Nothing;
    if (!isSignedIn()) return;
    if (then == AfterSignIn::Leaderboard) client_->showLeaderboard(_leaderboardId);
    if (then == AfterSignIn::Achievements) client_->showAchievements();
}

void MyServices::signIn() {
    if (!client_->isSignedIn()) client_->signIn();
}

bool MyServices::isSignedIn() const {
    return client_->isSignedIn();
}

bool MyServices::savedGamesSupported() const {
    return client_->savedGamesSupported();
}

// Signed out, the player's tap is the sign-in prompt; the screen follows once signed in.
void MyServices::displayLeaderboard() {
    if (isSignedIn())
        client_->showLeaderboard(_leaderboardId);
    else
        signInThen(AfterSignIn::Leaderboard);
}

void MyServices::displayAchievementsUI() {
    if (isSignedIn())
        client_->showAchievements();
    else
        signInThen(AfterSignIn::Achievements);
}

void MyServices::submitScore(int score) {
    if (isSignedIn()) client_->submitScore(_leaderboardId, score);
}

void MyServices::unlockAchievement(int n) {
    if (n < 1 || n > 5 || static_cast<std::size_t>(n) >= GV::achArr.size()) {
        log("unlockAchievement: there is no achievement " + std::to_string(n));
        return;
    }
    if (GV::achArr[n] != 0) return;
    const std::string& id = achievementIds[n - 1];
    if (!isSignedIn()) return;  // the slot stays 0: tried again at the next report
    client_->unlockAchievement(id);
    GV::achArr[n] = 1;
    if (GV::save) GV::save->local_save();
}

void MyServices::await(std::vector<Type> types, std::function<void(const eng::ServiceEvent&)> fn) {
    stopAwaiting();
    auto shared = std::make_shared<std::function<void(const eng::ServiceEvent&)>>(std::move(fn));
    for (Type t : types)
        awaiting_.push_back(client_->addListener(t, [this, shared](const eng::ServiceEvent& e) {
            auto keep = shared;  // stopAwaiting() drops this listener while it runs
            stopAwaiting();
            (*keep)(e);
        }));
}

void MyServices::stopAwaiting() {
    for (auto id : awaiting_) client_->removeListener(id);
    awaiting_.clear();
    awaitingSave_ = false;
}

void MyServices::trySaveGame() {
    if (!_MyServicesAvaliable || !client_->savedGamesSupported()) {
        log("Game Services are not supported!");
        return;
    }
    if (!isSignedIn()) {
        log("You are not logged in");
        return;
    }
    // One cloud save at a time; a request meanwhile saves again once it is done, so the cloud
    // ends with the latest progress.
    if (saving_) {
        saveAgain_ = true;
        return;
    }
    saving_ = true;
    saveAgain_ = false;
    await({Type::LoadSuccess, Type::LoadError}, [this](const eng::ServiceEvent& e) {
        if (e.type == Type::LoadError) {
            // The fixed line, then what the service said on a line of its own.
            log("SAVED GAMES LOAD ERROR");
            if (!e.data.empty()) log(e.data);
            finishSave();
            return;
        }
        if (e.savedGames.empty() || !e.savedGames.front()) {
            await({Type::CreateSuccess, Type::CreateError}, [this](const eng::ServiceEvent& c) {
                if (c.type == Type::CreateError || c.savedGames.empty() || !c.savedGames.front()) {
                    log("Error creating saved game: " + c.data);
                    finishSave();
                    return;
                }
                _savedGame = c.savedGames.front();
                updateSavedGame();
            });
            client_->createSavedGame(_savedGameId);
            return;
        }
        _savedGame = e.savedGames.front();
        updateSavedGame();
    });
    client_->loadSavedGames();
}

void MyServices::updateSavedGame() {
    if (!_savedGame) {
        finishSave();
        return;
    }
    const std::string payload = CloudPayload::encodeCurrent();
    _savedGame->clear();
    _savedGame->writeText(payload);
    _savedGame->position = 0;
    _savedGame->description = _savedGameId;
    saving_ = true;
    await({Type::SaveSuccess, Type::SaveError}, [this](const eng::ServiceEvent& e) {
        if (e.type == Type::SaveSuccess) {
            log("SAVE SUCCESS");
        } else {
            // The fixed line first, so that it reads the same whatever the service says; what
            // it said follows on a line of its own.
            log("SAVE ERROR: ");
            if (!e.data.empty()) log(e.data);
        }
        finishSave();
    });
    awaitingSave_ = true;
    client_->saveSavedGame(_savedGame);
}

void MyServices::onConflict(const eng::ServiceEvent& e) {
    // The conflict answers a save: only the wait for that save's answer ends here. A list or a
    // create still awaited goes on, so that the cloud save under way is made.
    const bool answersSave = awaitingSave_;
    if (answersSave) stopAwaiting();
    log("Conflict");
    // The copy that holds more progress wins; on a tie, the first listed.
    eng::SavedGamePtr best;
    for (const auto& g : e.savedGames) {
        if (!g) continue;
        if (!best || CloudPayload::ahead(g->text(), best->text())) best = g;
    }
    if (best) client_->resolveConflict(e.conflictId, best);
    if (answersSave) finishSave();
}

void MyServices::finishSave() {
    saving_ = false;
    if (saveAgain_) {
        saveAgain_ = false;
        trySaveGame();
    }
}
