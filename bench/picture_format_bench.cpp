// How long PictureFormat takes for the kinds of value the screens and reports show most: rates,
// amounts with a floating dollar and commas, balances as doubles, years, and an overflow.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "base/picture_format.h"

namespace pennywardston {
namespace {

void singleRate(benchmark::State& state) {
    float rate = 7.25f;
    for (auto _ : state) benchmark::DoNotOptimize(PictureFormat::format("##.###", rate));
}
BENCHMARK(singleRate);

void singleAmountWithCommas(benchmark::State& state) {
    float amount = 1234.56f;
    for (auto _ : state) benchmark::DoNotOptimize(PictureFormat::format("$$###,###.##", amount));
}
BENCHMARK(singleAmountWithCommas);

void doubleBalance(benchmark::State& state) {
    double balance = 84123.456789;
    for (auto _ : state) benchmark::DoNotOptimize(PictureFormat::format("########.##", balance));
}
BENCHMARK(doubleBalance);

void integerYear(benchmark::State& state) {
    std::int16_t year = 1990;
    for (auto _ : state) benchmark::DoNotOptimize(PictureFormat::format("#####", year));
}
BENCHMARK(integerYear);

void plainInteger(benchmark::State& state) {
    std::int16_t year = 1990;
    for (auto _ : state) benchmark::DoNotOptimize(PictureFormat::plainInteger(year));
}
BENCHMARK(plainInteger);

void doubleOverflowWithExponent(benchmark::State& state) {
    double balance = 123456789.0;
    for (auto _ : state) benchmark::DoNotOptimize(PictureFormat::format("#.##", balance));
}
BENCHMARK(doubleOverflowWithExponent);

void tinySingle(benchmark::State& state) {
    // the longest exact expansion a damaged file could hand us
    float tiny = 1.0e-45f;
    for (auto _ : state) benchmark::DoNotOptimize(PictureFormat::format("#####.##", tiny));
}
BENCHMARK(tinySingle);

}  // namespace
}  // namespace pennywardston
