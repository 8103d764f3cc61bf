// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place where the engine's and the layout's UTF-8 meets the window's UTF-16.

#include <string>
#include <string_view>

std::wstring Widen(std::string_view utf8);
