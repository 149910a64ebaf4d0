#include "platform/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// libjpeg allocates beyond the picture itself (coefficient buffers of
// progressive files); past this it reports an error instead.
constexpr long MAX_DECODER_MEMORY = 512L * 1024 * 1024;
// A progressive file can repeat scans without end, each one a full pass.
constexpr int MAX_SCANS = 500;
// Huffman coding spends at least one bit on every 8x8 block, so real files
// hold at least one byte per 512 pixels. A file far below that (eight times
// over) only claims a size to make us allocate it; small pictures always pass.
// (Arithmetic coding could go lower, but large arithmetic-coded pictures of
// a single flat colour are not something a skin holds.)
constexpr int64_t FREE_PIXELS = 1024 * 1024;
constexpr int64_t MAX_PIXELS_PER_BYTE = 4096;

// libjpeg's own handler ends the process on an error. Ours jumps back into
// RunDecoder, which then reports failure.
struct ErrorManager {
    jpeg_error_mgr pub; // first member: libjpeg only sees this part
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

// Everything the decoder touches lives here, in the caller's frame, so the
// longjmp back into RunDecoder neither skips a destructor nor leaves a local
// variable with a stale value.
struct DecodeJob {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    jpeg_progress_mgr progress;
    std::span<const uint8_t> input;
    JpegQuality quality = JpegQuality::Fast;
    bool cmyk = false;
    const char* refusal = nullptr; // our own reason to stop, beside libjpeg's errors
    std::unique_ptr<QelBitmap> bitmap;
    std::vector<uint8_t> inkRow;
};

[[noreturn]] void OnError(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    cinfo->err->format_message(cinfo, err->message);
    std::longjmp(err->escape, 1);
}

void OnMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return; // trace output
    // Warnings that mean the picture data is damaged: the rest of the picture
    // would be made up by the decoder.
    switch (cinfo->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_MUST_RESYNC:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
        OnError(cinfo);
    default:
        break;
    }
}

void Silent(j_common_ptr) {}

void OnProgress(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor)
        return;
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > MAX_SCANS)
        ERREXIT(cinfo, JERR_NOTIMPL);
}

uint8_t Ink(unsigned value, unsigned black, bool inverted)
{
    // Inverted files store 255 for "no ink".
    if (!inverted) {
        value = 255 - value;
        black = 255 - black;
    }
    return static_cast<uint8_t>((value * black + 127) / 255);
}

void ConvertInkRow(const uint8_t* cmyk, uint8_t* bgr, int width, bool inverted)
{
    for (int x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        bgr[0] = Ink(cmyk[2], cmyk[3], inverted);
        bgr[1] = Ink(cmyk[1], cmyk[3], inverted);
        bgr[2] = Ink(cmyk[0], cmyk[3], inverted);
    }
}

void Configure(DecodeJob* job)
{
    jpeg_decompress_struct& c = job->cinfo;
    switch (c.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
        c.out_color_space = JCS_EXT_BGR;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        c.out_color_space = JCS_CMYK;
        job->cmyk = true;
        break;
    default:
        ERREXIT(&c, JERR_CONVERSION_NOTIMPL);
    }
    if (job->quality == JpegQuality::Fast) {
        c.dct_method = JDCT_IFAST;
        c.do_fancy_upsampling = FALSE;
        c.do_block_smoothing = FALSE;
    } else {
        c.dct_method = JDCT_ISLOW;
        c.do_fancy_upsampling = TRUE;
        c.do_block_smoothing = TRUE;
    }
}

// Holds no object with a destructor and keeps no local variable alive across
// setjmp: all state lives in *job, which the longjmp leaves intact.
bool RunDecoder(DecodeJob* job)
{
    job->cinfo.err = jpeg_std_error(&job->err.pub);
    job->err.pub.error_exit = OnError;
    job->err.pub.emit_message = OnMessage;
    job->err.pub.output_message = Silent;
    job->err.message[0] = 0;
    if (setjmp(job->err.escape)) {
        jpeg_destroy_decompress(&job->cinfo);
        return false;
    }
    jpeg_create_decompress(&job->cinfo);
    job->cinfo.mem->max_memory_to_use = MAX_DECODER_MEMORY;
    job->progress.progress_monitor = OnProgress;
    job->cinfo.progress = &job->progress;
    jpeg_mem_src(&job->cinfo, job->input.data(), static_cast<unsigned long>(job->input.size()));
    jpeg_read_header(&job->cinfo, TRUE);
    Configure(job);
    jpeg_calc_output_dimensions(&job->cinfo);
    const int64_t pixels = static_cast<int64_t>(job->cinfo.output_width) * job->cinfo.output_height;
    if (pixels > FREE_PIXELS && pixels / MAX_PIXELS_PER_BYTE > static_cast<int64_t>(job->input.size()))
        job->refusal = "picture size out of proportion to its data";
    else
        job->bitmap = QelBitmap::CreateForOverwrite(static_cast<int>(job->cinfo.output_width),
                                                    static_cast<int>(job->cinfo.output_height));
    if (!job->bitmap) {
        if (!job->refusal)
            job->refusal = "picture too large";
        jpeg_destroy_decompress(&job->cinfo);
        return false;
    }
    if (job->cmyk)
        job->inkRow.resize(static_cast<size_t>(job->cinfo.output_width) * 4);
    jpeg_start_decompress(&job->cinfo);
    while (job->cinfo.output_scanline < job->cinfo.output_height) {
        const int y = static_cast<int>(job->cinfo.output_scanline);
        JSAMPROW row = job->cmyk ? job->inkRow.data() : job->bitmap->ScanLine(y);
        if (jpeg_read_scanlines(&job->cinfo, &row, 1) != 1)
            ERREXIT(&job->cinfo, JERR_INPUT_EMPTY);
        if (job->cmyk)
            ConvertInkRow(job->inkRow.data(), job->bitmap->ScanLine(y), job->bitmap->Width(),
                          job->cinfo.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&job->cinfo);
    jpeg_destroy_decompress(&job->cinfo);
    return true;
}

} // namespace

std::unique_ptr<QelBitmap> DecodeJpeg(std::span<const uint8_t> bytes, JpegQuality quality, std::string* error)
{
    if (bytes.empty()) {
        if (error)
            *error = "empty file";
        return nullptr;
    }
    DecodeJob job{};
    job.input = bytes;
    job.quality = quality;
    if (!RunDecoder(&job)) {
        if (error)
            *error = job.refusal ? job.refusal : job.err.message;
        return nullptr;
    }
    return std::move(job.bitmap);
}
