// Sanitised builds: LeakSanitizer reads these suppressions on its own, so a windowed run under
// the sanitizers ends cleanly when the only leaks are inside system libraries.
#if defined(SC_SANITIZE_BUILD)
extern "C" const char* __lsan_default_suppressions() {
    return
#include "lsan_system_supp.inc"
        ;
}
#endif
