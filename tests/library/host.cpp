/*
 * Feeds one export call with arguments and condenses its effect into an Outcome. While Call
 * converts its arguments, the Pass overloads here announce their alternatives through Choose,
 * which answers 0 except for the argument that variation_ names. The images and memory they create
 * stay in images_ and memory_, so that Conclude can digest them after the call. The images are
 * released only in the destructor.
 */
#include "library/host.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string_view>

#include "support/image.h"

namespace kcv::test {
namespace {

// Beyond a 16-bit coordinate, yet small enough to be worked with.
constexpr int kLarge = 40'000;

std::size_t Digest(const void* bytes, std::size_t size) {
  return std::hash<std::string_view>()({static_cast<const char*>(bytes), size});
}

// Reads the pixels as one run of bytes, so the matrix must be continuous.
std::size_t Digest(const cv::Mat& pixels) { return Digest(pixels.data, pixels.total() * pixels.elemSize()); }

// Empty for no image.
cv::Mat PixelsOf(KImage* image) { return TakePixels(kcvClone(image)); }

}  // namespace

Host::~Host() {
  for (KImage*& image : images_) kcvReleaseImage(&image);
}

// Modes{0, 20} has 2 ordinary and 7 hostile choices, so 1 to 8 are recorded and only 1 is marked
// ordinary. Arguments are numbered in the order of these calls, so a variation must not change
// which calls are made.
int Host::Choose(std::size_t ordinaryChoices, std::size_t hostileChoices) {
  const int argument = nextArgument_++;
  for (std::size_t choice = 1; choice < ordinaryChoices + hostileChoices; ++choice) {
    variations_.push_back({argument, static_cast<int>(choice), choice < ordinaryChoices});
  }
  return variation_ && variation_->argument == argument ? variation_->choice : 0;
}

// The block starts zeroed, so bytes that the export leaves alone add the same to each digest.
// Growing memory_ keeps the address valid, as the blocks are moved with their storage.
void* Host::Allocate(std::size_t bytes) { return memory_.emplace_back(bytes).data(); }

KImage* Host::Pass(AnImage) {
  const cv::Mat& pixels = picture_.pixels;
  // Choose stands first, so that the argument is counted even for a null picture.
  const bool absent = Choose(1, 1) != 0 || picture_.handle == Picture::Handle::kNull;
  KImage* image = nullptr;
  if (!absent) image = kcvCreateImageFromArray(pixels.cols, pixels.rows, pixels.channels(), pixels.data, false);
  if (picture_.handle == Picture::Handle::kLocalMemory) image = kcvCreateLocalMemory(Image(image));
  if (picture_.handle == Picture::Handle::kReleased) kcvReleaseImage1(image);
  return images_.emplace_back(image);
}

KImage** Host::Pass(AnImageVariable) {
  Pass(AnImage());
  // A deque keeps this address valid while later images are appended. The image and its address
  // count as two arguments.
  return Choose(1, 1) == 0 ? &images_.back() : nullptr;
}

int Host::Pass(const Modes& modes) {
  constexpr std::array kHostile{INT_MIN, -kLarge, -1, 0, 1, kLarge, INT_MAX};
  const std::size_t choice = Choose(modes.values.size(), kHostile.size());
  return choice < modes.values.size() ? modes.values[choice] : kHostile[choice - modes.values.size()];
}

double Host::PassReal(double ordinary, double largest) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const std::array values{
      ordinary, std::numeric_limits<double>::quiet_NaN(), kInfinity, -kInfinity, largest, -largest, 1e-30, 0.0, -1.0,
      1e6};
  return values[Choose(1, values.size() - 1)];
}

const char* Host::Pass(const char* ordinary) {
  static const std::string kLong(5000, 'W');
  const std::array<const char*, 5> values{ordinary, nullptr, "", "\xFF\xFE%s%n\n\xE5", kLong.c_str()};
  return values[Choose(1, values.size() - 1)];
}

void Host::Distort(void* record, std::size_t bytes) {
  constexpr std::array kValues{INT_MIN, INT_MAX, -1, 0, kLarge};  // Read as floats, two of them are NaN.
  struct Words {
    std::size_t first, step;
  };
  constexpr std::size_t kOnly = 1 << 30;
  constexpr std::array<Words, 7> kPatterns{{{0, 1}, {0, 2}, {1, 2}, {0, 3}, {0, kOnly}, {2, kOnly}, {3, kOnly}}};

  // Choice 12 gives value 11 % 5 = 1, INT_MAX, and pattern 11 / 5 = 2, so words 1, 3, 5 and so on
  // are overwritten. A kOnly step leaps past the end after one word.
  const std::size_t choice = Choose(1, kValues.size() * kPatterns.size());
  if (choice == 0) return;
  const int value = kValues[(choice - 1) % kValues.size()];
  const Words words = kPatterns[(choice - 1) / kValues.size()];
  for (std::size_t word = words.first; word < bytes / sizeof value; word += words.step) {
    std::memcpy(static_cast<char*>(record) + word * sizeof value, &value, sizeof value);
  }
}

Outcome Host::Judge(KImage* result) {
  const Outcome outcome = Conclude(result == nullptr, Digest(PixelsOf(result)));
  // An export may return one of its arguments, which the destructor still has to release.
  if (std::ranges::count(images_, result) == 0) kcvReleaseImage(&result);
  return outcome;
}

Outcome Host::Judge(const KRectRArray& result) { return Conclude(result.count == 0, Digest(&result, sizeof result)); }

Outcome Host::Conclude(bool failed, std::size_t digest) {
  Outcome outcome{.failed = failed, .tookImage = !images_.empty(), .digest = digest};
  for (KImage* image : images_) {
    const cv::Mat pixels = PixelsOf(image);
    outcome.changedImage |= !pixels.empty() && cv::norm(pixels, picture_.pixels) != 0;
    outcome.digest = outcome.digest * 31 + Digest(pixels);
  }
  for (const std::vector<char>& block : memory_) {
    outcome.digest = outcome.digest * 31 + Digest(block.data(), block.size());
  }
  return outcome;
}

}  // namespace kcv::test
