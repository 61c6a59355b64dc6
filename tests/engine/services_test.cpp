/*
 * Exercises the queued delivery of service events, then the client that plays the cloud out of a
 * folder on disk. Requests queue their answers, and a pump given a clock value hands out those
 * that are due, so a test typically makes a request, pumps, and looks at what its listeners
 * collected. A helper wraps one client with a listener for each event type and a clock of its own.
 * Several helpers over one folder stand for several devices or runs, and what they share passes
 * through the files there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/display/Stage.h"
#include "engine/services/LocalServices.h"
#include "engine/text/TextField.h"

namespace {
using T = eng::ServiceEvent::Type;

// The shared queue of every client, reached through the client that supports nothing.
struct Probe : eng::NotSupportedServices {
    using GameServicesClient::post;
    using GameServicesClient::postEvent;
};

// Posted before any pump, the delays fall due at 100 and 300 on the pump's clock, whatever the
// order of posting. Events due at the same moment keep the order they were posted in, so "soon"
// comes before "soon too".
TEST(ServicesQueue, EventsArriveAtPumpsInDueOrderNeverInsideTheCall) {
    Probe c;
    std::vector<std::string> got;
    c.addListener(T::LoadError, [&](const eng::ServiceEvent& e) { got.push_back(e.data); });
    c.postEvent({T::LoadError, {}, "late", ""}, 300);
    c.postEvent({T::LoadError, {}, "soon", ""}, 100);
    c.postEvent({T::LoadError, {}, "soon too", ""}, 100);
    c.loadSavedGames();  // the client's own answer, at once
    EXPECT_TRUE(got.empty());
    c.pump(0);
    EXPECT_EQ(got, std::vector<std::string>{"not supported"});
    // One short of 300: both events of 100 are overdue and come out, while the one of 300 has to
    // stay queued.
    c.pump(299);
    EXPECT_EQ(got, (std::vector<std::string>{"not supported", "soon", "soon too"}));
    c.pump(300);
    EXPECT_EQ(got.back(), "late");
    EXPECT_EQ(c.pending(), 0u);
}

TEST(ServicesQueue, WorkPostedWhileDeliveringWaitsForTheNextPump) {
    Probe c;
    int second = 0;
    // The outer work runs inside the first pump and queues the inner one with no delay, so it is
    // due at once and only the rule of waiting for the next pump holds it back.
    c.post([&] { c.post([&] { ++second; }); });
    c.pump(10);
    EXPECT_EQ(second, 0);
    // The clock has not moved since the last pump: it is the new call that lets the inner work
    // run, not the passing of time. Without this rule, work that posts itself again would keep one
    // pump busy for ever.
    c.pump(10);
    EXPECT_EQ(second, 1);
}

TEST(ServicesQueue, ListenersMayRemoveThemselvesAndOthersWhileAnEventIsDelivered) {
    Probe c;
    int a = 0, b = 0, other = 0;
    // Declared ahead of the listeners because the first one captures both ids by reference: their
    // values are known only once addListener has returned, which is before any event is delivered.
    eng::GameServicesClient::ListenerId idA = 0, idB = 0;
    idA = c.addListener(T::SaveError, [&](const eng::ServiceEvent&) {
        ++a;
        c.removeListener(idA);
        c.removeListener(idB);  // removed before its turn: it hears nothing
    });
    idB = c.addListener(T::SaveError, [&](const eng::ServiceEvent&) { ++b; });
    c.addListener(T::SaveSuccess, [&](const eng::ServiceEvent&) { ++other; });
    c.postEvent({T::SaveError, {}, "", ""});
    // The second event proves that the removals last: a listener still registered would bring a to
    // 2 or b to 1.
    c.postEvent({T::SaveError, {}, "", ""});
    c.pump(0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(other, 0);
    // The one left is the SaveSuccess listener, which neither removal touched.
    EXPECT_EQ(c.listenerCount(), 1u);
}

// The local client: a folder that two runs of the game share, as two devices share a cloud.
struct Local {
    eng::LocalServices client;
    // Everything heard since the last call of answer(), in order of delivery.
    std::vector<eng::ServiceEvent> events;
    // The clock handed to the pump. It only moves forward; a test that pumps the client directly
    // with its own numbers leaves it where it was.
    std::int64_t now = 0;
    explicit Local(eng::LocalServices::Options o) : client(std::move(o)) {
        // Counts through the event types by number, so it relies on Conflict being the last of
        // them: a type added after it would not be heard here. The listeners hold the address of
        // this object, which therefore has to stay where it was built.
        for (int t = 0; t <= static_cast<int>(T::Conflict); ++t)
            client.addListener(static_cast<T>(t),
                               [this](const eng::ServiceEvent& e) { events.push_back(e); });
    }
    static eng::LocalServices::Options options(const std::string& folder, std::int64_t delay = 0) {
        eng::LocalServices::Options o;
        o.folder = folder;
        o.delayMs = delay;
        return o;
    }
    Local(const std::string& folder, std::int64_t delay = 0) : Local(options(folder, delay)) {}
    // Pumps until the answers are in, and returns the last one.
    eng::ServiceEvent answer() {
        // Forgets earlier events, so that an old answer is not taken for the new one. A test that
        // needs an earlier event has to have copied it out before.
        events.clear();
        // Goes on while something is queued or nothing has been heard, for at most 100 rounds of
        // 50 ms, which is 5000 ms of the pump's clock. A request that sends no event uses up all
        // the rounds instead of hanging the test.
        for (int i = 0; i < 100 && (client.pending() > 0 || events.empty()); ++i)
            client.pump(now += 50);
        return events.empty() ? eng::ServiceEvent{T::Initialised, {}, "no answer", ""}
                              : events.back();
    }
    // Returns nothing because a fatal assertion needs a void function. When it fails it leaves
    // only this helper, and the test that called it goes on.
    void signIn() {
        client.initialise({});
        answer();
        client.signIn();
        ASSERT_EQ(answer().type, T::SignInSuccess);
    }
    // Gives null when the answer carries no game. The type is checked with EXPECT, since ASSERT
    // cannot be used in a function that returns a value.
    eng::SavedGamePtr create(const std::string& name) {
        client.createSavedGame(name);
        auto e = answer();
        EXPECT_EQ(e.type, T::CreateSuccess) << e.data;
        return e.savedGames.empty() ? nullptr : e.savedGames[0];
    }
    // Null when the folder holds no saved game, which lets a test use it to ask whether one
    // exists. The game returned comes from a listing and so has no data until it is opened.
    eng::SavedGamePtr listFirst() {
        client.loadSavedGames();
        auto e = answer();
        EXPECT_EQ(e.type, T::LoadSuccess) << e.data;
        return e.savedGames.empty() ? nullptr : e.savedGames[0];
    }
    // Clears first, so that the new text is the whole content and not added to the old. The answer
    // goes back unchecked because a Conflict is a result some tests want.
    eng::ServiceEvent save(const eng::SavedGamePtr& g, const std::string& text) {
        g->clear();
        g->writeText(text);
        client.saveSavedGame(g);
        return answer();
    }
    eng::SavedGamePtr open(const eng::SavedGamePtr& g) {
        client.openSavedGame(g);
        auto e = answer();
        EXPECT_EQ(e.type, T::OpenSuccess) << e.data;
        return e.savedGames.empty() ? nullptr : e.savedGames[0];
    }
};

TEST(LocalServices, ASavedGameWrittenByOneRunIsOpenedByTheNext) {
    TempFolder cloud;
    {
        // The inner scope ends the first run before the second begins, so whatever the second
        // finds must have come from the folder.
        Local a(cloud.str());
        a.signIn();
        auto g = a.create("PLXSave");
        ASSERT_NE(g, nullptr);
        g->description = "PLXSave";
        EXPECT_EQ(a.save(g, "{\"scr\":12}").type, T::SaveSuccess);
    }
    Local b(cloud.str());
    b.signIn();
    auto listed = b.listFirst();
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->uniqueName, "PLXSave");
    EXPECT_EQ(listed->length(), 0u);  // a listing carries no data
    auto opened = b.open(listed);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->text(), "{\"scr\":12}");
    EXPECT_EQ(opened->description, "PLXSave");
    EXPECT_EQ(opened->position, 0u);
}

TEST(LocalServices, AnswersComeAfterTheDelay) {
    TempFolder cloud;
    Local a(cloud.str(), 250);
    a.client.initialise({});
    // Pumps the client directly: answer() moves in steps of 50 and could not tell 249 from 250.
    a.client.pump(249);
    EXPECT_TRUE(a.events.empty());
    a.client.pump(250);
    ASSERT_EQ(a.events.size(), 1u);
    EXPECT_EQ(a.events[0].type, T::Initialised);
    EXPECT_TRUE(a.client.savedGamesSupported());
}

TEST(LocalServices, WithoutSignInEverySavedGameRequestFails) {
    TempFolder cloud;
    Local a(cloud.str());
    auto g = std::make_shared<eng::SavedGame>();
    g->uniqueName = "PLXSave";
    // Pairs each request with the error that belongs to it, so a refusal reported under another
    // request's type fails too.
    const std::vector<std::pair<std::function<void()>, T>> cases = {
        {[&] { a.client.loadSavedGames(); }, T::LoadError},
        {[&] { a.client.createSavedGame("PLXSave"); }, T::CreateError},
        {[&] { a.client.saveSavedGame(g); }, T::SaveError},
        {[&] { a.client.openSavedGame(g); }, T::OpenError},
    };
    for (const auto& [request, error] : cases) {
        request();
        EXPECT_EQ(a.answer().type, error);
    }
    EXPECT_TRUE(a.client.savedGames().empty());
}

TEST(LocalServices, SignInCanBeRefused) {
    TempFolder cloud;
    auto o = Local::options(cloud.str());
    o.signInSucceeds = false;
    Local a(o);
    // Signing in is asked for directly, since the helper signIn() asserts success.
    a.client.signIn();
    EXPECT_EQ(a.answer().type, T::SignInFailed);
    EXPECT_FALSE(a.client.isSignedIn());
}

TEST(LocalServices, OpeningAGameThatIsNotThereIsNotFound) {
    TempFolder cloud;
    Local a(cloud.str());
    a.signIn();
    // Built by hand, because a listing could not supply a name that has no file behind it.
    auto g = std::make_shared<eng::SavedGame>();
    g->uniqueName = "gone";
    a.client.openSavedGame(g);
    EXPECT_EQ(a.answer().type, T::NotFound);
    a.create("PLXSave");
    a.client.createSavedGame("PLXSave");
    EXPECT_EQ(a.answer().type, T::CreateError);  // the name is taken
}

// Two runs that both took the same copy: the second save finds it changed and hands both
// versions to the game, which resolves with one of them.
TEST(LocalServices, ASaveOverACopyChangedElsewhereIsAConflict) {
    TempFolder cloud;
    Local a(cloud.str()), b(cloud.str());
    a.signIn();
    b.signIn();
    a.save(a.create("PLXSave"), "v1");
    // Both runs take their copy while the cloud holds "v1". From here on, any write by one makes
    // the other's copy out of date.
    auto ga = a.listFirst(), gb = b.listFirst();
    EXPECT_EQ(a.save(ga, "from a").type, T::SaveSuccess);
    EXPECT_EQ(a.save(ga, "from a again").type, T::SaveSuccess);  // its own writes are no conflict
    // This copy still dates from "v1", but the folder now holds "from a again". The event lists
    // the stored version first and the one being saved second, and the id is what the later
    // resolution refers to.
    const auto c = b.save(gb, "from b");
    ASSERT_EQ(c.type, T::Conflict);
    ASSERT_EQ(c.savedGames.size(), 2u);
    EXPECT_EQ(c.savedGames[0]->text(), "from a again");
    EXPECT_EQ(c.savedGames[1]->text(), "from b");
    EXPECT_EQ(b.open(b.listFirst())->text(), "from a again");  // nothing written yet
    // Choosing the second version writes "from b" over the stored one; until this call the folder
    // keeps what a wrote.
    b.client.resolveConflict(c.conflictId, c.savedGames[1]);
    b.answer();
    EXPECT_EQ(b.open(b.listFirst())->text(), "from b");
    eng::LogCapture log;
    // An id can be settled once. The repeat names the other version on purpose: if it were obeyed,
    // the last check would read "from a again".
    b.client.resolveConflict(c.conflictId, c.savedGames[0]);  // settled already
    b.answer();
    EXPECT_TRUE(log.contains("no conflict"));
    EXPECT_EQ(b.open(b.listFirst())->text(), "from b");
}

TEST(LocalServices, AnyBytesAreKeptExactly) {
    TempFolder cloud;
    Local a(cloud.str());
    a.signIn();
    // The values include bytes that are not valid UTF-8, a zero byte and an empty list, which a
    // store treating data as text would alter or cut short. Each round saves over the one before,
    // so the empty list at the end also shows that the previous four bytes are gone.
    for (std::vector<std::uint8_t> bytes : {std::vector<std::uint8_t>{0xff},
                                            {0xc3, 0x28},
                                            {0x00, 0xfe, 0x80},
                                            {0x80, 0x81, 0x82, 0x83},
                                            {}}) {
        auto g = a.listFirst();
        // Only the first round creates the game; later ones find it in the listing, and creating
        // it again would fail because the name is taken.
        if (!g) g = a.create("PLXSave");
        g->data = bytes;
        a.client.saveSavedGame(g);
        ASSERT_EQ(a.answer().type, T::SaveSuccess);
        EXPECT_EQ(a.open(g)->data, bytes);
    }
}

TEST(LocalServices, NamesNeverReachOutsideTheFolder) {
    TempFolder cloud;
    Local a(cloud.str());
    a.signIn();
    EXPECT_EQ(eng::LocalServices::fileNameFor("PLX_Save-1"), "savedgame-PLX_Save-1");
    // Letters, digits, underscore and hyphen pass through as they are, while a dot or a slash
    // becomes a percent sign and its hex code. "../x" thus turns into one plain file name with no
    // way up the tree.
    EXPECT_EQ(eng::LocalServices::fileNameFor("../x"), "savedgame-%2e%2e%2fx");
    auto g = a.create("../../escape");
    ASSERT_NE(g, nullptr);
    // Counts what lies directly in the folder: exactly one entry means the game was written here
    // and not two levels up.
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(cloud.str())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1u);
    // The listing gives back the name as the game chose it, not its encoded form.
    EXPECT_EQ(a.listFirst()->uniqueName, "../../escape");
}

TEST(LocalServices, ABrokenFileInTheCloudIsPassedOver) {
    TempFolder cloud;
    Local a(cloud.str());
    a.signIn();
    a.create("PLXSave");
    // The name follows the pattern of real saved games, so the listing has to try reading it. The
    // temporary stream closes at the end of the statement, which puts the text on disk before the
    // request.
    std::ofstream(cloud.file("savedgame-other.json")) << "{not json";
    a.client.loadSavedGames();
    const auto e = a.answer();
    ASSERT_EQ(e.type, T::LoadSuccess);
    ASSERT_EQ(e.savedGames.size(), 1u);
    EXPECT_EQ(e.savedGames[0]->uniqueName, "PLXSave");
}

TEST(LocalServices, ACloudFolderThatCannotBeUsedIsALoadError) {
    TempFolder base;
    std::ofstream(base.file("taken")) << "a file, not a folder";
    Local a(base.file("taken"));
    // Signing in succeeds even here; the unusable folder shows only when the games are asked for.
    a.signIn();
    a.client.loadSavedGames();
    EXPECT_EQ(a.answer().type, T::LoadError);
}

TEST(LocalServices, TheLeaderboardKeepsTheBestAndAchievementsUnlockOnce) {
    TempFolder cloud;
    {
        Local a(cloud.str());
        a.client.submitScore("board", 999);  // not signed in: lost
        a.client.unlockAchievement("ach-1");
        a.answer();
        EXPECT_FALSE(a.client.bestScore("board"));
        EXPECT_TRUE(a.client.unlockedAchievements().empty());
        a.signIn();
        // The best is neither the first nor the last score: it goes 500, 500, 800, 800, so keeping
        // the latest or the first would both fail.
        for (int s : {500, 300, 800, 700}) a.client.submitScore("board", s);
        a.client.unlockAchievement("ach-1");
        a.client.unlockAchievement("ach-3");
        a.client.unlockAchievement("ach-1");
        a.answer();
    }
    // This run does not sign in or pump: scores and achievements of the earlier run can be read as
    // soon as the client exists.
    Local b(cloud.str());
    EXPECT_EQ(b.client.bestScore("board"), 800);
    EXPECT_FALSE(b.client.bestScore("other"));
    EXPECT_EQ(b.client.unlockedAchievements(), (std::vector<std::string>{"ach-1", "ach-3"}));
}

TEST(LocalServices, ThePanelsShowOverTheGameAndATapClosesThem) {
    TempFolder cloud;
    auto stage = std::make_shared<eng::Stage>(760, 500);
    auto o = Local::options(cloud.str());
    // The lambda holds the stage by shared pointer, so the raw pointer it returns stays valid as
    // long as the options or a copy of them exist.
    o.overlayParent = [stage]() -> eng::DisplayObjectContainer* { return stage.get(); };
    o.achievements = {{"ach-1", "First"}, {"ach-2", "Second"}};
    Local a(o);
    a.client.showAchievements();  // not signed in: nothing
    a.answer();
    EXPECT_EQ(a.client.panelShown(), "");
    a.signIn();
    a.client.showAchievements();
    a.answer();
    EXPECT_EQ(a.client.panelShown(), "achievements");
    EXPECT_EQ(stage->numChildren(), 1);
    // The achievements are still open at this point; the new panel takes their place, so the stage
    // keeps one child instead of two.
    a.client.showLeaderboard("board");  // one panel at a time
    a.answer();
    EXPECT_EQ(a.client.panelShown(), "leaderboard");
    EXPECT_EQ(stage->numChildren(), 1);
    stage->tap(20, 20);  // anywhere
    a.client.pump(a.now += 1);
    EXPECT_EQ(a.client.panelShown(), "");
    EXPECT_EQ(stage->numChildren(), 0);
}

// The panels' words: English without a source of texts; with one, its words are asked for at
// each showing (so a change of language between two showings is followed), and a title it leaves
// empty keeps the options' one.
TEST(LocalServices, ThePanelsTakeTheirWordsWhenTheyAreShown) {
    TempFolder cloud;
    auto stage = std::make_shared<eng::Stage>(760, 500);
    auto textsOf = [&] {
        std::vector<std::string> out;
        // Takes the topmost child, because a panel of the first client is still on the stage when
        // the second client shows its own.
        auto* panel = stage->getChildAt(stage->numChildren() - 1)->asContainer();
        for (auto& c : panel->children())
            if (auto* t = dynamic_cast<eng::TextField*>(c.get())) out.push_back(t->text());
        return out;
    };
    std::string word = "";  // "" : no source of texts
    auto o = Local::options(cloud.str());
    o.overlayParent = [stage]() -> eng::DisplayObjectContainer* { return stage.get(); };
    o.achievements = {{"ach-1", "First"}, {"ach-2", ""}};
    o.leaderboardTitle = "Best";
    Local a(o);
    a.signIn();
    a.client.unlockAchievement("ach-1");
    a.answer();
    a.client.showAchievements();
    a.answer();
    // The heading comes first, then a title and a state for each achievement, then the closing
    // hint. "ach-2" has an empty title in the options, so its id is shown instead.
    EXPECT_EQ(textsOf(), (std::vector<std::string>{"Achievements", "First", "Unlocked", "ach-2",
                                                   "Locked", "tap to close"}));
    a.client.showLeaderboard("board");
    a.answer();
    EXPECT_EQ(textsOf(),
              (std::vector<std::string>{"Leaderboard", "Best", "1.  You", "no score yet",
                                        "tap to close"}));

    // The copy keeps the same folder, so the second client finds "ach-1" already unlocked by the
    // first.
    auto o2 = o;
    int asked = 0;
    o2.texts = [&] {
        ++asked;
        eng::LocalServices::PanelTexts t;
        t.achievements = "A" + word;
        t.locked = "L" + word;
        t.unlocked = "U" + word;
        t.close = "C" + word;
        // The first title is left empty and falls back to "First" from the options; the second
        // fills in for a title the options leave empty.
        t.achievementTitles = {"", "T" + word};
        return t;
    };
    Local b(o2);
    b.signIn();
    // The same client shows the panel twice with a different word: "A1" and then "A2" appear only
    // if the texts are fetched again at the second showing.
    for (const char* w : {"1", "2"}) {
        word = w;
        b.client.showAchievements();
        b.answer();
        EXPECT_EQ(textsOf(), (std::vector<std::string>{"A" + word, "First", "U" + word, "T" + word,
                                                       "L" + word, "C" + word}));
    }
    // One call for each showing, and none while the client was built or signed in.
    EXPECT_EQ(asked, 2);
}
}  // namespace
