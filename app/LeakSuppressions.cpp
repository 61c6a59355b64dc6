// Sanitised builds: LeakSanitizer reads these suppressions on its own, so a windowed run under
// the sanitizers ends cleanly when the only leaks are inside system libraries.
#if defined(SC_SANITIZE_BUILD)
extern "C" const char* __lsan_default_suppressions() {
    return
#include "lsan_system_supp.inc"
        ;
}

// The window's libraries (the X client, the GL driver) are loaded at run time and unloaded when
// the display closes; a leak inside an unloaded library has no library name left to match a
// suppression. Libraries stay loaded to the end of the run in these builds.
extern "C" int dlclose(void*) {
    return 0;
}
#endif
