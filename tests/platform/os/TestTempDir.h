#pragma once
// The former name of the tests' temporary-folder helper (support/TempDir.h), kept for tests
// written against it.
#include "support/TempDir.h"

namespace Platform::Testing {
using TestTempDir = FernTest::TempDir;
}  // namespace Platform::Testing
