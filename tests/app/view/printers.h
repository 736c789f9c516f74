#pragma once

// The printers are the support library's; this name is kept for the tests that use it.
#include "tests/support/printers.h"
