#pragma once
// A failed property in a fuzz target: say what broke, then abort so that
// libFuzzer keeps the input as a finding.

#include <cstdio>
#include <cstdlib>
#include <string>

[[noreturn]] inline void FuzzFail(const std::string& what)
{
    std::fprintf(stderr, "fuzz property broken: %s\n", what.c_str());
    std::abort();
}

inline void FuzzCheck(bool ok, const std::string& what)
{
    if (!ok)
        FuzzFail(what);
}
