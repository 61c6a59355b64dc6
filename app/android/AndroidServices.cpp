/*
 * Carries the game's service requests and analytics calls from C++ to static Java methods over
 * JNI, and brings Java's answers back as C++ values. Outgoing calls share one path, which finds
 * the thread's JNIEnv, the cached class and the method, then runs a lambda that makes the call.
 * Answers arrive through an exported native function, which copies every Java string and array
 * before passing the result to the live client. The class references are looked up at library
 * load, and a mutex guards the pointer to the live client.
 */
#include "AndroidServices.h"

#include <SDL.h>
#include <SDL_system.h>
#include <jni.h>

#include <cstring>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace {
// JNI class lookup takes names with slashes, not dots. The strings also choose the cache slot in
// bridgeClass.
constexpr const char* kServicesClass = "com/strikecolumn/game/GameServicesBridge";
constexpr const char* kAnalyticsClass = "com/strikecolumn/game/AnalyticsBridge";

// The bridge classes, found once when Java loads libmain.so (the class loader of a later
// native thread would not know the app's classes).
jclass gServices = nullptr;
jclass gAnalytics = nullptr;

// The client the answers go to; answers for a client that is gone are dropped.
std::mutex gLiveMutex;
// Doesn't own the client. Read and written only with gLiveMutex held, because answers and the
// client's destruction can come from different threads.
eng::BridgedServices* gLive = nullptr;

// A JNIEnv belongs to one thread, so it is asked for at each call and never stored.
JNIEnv* env() {
    return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
}

// A Java exception thrown by a bridge method is logged and cleared, never left pending.
bool cleared(JNIEnv* e, const std::string& what) {
    if (!e->ExceptionCheck()) return false;
    // The description has to be printed while the exception is still pending, so it comes before
    // the clear.
    e->ExceptionDescribe();
    e->ExceptionClear();
    eng::Log::write("Android: " + what + " threw in Java");
    return true;
}

// Any name other than kServicesClass uses the analytics slot, so a third bridge class would need a
// slot of its own.
jclass bridgeClass(JNIEnv* e, const char* name) {
    jclass& cached = std::strcmp(name, kServicesClass) == 0 ? gServices : gAnalytics;
    if (cached) return cached;
    jclass local = e->FindClass(name);
    if (!local || cleared(e, name)) {
        eng::Log::write(std::string("Android: no Java class ") + name);
        return nullptr;
    }
    // A local reference dies when the native call that made it returns; the global one stays valid
    // across calls and threads.
    cached = static_cast<jclass>(e->NewGlobalRef(local));
    e->DeleteLocalRef(local);
    return cached;
}

// Calls a static method of a bridge class; false (logged) if the class or method is missing
// or the method threw.
template <typename Call>
bool callStatic(const char* cls, const char* method, const char* signature, Call call) {
    JNIEnv* e = env();
    if (!e) return false;
    jclass c = bridgeClass(e, cls);
    if (!c) return false;
    jmethodID m = e->GetStaticMethodID(c, method, signature);
    if (!m || cleared(e, method)) {
        eng::Log::write(std::string("Android: no method ") + cls + "." + method);
        return false;
    }
    // The lambda may leave an exception pending: the check after it turns that into a false
    // result.
    call(e, c, m);
    return !cleared(e, method);
}

// A local string reference that deletes itself.
struct JString {
    JNIEnv* e;
    jstring s;
    JString(JNIEnv* env, const std::string& text) : e(env), s(env->NewStringUTF(text.c_str())) {}
    // The game thread stays in native code for the whole run, so local references not deleted here
    // would pile up.
    ~JString() {
        if (s) e->DeleteLocalRef(s);
    }
    // A copy would delete the same reference twice.
    JString(const JString&) = delete;
    JString& operator=(const JString&) = delete;
};

// Null and an empty Java string both come out as "". The characters are copied before the release,
// so the result outlives the Java string.
std::string utf8(JNIEnv* e, jstring s) {
    if (!s) return "";
    const char* chars = e->GetStringUTFChars(s, nullptr);
    std::string out = chars ? chars : "";
    if (chars) e->ReleaseStringUTFChars(s, chars);
    return out;
}

std::vector<std::uint8_t> bytes(JNIEnv* e, jbyteArray a) {
    std::vector<std::uint8_t> out;
    if (!a) return out;
    const jsize n = e->GetArrayLength(a);
    out.resize(static_cast<std::size_t>(n));
    if (n > 0) e->GetByteArrayRegion(a, 0, n, reinterpret_cast<jbyte*>(out.data()));
    return out;
}

// The Java parameters are, in order, id, operation, text, text2, number and data, and the
// signature string must change together with them. True means only that the Java method returned
// without throwing; the answer comes later through nativeAnswer.
bool sendRequest(const eng::BridgeRequest& r) {
    return callStatic(
        kServicesClass, "request",
        "(JLjava/lang/String;Ljava/lang/String;Ljava/lang/String;J[B)V",
        [&](JNIEnv* e, jclass c, jmethodID m) {
            JString op(e, r.operation), text(e, r.text), text2(e, r.text2);
            jbyteArray data = e->NewByteArray(static_cast<jsize>(r.data.size()));
            if (!data) return;  // out of memory: the exception is cleared and logged
            // With no data, Java still gets an array of length 0, not null.
            if (!r.data.empty())
                e->SetByteArrayRegion(data, 0, static_cast<jsize>(r.data.size()),
                                      reinterpret_cast<const jbyte*>(r.data.data()));
            e->CallStaticVoidMethod(c, m, static_cast<jlong>(r.id), op.s, text.s, text2.s,
                                    static_cast<jlong>(r.number), data);
            e->DeleteLocalRef(data);
        });
}

// The result starts as false, so a missing class or method reads as "not supported".
bool callBool(const char* cls, const char* method) {
    bool result = false;
    callStatic(cls, method, "()Z", [&](JNIEnv* e, jclass c, jmethodID m) {
        result = e->CallStaticBooleanMethod(c, m) == JNI_TRUE;
    });
    return result;
}

void callWithString(const char* cls, const char* method, const std::string& arg) {
    callStatic(cls, method, "(Ljava/lang/String;)V", [&](JNIEnv* e, jclass c, jmethodID m) {
        JString s(e, arg);
        e->CallStaticVoidMethod(c, m, s.s);
    });
}

// The live client goes away with its last holder; answers after that are dropped.
struct LiveServices : eng::BridgedServices {
    using BridgedServices::BridgedServices;
    ~LiveServices() override {
        // Runs before the base class is destroyed and waits for an answer being delivered under
        // the same lock, so no answer reaches a half-destroyed client.
        std::lock_guard<std::mutex> lock(gLiveMutex);
        // A newer client may already have taken the place; it must not be cleared by the older
        // one's end.
        if (gLive == this) gLive = nullptr;
    }
};
}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* e = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    // A class not found here doesn't stop the library from loading; bridgeClass looks again at the
    // next call.
    bridgeClass(e, kServicesClass);
    bridgeClass(e, kAnalyticsClass);
    return JNI_VERSION_1_6;
}

// An answer of the Java bridge, on whichever Java thread it came: queued for the game thread,
// where the client takes it only for a request that waits for it (BridgedServices).
extern "C" JNIEXPORT void JNICALL Java_com_strikecolumn_game_GameServicesBridge_nativeAnswer(
    JNIEnv* e, jclass, jlong requestId, jstring type, jstring text, jstring conflictId,
    jlong number, jobjectArray names, jobjectArray descriptions, jlongArray revisions,
    jobjectArray data) {
    eng::BridgeAnswer a;
    a.requestId = static_cast<std::uint64_t>(requestId);
    a.type = utf8(e, type);
    a.text = utf8(e, text);
    a.conflictId = utf8(e, conflictId);
    a.number = static_cast<std::int64_t>(number);
    // The names set the count. A null list means no saved games, and the other lists are then not
    // looked at.
    const jsize n = names ? e->GetArrayLength(names) : 0;
    const bool whole = descriptions && revisions && data &&
                       e->GetArrayLength(descriptions) == n &&
                       e->GetArrayLength(revisions) == n && e->GetArrayLength(data) == n;
    // With 2 names and 1 revision, the whole answer is dropped, since reading entry 1 of the
    // revisions would run past the end.
    if (n > 0 && !whole) {
        eng::Log::write("Android: a services answer \"" + a.type +
                        "\" came with saved games whose lists differ in length; dropped");
        return;
    }
    std::vector<jlong> revs(static_cast<std::size_t>(n));
    if (n > 0) e->GetLongArrayRegion(revisions, 0, n, revs.data());
    for (jsize i = 0; i < n; ++i) {
        eng::SavedGame g;
        auto name = static_cast<jstring>(e->GetObjectArrayElement(names, i));
        auto description = static_cast<jstring>(e->GetObjectArrayElement(descriptions, i));
        auto bytesOf = static_cast<jbyteArray>(e->GetObjectArrayElement(data, i));
        g.uniqueName = utf8(e, name);
        g.description = utf8(e, description);
        g.revision = static_cast<std::int64_t>(revs[static_cast<std::size_t>(i)]);
        // A null entry and an empty array both give empty bytes, so this flag alone tells them
        // apart.
        if (!bytesOf) a.dataMissing = true;  // refused where the answer needs the bytes
        g.data = bytes(e, bytesOf);
        // Freed on each turn, so a long list doesn't hold three references per game until the
        // return.
        for (jobject o : {static_cast<jobject>(name), static_cast<jobject>(description),
                          static_cast<jobject>(bytesOf)})
            if (o) e->DeleteLocalRef(o);
        a.games.push_back(std::move(g));
    }
    // Locked only once the Java data is copied, and held through the hand-over so that the client
    // can't go away in the middle.
    std::lock_guard<std::mutex> lock(gLiveMutex);
    if (gLive) gLive->answer(std::move(a));
}

std::shared_ptr<eng::BridgedServices> makeAndroidGameServices() {
    eng::BridgedServices::Bridge b;
    b.send = sendRequest;
    b.available = [] { return callBool(kServicesClass, "isSupported"); };
    auto client = std::make_shared<LiveServices>(std::move(b));
    std::lock_guard<std::mutex> lock(gLiveMutex);
    // Replaces any earlier client, which gets no answers from here on. The caller holds the only
    // owning pointer.
    gLive = client.get();
    return client;
}

bool AndroidAnalytics::isSupported() const {
    return callBool(kAnalyticsClass, "isSupported");
}

void AndroidAnalytics::getTracker(const std::string& trackingId) {
    callWithString(kAnalyticsClass, "getTracker", trackingId);
}

void AndroidAnalytics::setScreenName(const std::string& name) {
    callWithString(kAnalyticsClass, "setScreenName", name);
}

void AndroidAnalytics::sendScreenView() {
    callStatic(kAnalyticsClass, "sendScreenView", "()V",
               [](JNIEnv* e, jclass c, jmethodID m) { e->CallStaticVoidMethod(c, m); });
}
