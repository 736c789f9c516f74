#pragma once

// The program's application id, one reverse-DNS name for everything a desktop matches
// up: the launcher's file name (<id>.desktop), the AppStream component, the icon in the
// theme, the window's application id (Wayland app_id) and the notices' desktop entry.
// It is set once, as VEMRA_APPLICATION_ID in the top CMakeLists.txt, which also names
// the installed data files after it.
namespace vemra {

inline constexpr char kApplicationId[] = VEMRA_APPLICATION_ID;

}  // namespace vemra
