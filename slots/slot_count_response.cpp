#include "slots/slot_count_response.h"

#include "main_window/main_window.h"

#include <array>

namespace vemra {
namespace {

// Each height ends the window near the foot of the last slot frame shown, so the
// frames beyond the count lie below its lower edge. Five slots take 8000, not 7950.
constexpr std::array<int, kSlotCount> kWindowHeights = {3150, 4350, 5550, 6750, 8000};

}  // namespace

int slotCountWindowHeight(int optionIndex) {
  return kWindowHeights.at(static_cast<size_t>(optionIndex));
}

void slotCountResponse(MainWindowModel& main, int optionIndex) {
  // The flags and the frames' visibility are the tick's; only the height is ours.
  main.window().setOuterHeight(slotCountWindowHeight(optionIndex));
}

}  // namespace vemra
