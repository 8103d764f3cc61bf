#include "ui/picture/JpegPicture.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio> // jpeglib.h uses FILE and size_t without declaring them
#include <string>

#include <jpeglib.h>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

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
    return std::to_string(width) + " x " + std::to_string(height);
}

// Whether libjpeg's default decompression would make RGB from this picture by h2v2 fancy upsampling and
// its YCbCr conversion, the two steps TPicture repeats. Narrower pictures are upsampled another way.
bool IsFancy420(const jpeg_decompress_struct& info) {
    const jpeg_component_info* c = info.comp_info;
    return info.jpeg_color_space == JCS_YCbCr && info.num_components == 3 && info.image_width > 4 &&
           c[0].h_samp_factor == 2 && c[0].v_samp_factor == 2 && c[1].h_samp_factor == 1 &&
           c[1].v_samp_factor == 1 && c[2].h_samp_factor == 1 && c[2].v_samp_factor == 1;
}

// Everything libjpeg may jump out of runs here, after the jump target is set. Only objects made before setjmp
// (the decompressor and the results, all owned by the caller) live across a jump, so no destructor is
// skipped. Returns false after a jump; the message is then in the error manager. A 4:2:0 picture is read
// into planes when the caller takes them, any other into rgb.
bool Decode(TDecompressor& decompressor, std::span<const std::uint8_t> bytes, int expectedWidth,
            int expectedHeight, TBitmap24& rgb, TPlanes420* planes) {
    jpeg_decompress_struct& info = decompressor.Info;
    if (setjmp(decompressor.Errors.Jump) != 0)
        return false;

    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (info.image_width != static_cast<JDIMENSION>(expectedWidth) ||
        info.image_height != static_cast<JDIMENSION>(expectedHeight))
        throw TPictureError(
            "JPEG picture is " + SizeText(info.image_width, info.image_height) + " pixels, expected " +
            SizeText(static_cast<unsigned>(expectedWidth), static_cast<unsigned>(expectedHeight)));

    if (planes && IsFancy420(info)) {
        info.raw_data_out = TRUE;
        jpeg_start_decompress(&info);
        // Whole blocks across; whole iMCU rows (16 luma rows, 8 chroma rows) down, as each read fills one.
        planes->LumaStride = std::size_t{info.comp_info[0].width_in_blocks} * DCTSIZE;
        planes->ChromaStride = std::size_t{info.comp_info[1].width_in_blocks} * DCTSIZE;
        const std::size_t groups = info.total_iMCU_rows;
        planes->Y.resize(planes->LumaStride * groups * 2 * DCTSIZE);
        planes->Cb.resize(planes->ChromaStride * groups * DCTSIZE);
        planes->Cr.resize(planes->ChromaStride * groups * DCTSIZE);
        for (std::size_t group = 0; group < groups; ++group) {
            JSAMPROW y[2 * DCTSIZE], cb[DCTSIZE], cr[DCTSIZE];
            for (std::size_t row = 0; row < 2 * DCTSIZE; ++row)
                y[row] = planes->Y.data() + (group * 2 * DCTSIZE + row) * planes->LumaStride;
            for (std::size_t row = 0; row < DCTSIZE; ++row) {
                cb[row] = planes->Cb.data() + (group * DCTSIZE + row) * planes->ChromaStride;
                cr[row] = planes->Cr.data() + (group * DCTSIZE + row) * planes->ChromaStride;
            }
            JSAMPARRAY components[3] = {y, cb, cr};
            jpeg_read_raw_data(&info, components, 2 * DCTSIZE);
        }
        jpeg_finish_decompress(&info);
        return true;
    }

    // Only the output colour space is chosen (grey pictures come out as RGB too); the rest stays at the
    // defaults.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3 || info.output_width != info.image_width ||
        info.output_height != info.image_height)
        throw TPictureError("JPEG picture does not decode into 24-bit colour at full size");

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

void CheckRequest(std::span<const std::uint8_t> bytes, int expectedWidth, int expectedHeight) {
    if (expectedWidth <= 0 || expectedHeight <= 0)
        throw TPictureError("JPEG picture: expected size " + std::to_string(expectedWidth) + " x " +
                            std::to_string(expectedHeight) + " is not a picture size");
    if (bytes.empty())
        throw TPictureError("JPEG picture is empty");
}

[[noreturn]] void ThrowDamaged(const TDecompressor& decompressor) {
    throw TPictureError(std::string("JPEG picture is damaged: ") + decompressor.Errors.Message);
}

// libjpeg's YCbCr to RGB conversion: 16-bit fixed point, its tables built the way it builds them.
constexpr int ScaleBits = 16;
constexpr std::int32_t OneHalf = std::int32_t{1} << (ScaleBits - 1);
constexpr std::int32_t Fix(double x) {
    return static_cast<std::int32_t>(x * (1 << ScaleBits) + 0.5);
}

inline std::uint32_t Clamp8(std::int32_t v) {
    return static_cast<std::uint32_t>(std::clamp(v, 0, 255));
}

// cb and cr centred on 0.
inline std::uint32_t Rgb(std::int32_t l, std::int32_t cb, std::int32_t cr) {
    const std::int32_t r = l + ((Fix(1.40200) * cr + OneHalf) >> ScaleBits);
    const std::int32_t g = l + ((-Fix(0.34414) * cb + OneHalf - Fix(0.71414) * cr) >> ScaleBits);
    const std::int32_t b = l + ((Fix(1.77200) * cb + OneHalf) >> ScaleBits);
    return 0xFF000000u | Clamp8(r) << 16 | Clamp8(g) << 8 | Clamp8(b);
}

#if defined(__SSE2__) || defined(_M_X64)
// The same eight pairs at a time, in 16-bit lanes. SSE2's multiply-add takes 16-bit factors, so each product
// of libjpeg's is split into two that fit and are added exactly in 32 bits.
static_assert(Fix(1.40200) == 3 * 30627 && Fix(1.77200) == 2 * (29032 + 29033));
static_assert(Fix(0.34414) == 22554 && Fix(0.71414) == 2 * 23401);

// Eight pixels from 16-bit luma and centred chroma: 0xFFRRGGBB each, in two vectors of four.
inline void Rgb8(__m128i l, __m128i cb, __m128i cr, std::uint32_t* out) {
    const __m128i cb2 = _mm_add_epi16(cb, cb), cr2 = _mm_add_epi16(cr, cr);
    const __m128i half = _mm_set1_epi32(OneHalf);
    const auto term = [&](__m128i a, __m128i b, __m128i factors) {
        const __m128i lo =
            _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(a, b), factors), half), 16);
        const __m128i hi =
            _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(a, b), factors), half), 16);
        return _mm_add_epi16(l, _mm_packs_epi32(lo, hi));
    };
    // The factors of a, b in each 32-bit lane.
    const auto factors = [](short a, short b) { return _mm_set_epi16(b, a, b, a, b, a, b, a); };
    const __m128i r = term(cr, cr2, factors(30627, 30627));
    const __m128i g = term(cb, cr2, factors(-22554, -23401));
    const __m128i b = term(cb2, cb2, factors(29032, 29033));
    // Saturating to unsigned bytes is libjpeg's range limit.
    const __m128i r8 = _mm_packus_epi16(r, r), g8 = _mm_packus_epi16(g, g), b8 = _mm_packus_epi16(b, b);
    const __m128i bg = _mm_unpacklo_epi8(b8, g8), ra = _mm_unpacklo_epi8(r8, _mm_set1_epi8(-1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(bg, ra));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4), _mm_unpackhi_epi16(bg, ra));
}

// The vertical sums 3 * near + far of columns first .. first + count - 1 (first >= 0), eight at a time from
// the start while they lie inside the picture's chroma width; returns how many it did.
int SumColumns(const std::uint8_t* cb0, const std::uint8_t* cb1, const std::uint8_t* cr0,
               const std::uint8_t* cr1, int first, int count, int chromaWidth, std::int16_t* cbSum,
               std::int16_t* crSum) {
    const __m128i zero = _mm_setzero_si128();
    const auto sum = [&](const std::uint8_t* near, const std::uint8_t* far, int c) {
        const auto load = [&](const std::uint8_t* p) {
            return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + c)), zero);
        };
        const __m128i n = load(near);
        return _mm_add_epi16(_mm_add_epi16(n, _mm_add_epi16(n, n)), load(far));
    };
    int i = 0;
    for (; i + 8 <= count && first + i + 8 <= chromaWidth; i += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cbSum + i), sum(cb0, cb1, first + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(crSum + i), sum(cr0, cr1, first + i));
    }
    return i;
}

// Converts whole groups of eight pairs; returns how many pairs it did.
int ConvertPairs(const std::int16_t* cbSum, const std::int16_t* crSum, const std::uint8_t* luma, int pairs,
                 std::uint32_t* out) {
    const __m128i eight = _mm_set1_epi16(8), seven = _mm_set1_epi16(7), centre = _mm_set1_epi16(128);
    const auto across = [&](const std::int16_t* sum, int i, __m128i& even, __m128i& odd) {
        const auto load = [&](int at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(sum + at)); };
        const __m128i middle = load(i + 1), middle3 = _mm_add_epi16(middle, _mm_add_epi16(middle, middle));
        even =
            _mm_sub_epi16(_mm_srai_epi16(_mm_add_epi16(_mm_add_epi16(middle3, load(i)), eight), 4), centre);
        odd = _mm_sub_epi16(_mm_srai_epi16(_mm_add_epi16(_mm_add_epi16(middle3, load(i + 2)), seven), 4),
                            centre);
    };
    int i = 0;
    for (; i + 8 <= pairs; i += 8) {
        __m128i cbEven, cbOdd, crEven, crOdd;
        across(cbSum, i, cbEven, cbOdd);
        across(crSum, i, crEven, crOdd);
        const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(luma + 2 * i));
        const __m128i zero = _mm_setzero_si128();
        Rgb8(_mm_unpacklo_epi8(l, zero), _mm_unpacklo_epi16(cbEven, cbOdd), _mm_unpacklo_epi16(crEven, crOdd),
             out + 2 * i);
        Rgb8(_mm_unpackhi_epi8(l, zero), _mm_unpackhi_epi16(cbEven, cbOdd), _mm_unpackhi_epi16(crEven, crOdd),
             out + 2 * i + 8);
    }
    return i;
}
#else
int SumColumns(const std::uint8_t*, const std::uint8_t*, const std::uint8_t*, const std::uint8_t*, int, int,
               int, std::int16_t*, std::int16_t*) {
    return 0;
}
int ConvertPairs(const std::int16_t*, const std::int16_t*, const std::uint8_t*, int, std::uint32_t*) {
    return 0;
}
#endif

} // namespace

TBitmap24 DecodeJpeg(std::span<const std::uint8_t> bytes, int expectedWidth, int expectedHeight) {
    CheckRequest(bytes, expectedWidth, expectedHeight);
    TDecompressor decompressor;
    TBitmap24 result;
    if (!Decode(decompressor, bytes, expectedWidth, expectedHeight, result, nullptr))
        ThrowDamaged(decompressor);
    return result;
}

TPicture DecodeJpegPicture(std::span<const std::uint8_t> bytes, int expectedWidth, int expectedHeight) {
    CheckRequest(bytes, expectedWidth, expectedHeight);
    TDecompressor decompressor;
    TPicture picture;
    if (!Decode(decompressor, bytes, expectedWidth, expectedHeight, picture.rgb_, &picture.planes_))
        ThrowDamaged(decompressor);
    picture.width_ = expectedWidth;
    picture.height_ = expectedHeight;
    return picture;
}

void TPicture::ConvertRow(int y, int left, int count, std::uint32_t* out) const {
    if (IsPlanar()) {
        ConvertPlanarRow(y, left, count, out);
        return;
    }
    const std::uint8_t* source =
        rgb_.Rgb.data() +
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(left)) * 3;
    for (int x = 0; x < count; ++x, source += 3)
        out[x] = 0xFF000000u | std::uint32_t{source[0]} << 16 | std::uint32_t{source[1]} << 8 | source[2];
}

// h2v2 fancy upsampling as libjpeg does it: each chroma sample weighs 3/4 against 1/4 for its neighbour
// towards the output pixel, first down, then across, rounded with a bias of 8 on even and 7 on odd pixels;
// beyond the edges the outermost rows and columns repeat. Then libjpeg's YCbCr to RGB.
void TPicture::ConvertPlanarRow(int y, int left, int count, std::uint32_t* out) const {
    const int chromaWidth = (width_ + 1) / 2, chromaHeight = (height_ + 1) / 2;
    const int row = y / 2;
    const int neighbour = y % 2 == 0 ? std::max(row - 1, 0) : std::min(row + 1, chromaHeight - 1);
    const std::uint8_t* luma = planes_.Y.data() + static_cast<std::size_t>(y) * planes_.LumaStride;
    const auto chromaRow = [&](const std::vector<std::uint8_t>& plane, int r) {
        return plane.data() + static_cast<std::size_t>(r) * planes_.ChromaStride;
    };
    const std::uint8_t *cb0 = chromaRow(planes_.Cb, row), *cb1 = chromaRow(planes_.Cb, neighbour);
    const std::uint8_t *cr0 = chromaRow(planes_.Cr, row), *cr1 = chromaRow(planes_.Cr, neighbour);

    constexpr int Pairs = 128; // output pixel pairs a chunk converts
    std::int16_t cbSum[Pairs + 2], crSum[Pairs + 2];
    std::uint32_t pixels[2 * Pairs];
    // Whole pairs from the one holding the first pixel to the one holding the last. The luma row is padded to
    // whole blocks, so the second pixel of the last pair can always be read.
    for (int firstPair = left / 2, lastPair = (left + count - 1) / 2; firstPair <= lastPair;
         firstPair += Pairs) {
        const int pairs = std::min(Pairs, lastPair + 1 - firstPair);
        // Vertical sums of the pairs' chroma columns and of one more at each side.
        const int sums = pairs + 2, firstColumn = firstPair - 1;
        const auto sumOne = [&](int i) {
            const int c = std::clamp(firstColumn + i, 0, chromaWidth - 1);
            cbSum[i] = static_cast<std::int16_t>(3 * cb0[c] + cb1[c]);
            crSum[i] = static_cast<std::int16_t>(3 * cr0[c] + cr1[c]);
        };
        int i = 0;
        if (firstColumn < 0)
            sumOne(i++);
        i += SumColumns(cb0, cb1, cr0, cr1, firstColumn + i, sums - i, chromaWidth, cbSum + i, crSum + i);
        for (; i < sums; ++i)
            sumOne(i);
        const std::uint8_t* l = luma + 2 * firstPair;
        for (i = ConvertPairs(cbSum, crSum, l, pairs, pixels); i < pairs; ++i) {
            const auto across = [&](const std::int16_t* sum, int side, int bias) {
                return ((sum[i + 1] * 3 + sum[side] + bias) >> 4) - 128;
            };
            pixels[2 * i] = Rgb(l[2 * i], across(cbSum, i, 8), across(crSum, i, 8));
            pixels[2 * i + 1] = Rgb(l[2 * i + 1], across(cbSum, i + 2, 7), across(crSum, i + 2, 7));
        }
        // The chunk's part of the requested span.
        const int from = std::max(left, 2 * firstPair), to = std::min(left + count, 2 * (firstPair + pairs));
        std::copy(pixels + (from - 2 * firstPair), pixels + (to - 2 * firstPair), out + (from - left));
    }
}
