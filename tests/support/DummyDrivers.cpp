// Every test program runs without a display or a sound card: SDL's dummy drivers are chosen
// before any test starts, unless the environment already names a driver.
#include <cstdlib>

namespace {
struct DummyDrivers {
    DummyDrivers() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
} dummyDrivers;
}  // namespace
