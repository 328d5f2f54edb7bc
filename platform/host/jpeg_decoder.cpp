#include <csetjmp>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>

// These need <cstdio> before them.
#include <jerror.h>
#include <jpeglib.h>

#include "platform/host/picture_decoders.h"

namespace host {
namespace {

// A progressive picture is held whole while it is decoded. This is enough for about 80 million pixels.
constexpr long MEMORY_LIMIT = 256L << 20;
constexpr unsigned GREATEST_REDUCTION = 8;
// Encoders write a dozen scans or so. A file of thousands of empty ones would hold the decoder for minutes.
constexpr int MOST_SCANS = 100;

class JpegDecoder {
public:
    explicit JpegDecoder(const ByteSource& source, PictureSink& sink) : source_(source), sink_(sink) {
        info_.err = jpeg_std_error(&errors_);
        info_.client_data = this;
        errors_.error_exit = [](j_common_ptr info) { Of(info).Fail(); };
        errors_.emit_message = [](j_common_ptr info, int) {
            if (info->err->msg_code == JWRN_HIT_MARKER) Of(info).Fail();  // the data ends too early
        };
        input_.init_source = input_.term_source = [](j_decompress_ptr) {};
        input_.fill_input_buffer = [](j_decompress_ptr info) -> boolean {
            Of(info).Fill();
            return TRUE;
        };
        input_.skip_input_data = [](j_decompress_ptr info, long count) { Of(info).Skip(count); };
        input_.resync_to_restart = jpeg_resync_to_restart;
        progress_.progress_monitor = [](j_common_ptr info) { Of(info).KeepUp(); };
    }
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;
    ~JpegDecoder() { jpeg_destroy_decompress(&info_); }

    // The library leaves by longjmp, so nothing here may have a local with a destructor.
    bool Decode(unsigned wantedWidth, unsigned wantedHeight) {
        if (setjmp(failure_)) {
            if (ending_) std::rethrow_exception(std::exchange(ending_, nullptr));
            return false;
        }
        jpeg_create_decompress(&info_);
        info_.src = &input_;
        info_.progress = &progress_;
        info_.mem->max_memory_to_use = MEMORY_LIMIT;
        jpeg_read_header(&info_, TRUE);
        info_.out_color_space = JCS_RGB;
        for (unsigned part = 2; part <= GREATEST_REDUCTION; part *= 2) {
            if (info_.image_width / part >= wantedWidth || info_.image_height / part >= wantedHeight) {
                info_.scale_denom = part;
            }
        }
        jpeg_calc_output_dimensions(&info_);
        if (!sink_.Begin(info_.output_width, info_.output_height, {})) return false;

        jpeg_start_decompress(&info_);
        row_.resize(3 * info_.output_width);
        for (unsigned y = 0; y < info_.output_height; ++y) {
            auto* samples = reinterpret_cast<JSAMPLE*>(row_.data());
            jpeg_read_scanlines(&info_, &samples, 1);
            sink_.PutRow(y, row_);
        }
        return true;
    }

private:
    template <typename Info>
    static JpegDecoder& Of(Info* info) {
        return *static_cast<JpegDecoder*>(info->client_data);
    }

    [[noreturn]] void Fail() { std::longjmp(failure_, 1); }

    // Inside the library, where no exception may pass: an end of the program waits until it is left.
    void KeepUp() {
        if (info_.input_scan_number > MOST_SCANS) Fail();
        try {
            sink_.KeepUp();
        } catch (...) {
            ending_ = std::current_exception();
        }
        if (ending_) Fail();
    }

    void Fill() {
        const std::string_view bytes = source_(std::string::npos);
        if (bytes.empty()) Fail();
        input_.next_input_byte = reinterpret_cast<const JOCTET*>(bytes.data());
        input_.bytes_in_buffer = bytes.size();
    }

    void Skip(long count) {
        for (; count > 0; --count, ++input_.next_input_byte, --input_.bytes_in_buffer) {
            if (input_.bytes_in_buffer == 0) Fill();
        }
    }

    const ByteSource& source_;
    PictureSink& sink_;
    jpeg_decompress_struct info_{};
    jpeg_progress_mgr progress_{};
    std::exception_ptr ending_;
    jpeg_error_mgr errors_{};
    jpeg_source_mgr input_{};
    std::jmp_buf failure_;
    std::string row_;
};

}  // namespace

bool DecodeJpeg(const ByteSource& source, int wantedWidth, int wantedHeight, PictureSink& sink) {
    return JpegDecoder(source, sink).Decode(wantedWidth, wantedHeight);
}

}  // namespace host
