// The picture is first reduced to one tone for each pixel. Edges may then be painted in a fixed level, so that outlines
// stay whole where a dither would break them up. The ordered dither compares each tone with a tile of thresholds that
// grow outward from two dots; error diffusion is Floyd and Steinberg's.
#include "tone/halftone.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "tone/channels.h"

namespace kcv {
namespace {

constexpr int kTileSide = 8;
using Tile = std::uint8_t[kTileSide][kTileSide];

// The same dots, spread over the levels 15 to 210, 15 to 230, 1 to 210 and 30 to 235.
constexpr Tile kTiles[] = {
    {{89, 46, 52, 95, 123, 160, 167, 130},
     {40, 15, 21, 58, 154, 198, 204, 173},
     {83, 34, 27, 65, 148, 191, 210, 179},
     {108, 77, 71, 102, 117, 142, 185, 136},
     {120, 157, 164, 126, 92, 49, 55, 99},
     {151, 195, 201, 170, 43, 18, 24, 61},
     {145, 188, 207, 176, 86, 37, 30, 68},
     {114, 139, 182, 133, 111, 80, 74, 105}},
    {{97, 49, 56, 104, 134, 175, 182, 141},
     {42, 15, 22, 63, 169, 216, 223, 189},
     {90, 35, 29, 70, 162, 210, 230, 196},
     {117, 83, 76, 111, 128, 155, 203, 148},
     {131, 172, 179, 138, 100, 53, 59, 107},
     {165, 213, 220, 186, 46, 18, 25, 66},
     {158, 206, 227, 192, 93, 39, 32, 73},
     {124, 152, 199, 145, 121, 87, 80, 114}},
    {{81, 34, 41, 87, 117, 157, 164, 124},
     {28, 1, 8, 47, 150, 197, 203, 170},
     {74, 21, 14, 54, 144, 190, 210, 177},
     {101, 67, 61, 94, 110, 137, 183, 130},
     {114, 154, 160, 120, 84, 37, 44, 91},
     {147, 193, 200, 167, 31, 4, 11, 51},
     {140, 187, 207, 174, 77, 24, 18, 57},
     {107, 134, 180, 127, 104, 71, 64, 97}},
    {{108, 63, 69, 115, 144, 183, 189, 150},
     {56, 30, 37, 76, 176, 222, 228, 196},
     {102, 50, 43, 82, 170, 215, 235, 202},
     {128, 95, 89, 121, 137, 163, 209, 157},
     {141, 180, 186, 147, 111, 66, 72, 118},
     {173, 219, 225, 193, 59, 33, 40, 79},
     {167, 212, 232, 199, 105, 53, 46, 85},
     {134, 160, 206, 154, 131, 98, 92, 124}},
};

// One past the last index of kTiles, which TileOf relies on.
constexpr int kDiffusionPattern = 4;

// Pattern 4 maps to the last tile, because a colour image is dithered even when diffusion is asked
// for. A pattern outside 0 to 4 gets the first tile.
const Tile& TileOf(int pattern) {
  if (pattern < 0 || pattern > kDiffusionPattern) return kTiles[0];
  return kTiles[std::min(pattern, kDiffusionPattern - 1)];
}

// Takes plain ints, so that it serves for differences of channels, which may be negative, as well
// as for levels.
double Luminance(int blue, int green, int red) { return 0.114 * blue + 0.587 * green + 0.299 * red; }

// Reads the tones of a colour image as its luminance.
struct LuminanceReader {
  static int Tone(const cv::Vec3b& pixel) { return TruncToInt(Luminance(pixel[kBlue], pixel[kGreen], pixel[kRed])); }
  // The luminance is linear, so weighting the channel differences gives the difference of the two
  // luminances without truncating either first.
  static double Difference(const cv::Vec3b& a, const cv::Vec3b& b) {
    return Luminance(a[kBlue] - b[kBlue], a[kGreen] - b[kGreen], a[kRed] - b[kRed]);
  }
  static bool DropsOut(const cv::Vec3b& /*pixel*/) { return false; }
};

// Reads them from one channel.
struct ChannelReader {
  int channel;
  int margin;

  int Tone(const cv::Vec3b& pixel) const { return pixel[channel]; }
  int Difference(const cv::Vec3b& a, const cv::Vec3b& b) const { return a[channel] - b[channel]; }
  // The two remainders pick the other channels: for 2 they are 0 and 1. With margin 40, a red of
  // 200 over a green of 120 and a blue of 100 leads by 80 and drops out. A margin of 0 or less
  // turns this off.
  bool DropsOut(const cv::Vec3b& pixel) const {
    return margin > 0 && pixel[channel] - std::max(pixel[(channel + 1) % 3], pixel[(channel + 2) % 3]) > margin;
  }
};

// Sets `tones` to `level` wherever `isEdge(x, y)`, which is not asked about the outermost pixels.
template <class IsEdge>
void PaintEdges(cv::Mat& tones, int level, const IsEdge& isEdge) {
  // Leaving out the border lets `isEdge` read all eight neighbours without range checks. A picture
  // under three pixels wide or high gets no edges.
  for (int y = 1; y < tones.rows - 1; ++y) {
    std::uint8_t* row = tones.ptr(y);
    for (int x = 1; x < tones.cols - 1; ++x) {
      if (isEdge(x, y)) row[x] = level;
    }
  }
}

// Compares the left neighbour with the right one and the upper with the lower; the pixel itself
// only decides whether it drops out. The paint is the tone that the reader gives a gray pixel of
// `level`.
template <class Reader>
void markEdgesColor(cv::Mat& tones, const cv::Mat_<cv::Vec3b>& colour, const Reader& reader, int level) {
  constexpr int kEdgeDifference = 50;
  PaintEdges(tones, reader.Tone(cv::Vec3b::all(level)), [&](int x, int y) {
    return !reader.DropsOut(colour(y, x)) &&
           (std::abs(reader.Difference(colour(y, x - 1), colour(y, x + 1))) > kEdgeDifference ||
            std::abs(reader.Difference(colour(y - 1, x), colour(y + 1, x))) > kEdgeDifference);
  });
}

// Sums the differences over three rows or three columns, which dampens single noisy pixels. A
// straight upright step of 60 gives 180 and is an edge; one of 50 gives exactly 150 and is not.
void markEdgesGray(cv::Mat& tones, const cv::Mat_<std::uint8_t>& gray, int level) {
  constexpr int kEdgeDifference = 150;  // Summed over three pairs of pixels.
  PaintEdges(tones, level, [&](int x, int y) {
    int across = 0;
    int down = 0;
    for (int offset = -1; offset <= 1; ++offset) {
      across += gray(y + offset, x + 1) - gray(y + offset, x - 1);
      down += gray(y + 1, x + offset) - gray(y - 1, x + offset);
    }
    return std::abs(across) > kEdgeDifference || std::abs(down) > kEdgeDifference;
  });
}

// With edges, the colour that drops out is only kept from making any; without, it becomes white.
template <class Reader>
cv::Mat ColourTones(const cv::Mat& colour, const Reader& reader, int edgeLevel) {
  cv::Mat tones(colour.size(), CV_8UC1);
  // One pointer can run on from row to row because a newly allocated Mat has no gaps between its
  // rows.
  ForEachPixel(colour, [=, tone = tones.data](const cv::Vec3b& pixel) mutable {
    *tone++ = edgeLevel == 0 && reader.DropsOut(pixel) ? 255 : reader.Tone(pixel);
  });
  // Comes after the tones are filled, since it paints over them. It looks for edges in `colour`,
  // so painted pixels can't create further ones.
  if (edgeLevel > 0) markEdgesColor(tones, colour, reader, edgeLevel);
  return tones;
}

cv::Mat Tones(const cv::Mat& image, const HalftoneSettings& settings) {
  constexpr int kWidestMargin = 40;
  // A negative level becomes 0, which means no edges, and one above 255 becomes 255.
  const int edgeLevel = ClampToByte(settings.edgeLevel);
  if (image.channels() == 1) {
    cv::Mat tones = image.clone();
    // Edges are sought in `image` while the clone is painted, so the result doesn't depend on the
    // order of the pixels.
    if (edgeLevel > 0) markEdgesGray(tones, image, edgeLevel);
    return tones;
  }
  if (settings.channel < kBlue || settings.channel > kRed) return ColourTones(image, LuminanceReader(), edgeLevel);
  // Only the upper end of the margin is limited; a negative one passes and means that nothing
  // drops out.
  return ColourTones(image, ChannelReader{settings.channel, std::min(settings.dropOutMargin, kWidestMargin)},
                     edgeLevel);
}

// Repeats the tile across a band of at most eight rows, so that each row of tones is compared in a
// single call. A picture with fewer rows needs only that many, and the row remainder below then
// stays within the band.
void OrderedDither(cv::Mat& tones, const Tile& tile) {
  cv::Mat_<std::uint8_t> thresholds(std::min(kTileSide, tones.rows), tones.cols);
  for (int y = 0; y < thresholds.rows; ++y) {
    for (int x = 0; x < thresholds.cols; ++x) thresholds(y, x) = tile[y][x % kTileSide];
  }
  for (int y = 0; y < tones.rows; ++y) {
    // The output row has the size and type that compare produces, so it writes straight into
    // `tones`. The test is strict: against a threshold of 89, tone 89 turns black and 90 white.
    cv::compare(tones.row(y), thresholds.row(y % kTileSide), tones.row(y), cv::CMP_GT);
  }
}

// Goes left to right and top to bottom, handing each pixel's error to neighbours not yet visited.
// They must hold their adjusted values before their own turn comes.
void errorDiffusionGray(cv::Mat& tones) {
  constexpr int kLightestBlack = 128;
  const int last = tones.cols - 1;
  for (int y = 0; y < tones.rows; ++y) {
    std::uint8_t* row = tones.ptr(y);
    std::uint8_t* below = y + 1 < tones.rows ? tones.ptr(y + 1) : nullptr;
    for (int x = 0; x <= last; ++x) {
      const int output = row[x] > kLightestBlack ? 255 : 0;
      // Captures the error now, before row[x] is overwritten. A tone of 100 turns black with error
      // 100, so the neighbours get 43, 18, 31 and 6; the fractions are dropped, and each sum is
      // clamped to a byte.
      const auto pass = [error = row[x] - output](std::uint8_t& to, int sixteenths) {
        to = ClampToByte(to + error * sixteenths / 16);
      };
      row[x] = output;
      if (x < last) pass(row[x + 1], 7);
      // The last row has nothing below it. Shares that would fall outside the picture are lost,
      // not given to other pixels.
      if (below == nullptr) continue;
      if (x > 0) pass(below[x - 1], 3);
      pass(below[x], 5);
      if (x < last) pass(below[x + 1], 1);
    }
  }
}

}  // namespace

cv::Mat halftone(const cv::Mat& image, const HalftoneSettings& settings) {
  cv::Mat tones = Tones(image, settings);
  // Asks `image` and not `tones`, which has one channel in either case. `tones` is a new matrix,
  // so both methods may overwrite it.
  if (settings.pattern == kDiffusionPattern && image.channels() == 1) {
    errorDiffusionGray(tones);
  } else {
    OrderedDither(tones, TileOf(settings.pattern));
  }
  return tones;
}

}  // namespace kcv
