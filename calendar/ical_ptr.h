#pragma once

#include <libical/ical.h>

#include <memory>

// Owning handles for libical's objects, so that every path out frees them.
namespace vemra::ical {

struct ComponentFree {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

struct IteratorFree {
  void operator()(icalrecur_iterator* i) const { icalrecur_iterator_free(i); }
};
using Iterator = std::unique_ptr<icalrecur_iterator, IteratorFree>;

struct CharFree {
  void operator()(char* p) const { icalmemory_free_buffer(p); }
};
using Text = std::unique_ptr<char, CharFree>;

}  // namespace vemra::ical
