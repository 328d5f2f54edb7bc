#include <csetjmp>
#include <cstdio>
#include <string>

// These need <cstdio> before them.
#include <jerror.h>
#include <jpeglib.h>

#include "platform/host/picture_decoders.h"

namespace host {
namespace {

// A progressive picture is held whole while it is decoded. This is enough for about 80 million pixels.
constexpr long MEMORY_LIMIT = 256L << 20;
constexpr unsigned GREATEST_REDUCTION = 8;

class JpegDecoder {
public:
    explicit JpegDecoder(const ByteSource& source) : source_(source) {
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
    }
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;
    ~JpegDecoder() { jpeg_destroy_decompress(&info_); }

    // The library leaves by longjmp, so nothing here may have a local with a destructor.
    bool Decode(unsigned wantedWidth, unsigned wantedHeight, PictureSink& sink) {
        if (setjmp(failure_)) return false;
        jpeg_create_decompress(&info_);
        info_.src = &input_;
        info_.mem->max_memory_to_use = MEMORY_LIMIT;
        jpeg_read_header(&info_, TRUE);
        info_.out_color_space = JCS_RGB;
        for (unsigned part = 2; part <= GREATEST_REDUCTION; part *= 2) {
            if (info_.image_width / part >= wantedWidth || info_.image_height / part >= wantedHeight) {
                info_.scale_denom = part;
            }
        }
        jpeg_calc_output_dimensions(&info_);
        if (!sink.Begin(info_.output_width, info_.output_height, {})) return false;

        jpeg_start_decompress(&info_);
        row_.resize(3 * info_.output_width);
        for (unsigned y = 0; y < info_.output_height; ++y) {
            auto* samples = reinterpret_cast<JSAMPLE*>(row_.data());
            jpeg_read_scanlines(&info_, &samples, 1);
            sink.PutRow(y, row_);
        }
        return true;
    }

private:
    template <typename Info>
    static JpegDecoder& Of(Info* info) {
        return *static_cast<JpegDecoder*>(info->client_data);
    }

    [[noreturn]] void Fail() { std::longjmp(failure_, 1); }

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
    jpeg_decompress_struct info_{};
    jpeg_error_mgr errors_{};
    jpeg_source_mgr input_{};
    std::jmp_buf failure_;
    std::string row_;
};

}  // namespace

bool DecodeJpeg(const ByteSource& source, int wantedWidth, int wantedHeight, PictureSink& sink) {
    return JpegDecoder(source).Decode(wantedWidth, wantedHeight, sink);
}

}  // namespace host
