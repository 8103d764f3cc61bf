// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A failed property in a fuzz target: say what broke, then abort so that
// libFuzzer keeps the input as a finding.

#include <cstdio>
#include <cstdlib>
#include <string>

[[noreturn]] inline void FuzzFail(const std::string& what) {
    std::fprintf(stderr, "fuzz property broken: %s\n", what.c_str());
    std::abort();
}

// For fixed messages; a message put together from values is only built after
// its check has failed: if (!ok) FuzzFail(...).
inline void FuzzCheck(bool ok, const char* what) {
    if (!ok)
        FuzzFail(what);
}
