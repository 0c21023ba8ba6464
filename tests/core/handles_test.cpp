/*
 * Exercises the image handles given to a host: making them from rows or a colour, cloning,
 * overwriting, pasting and releasing them. A released handle no longer resolves, and calls that
 * get one report failure. Local memory is a second kind of handle, which image calls refuse until
 * it is turned back into an image. The last tests cover the guards that turn exceptions into
 * failure values, and the window that shows a picture.
 */
#include "core/handles.h"

#include <climits>
#include <future>
#include <set>

#include <gtest/gtest.h>

#include "core/guard.h"
#include "support/checks.h"
#include "support/image.h"
#include "support/page.h"
#include "support/screen.h"

namespace kcv::test {
namespace {

using Gray = cv::Mat_<std::uint8_t>;

TEST(Handles, AreMadeFromHostRowsOrAColour) {
  const unsigned char bytes[] = {1, 2, 3, 4, 5, 6, 7};
  // The flag means something different in each call. Here it puts the last row on top; in
  // kcvCreateImageFromArray1 it takes each row of 3 as padded to 4 bytes, so the 4 is skipped.
  EXPECT_TRUE(SamePixels(TakePixels(kcvCreateImageFromArray(3, 2, 1, bytes, true)), Gray({2, 3}, {4, 5, 6, 1, 2, 3})));
  EXPECT_TRUE(SamePixels(TakePixels(kcvCreateImageFromArray1(3, 2, 1, bytes, true)), Gray({2, 3}, {1, 2, 3, 5, 6, 7})));
  EXPECT_TRUE(
      SamePixels(TakePixels(kcvCreateImageFromArray1(3, 2, 1, bytes, false)), Gray({2, 3}, {1, 2, 3, 4, 5, 6})));
  // Colours come as red, green, blue and are stored in reverse, with 300 cut to 255 and -1 to 0.
  // Four channels asked for give three.
  EXPECT_TRUE(SamePixels(TakePixels(kcvCreate(2, 2, 4, 300, 20, -1)), cv::Mat(2, 2, CV_8UC3, {0, 20, 255})));
  EXPECT_TRUE(SamePixels(TakePixels(kcvCreate(2, 2, 1, 10, 20, 30)), Gray(2, 2, 30)));

  // 32768 by 32769 pixels in three channels need over 3.2 billion bytes, more than an int can
  // count. Refusal must come before any copying, as the array holds only 7 bytes.
  for (const cv::Size size : {cv::Size(0, 1), {1, -1}, {32768, 32769}, {INT_MAX, INT_MAX}}) {
    EXPECT_FALSE(kcvCreate(size.width, size.height, 3, 0, 0, 0)) << size;
    EXPECT_FALSE(kcvCreateImageFromArray1(size.width, size.height, 3, bytes, true)) << size;
  }
  EXPECT_FALSE(kcvCreateImageFromArray(1, 1, 1, nullptr, false));
}

TEST(Handles, StopResolvingOnceReleased) {
  KImage* image = kcvCreate(5, 1, 3, 1, 2, 3);
  image->xDpi = 300;
  const Image clone(kcvClone(image));
  EXPECT_EQ(clone->id, image->id + 1);
  // The clone starts with the default resolution instead of taking over the 300.
  EXPECT_EQ(clone->xDpi, 96);
  EXPECT_NE(kcvGetImageData(clone), kcvGetImageData(image));

  // This call leaves the caller's pointer as it is, so the calls below receive a stale handle and
  // must fail; kcvReleaseImage also clears the pointer.
  kcvReleaseImage1(image);
  char row[15] = {};
  EXPECT_FALSE(kcvGetImageData(image));
  EXPECT_FALSE(kcvClone(image));
  EXPECT_FALSE(kcvSetImageMemory(image, 5, 1, 3, row, false));
  kcvReleaseImage(&image);
  EXPECT_EQ(image, nullptr);
  kcvReleaseImage(&image);
  kcvReleaseImage(nullptr);
  EXPECT_TRUE(SamePixels(clone.Pixels(), cv::Mat(1, 5, CV_8UC3, {3, 2, 1})));
}

TEST(Handles, LocalMemoryHasPaddedRowsAndIsNoImage) {
  const cv::Mat pixels = RandomImage({5, 3}, 3);
  const Image image(pixels);
  const Image local(kcvCreateLocalMemory(image));
  EXPECT_EQ(kcvGetKImageMemType(image), 0);
  EXPECT_EQ(kcvGetKImageMemType(local), 1);
  // Five pixels of 3 bytes make 15, padded to 16.
  EXPECT_EQ(local->stride, 16);
  EXPECT_TRUE(SamePixels(cv::Mat(3, 5, CV_8UC3, local->data, 16), pixels));
  EXPECT_FALSE(kcvClone(local));
  EXPECT_FALSE(kcvClearLocalMemory(image));
  EXPECT_FALSE(CopyMatToLocalMemory(RandomImage({5, 4}, 3), local));
  EXPECT_TRUE(SamePixels(TakePixels(kcvClearLocalMemory(local)), pixels));
}

TEST(Handles, TakeHostRowsInPlace) {
  const Image image(Gray(3, 2, std::uint8_t{0}));
  char rows[] = {1, 2, 3, 4, 5, 6};
  EXPECT_FALSE(kcvSetImageData(image, rows, 0, 4, 0, 0, 1, false));
  // Six pixels as well, but 3 by 2 where the image is 2 by 3.
  EXPECT_FALSE(kcvSetImageMemory(image, 3, 2, 1, rows, false));
  EXPECT_TRUE(kcvSetImageData(image, rows, 0, 2, 0, 0, 3, true));
  // Rows of 3 bytes yield 1, 2 and 4, 5, which the flag turns upside down; the third row keeps its
  // zeros.
  EXPECT_TRUE(SamePixels(image.Pixels(), Gray({3, 2}, {4, 5, 1, 2, 0, 0})));
  EXPECT_TRUE(kcvSetImageMemory(image, 2, 3, 1, rows, true));
  EXPECT_TRUE(SamePixels(image.Pixels(), Gray({3, 2}, {5, 6, 3, 4, 1, 2})));
}

TEST(Handles, PasteConvertsChannelsAndMustFit) {
  const Image gray(Gray(2, 2, 9));
  const Image red(kcvCreate(1, 1, 3, 255, 0, 0));
  // The first place is just past the last column, and at the last one adding the patch's size
  // would overflow an int.
  for (const cv::Point place : {cv::Point(2, 0), {0, -1}, {INT_MAX, INT_MAX}}) {
    EXPECT_FALSE(kcvCopyToRect(gray, red, place.x, place.y));
  }
  EXPECT_FALSE(kcvCopyToRect(gray, nullptr, 0, 0));
  EXPECT_TRUE(kcvCopyToRect(gray, red, 1, 0));
  // Pure red turns into gray as 0.299 * 255, rounded to 76.
  EXPECT_TRUE(SamePixels(gray.Pixels(), Gray({2, 2}, {9, 76, 9, 9})));

  const Image colour(kcvCreate(3, 3, 3, 0, 0, 0));
  EXPECT_TRUE(kcvCopyToRect(colour, gray, 1, 1));
  EXPECT_EQ(colour.Pixels().at<cv::Vec3b>(1, 2), cv::Vec3b(76, 76, 76));
}

TEST(Handles, OfAViewGetRowsWithoutGaps) {
  // The view's rows lie 24 bytes apart but use only 9.
  const cv::Mat view = RandomImage({8, 8}, 3)(cv::Rect(2, 2, 3, 3));
  EXPECT_TRUE(SamePixels(TakePixels(HandleFromMat(view)), view));
}

TEST(Handles, BelongToTheThreadThatMadeThem) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 2000;
  const auto churn = [](int level) {
    std::set<int> ids;
    for (int round = 0; round < kRounds; ++round) {
      const Image image(kcvCreate(4, 4, 1, 0, 0, level));
      // Each thread paints its own level, so an image mixed up with another thread's drops its id
      // here, and a repeated id is lost in the sets. Either would bring the total below 8 * 2000 =
      // 16000.
      if (*kcvGetImageData(image) == level) ids.insert(image->id);
    }
    return ids;
  };
  std::vector<std::future<std::set<int>>> threads;
  for (int level = 0; level < kThreads; ++level) threads.push_back(std::async(std::launch::async, churn, level));
  std::set<int> ids;
  for (auto& thread : threads) ids.merge(thread.get());
  EXPECT_EQ(ids.size(), kThreads * kRounds);
}

TEST(Guard, TurnsAnyExceptionIntoTheFailureValue) {
  const Image image(Gray(1, 1, 5));
  EXPECT_FALSE(NewImageFrom(image, [](const cv::Mat&) -> cv::Mat { throw std::bad_alloc(); }));
  // An int is no std::exception, so the guard has to catch everything.
  EXPECT_EQ(WithImage(image, -1, [](const cv::Mat&) -> int { throw 0; }), -1);
  // A colour result does not fit a gray image, which keeps its old pixel.
  EXPECT_FALSE(ReplacePixels(image, [](const cv::Mat&) { return cv::Mat(1, 1, CV_8UC3); }));
  EXPECT_TRUE(SamePixels(image.Pixels(), Gray(1, 1, 5)));
}

TEST(ShowImage, ShowsThePictureUntilAKeyIsPressed) {
  const Image orange(kcvCreate(320, 240, 3, 250, 120, 10));
  kcvShowImage(orange);  // Without a display it returns at once.

  cv::Mat view;
  // The call below blocks until a key is pressed, so the operator has to be in place before it.
  const Operator person([&](const Operator& me) {
    view = me.Look("kcvShowImage");
    me.PressKey("kcvShowImage");
  });
  kcvShowImage(orange);
  ASSERT_FALSE(view.empty());
  KeepPicture("window", view);
  EXPECT_EQ(view.at<cv::Vec3b>(view.rows / 2, view.cols / 2), cv::Vec3b(10, 120, 250));
}

}  // namespace
}  // namespace kcv::test
