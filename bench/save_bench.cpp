// Reading the saved record: a whole one, and one whose levels array has millions of slots (a
// broken or planted save). The long one is parsed but only its first slots are kept.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "core/GV.h"
#include "engine/core/OutsideInput.h"
#include "persistence/SavedRecord.h"

namespace {
std::string recordWithLevels(long slots) {
    std::string levels;
    levels.reserve(static_cast<std::size_t>(slots) * 2);
    for (long i = 0; i < slots; ++i) levels += i ? ",1" : "1";
    return "{\"settings\":[8,6,1,1,0,0,0],\"levels\":[" + levels +
           "],\"scr_arr\":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
           "0,0,0,0],\"scr\":0,\"achArr\":[0,0,0,0,0,0,0],\"infoArr\":[0,0,0,0,0,0,0,0,0,0]}";
}

void BM_SavedRecordRead(benchmark::State& state) {
    const std::string text = recordWithLevels(state.range(0));
    std::size_t kept = 0;
    for (auto _ : state) {
        std::map<std::string, std::size_t> cut;
        const nlohmann::json rec = SavedRecord::parse(text, nullptr, &cut);
        ProgressRecord r = SavedRecord::defaults();
        benchmark::DoNotOptimize(SavedRecord::read(rec, r, &cut));
        kept = rec["levels"].size();
    }
    state.counters["levels_kept"] = static_cast<double>(kept);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SavedRecordRead)->Arg(40)->Arg(7000000)->Unit(benchmark::kMillisecond);

// For comparison: the same texts built whole by the general reader of outside JSON, as the save
// was read before its arrays were capped.
void BM_SavedRecordWholeTree(benchmark::State& state) {
    const std::string text = recordWithLevels(state.range(0));
    std::size_t kept = 0;
    for (auto _ : state) {
        const nlohmann::json rec = eng::parseJson(text);
        kept = rec["levels"].size();
        benchmark::DoNotOptimize(kept);
    }
    state.counters["levels_kept"] = static_cast<double>(kept);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SavedRecordWholeTree)->Arg(40)->Arg(7000000)->Unit(benchmark::kMillisecond);
}  // namespace
