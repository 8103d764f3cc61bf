// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fault box's words (UTF-8), in Russian as all the program's text is; both windows compose their
// messages from them. The box's title is the program's file name and its button is the system's own.

namespace FaultText {

// Before the picture decoder's own words on what is wrong with the picture.
inline constexpr const char* PictureNotShown = "Не удаётся показать фоновый рисунок: ";
inline constexpr const char* NoMemoryForPicture = "не хватает памяти для рисунка";
// What the runtime names std::bad_alloc.
inline constexpr const char* OutOfMemory = "Не хватает памяти";
// A fault that is no std::exception, and so has no words of its own.
inline constexpr const char* Unknown = "Неизвестная ошибка";

} // namespace FaultText
