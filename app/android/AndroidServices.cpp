#include "AndroidServices.h"

#include <SDL.h>
#include <SDL_system.h>
#include <jni.h>

#include <vector>

#include "engine/core/Log.h"

namespace {
constexpr const char* kServicesClass = "com/strikecolumn/game/GameServicesBridge";
constexpr const char* kAnalyticsClass = "com/strikecolumn/game/AnalyticsBridge";

std::mutex gQueueMutex;
std::deque<eng::GameServicesClient::Event> gQueue;  // filled on Java's thread
AndroidGameServices* gLive = nullptr;               // the client the answers go to

JNIEnv* env() {
    return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
}

// A Java exception thrown by a bridge method is logged and cleared, never left pending.
bool cleared(JNIEnv* e, const char* what) {
    if (!e->ExceptionCheck()) return false;
    e->ExceptionDescribe();
    e->ExceptionClear();
    eng::Log::write(std::string("Android: ") + what + " threw in Java");
    return true;
}

// Calls a static method of a bridge class; false (logged) if the class or method is missing.
template <typename Call>
bool callStatic(const char* cls, const char* method, const char* signature, Call call) {
    JNIEnv* e = env();
    if (!e) return false;
    jclass c = e->FindClass(cls);
    if (!c || cleared(e, cls)) {
        eng::Log::write(std::string("Android: no Java class ") + cls);
        return false;
    }
    jmethodID m = e->GetStaticMethodID(c, method, signature);
    if (!m || cleared(e, method)) {
        eng::Log::write(std::string("Android: no method ") + cls + "." + method);
        e->DeleteLocalRef(c);
        return false;
    }
    call(e, c, m);
    const bool ok = !cleared(e, method);
    e->DeleteLocalRef(c);
    return ok;
}

std::string utf8(JNIEnv* e, jstring s) {
    if (!s) return "";
    const char* chars = e->GetStringUTFChars(s, nullptr);
    std::string out = chars ? chars : "";
    if (chars) e->ReleaseStringUTFChars(s, chars);
    return out;
}

// Calls a static void method taking strings.
void callWithStrings(const char* cls, const char* method, const std::vector<std::string>& args) {
    const char* signature = args.size() == 1 ? "(Ljava/lang/String;)V"
                                             : "(Ljava/lang/String;Ljava/lang/String;)V";
    callStatic(cls, method, signature, [&](JNIEnv* e, jclass c, jmethodID m) {
        std::vector<jstring> js;
        for (const auto& a : args) js.push_back(e->NewStringUTF(a.c_str()));
        if (js.size() == 1)
            e->CallStaticVoidMethod(c, m, js[0]);
        else
            e->CallStaticVoidMethod(c, m, js[0], js[1]);
        for (jstring s : js) e->DeleteLocalRef(s);
    });
}

bool callBool(const char* cls, const char* method) {
    bool result = false;
    callStatic(cls, method, "()Z", [&](JNIEnv* e, jclass c, jmethodID m) {
        result = e->CallStaticBooleanMethod(c, m) == JNI_TRUE;
    });
    return result;
}
}  // namespace

// The Java bridge's answers: GameServicesBridge.nativeEvent(type, payload).
extern "C" JNIEXPORT void JNICALL Java_com_strikecolumn_game_GameServicesBridge_nativeEvent(
    JNIEnv* e, jclass, jstring type, jstring payload) {
    AndroidGameServices::post({utf8(e, type), utf8(e, payload)});
}

AndroidGameServices::AndroidGameServices() {
    std::lock_guard<std::mutex> lock(gQueueMutex);
    gLive = this;
    gQueue.clear();
}

AndroidGameServices::~AndroidGameServices() {
    std::lock_guard<std::mutex> lock(gQueueMutex);
    if (gLive == this) gLive = nullptr;
}

bool AndroidGameServices::isSupported() const {
    return callBool(kServicesClass, "isSupported");
}

void AndroidGameServices::request(const char* operation, const std::string& argument) const {
    callWithStrings(kServicesClass, "request", {operation, argument});
}

void AndroidGameServices::post(Event e) {
    std::lock_guard<std::mutex> lock(gQueueMutex);
    if (gLive) gQueue.push_back(std::move(e));
}

void AndroidGameServices::deliver() {
    std::deque<Event> ready;
    {
        std::lock_guard<std::mutex> lock(gQueueMutex);
        ready.swap(gQueue);
    }
    // A listener may make new requests; their answers wait for the next call.
    for (const Event& e : ready)
        if (listener_) listener_(e);
}

bool AndroidAnalytics::isSupported() const {
    return callBool(kAnalyticsClass, "isSupported");
}

void AndroidAnalytics::init(const std::string& trackingId) {
    callWithStrings(kAnalyticsClass, "init", {trackingId});
}

void AndroidAnalytics::trackScreenView(const std::string& screen) {
    callWithStrings(kAnalyticsClass, "screenView", {screen});
}
