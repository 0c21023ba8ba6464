// Pango lays the text out once, unhinted and at one fixed size, and its outlines are scaled from there. So a text
// measures the same at any angle and scale, and no font size can strain the glyph rasteriser. Cairo fills the outlines
// into a coverage mask, tile by tile because its surfaces are limited in size, and the brush is blended through that.
#include "platform/text_renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <mutex>
#include <numbers>
#include <string>

#include <pango/pangocairo.h>

#include "platform/module.h"

namespace kcv {
namespace {

// The em size of every layout, whatever the font size asked for: a 64 pixel font is laid out at
// 256 and drawn at a scale of 0.25.
constexpr double kOutlineEm = 256;
constexpr int kTileSide = 1024;

// Cairo's coordinates have 23 bits before the binary point.
constexpr double kLargestExtent = 1 << 22;

// The deleter is a type without state that converts to the function pointer Free, so the owner
// needs no deleter argument.
template <class T, auto Free>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Free), Free>>;

using Canvas = Owned<cairo_t, cairo_destroy>;
using Layout = Owned<PangoLayout, g_object_unref>;

// The bit_cast compiles only where wchar_t has 32 bits, so each one is a whole character.
// Surrogates and values beyond Unicode become U+FFFD, which keeps the result valid UTF-8.
std::string ToUtf8(std::wstring_view text) {
  constexpr gunichar kReplacement = 0xFFFD;
  std::string utf8;
  for (const wchar_t wide : text) {
    const auto character = std::bit_cast<gunichar>(wide);
    char bytes[6];
    utf8.append(bytes, g_unichar_to_utf8(g_unichar_validate(character) ? character : kReplacement, bytes));
  }
  return utf8;
}

// Paints into a one-channel mask whose rows are a multiple of 4 bytes apart.
Canvas CanvasOn(cv::Mat& mask) {
  // The canvas takes its own reference to the surface, so ours may go on return. The pixels still
  // belong to the mask, which must outlive the canvas.
  const Owned<cairo_surface_t, cairo_surface_destroy> surface(cairo_image_surface_create_for_data(
      mask.data, CAIRO_FORMAT_A8, mask.cols, mask.rows, static_cast<int>(mask.step[0])));
  return Canvas(cairo_create(surface.get()));
}

cv::Mat BlankMask(cv::Size size) {
  // Cairo dictates the row stride, so the matrix is made that wide and then narrowed: 5 columns
  // get rows 8 bytes apart. The narrowed view shares the data and keeps it alive.
  const cv::Mat padded = cv::Mat::zeros(size.height, cairo_format_stride_for_width(CAIRO_FORMAT_A8, size.width), CV_8U);
  return padded.colRange(0, size.width);
}

// Pango registers its types with GLib, which never unloads and refuses them the second time: loaded anew, it would
// hang.
PangoFontMap* FontMap() {
  static std::once_flag kept;
  std::call_once(kept, KeepLoaded, reinterpret_cast<const void*>(&pango_cairo_font_map_get_default));
  return pango_cairo_font_map_get_default();
}

// Hinting and rounding would shift glyphs by amounts that depend on the size, and the layout could
// then not be scaled evenly.
Layout UnhintedLayout() {
  const Owned<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  const Owned<PangoContext, g_object_unref> context(pango_font_map_create_context(FontMap()));
  pango_cairo_context_set_font_options(context.get(), options.get());
  pango_context_set_round_glyph_positions(context.get(), FALSE);
  return Layout(pango_layout_new(context.get()));
}

void SetFamily(PangoLayout* layout, std::wstring_view family) {
  const Owned<PangoFontDescription, pango_font_description_free> font(pango_font_description_new());
  pango_font_description_set_family(font.get(), (ToUtf8(family) + ",Arial").c_str());
  // An absolute size is in device units, so the screen resolution has no part in it.
  pango_font_description_set_absolute_size(font.get(), kOutlineEm * PANGO_SCALE);
  pango_layout_set_font_description(layout, font.get());
}

// Between words where it can, and else within one, without a hyphen.
void WrapAt(PangoLayout* layout, double width) {
  const Owned<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
  pango_attr_list_insert(attributes.get(), pango_attr_insert_hyphens_new(FALSE));
  pango_layout_set_attributes(layout, attributes.get());
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  // The width comes in outline units. A frame 100 pixels wide with a 64 pixel font gives 400, or
  // 409600 in Pango's units; the cap keeps huge frames within an int.
  pango_layout_set_width(layout, cvFloor(std::min<double>(width * PANGO_SCALE, std::numeric_limits<int>::max())));
}

// A path can only be built on a canvas, but it is not cut to the surface, so one pixel will do.
// The caller must free the copy with cairo_path_destroy.
cairo_path_t* TraceOutlines(PangoLayout* layout) {
  cv::Mat unused = BlankMask({1, 1});
  const Canvas canvas = CanvasOn(unused);
  pango_cairo_layout_path(canvas.get(), layout);
  return cairo_copy_path(canvas.get());
}

cv::Rect2d ToPixels(const PangoRectangle& rect, double scale) {
  const double factor = scale / PANGO_SCALE;
  return {rect.x * factor, rect.y * factor, rect.width * factor, rect.height * factor};
}

// Cairo applies the step added last to a point first: the pivot moves to the origin, then come
// scale, turn and position. With pivot (10, 0), scale 2, 90 degrees and position (100, 100), the
// point (15, 0) lands on (100, 110).
cairo_matrix_t BoxToPicture(const TextPlacement& placement) {
  cairo_matrix_t matrix;
  cairo_matrix_init_translate(&matrix, placement.position.x, placement.position.y);
  cairo_matrix_rotate(&matrix, placement.degrees * std::numbers::pi / 180);
  cairo_matrix_scale(&matrix, placement.scale, placement.scale);
  cairo_matrix_translate(&matrix, -placement.pivot.x, -placement.pivot.y);
  return matrix;
}

// The pixels of a picture that `area` of a text's box may touch; nothing when it cannot be drawn.
std::optional<cv::Rect> Footprint(const cv::Rect2d& area, const TextPlacement& placement, cv::Size picture) {
  const cairo_matrix_t matrix = BoxToPicture(placement);
  cv::Point2d centre = (area.tl() + area.br()) / 2;
  cairo_matrix_transform_point(&matrix, &centre.x, &centre.y);
  // The upright box around the turned area, about its centre: 200 by 50 turned by 90 degrees
  // becomes 50 by 200.
  const double width = std::abs(matrix.xx) * area.width + std::abs(matrix.xy) * area.height;
  const double height = std::abs(matrix.yx) * area.width + std::abs(matrix.yy) * area.height;
  // The comparison is negated so that NaN fails it too.
  if (!std::isfinite(centre.x + centre.y) || !(width + height < kLargestExtent)) return std::nullopt;

  // Clamping comes before the conversion to int, which a distant but finite position would
  // overflow. An area wholly off the picture collapses to an empty one.
  const auto limit = [](double value, int size) { return std::clamp<double>(value, 0, size); };
  return cv::Rect(cv::Point(cvFloor(limit(centre.x - width / 2, picture.width)),
                            cvFloor(limit(centre.y - height / 2, picture.height))),
                  cv::Point(cvCeil(limit(centre.x + width / 2, picture.width)),
                            cvCeil(limit(centre.y + height / 2, picture.height))));
}

// `pixels` is a header over the picture's own data, so writes reach the picture although it is
// passed by value.
void Blend(cv::Mat_<cv::Vec3b> pixels, const cv::Mat& coverage, const Brush& brush) {
  constexpr int kOpaque = 255 * 255;
  for (int y = 0; y < pixels.rows; ++y) {
    const std::uint8_t* covered = coverage.ptr(y);
    for (int x = 0; x < coverage.cols; ++x) {
      if (covered[x] == 0) continue;
      const int weight = covered[x] * brush.opacity;
      cv::Vec3b& pixel = pixels(y, x);
      for (int channel = 0; channel < 3; ++channel) {
        // Adding half the divisor rounds to nearest. Coverage 128 at opacity 255 weighs 32640 of
        // 65025, so 200 over 100 gives 150.
        pixel[channel] = (brush.colour[channel] * weight + pixel[channel] * (kOpaque - weight) + kOpaque / 2) / kOpaque;
      }
    }
  }
}

}  // namespace

TextBlock::TextBlock(std::wstring_view text, const Font& font, std::optional<cv::Size> frame)
    : outlineScale_(font.pixelSize / kOutlineEm) {
  const Layout layout = UnhintedLayout();
  SetFamily(layout.get(), font.family);
  // Otherwise a paragraph in a right-to-left script would be aligned to the right.
  pango_layout_set_auto_dir(layout.get(), FALSE);
  if (frame) WrapAt(layout.get(), frame->width / outlineScale_);
  pango_layout_set_text(layout.get(), ToUtf8(text).c_str(), -1);
  // Copies of the block share these outlines, which drawing only reads.
  outlines_.reset(TraceOutlines(layout.get()), cairo_path_destroy);

  PangoRectangle ink;
  PangoRectangle lines;
  // Ink is what the glyphs cover and may stick out of the line box, so drawing goes by the ink and
  // size() by the lines.
  pango_layout_get_extents(layout.get(), &ink, &lines);
  ink_ = ToPixels(ink, outlineScale_);
  size_ = ToPixels(lines, outlineScale_).size();
  if (frame && size_.height > frame->height) {
    size_.height = frame->height;
    // Ink that starts at 5 in a text cut to 60 keeps at most 55. Ink wholly below the cut gets a
    // negative height, which counts as empty.
    ink_.height = std::min(ink_.height, size_.height - ink_.y);
  }
}

bool TextBlock::Draw(cv::Mat& picture, const TextPlacement& placement, const Brush& brush) const {
  // Blank text succeeds whatever the placement.
  if (ink_.empty()) return true;
  const std::optional<cv::Rect> area = Footprint(ink_, placement, picture.size());
  if (!area) return false;
  for (int top = area->y; top < area->br().y; top += kTileSide) {
    for (int left = area->x; left < area->br().x; left += kTileSide) {
      // Tiles at the far edges are cut to the area: 2500 columns become 1024, 1024 and 452.
      const cv::Rect tile = cv::Rect(left, top, kTileSide, kTileSide) & *area;
      Blend(picture(tile), Coverage(tile, placement), brush);
    }
  }
  return true;
}

// Each tile replays the whole path, shifted so that the tile's corner is at the origin; adjoining
// tiles therefore meet without a seam in position.
cv::Mat TextBlock::Coverage(const cv::Rect& tile, const TextPlacement& placement) const {
  cv::Mat coverage = BlankMask(tile.size());
  const Canvas canvas = CanvasOn(coverage);
  const cairo_matrix_t matrix = BoxToPicture(placement);
  cairo_translate(canvas.get(), -tile.x, -tile.y);
  cairo_transform(canvas.get(), &matrix);
  // The clip is set before the outline scale because ink_ is in pixels of the box. It is also what
  // cuts the text off at the frame's height.
  cairo_rectangle(canvas.get(), ink_.x, ink_.y, ink_.width, ink_.height);
  cairo_clip(canvas.get());
  cairo_scale(canvas.get(), outlineScale_, outlineScale_);
  // Points are transformed as they are appended, so every transformation must be in place by now.
  cairo_append_path(canvas.get(), outlines_.get());
  cairo_fill(canvas.get());
  return coverage;
}

}  // namespace kcv
