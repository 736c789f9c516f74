#pragma once

// The layout responses of the main window's hidden slot state, attached to the
// controls that raise them: the slot-count selection (slot_count_response.h) and the
// switches (switch_responses.h).
namespace vemra {

class MainWindowModel;

// Attaches the three responses to the selection and the ten switches.
void attachSlotResponses(MainWindowModel& main);

}  // namespace vemra
