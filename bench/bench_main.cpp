#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

int runBattleStepper(int units, int fronts, int age);  // game_bench.cpp

// The one entry point of the benchmark program; every bench/*.cpp only registers benchmarks.
// Like the bot, it runs headless: no window and no sound card unless the environment names
// drivers (probing a sound server costs a whole mission's time and is not the game's).
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // strikecolumn_bench --battle-stepper UNITS [FRONTS [AGE]]: one battle played on request, after
    // AGE short missions (see there).
    if (argc >= 3 && std::strcmp(argv[1], "--battle-stepper") == 0)
        return runBattleStepper(std::atoi(argv[2]), argc >= 4 ? std::atoi(argv[3]) : 1,
                                argc >= 5 ? std::atoi(argv[4]) : 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
