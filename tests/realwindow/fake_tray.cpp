// A system tray of the X11 kind for the tests, with nothing else of a panel: it takes
// the _NET_SYSTEM_TRAY_S<screen> selection, tells the clients so (the MANAGER message
// to the root window), and embeds each window that asks to dock
// (_NET_SYSTEM_TRAY_OPCODE, SYSTEM_TRAY_REQUEST_DOCK) as an XEmbed embedder does: it
// reparents the window into its own, gives it the size of a slot, maps it and sends it
// XEMBED_EMBEDDED_NOTIFY. What it sees is printed, a line each, flushed:
//
//   ready 0xTRAY
//   docked 0xWINDOW WxH                 the window embedded, its size as the server has it
//   drawn 0xWINDOW WxH colours N most #[AA]RRGGBB at X,Y WxH
//                                       what the window holds, read back after each
//                                       drawing into it (the damage extension): the
//                                       number of colours, the commonest one and where
//                                       it reaches; printed when it differs
//   unmapped 0xWINDOW
//   undocked 0xWINDOW                   destroyed, or taken out of the tray
//
//   vemra_fake_tray SLOT_SIZE [argb]
//
// With "argb" it offers the icons a visual with an alpha channel
// (_NET_SYSTEM_TRAY_VISUAL), as trays that blend them over their own background do.
// Ends when its X server goes, or on SIGTERM; exits with 77 where the X server cannot
// hold such a tray (no display, no damage extension, no visual of depth 32, the
// selection owned by another).
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct FreeReply {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

constexpr uint32_t kRequestDock = 0;
constexpr uint32_t kEmbeddedNotify = 0;
constexpr uint32_t kTrayBackground = 0x808080;
constexpr int kCannotRun = 77;

xcb_connection_t* c = nullptr;
xcb_screen_t* screen = nullptr;

xcb_atom_t atom(const char* name) {
  Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::string hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", value);
  return text;
}

// A moment of the server's own for the selection: the time of a property change.
xcb_timestamp_t serverTime(xcb_window_t window) {
  const xcb_atom_t name = atom("_VEMRA_FAKE_TRAY_TIME");
  xcb_change_property(c, XCB_PROP_MODE_APPEND, window, name, XCB_ATOM_STRING, 8, 0, nullptr);
  xcb_flush(c);
  while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
    const bool found = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                       reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == name;
    const xcb_timestamp_t time =
        found ? reinterpret_cast<xcb_property_notify_event_t*>(event)->time : 0;
    std::free(event);
    if (found) return time;
  }
  return XCB_CURRENT_TIME;
}

// A TrueColor visual of depth 32, or 0.
xcb_visualid_t argbVisual() {
  for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem;
       xcb_depth_next(&depths)) {
    if (depths.data->depth != 32) continue;
    for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
         xcb_visualtype_next(&visuals))
      if (visuals.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR) return visuals.data->visual_id;
  }
  return 0;
}

uint8_t bitsPerPixel(uint8_t depth) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
    if (it.data->depth == depth) return it.data->bits_per_pixel;
  return 0;
}

struct Icon {
  xcb_damage_damage_t damage = 0;
  std::string drawn;  // the last "drawn" line
  bool docked = true;
};

// What `window` holds now, as a "drawn" line; empty where it cannot be read (not
// viewable yet, gone).
std::string readDrawing(xcb_window_t window) {
  Reply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
  if (!geometry || geometry->width == 0 || geometry->height == 0) return {};
  const int width = geometry->width;
  const int height = geometry->height;
  Reply<xcb_get_image_reply_t> image(xcb_get_image_reply(
      c,
      xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, static_cast<uint16_t>(width),
                    static_cast<uint16_t>(height), ~0u),
      nullptr));
  if (!image) return {};
  if (bitsPerPixel(image->depth) != 32)
    return "drawn " + hex(window) + " at depth " + std::to_string(image->depth) + ", not read";
  const uint8_t* data = xcb_get_image_data(image.get());
  const int stride = xcb_get_image_data_length(image.get()) / height;
  std::map<uint32_t, int> counts;
  const auto pixel = [&](int x, int y) {
    uint32_t value = 0;
    std::memcpy(&value, data + y * stride + 4 * x, 4);
    if (xcb_get_setup(c)->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST)
      value = __builtin_bswap32(value);
    // The alpha channel too, where the window has one.
    return image->depth == 32 ? value : value & 0xffffffu;
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) ++counts[pixel(x, y)];
  const auto most = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                      return a.second < b.second;
                    })->first;
  int left = width, top = height, right = -1, bottom = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (pixel(x, y) == most) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  char line[160];
  std::snprintf(line, sizeof line, "drawn %s %dx%d colours %zu most #%06x at %d,%d %dx%d",
                hex(window).c_str(), width, height, counts.size(), most, left, top,
                right - left + 1, bottom - top + 1);
  return line;
}

}  // namespace

int main(int argc, char* argv[]) {
  const bool argb = argc == 3 && std::strcmp(argv[2], "argb") == 0;
  if (argc < 2 || argc > 3 || (argc == 3 && !argb) || std::atoi(argv[1]) <= 0) {
    std::fprintf(stderr, "usage: %s SLOT_SIZE [argb]\n", argv[0]);
    return 2;
  }
  const int slot = std::atoi(argv[1]);
  int screenNumber = 0;
  c = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "%s: no X display\n", argv[0]);
    return kCannotRun;
  }
  auto screens = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
  screen = screens.data;
  const xcb_query_extension_reply_t* damageExtension = xcb_get_extension_data(c, &xcb_damage_id);
  if (!damageExtension || !damageExtension->present) {
    std::fprintf(stderr, "%s: the X server has no damage extension\n", argv[0]);
    return kCannotRun;
  }
  Reply<xcb_damage_query_version_reply_t>(
      xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
  const uint8_t damageNotify = damageExtension->first_event + XCB_DAMAGE_NOTIFY;

  // The tray: a strip of slots in the screen's bottom right corner, above the others
  // and outside the window manager's hands, so that what the icons draw can be read.
  const int slots = 4;
  const xcb_window_t tray = xcb_generate_id(c);
  const uint32_t values[] = {kTrayBackground, 1,
                             XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, tray, screen->root,
                    static_cast<int16_t>(screen->width_in_pixels - slots * slot),
                    static_cast<int16_t>(screen->height_in_pixels - slot),
                    static_cast<uint16_t>(slots * slot), static_cast<uint16_t>(slot), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
  const uint32_t horizontal = 0;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, tray, atom("_NET_SYSTEM_TRAY_ORIENTATION"),
                      XCB_ATOM_CARDINAL, 32, 1, &horizontal);
  if (argb) {
    const xcb_visualid_t visual = argbVisual();
    if (!visual) {
      std::fprintf(stderr, "%s: the X server has no visual of depth 32\n", argv[0]);
      return kCannotRun;
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, tray, atom("_NET_SYSTEM_TRAY_VISUAL"),
                        XCB_ATOM_VISUALID, 32, 1, &visual);
  }
  xcb_map_window(c, tray);

  const std::string selectionName = "_NET_SYSTEM_TRAY_S" + std::to_string(screenNumber);
  const xcb_atom_t selection = atom(selectionName.c_str());
  const xcb_timestamp_t time = serverTime(tray);
  xcb_set_selection_owner(c, tray, selection, time);
  Reply<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
  if (!owner || owner->owner != tray) {
    std::fprintf(stderr, "%s: %s has another owner\n", argv[0], selectionName.c_str());
    return kCannotRun;
  }
  xcb_client_message_event_t manager{};
  manager.response_type = XCB_CLIENT_MESSAGE;
  manager.format = 32;
  manager.window = screen->root;
  manager.type = atom("MANAGER");
  manager.data.data32[0] = time;
  manager.data.data32[1] = selection;
  manager.data.data32[2] = tray;
  xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&manager));
  xcb_flush(c);
  say("ready " + hex(tray));

  const xcb_atom_t opcode = atom("_NET_SYSTEM_TRAY_OPCODE");
  const xcb_atom_t xembed = atom("_XEMBED");
  std::map<xcb_window_t, Icon> icons;
  const auto redraw = [&](xcb_window_t window) {
    auto it = icons.find(window);
    if (it == icons.end() || !it->second.docked) return;
    const std::string line = readDrawing(window);
    if (line.empty() || line == it->second.drawn) return;
    it->second.drawn = line;
    say(line);
  };
  const auto undock = [&](xcb_window_t window) {
    auto it = icons.find(window);
    if (it == icons.end() || !it->second.docked) return;
    it->second.docked = false;
    say("undocked " + hex(window));
  };

  while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_CLIENT_MESSAGE) {
      const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
      if (message->type == opcode && message->data.data32[1] == kRequestDock) {
        const xcb_window_t window = message->data.data32[2];
        const int16_t x = static_cast<int16_t>(slot * static_cast<int>(icons.size() % slots));
        icons[window] = Icon{};
        xcb_reparent_window(c, window, tray, x, 0);
        const uint32_t size[] = {static_cast<uint32_t>(slot), static_cast<uint32_t>(slot)};
        xcb_configure_window(c, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        icons[window].damage = xcb_generate_id(c);
        xcb_damage_create(c, icons[window].damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_map_window(c, window);
        xcb_client_message_event_t notify{};
        notify.response_type = XCB_CLIENT_MESSAGE;
        notify.format = 32;
        notify.window = window;
        notify.type = xembed;
        notify.data.data32[0] = XCB_CURRENT_TIME;
        notify.data.data32[1] = kEmbeddedNotify;
        notify.data.data32[3] = tray;
        xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&notify));
        Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
        if (geometry)
          say("docked " + hex(window) + " " + std::to_string(geometry->width) + "x" +
              std::to_string(geometry->height));
        else
          say("docked " + hex(window) + " but gone at once");
      }
    } else if (type == damageNotify) {
      const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
      xcb_damage_subtract(c, damage->damage, XCB_NONE, XCB_NONE);
      redraw(damage->drawable);
    } else if (type == XCB_MAP_NOTIFY) {
      redraw(reinterpret_cast<xcb_map_notify_event_t*>(event)->window);
    } else if (type == XCB_UNMAP_NOTIFY) {
      // The tray's children tell it through its SubstructureNotify.
      const xcb_window_t window = reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window;
      if (icons.count(window) && icons[window].docked) say("unmapped " + hex(window));
    } else if (type == XCB_DESTROY_NOTIFY) {
      undock(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
    } else if (type == XCB_REPARENT_NOTIFY) {
      const auto* reparent = reinterpret_cast<xcb_reparent_notify_event_t*>(event);
      if (reparent->parent != tray) undock(reparent->window);
    }
    std::free(event);
    xcb_flush(c);
  }
  return 0;
}
