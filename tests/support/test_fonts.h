#pragma once

#include <cstdlib>

#ifndef VEMRA_TEST_FONTS_CONF
#error "the tests' font configuration comes from the build"
#endif

namespace vemra::test {

// Points fontconfig at the tests' own fonts (the ones the install step installs, and
// no others), unless the environment names a configuration already. Called before
// anything starts fontconfig.
inline void useTestFonts() { ::setenv("FONTCONFIG_FILE", VEMRA_TEST_FONTS_CONF, 0); }

}  // namespace vemra::test
