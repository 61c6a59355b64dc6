/* The bridge's run check: GameServicesBridge.nativeAnswer hands every answer to BridgeRun. */
#include <jni.h>

JNIEXPORT void JNICALL Java_com_strikecolumn_game_GameServicesBridge_nativeAnswer(
    JNIEnv* e, jclass c, jlong id, jstring type, jstring text, jstring conflictId, jlong number,
    jobjectArray names, jobjectArray descriptions, jlongArray revisions, jobjectArray data) {
    (void)c;
    jclass run = (*e)->FindClass(e, "com/strikecolumn/game/BridgeRun");
    if (!run) return;
    /* The descriptor must match BridgeRun.answered to the letter: long, three strings, long, two
       string arrays, a long array, an array of byte arrays, void. Otherwise the lookup gives null,
       and the pending NoSuchMethodError surfaces when the call returns to Java. */
    jmethodID m = (*e)->GetStaticMethodID(e, run, "answered",
        "(JLjava/lang/String;Ljava/lang/String;Ljava/lang/String;J[Ljava/lang/String;"
        "[Ljava/lang/String;[J[[B)V");
    if (!m) return;
    (*e)->CallStaticVoidMethod(e, run, m, id, type, text, conflictId, number, names,
                               descriptions, revisions, data);
}
