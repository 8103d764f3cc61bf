// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the Windows checks, plain Win32 programs without a test framework, report: each failed check prints one
// line and is counted, and the program's exit code is whether any failed.

#include <cstdio>
#include <string>

inline int failures = 0;

inline void Check(bool ok, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "FAILED: %s\n", what.c_str());
        ++failures;
    }
}
