// The C++ half of the services bridge, driven inside the JVM by NativeRun: the same client the
// game uses on Android (makeAndroidGameServices), its requests going to GameServicesBridge
// through JNI, the answers coming back on the bridge's threads and reaching the listeners only
// at pump(), on this thread.
#include <jni.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/android/AndroidServices.h"

namespace {
JNIEnv* gEnv = nullptr;  // the thread NativeRun.run() runs on makes every request
using T = eng::ServiceEvent::Type;
}  // namespace

// What SDL gives the bridge on a device.
extern "C" void* SDL_AndroidGetJNIEnv(void) {
    return gEnv;
}
extern "C" void* SDL_AndroidGetActivity(void) {
    return nullptr;
}

// Returns the number of failed checks, 0 when all held. Where a later step needs what an earlier
// one gave, the run stops early with the count so far.
extern "C" JNIEXPORT jint JNICALL Java_com_strikecolumn_game_NativeRun_run(JNIEnv* e, jclass) {
    // Stored before the client is made, because SDL_AndroidGetJNIEnv hands it out. A JNIEnv works
    // only on its own thread, so requests have to stay on this one.
    gEnv = e;
    int failures = 0;
    auto check = [&](bool ok, const std::string& what) {
        std::printf("%s%s\n", ok ? "ok    " : "FAIL  ", what.c_str());
        std::fflush(stdout);
        if (!ok) ++failures;
    };
    auto client = makeAndroidGameServices();
    std::vector<eng::ServiceEvent> events;
    bool allHere = true;
    const auto self = std::this_thread::get_id();
    // Walks the event types by number from 0 to Conflict, so a type placed after Conflict in the
    // enum would go unheard.
    for (int t = 0; t <= static_cast<int>(T::Conflict); ++t)
        client->addListener(static_cast<T>(t), [&](const eng::ServiceEvent& ev) {
            events.push_back(ev);
            allHere &= std::this_thread::get_id() == self;
        });
    std::int64_t now = 0;
    // Sleeps and pumps until one more event has arrived, for at most 500 rounds of 10 ms, about 5
    // seconds. Gives null on a timeout or when the newest event has another type. The pointer
    // leads into the vector, and a later event may move its storage, so use it before waiting
    // again.
    auto next = [&](T expected) -> const eng::ServiceEvent* {
        const std::size_t n = events.size() + 1;
        for (int i = 0; i < 500 && events.size() < n; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            client->pump(now += 16);
        }
        if (events.size() < n || events.back().type != expected) return nullptr;
        return &events.back();
    };
    jclass run = e->FindClass("com/strikecolumn/game/BridgeRun");
    jmethodID commits = run ? e->GetStaticMethodID(run, "commits", "()I") : nullptr;
    jmethodID otherWrites = run ? e->GetStaticMethodID(run, "otherDeviceWrites",
                                                       "(Ljava/lang/String;Ljava/lang/String;)V")
                                : nullptr;
    if (!commits || !otherWrites) {
        check(false, "BridgeRun's helpers are there");
        return failures;
    }

    client->createSavedGame("PLXSave");
    const auto* made = next(T::CreateSuccess);
    check(made && made->savedGames.size() == 1 && made->savedGames[0]->uniqueName == "PLXSave" &&
              made->savedGames[0]->revision > 0,
          "create: the saved game comes back through nativeAnswer with its revision");
    if (!made) return failures;
    // The shared pointer is copied out because made may dangle once further events are stored.
    eng::SavedGamePtr handle = made->savedGames[0];

    // Bytes go through JNI exactly: zero, high and UTF-8 bytes too.
    const std::vector<std::uint8_t> bytes = {'{', 0x00, 0xc3, 0xa9, 0xff, 0x80, '}'};
    handle->data = bytes;
    handle->description = "PLXSave";
    // Kept because a save changes the handle's revision in place.
    const std::int64_t before = handle->revision;
    client->saveSavedGame(handle);
    const auto* saved = next(T::SaveSuccess);
    check(saved && handle->revision != before && handle->revision == saved->savedGames[0]->revision,
          "save: current, and the handle takes the new revision");

    client->loadSavedGames();
    const auto* listed = next(T::LoadSuccess);
    check(listed && listed->savedGames.size() == 1 &&
              listed->savedGames[0]->revision == handle->revision &&
              listed->savedGames[0]->data.empty(),
          "load: the list carries the revision and no contents");

    client->openSavedGame(handle);
    const auto* opened = next(T::OpenSuccess);
    check(opened && opened->savedGames[0]->data == bytes, "open: the bytes come back exactly");

    // Writing as another device leaves the handle with an outdated revision, which the next save
    // has to notice and answer with a conflict.
    e->CallStaticVoidMethod(run, otherWrites, e->NewStringUTF("PLXSave"),
                            e->NewStringUTF("theirs"));
    client->saveSavedGame(handle);
    const auto* conflict = next(T::Conflict);
    check(conflict && !conflict->conflictId.empty() && conflict->savedGames.size() == 2 &&
              conflict->savedGames[0]->text() == "theirs" &&
              conflict->savedGames[1]->data == bytes,
          "save over another device's copy: a conflict with both copies");
    if (conflict) {
        // Read before resolving, so that the later check sees the difference: with 3 writes
        // before, exactly 4 must follow. Neither a missing nor a doubled write passes.
        const int writes = e->CallStaticIntMethod(run, commits);
        client->resolveConflict(conflict->conflictId, conflict->savedGames[0]);
        // A fixed wait instead of next(), since the check counts commits and expects no particular
        // event; a second write also gets time to show.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        client->pump(now += 16);
        check(e->CallStaticIntMethod(run, commits) == writes + 1, "resolve: one write");
    }
    check(allHere, "every event reached the game on the game's thread, at pump()");
    return failures;
}
