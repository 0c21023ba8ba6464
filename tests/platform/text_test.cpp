/*
 * Pins down conversion between UTF-8, the locale's encoding and wide text, and the reading and
 * writing of numbers. Tests for another locale declare a ScopedLocale first; expectations above
 * that declaration run without it.
 */
#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "platform/number_text.h"
#include "support/environment.h"

namespace kcv::test {
namespace {

TEST(CodePage, IsUtf8InTheCLocale) {
  EXPECT_EQ(Utf8ToAnsi("发票 A"), "发票 A");
  EXPECT_EQ(Utf8ToAnsi(""), "");
  EXPECT_EQ(AnsiToWide("发票 A"), L"发票 A");
  // E5 opens a three-byte character that the string ends before, so a cut-off character also
  // becomes one replacement.
  EXPECT_EQ(AnsiToWide("a\xFFz\xE5"), L"a\uFFFDz\uFFFD");
  EXPECT_EQ(AnsiToWide(std::string(1000, 'x')), std::wstring(1000, L'x'));
}

TEST(CodePage, FollowsTheHostsLocale) {
  const ScopedLocale locale(kGbkLocale);
  EXPECT_EQ(Utf8ToAnsi("发票"), "\xB7\xA2\xC6\xB1");
  EXPECT_EQ(Utf8ToAnsi("a한글z"), "a??z");
  EXPECT_EQ(AnsiToWide("\xB7\xA2\xC6\xB1"), L"发票");
}

TEST(CodePage, CutsOnlyBetweenCharacters) {
  EXPECT_EQ(CutBetweenCharacters("a发票", 7), "a发票");
  // One byte for the letter and three for each character make 7, so a limit of 6 falls inside the
  // last and backs up to 4.
  EXPECT_EQ(CutBetweenCharacters("a发票", 6), "a发");
  EXPECT_EQ(CutBetweenCharacters("a发票", 4), "a发");
  EXPECT_EQ(CutBetweenCharacters("发票", 2), "");
  EXPECT_EQ(CutBetweenCharacters("\xFF\xFF\xFF", 2), "\xFF\xFF");

  const ScopedLocale locale(kGbkLocale);
  EXPECT_EQ(CutBetweenCharacters(Utf8ToAnsi("a发票"), 4), Utf8ToAnsi("a发"));
  EXPECT_EQ(CutBetweenCharacters(Utf8ToAnsi("a丂"), 2), "a");  // Its second byte is an "@".
}

TEST(NumberText, HasADecimalPointInEveryLocale) {
  const ScopedLocale locale(kDecimalCommaLocale);
  EXPECT_EQ(ParseDouble(" 1.5mm"), 1.5);
  // The comma ends the number even where the locale uses it as the decimal sign.
  EXPECT_EQ(ParseDouble("1,5"), 1.0);
  EXPECT_EQ(ParseInt("+12.9"), 12);
  for (const char* text : {"", " ", "x1", "nan", "1e999"}) EXPECT_FALSE(ParseDouble(text)) << text;
  EXPECT_FALSE(ParseInt("99999999999"));
  EXPECT_EQ(FixedPointText(-340.5F), "-340.500000");
}

}  // namespace
}  // namespace kcv::test
