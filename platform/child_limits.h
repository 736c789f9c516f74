#pragma once

#include <cstdint>

// Limits a process puts on itself before it does work that may not end: the kernel
// then ends it, whatever code it is inside of.
namespace vemra {

struct ChildLimits {
  int cpuSeconds = 0;             // RLIMIT_CPU: SIGXCPU at this, SIGKILL a second later
  std::int64_t addressBytes = 0;  // RLIMIT_AS; 0 leaves it as it is
};

// Whether an address-space limit can be set in this build: AddressSanitizer reserves
// terabytes of address space for its shadow memory, so under it none is set (the CPU
// limit and the parent's budget still bound the work).
bool addressLimitApplies();

// Sets the limits on the calling process, and no core files (a child ended at its
// limit is no fault to be kept). False when the kernel refused one of them.
bool limitThisProcess(const ChildLimits& limits);

}  // namespace vemra
