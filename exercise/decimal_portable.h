// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// FormatDecimal computed with TUint128 whatever the compiler offers, so that
// one program can compare it with the compiler's own 128-bit arithmetic.

#include <string>

std::string FormatDecimalPortable(double x);
