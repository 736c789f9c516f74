#pragma once

#include <cstdint>

// Limits a process puts on itself before it does work that may not end: the kernel
// then ends it, whatever code it is inside of.
namespace vemra {

struct ChildLimits {
  int cpuSeconds = 0;             // RLIMIT_CPU: SIGXCPU at this, SIGKILL a second later
  std::int64_t addressBytes = 0;  // RLIMIT_AS; 0 leaves it as it is
  // RLIMIT_DATA: the heap and the other private writable mappings, what grows with the
  // work (the code the process maps is not counted); 0 leaves it as it is.
  std::int64_t dataBytes = 0;
};

// Whether the memory limits (address space, heap) can be set in this build:
// AddressSanitizer reserves terabytes of address space for its shadow memory, so under
// it none is set (the CPU limit and the parent's budget still bound the work).
bool addressLimitApplies();

// Sets the limits on the calling process, and no core files (a child ended at its
// limit is no fault to be kept). False when the kernel refused one of them.
bool limitThisProcess(const ChildLimits& limits);

}  // namespace vemra
