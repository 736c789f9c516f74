/*
 * Connects the slot-count selection and the switches to their layout responses. The handlers
 * capture the model by reference, so it must outlive them.
 */
#include "slots/slot_responses.h"

#include "main_window/main_window.h"
#include "slots/slot_count_response.h"
#include "slots/switch_responses.h"

namespace vemra {

void attachSlotResponses(MainWindowModel& main) {
  main.slotCountSelection().onSelect([&main](int index) { slotCountResponse(main, index); });
  // Switches are numbered from 0 here, while main.slot counts from 1.
  for (int i = 0; i < kSlotCount; ++i) {
    main.startSwitch(i).onChange([&main] { startSwitchResponse(main); });
    main.endSwitch(i).onChange([&main] { endSwitchResponse(main); });
  }
}

}  // namespace vemra
