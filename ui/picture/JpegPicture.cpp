// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picture/JpegPicture.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h uses FILE and size_t without declaring them
#include <string>

#include <jpeglib.h>

namespace {

// libjpeg reports a fatal error through error_exit, whose default ends the process; ours jumps back to the
// decoder instead, which turns the stored message into an exception.
struct TErrorManager {
    jpeg_error_mgr Base{};
    std::jmp_buf Jump{};
    char Message[JMSG_LENGTH_MAX]{};
};

[[noreturn]] void JumpOnError(j_common_ptr info) {
    auto* manager = reinterpret_cast<TErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->Message);
    std::longjmp(manager->Jump, 1);
}

// A warning (level -1) is how libjpeg reports a truncated stream or corrupt entropy data: it goes on and
// fills the rest with grey. For our one picture any of them means damage, so it counts as an error.
void JumpOnWarning(j_common_ptr info, int level) {
    if (level < 0)
        JumpOnError(info);
}

// Owns one decompressor; jpeg_destroy_decompress is safe on a zeroed or half-created object, so it runs on
// every path.
class TDecompressor {
public:
    TDecompressor() {
        Info.err = jpeg_std_error(&Errors.Base);
        Errors.Base.error_exit = JumpOnError;
        Errors.Base.emit_message = JumpOnWarning;
    }
    ~TDecompressor() { jpeg_destroy_decompress(&Info); }
    TDecompressor(const TDecompressor&) = delete;
    TDecompressor& operator=(const TDecompressor&) = delete;

    jpeg_decompress_struct Info{};
    TErrorManager Errors;
};

std::string SizeText(unsigned width, unsigned height) {
    return std::to_string(width) + " × " + std::to_string(height);
}

// Everything libjpeg may jump out of runs here, after the jump target is set. Only objects made before setjmp
// (the decompressor and the result, both owned by the caller) live across a jump, so no destructor is
// skipped. Returns false after a jump; the message is then in the error manager.
bool Decode(TDecompressor& decompressor, std::span<const std::uint8_t> bytes, int expectedWidth,
            int expectedHeight, TBitmap24& rgb) {
    jpeg_decompress_struct& info = decompressor.Info;
    if (setjmp(decompressor.Errors.Jump) != 0)
        return false;

    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (info.image_width != static_cast<JDIMENSION>(expectedWidth) ||
        info.image_height != static_cast<JDIMENSION>(expectedHeight))
        throw TPictureError(
            "рисунок JPEG размером " + SizeText(info.image_width, info.image_height) + " точек, а нужен " +
            SizeText(static_cast<unsigned>(expectedWidth), static_cast<unsigned>(expectedHeight)));

    // Only the output colour space is chosen (grey pictures come out as RGB too); the rest stays at the
    // defaults.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3 || info.output_width != info.image_width ||
        info.output_height != info.image_height)
        throw TPictureError("рисунок JPEG не раскодируется в 24-битный цвет в полном размере");

    rgb.Width = expectedWidth;
    rgb.Height = expectedHeight;
    const std::size_t stride = static_cast<std::size_t>(expectedWidth) * 3;
    rgb.Rgb.resize(stride * static_cast<std::size_t>(expectedHeight));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb.Rgb.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

TBitmap24 DecodeJpeg(std::span<const std::uint8_t> bytes, int expectedWidth, int expectedHeight) {
    if (expectedWidth <= 0 || expectedHeight <= 0)
        throw TPictureError("рисунок JPEG: размер " + std::to_string(expectedWidth) + " × " +
                            std::to_string(expectedHeight) + " не может быть размером рисунка");
    if (bytes.empty())
        throw TPictureError("рисунок JPEG пуст");
    TDecompressor decompressor;
    TBitmap24 result;
    if (!Decode(decompressor, bytes, expectedWidth, expectedHeight, result))
        throw TPictureError(std::string("рисунок JPEG повреждён: ") + decompressor.Errors.Message);
    return result;
}
