#pragma once
// The heap allocations a benchmark program has made so far: every global operator new is counted
// by bench/support/CountingAllocator.cpp, which the frame benchmarks link.

#include <cstdint>

namespace veredicto::bench {

uint64_t AllocationCount();

}  // namespace veredicto::bench
