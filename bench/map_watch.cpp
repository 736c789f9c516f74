// Starts a program and reports how long it took to map its first window and to draw
// into it: from just before the program is started to the X server's MapNotify for a
// window whose _NET_WM_PID is the program's, and to the first damage to that window
// or a window inside it (the program's first picture reaching the server; every new
// window is watched for damage from its creation on). Both are read from a connection
// opened before the start, so the moments are the server's own and nothing polls the
// server meanwhile.
//
//   vemra_map_watch SECONDS PROGRAM [ARGUMENTS...]
//
// Prints "PID MAP_MS DRAWN_MS" once the window has been drawn and leaves the program
// running (its output goes to /dev/null); after SECONDS without that it ends the
// program and fails.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

struct FreeReply {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The window's _NET_WM_PID, or 0.
pid_t windowPid(xcb_connection_t* c, xcb_window_t window, xcb_atom_t pidAtom) {
  Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
  if (!reply || xcb_get_property_value_length(reply.get()) != 4) return 0;
  return static_cast<pid_t>(*static_cast<const uint32_t*>(xcb_get_property_value(reply.get())));
}

pid_t start(char** argv) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    execvp(argv[0], argv);
    _exit(127);
  }
  return pid;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s SECONDS PROGRAM [ARGUMENTS...]\n", argv[0]);
    return 2;
  }
  const auto limit = std::chrono::seconds(std::atoi(argv[1]));
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "%s: no X display\n", argv[0]);
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_request_check(c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask));
  const xcb_atom_t pidAtom = atom(c, "_NET_WM_PID");
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c, &xcb_damage_id);
  if (!damage || !damage->present) {
    std::fprintf(stderr, "%s: the X server has no DAMAGE extension\n", argv[0]);
    return 1;
  }
  const uint8_t damageEvent = damage->first_event;
  // The version must be asked before the extension is used.
  std::free(xcb_damage_query_version_reply(
      c, xcb_damage_query_version(c, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));

  const Clock::time_point started = Clock::now();
  const pid_t pid = start(argv + 2);
  if (pid < 0) {
    std::perror("fork");
    return 1;
  }
  const Clock::time_point deadline = started + limit;
  const uint8_t damageNotify = damageEvent + XCB_DAMAGE_NOTIFY;
  std::map<xcb_window_t, xcb_window_t> parents;  // of each window created since the start
  std::map<xcb_window_t, double> mappedAt;       // each top-level window's first map
  std::map<xcb_window_t, double> drawnAt;        // and the first damage to it or inside it
  // The top-level window `w` is or lies in, if it was created since the start.
  const auto topOf = [&](xcb_window_t w) -> std::optional<xcb_window_t> {
    for (auto at = parents.find(w); at != parents.end(); at = parents.find(w)) {
      if (at->second == root) return w;
      w = at->second;
    }
    return std::nullopt;
  };
  // Whether the top-level window `top`, mapped and drawn, is the program's: asked at
  // each damage and property change, since a program may set its _NET_WM_PID after
  // mapping and drawing (Xt does).
  const auto report = [&](xcb_window_t top) {
    const auto map = mappedAt.find(top);
    const auto drawn = drawnAt.find(top);
    if (map == mappedAt.end() || drawn == drawnAt.end() || windowPid(c, top, pidAtom) != pid)
      return false;
    std::printf("%d %.1f %.1f\n", static_cast<int>(pid), map->second,
                std::max(map->second, drawn->second));
    return true;
  };
  const uint32_t watched = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
  pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
  for (;;) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
      Reply<xcb_generic_event_t> owned(event);
      const uint8_t type = event->response_type & 0x7F;
      if (type == XCB_CREATE_NOTIFY) {
        // Watched from its creation on, and so are the windows made inside it: a
        // program may draw only into a child window (an Xt widget's, say), whose
        // drawing the damage of its top-level window does not see.
        const auto* create = reinterpret_cast<const xcb_create_notify_event_t*>(event);
        parents[create->window] = create->parent;
        xcb_damage_create(c, xcb_generate_id(c), create->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_change_window_attributes(c, create->window, XCB_CW_EVENT_MASK, &watched);
        xcb_flush(c);
      } else if (type == XCB_MAP_NOTIFY) {
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
        if (map->event == root) mappedAt.emplace(map->window, ms);
      } else if (type == XCB_PROPERTY_NOTIFY) {
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (property->atom == pidAtom && report(property->window)) return 0;
      } else if (type == damageNotify) {
        // Reported once per window (the damage is never cleared): its first drawing.
        const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
        const std::optional<xcb_window_t> top = topOf(notify->drawable);
        if (!top) continue;
        drawnAt.emplace(*top, ms);
        if (report(*top)) return 0;
      }
    }
    if (xcb_connection_has_error(c)) break;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      std::fprintf(stderr, "%s: %s ended without a window\n", argv[0], argv[2]);
      return 1;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    // Wakes at least every 100 ms to notice a program that ended.
    poll(&fd, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
  }
  std::fprintf(stderr, "%s: %s showed or drew no window\n", argv[0], argv[2]);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  return 1;
}
