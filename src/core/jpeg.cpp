// libjpeg reports an error by calling a function that must not return. Ours jumps back into Codec::Run, past libjpeg's
// frames and the step that called it, so a step must not hold anything that has a destructor.
#include "core/jpeg.h"

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>

// jerror.h needs jpeglib.h first.
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "core/matrix.h"

namespace kcv {
namespace {

// A libjpeg compressor or decompressor that prints nothing and whose errors come back as a result.
template <class State>
class Codec {
 public:
  Codec() {
    state_.err = jpeg_std_error(&errors_);
    state_.client_data = this;
    errors_.error_exit = Fail;
    errors_.emit_message = OnMessage;
  }
  Codec(const Codec&) = delete;
  Codec& operator=(const Codec&) = delete;
  ~Codec() { jpeg_destroy(reinterpret_cast<j_common_ptr>(&state_)); }

  // False when libjpeg fails within `step(State&)`.
  template <class Step>
  bool Run(const Step& step) {
    if (setjmp(onFailure_) != 0) return false;
    step(state_);
    return true;
  }

  const State* operator->() const { return &state_; }

 private:
  [[noreturn]] static void Fail(j_common_ptr state) {
    std::longjmp(static_cast<Codec*>(state->client_data)->onFailure_, 1);
  }

  // When the data end early libjpeg only warns, and paints the rest gray. Other warnings, such as for the stray bytes
  // that cameras leave between markers, cost no pixels.
  static void OnMessage(j_common_ptr state, int /*level*/) {
    if (state->err->msg_code == JWRN_JPEG_EOF || state->err->msg_code == JWRN_HIT_MARKER) Fail(state);
  }

  State state_{};
  jpeg_error_mgr errors_{};
  std::jmp_buf onFailure_{};
};

// Collects a compressor's output. (libjpeg's own memory destination loses track of its buffer when a step fails.)
class ByteSink : public jpeg_destination_mgr {
 public:
  ByteSink() : jpeg_destination_mgr{} {
    init_destination = [](j_compress_ptr state) { Flush(state, 0); };
    empty_output_buffer = [](j_compress_ptr state) -> boolean { return Flush(state, kChunkSize), TRUE; };
    term_destination = [](j_compress_ptr state) { Flush(state, kChunkSize - state->dest->free_in_buffer); };
  }

  Bytes Take() { return std::move(bytes_); }

 private:
  static constexpr std::size_t kChunkSize = 16384;

  static void Flush(j_compress_ptr state, std::size_t filled) {
    auto& sink = static_cast<ByteSink&>(*state->dest);
    if (!sink.Keep(filled)) ERREXIT(state, JERR_OUT_OF_MEMORY);
    sink.next_output_byte = sink.chunk_.data();
    sink.free_in_buffer = kChunkSize;
  }

  bool Keep(std::size_t filled) noexcept {
    try {
      bytes_.insert(bytes_.end(), chunk_.data(), chunk_.data() + filled);
      return true;
    } catch (const std::bad_alloc&) {
      return false;
    }
  }

  std::array<JOCTET, kChunkSize> chunk_{};
  Bytes bytes_;
};

void ChooseOutput(jpeg_decompress_struct& state, int requestedWidth) {
  if (state.num_components == 3) state.out_color_space = JCS_EXT_BGR;
  state.dct_method = JDCT_FLOAT;
  if (requestedWidth > 0) {
    state.scale_num = std::min<unsigned>(requestedWidth, state.image_width);
    state.scale_denom = state.image_width;
  }
  jpeg_calc_output_dimensions(&state);
}

void ReadRows(jpeg_decompress_struct& state, cv::Mat& pixels) {
  jpeg_start_decompress(&state);
  for (int y = 0; y < pixels.rows; ++y) {
    JSAMPROW row = pixels.ptr(y);
    jpeg_read_scanlines(&state, &row, 1);
  }
}

// Files with an Adobe marker, which is nearly all, store how much of each ink is *absent*.
cv::Mat CmykToColour(cv::Mat cmyk, bool storesAbsence) {
  if (!storesAbsence) cv::bitwise_not(cmyk, cmyk);
  std::array<cv::Mat, 4> planes;
  cv::split(cmyk, planes.data());
  std::array blueGreenRed{planes[2], planes[1], planes[0]};
  for (cv::Mat& plane : blueGreenRed) cv::multiply(plane, planes[3], plane, 1.0 / 255);
  cv::Mat colour;
  cv::merge(blueGreenRed.data(), blueGreenRed.size(), colour);
  return colour;
}

}  // namespace

bool IsJpeg(std::span<const std::uint8_t> bytes) { return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8; }

cv::Mat DecodeJpegBuffer(std::span<const std::uint8_t> jpeg, int requestedWidth) {
  Codec<jpeg_decompress_struct> decoder;
  const bool hasHeader = IsJpeg(jpeg) && decoder.Run([&](jpeg_decompress_struct& state) {
    jpeg_create_decompress(&state);
    jpeg_mem_src(&state, jpeg.data(), jpeg.size());
    jpeg_read_header(&state, TRUE);
    ChooseOutput(state, requestedWidth);
  });
  if (!hasHeader || decoder->out_color_space == JCS_UNKNOWN) return {};
  if (!IsImageSize(decoder->image_width, decoder->image_height)) return {};

  cv::Mat pixels(cv::Size(decoder->output_width, decoder->output_height), CV_8UC(decoder->output_components));
  if (!decoder.Run([&](jpeg_decompress_struct& state) { ReadRows(state, pixels); })) return {};
  return decoder->out_color_space == JCS_CMYK ? CmykToColour(pixels, decoder->saw_Adobe_marker != FALSE) : pixels;
}

std::optional<Bytes> CompressJpegToMemory(const cv::Mat& image, int quality) {
  ByteSink sink;
  const bool compressed = Codec<jpeg_compress_struct>().Run([&](jpeg_compress_struct& state) {
    jpeg_create_compress(&state);
    state.dest = &sink;
    state.image_width = image.cols;
    state.image_height = image.rows;
    state.input_components = image.channels();
    state.in_color_space = image.channels() == 1 ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_set_defaults(&state);
    jpeg_set_quality(&state, quality, TRUE);
    jpeg_start_compress(&state, TRUE);
    for (int y = 0; y < image.rows; ++y) {
      auto* row = const_cast<JSAMPROW>(image.ptr(y));  // Only read.
      jpeg_write_scanlines(&state, &row, 1);
    }
    jpeg_finish_compress(&state);
  });
  if (!compressed) return std::nullopt;
  return sink.Take();
}

}  // namespace kcv
