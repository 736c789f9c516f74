#include "platform/child_limits.h"

#include <sys/resource.h>

#include <algorithm>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEMRA_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VEMRA_UNDER_ASAN 1
#endif

namespace vemra {
namespace {

bool setLimit(int resource, rlim_t soft, rlim_t hard) {
  rlimit current{};
  if (getrlimit(resource, &current) != 0) return false;
  // Never above a limit already there: a process may lower its hard limit, not raise it.
  if (current.rlim_max != RLIM_INFINITY) {
    soft = std::min(soft, current.rlim_max);
    hard = std::min(hard, current.rlim_max);
  }
  const rlimit wanted{soft, hard};
  return setrlimit(resource, &wanted) == 0;
}

}  // namespace

bool addressLimitApplies() {
#ifdef VEMRA_UNDER_ASAN
  return false;
#else
  return true;
#endif
}

bool limitThisProcess(const ChildLimits& limits) {
  bool ok = setLimit(RLIMIT_CORE, 0, 0);
  if (limits.cpuSeconds > 0) {
    const auto cpu = static_cast<rlim_t>(limits.cpuSeconds);
    ok = setLimit(RLIMIT_CPU, cpu, cpu + 1) && ok;
  }
  if (limits.addressBytes > 0 && addressLimitApplies()) {
    const auto bytes = static_cast<rlim_t>(limits.addressBytes);
    ok = setLimit(RLIMIT_AS, bytes, bytes) && ok;
  }
  if (limits.dataBytes > 0 && addressLimitApplies()) {
    const auto bytes = static_cast<rlim_t>(limits.dataBytes);
    ok = setLimit(RLIMIT_DATA, bytes, bytes) && ok;
  }
  return ok;
}

}  // namespace vemra
