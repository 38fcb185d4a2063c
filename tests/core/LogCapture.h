#pragma once
// The core tests name the shared log capture in their own namespace.
#include "support/LogCapture.h"

namespace CoreTests {
using FernTest::LogCapture;
}  // namespace CoreTests
