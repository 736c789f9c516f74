/*
 * Times encoding and decoding of one schedule record whose cells all hold the same short text.
 */
#include "core/record_codec.h"

#include <benchmark/benchmark.h>

namespace {

vemra::ScheduleRecord sampleRecord() {
  vemra::ScheduleRecord r;
  for (int pos = 0; pos < vemra::kCellCount; ++pos) r.setCell(pos, u"会議 9:05");
  return r;
}

void BM_EncodeRecord(benchmark::State& state) {
  const vemra::ScheduleRecord r = sampleRecord();
  for (auto _ : state) benchmark::DoNotOptimize(vemra::encodeRecord(r));
}
BENCHMARK(BM_EncodeRecord);

void BM_DecodeRecord(benchmark::State& state) {
  // Encoded once before the loop, so that only decoding is timed; DoNotOptimize keeps the unused
  // result from being removed.
  const QByteArray bytes = vemra::encodeRecord(sampleRecord());
  for (auto _ : state) benchmark::DoNotOptimize(vemra::decodeRecord(bytes));
}
BENCHMARK(BM_DecodeRecord);

}  // namespace
