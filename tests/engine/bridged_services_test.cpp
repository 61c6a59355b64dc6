#include <gtest/gtest.h>

#include <stdexcept>

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/services/BridgedServices.h"

// The services client that a platform bridge serves (on Android, GameServicesBridge.java over
// JNI). The bridge here stands in for the Play clients: it keeps the saved games as snapshots
// with a write time as their revision, and answers from a thread of its own, as Java does.
namespace {
using T = eng::ServiceEvent::Type;

struct Snapshot {
    std::string description;
    std::int64_t written = 0;
    std::vector<std::uint8_t> data;
};

struct PlayLikeBridge {
    std::mutex m;
    std::deque<eng::BridgeRequest> requests;
    std::vector<eng::BridgeRequest> seen;
    std::map<std::string, Snapshot>* cloud;  // shared by the devices of a test
    std::int64_t* clock;
    std::map<std::string, std::string> conflicts;  // id -> unique name
    bool reachable = true, signedInAtStart = false;
    eng::BridgedServices* client = nullptr;

    PlayLikeBridge(std::map<std::string, Snapshot>& c, std::int64_t& t) : cloud(&c), clock(&t) {}

    eng::BridgedServices::Bridge bridge() {
        eng::BridgedServices::Bridge b;
        b.send = [this](const eng::BridgeRequest& r) {
            if (!reachable) return false;
            std::lock_guard<std::mutex> lock(m);
            requests.push_back(r);
            seen.push_back(r);
            return true;
        };
        b.available = [this] { return reachable; };
        return b;
    }

    static eng::SavedGame game(const std::string& name, const Snapshot& s, bool withData) {
        eng::SavedGame g;
        g.uniqueName = name;
        g.description = s.description;
        g.revision = s.written;
        if (withData) g.data = s.data;
        return g;
    }

    eng::BridgeAnswer handle(const eng::BridgeRequest& r) {
        eng::BridgeAnswer a;
        a.requestId = r.id;
        const auto it = cloud->find(r.text);
        if (r.operation == "initialise") {
            a.type = "initialised";
            a.number = signedInAtStart ? 1 : 0;
        } else if (r.operation == "signIn") {
            a.type = "signInSuccess";
        } else if (r.operation == "loadSavedGames") {
            a.type = "loadSuccess";
            for (const auto& [name, s] : *cloud) a.games.push_back(game(name, s, false));
        } else if (r.operation == "createSavedGame") {
            if (it != cloud->end()) {
                a.type = "createError";
                a.text = "exists";
            } else {
                Snapshot& s = (*cloud)[r.text];
                s.description = r.text;
                s.written = ++*clock;
                a.type = "createSuccess";
                a.games.push_back(game(r.text, s, true));
            }
        } else if (r.operation == "saveSavedGame") {
            if (it != cloud->end() && r.number != 0 && it->second.written != r.number) {
                a.type = "conflict";
                a.conflictId = "stale-" + std::to_string(conflicts.size() + 1);
                conflicts[a.conflictId] = r.text;
                a.games.push_back(game(r.text, it->second, true));
                a.games.push_back(game(r.text, {r.text2, r.number, r.data}, true));
            } else {
                Snapshot& s = (*cloud)[r.text];
                s = {r.text2, ++*clock, r.data};
                a.type = "saveSuccess";
                a.games.push_back(game(r.text, s, true));
            }
        } else if (r.operation == "openSavedGame") {
            if (it == cloud->end()) {
                a.type = "notFound";
            } else {
                a.type = "openSuccess";
                a.games.push_back(game(r.text, it->second, true));
            }
        } else if (r.operation == "resolveConflict") {
            (*cloud)[conflicts.at(r.text)] = {r.text2, ++*clock, r.data};
            a.type = "";  // answers nothing
        } else {
            a.type = "";  // leaderboard and achievements answer nothing
        }
        return a;
    }

    // Java's side: answers every request made so far, from another thread.
    void serve() {
        std::thread t([this] {
            std::deque<eng::BridgeRequest> todo;
            {
                std::lock_guard<std::mutex> lock(m);
                todo.swap(requests);
            }
            for (const auto& r : todo) {
                eng::BridgeAnswer a = handle(r);
                if (!a.type.empty()) client->answer(std::move(a));
            }
        });
        t.join();
    }
};

// One device: the client, its bridge, and every event it heard, with the thread it came on.
struct Device {
    PlayLikeBridge bridge;
    eng::BridgedServices client;
    std::vector<eng::ServiceEvent> events;
    std::vector<std::thread::id> threads;
    std::int64_t now = 0;
    Device(std::map<std::string, Snapshot>& cloud, std::int64_t& clock)
        : bridge(cloud, clock), client(bridge.bridge()) {
        bridge.client = &client;
        for (int t = 0; t <= static_cast<int>(T::Conflict); ++t)
            client.addListener(static_cast<T>(t), [this](const eng::ServiceEvent& e) {
                events.push_back(e);
                threads.push_back(std::this_thread::get_id());
            });
    }
    // The bridge answers, then the game's next frame hands the answers over.
    const eng::ServiceEvent& settle() {
        bridge.serve();
        client.pump(now += 16);
        // A failure, not a crash, when nothing came (gtest reports the exception).
        if (events.empty()) throw std::runtime_error("no answer was handed over");
        return events.back();
    }
    void start() {
        eng::ServiceDescription d;
        client.initialise(d);
        settle();
        client.signIn();
        settle();
    }
};

struct BridgedServicesTest : ::testing::Test {
    std::map<std::string, Snapshot> cloud;
    std::int64_t clock = 1000;
};

TEST_F(BridgedServicesTest, EveryRequestReachesTheBridgeWithWhatItCarries) {
    Device d(cloud, clock);
    auto game = std::make_shared<eng::SavedGame>();
    game->uniqueName = "PLXSave";
    game->description = "progress";
    game->revision = 77;
    game->data = {0x7b, 0x00, 0xff, 0x7d};
    eng::ServiceDescription desc;
    desc.clientId = "client-7";
    struct Case {
        std::function<void()> call;
        std::string operation, text, text2;
        std::int64_t number;
        std::vector<std::uint8_t> data;
    };
    const std::vector<Case> cases = {
        {[&] { d.client.initialise(desc); }, "initialise", "client-7", "", 1, {}},
        {[&] { d.client.signIn(); }, "signIn", "", "", 0, {}},
        {[&] { d.client.showLeaderboard("board"); }, "showLeaderboard", "board", "", 0, {}},
        {[&] { d.client.submitScore("board", 123456789012LL); }, "submitScore", "board", "",
         123456789012LL, {}},
        {[&] { d.client.showAchievements(); }, "showAchievements", "", "", 0, {}},
        {[&] { d.client.unlockAchievement("ach-3"); }, "unlockAchievement", "ach-3", "", 0, {}},
        {[&] { d.client.loadSavedGames(); }, "loadSavedGames", "", "", 0, {}},
        {[&] { d.client.createSavedGame("PLXSave"); }, "createSavedGame", "PLXSave", "", 0, {}},
        {[&] { d.client.saveSavedGame(game); }, "saveSavedGame", "PLXSave", "progress", 77,
         game->data},
        {[&] { d.client.openSavedGame(game); }, "openSavedGame", "PLXSave", "", 0, {}},
        {[&] { d.client.resolveConflict("c-1", game); }, "resolveConflict", "c-1", "progress", 77,
         game->data},
    };
    for (const Case& c : cases) {
        const std::size_t before = d.bridge.seen.size();
        c.call();
        ASSERT_EQ(d.bridge.seen.size(), before + 1) << c.operation;
        const eng::BridgeRequest& r = d.bridge.seen.back();
        EXPECT_EQ(r.operation, c.operation);
        EXPECT_EQ(r.text, c.text) << c.operation;
        EXPECT_EQ(r.text2, c.text2) << c.operation;
        EXPECT_EQ(r.number, c.number) << c.operation;
        EXPECT_EQ(r.data, c.data) << c.operation;
    }
    // Each request has an id of its own, which its answers carry back.
    for (std::size_t i = 1; i < d.bridge.seen.size(); ++i)
        EXPECT_LT(d.bridge.seen[i - 1].id, d.bridge.seen[i].id);
    // Nothing was answered yet: no event came inside a call.
    EXPECT_TRUE(d.events.empty());
}

TEST_F(BridgedServicesTest, AnswersFromTheBridgesThreadArriveAtThePumpOnTheGameThread) {
    Device d(cloud, clock);
    d.client.initialise({});
    d.client.signIn();
    d.bridge.serve();  // answered on Java's thread
    EXPECT_TRUE(d.events.empty());
    EXPECT_EQ(d.client.pending(), 2u);
    EXPECT_FALSE(d.client.isSignedIn());  // not before the game has heard it
    d.client.pump(16);
    ASSERT_EQ(d.events.size(), 2u);
    EXPECT_EQ(d.events[0].type, T::Initialised);
    EXPECT_EQ(d.events[1].type, T::SignInSuccess);
    for (auto id : d.threads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_TRUE(d.client.isSignedIn());
    EXPECT_TRUE(d.client.savedGamesSupported());
    // Play signs in on its own at start: the game must not prompt at every start.
    EXPECT_TRUE(d.client.signsInAtStart());
}

TEST_F(BridgedServicesTest, InitialisedTellsWhetherThePlayerIsSignedInAndWhatWasAskedFor) {
    for (const bool signedIn : {false, true})
        for (const bool savedGames : {false, true}) {
            Device d(cloud, clock);
            d.bridge.signedInAtStart = signedIn;
            EXPECT_FALSE(d.client.savedGamesSupported());
            eng::ServiceDescription desc;
            desc.savedGames = savedGames;
            d.client.initialise(desc);
            EXPECT_EQ(d.settle().type, T::Initialised);
            EXPECT_EQ(d.client.isSignedIn(), signedIn);
            EXPECT_EQ(d.client.savedGamesSupported(), savedGames);
        }
}

TEST_F(BridgedServicesTest, AnUnreachableBridgeFailsEachRequestWithItsErrorEventLater) {
    Device d(cloud, clock);
    d.bridge.reachable = false;
    EXPECT_FALSE(d.client.isSupported());
    EXPECT_FALSE(d.client.isServiceSupported(eng::ServiceDescription::kGooglePlay));
    auto game = std::make_shared<eng::SavedGame>();
    const std::vector<std::pair<std::function<void()>, T>> cases = {
        {[&] { d.client.signIn(); }, T::SignInFailed},
        {[&] { d.client.loadSavedGames(); }, T::LoadError},
        {[&] { d.client.createSavedGame("PLXSave"); }, T::CreateError},
        {[&] { d.client.createSavedGame(""); }, T::CreateError},
        {[&] { d.client.saveSavedGame(game); }, T::SaveError},
        {[&] { d.client.saveSavedGame(nullptr); }, T::SaveError},
        {[&] { d.client.openSavedGame(game); }, T::OpenError},
        {[&] { d.client.openSavedGame(nullptr); }, T::OpenError},
    };
    for (const auto& [call, expected] : cases) {
        d.events.clear();
        call();
        EXPECT_TRUE(d.events.empty());
        d.client.pump(d.now += 16);
        ASSERT_EQ(d.events.size(), 1u) << eng::serviceEventName(expected);
        EXPECT_EQ(d.events[0].type, expected);
        EXPECT_FALSE(d.events[0].data.empty());
    }
    // The requests without an answer of their own just do nothing.
    d.events.clear();
    d.client.initialise({});
    d.client.submitScore("board", 5);
    d.client.unlockAchievement("a");
    d.client.showLeaderboard("board");
    d.client.showAchievements();
    d.client.resolveConflict("c", game);
    d.client.pump(d.now += 16);
    EXPECT_TRUE(d.events.empty());
}

TEST_F(BridgedServicesTest, TwoDevicesSaveCreateOpenAndResolveAConflict) {
    Device phone(cloud, clock), tablet(cloud, clock);
    phone.start();
    tablet.start();

    phone.client.loadSavedGames();
    const auto listed = phone.settle();
    EXPECT_EQ(listed.type, T::LoadSuccess);
    EXPECT_TRUE(listed.savedGames.empty());
    phone.client.createSavedGame("PLXSave");
    const auto created = phone.settle();
    ASSERT_EQ(created.type, T::CreateSuccess);
    ASSERT_EQ(created.savedGames.size(), 1u);
    eng::SavedGamePtr mine = created.savedGames.front();
    EXPECT_EQ(mine->uniqueName, "PLXSave");
    phone.client.createSavedGame("PLXSave");
    EXPECT_EQ(phone.settle().type, T::CreateError);

    // Bytes go through exactly, zero and high bytes too; the handle takes the new revision.
    mine->clear();
    mine->data = {'{', 0x00, 0xc3, 0x28, 0xff, '}'};
    mine->description = "phone";
    const std::int64_t before = mine->revision;
    phone.client.saveSavedGame(mine);
    mine->writeText("changed after the call");  // the bytes sent are those of the call
    EXPECT_EQ(phone.settle().type, T::SaveSuccess);
    EXPECT_GT(mine->revision, before);
    EXPECT_EQ(cloud["PLXSave"].data, (std::vector<std::uint8_t>{'{', 0x00, 0xc3, 0x28, 0xff, '}'}));

    // The tablet opens the phone's copy.
    tablet.client.loadSavedGames();
    const auto tl = tablet.settle();
    ASSERT_EQ(tl.savedGames.size(), 1u);
    EXPECT_TRUE(tl.savedGames[0]->data.empty());  // a list has no contents
    auto theirs = tl.savedGames[0];
    tablet.client.openSavedGame(theirs);
    const auto opened = tablet.settle();
    ASSERT_EQ(opened.type, T::OpenSuccess);
    ASSERT_EQ(opened.savedGames.size(), 1u);
    EXPECT_EQ(opened.savedGames[0]->data, cloud["PLXSave"].data);
    EXPECT_EQ(opened.savedGames[0]->description, "phone");

    // The phone saves again; the tablet's copy is now behind and its save is a conflict.
    mine->clear();
    mine->writeText("phone 2");
    phone.client.saveSavedGame(mine);
    EXPECT_EQ(phone.settle().type, T::SaveSuccess);
    theirs->clear();
    theirs->writeText("tablet");
    const std::int64_t stale = theirs->revision;
    tablet.client.saveSavedGame(theirs);
    const auto conflict = tablet.settle();
    ASSERT_EQ(conflict.type, T::Conflict);
    EXPECT_FALSE(conflict.conflictId.empty());
    ASSERT_EQ(conflict.savedGames.size(), 2u);
    EXPECT_EQ(conflict.savedGames[0]->text(), "phone 2");
    EXPECT_EQ(conflict.savedGames[1]->text(), "tablet");
    EXPECT_EQ(theirs->revision, stale);  // not saved: the revision stays
    const std::int64_t writes = clock;
    tablet.client.resolveConflict(conflict.conflictId, conflict.savedGames[1]);
    tablet.bridge.serve();
    EXPECT_EQ(cloud["PLXSave"].data, conflict.savedGames[1]->data);
    // The resolve is one request and one write: nothing saves the chosen bytes again.
    EXPECT_EQ(tablet.bridge.seen.back().operation, "resolveConflict");
    EXPECT_EQ(clock, writes + 1);
    tablet.client.pump(tablet.now += 16);
    EXPECT_EQ(clock, writes + 1);

    auto missing = std::make_shared<eng::SavedGame>();
    missing->uniqueName = "nothing";
    tablet.client.openSavedGame(missing);
    EXPECT_EQ(tablet.settle().type, T::NotFound);
}

// What JNI hands over is outside input: an answer the game cannot take is logged and refused,
// and the request it was for ends with its error event, so that nothing waits for ever.
TEST_F(BridgedServicesTest, AnAnswerThatCannotBeTakenIsRefusedWithTheRequestsError) {
    auto copy = [](bool withBytes) {
        eng::SavedGame g;
        g.uniqueName = "PLXSave";
        if (withBytes) g.data = {'{', '}'};
        return g;
    };
    struct Case {
        const char* name;
        const char* operation;
        std::function<void(eng::BridgeAnswer&)> shape;
        std::optional<T> expected;  // the event the game hears; none: nothing at all
    };
    const std::vector<Case> cases = {
        {"an event the game does not know", "saveSavedGame",
         [](eng::BridgeAnswer& a) { a.type = "teleported"; }, T::SaveError},
        {"names are matched exactly", "saveSavedGame",
         [&](eng::BridgeAnswer& a) {
             a.type = "SaveSuccess";
             a.games = {copy(true)};
         },
         T::SaveError},
        {"an event of another request", "saveSavedGame",
         [](eng::BridgeAnswer& a) { a.type = "loadSuccess"; }, T::SaveError},
        {"a success without its saved game", "saveSavedGame",
         [](eng::BridgeAnswer& a) { a.type = "saveSuccess"; }, T::SaveError},
        {"a conflict with no id", "saveSavedGame",
         [&](eng::BridgeAnswer& a) {
             a.type = "conflict";
             a.games = {copy(true), copy(true)};
         },
         T::SaveError},
        {"a conflict with no snapshot", "saveSavedGame",
         [](eng::BridgeAnswer& a) {
             a.type = "conflict";
             a.conflictId = "c-1";
         },
         T::SaveError},
        {"a conflict with one copy only", "createSavedGame",
         [&](eng::BridgeAnswer& a) {
             a.type = "conflict";
             a.conflictId = "c-1";
             a.games = {copy(true)};
         },
         T::CreateError},
        {"a conflict whose bytes are a null array", "openSavedGame",
         [&](eng::BridgeAnswer& a) {
             a.type = "conflict";
             a.conflictId = "c-1";
             a.games = {copy(true), copy(false)};
             a.dataMissing = true;
         },
         T::OpenFailed},
        {"an opened copy whose bytes are a null array", "openSavedGame",
         [&](eng::BridgeAnswer& a) {
             a.type = "openSuccess";
             a.games = {copy(false)};
             a.dataMissing = true;
         },
         T::OpenFailed},
        {"an open answered by a list", "openSavedGame",
         [](eng::BridgeAnswer& a) { a.type = "loadSuccess"; }, T::OpenFailed},
        {"a sign-in's answer to the start", "initialise",
         [](eng::BridgeAnswer& a) { a.type = "signInSuccess"; }, std::nullopt},
        {"a request id nobody sent", "loadSavedGames",
         [](eng::BridgeAnswer& a) {
             a.requestId += 1000;
             a.type = "loadSuccess";
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::LogCapture log;
        Device d(cloud, clock);
        auto handle = std::make_shared<eng::SavedGame>(copy(true));
        handle->revision = 5;
        const std::string op = c.operation;
        if (op == "saveSavedGame") d.client.saveSavedGame(handle);
        if (op == "createSavedGame") d.client.createSavedGame("PLXSave");
        if (op == "openSavedGame") d.client.openSavedGame(handle);
        if (op == "initialise") d.client.initialise({});
        if (op == "loadSavedGames") d.client.loadSavedGames();
        ASSERT_EQ(d.bridge.seen.size(), 1u);
        eng::BridgeAnswer a;
        a.requestId = d.bridge.seen.back().id;
        c.shape(a);
        d.client.answer(a);  // as JNI does, from any thread
        d.client.pump(d.now += 16);
        if (c.expected) {
            ASSERT_EQ(d.events.size(), 1u);
            EXPECT_EQ(d.events[0].type, *c.expected);
            EXPECT_FALSE(d.events[0].data.empty());
            EXPECT_EQ(d.client.waiting(), 0u);
        } else {
            EXPECT_TRUE(d.events.empty());
        }
        EXPECT_EQ(handle->revision, 5);  // nothing refused reaches the handle
        EXPECT_FALSE(d.client.isSignedIn());
        bool refused = false;
        for (const auto& line : log.lines()) refused |= line.find("refused") != std::string::npos;
        EXPECT_TRUE(refused);
    }
    for (int t = 0; t <= static_cast<int>(T::Conflict); ++t) {
        T back;
        ASSERT_TRUE(eng::BridgedServices::eventType(eng::serviceEventName(static_cast<T>(t)), back));
        EXPECT_EQ(back, static_cast<T>(t));
    }
}

// Each request is answered once: a second answer for it, and an answer for a request that
// answers nothing, are refused. An open's conflict comes before its own answer.
TEST_F(BridgedServicesTest, ARequestTakesOneFinalAnswerAndAnOpenMayHearAConflictFirst) {
    Device d(cloud, clock);
    auto handle = std::make_shared<eng::SavedGame>();
    handle->uniqueName = "PLXSave";
    d.client.openSavedGame(handle);
    d.client.showLeaderboard("board");
    ASSERT_EQ(d.bridge.seen.size(), 2u);
    EXPECT_EQ(d.client.waiting(), 1u);  // the leaderboard answers nothing
    const std::uint64_t open = d.bridge.seen[0].id, board = d.bridge.seen[1].id;
    eng::SavedGame a, b;
    a.data = {'1'};
    b.data = {'2'};
    d.client.answer({open, "conflict", "", "c-9", 0, {a, b}});
    d.client.answer({open, "openFailed", "in conflict", "", 0, {}});
    d.client.answer({open, "openFailed", "again", "", 0, {}});
    d.client.answer({board, "loadSuccess", "", "", 0, {}});
    d.client.pump(16);
    ASSERT_EQ(d.events.size(), 2u);
    EXPECT_EQ(d.events[0].type, T::Conflict);
    EXPECT_EQ(d.events[0].conflictId, "c-9");
    EXPECT_EQ(d.events[1].type, T::OpenFailed);
    EXPECT_EQ(d.events[1].data, "in conflict");
    EXPECT_EQ(d.client.waiting(), 0u);
}

// A conflict Play finds while the saved game is being made ends the create: the game hears it
// as any conflict, with both copies, and resolves it; nothing else is waited for.
TEST_F(BridgedServicesTest, AConflictWhileCreatingIsAConflictLikeAnyOther) {
    Device d(cloud, clock);
    d.client.createSavedGame("PLXSave");
    eng::SavedGame server, other;
    server.data = {'a'};
    other.data = {'b'};
    d.client.answer({d.bridge.seen[0].id, "conflict", "", "c-3", 0, {server, other}});
    d.client.pump(16);
    ASSERT_EQ(d.events.size(), 1u);
    EXPECT_EQ(d.events[0].type, T::Conflict);
    EXPECT_EQ(d.events[0].conflictId, "c-3");
    ASSERT_EQ(d.events[0].savedGames.size(), 2u);
    EXPECT_EQ(d.events[0].savedGames[1]->text(), "b");
    EXPECT_EQ(d.client.waiting(), 0u);
    d.client.resolveConflict("c-3", d.events[0].savedGames[0]);
    EXPECT_EQ(d.bridge.seen.back().operation, "resolveConflict");
    EXPECT_EQ(d.bridge.seen.back().text, "c-3");
}

// The Java side catches what a Play listener throws and answers the request's error event with
// Java's reason: the game hears that error, and the save's handle keeps its revision.
TEST_F(BridgedServicesTest, AListenersExceptionArrivesAsTheRequestsErrorWithJavasReason) {
    Device d(cloud, clock);
    auto handle = std::make_shared<eng::SavedGame>();
    handle->uniqueName = "PLXSave";
    handle->revision = 42;
    d.client.saveSavedGame(handle);
    d.client.loadSavedGames();
    const std::string why = "java.lang.IllegalStateException: snapshot already closed";
    std::thread java([&] {
        d.client.answer({d.bridge.seen[0].id, "saveError", why, "", 0, {}});
        d.client.answer({d.bridge.seen[1].id, "loadError", why, "", 0, {}});
    });
    java.join();
    d.client.pump(16);
    ASSERT_EQ(d.events.size(), 2u);
    EXPECT_EQ(d.events[0].type, T::SaveError);
    EXPECT_EQ(d.events[1].type, T::LoadError);
    for (const auto& e : d.events) EXPECT_EQ(e.data, why);
    EXPECT_EQ(handle->revision, 42);
    EXPECT_EQ(d.client.waiting(), 0u);
}

// A list carries no contents: saved games without bytes are what it should have.
TEST_F(BridgedServicesTest, AListWithoutContentsIsTaken) {
    Device d(cloud, clock);
    d.client.loadSavedGames();
    eng::SavedGame g;
    g.uniqueName = "PLXSave";
    eng::BridgeAnswer a{d.bridge.seen[0].id, "loadSuccess", "", "", 0, {g}};
    a.dataMissing = true;
    d.client.answer(a);
    d.client.pump(16);
    ASSERT_EQ(d.events.size(), 1u);
    EXPECT_EQ(d.events[0].type, T::LoadSuccess);
    EXPECT_EQ(d.events[0].savedGames.size(), 1u);
}

}  // namespace
