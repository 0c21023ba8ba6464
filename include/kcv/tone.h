// Tone, colour and background adjustment. See kcv.h for the rules that all functions share.
//
// A function that returns a bool or nothing works in place, but for kcvDetectBlankPage.
#pragma once

#include <kcv/types.h>

extern "C" {

// ---- Levels and curves

/// A new image in which each channel is stretched from level 50 to the threshold between its ink and its paper.
KCV_API KImage* kcvAdjustLevelAuto(KImage* image);

/// Maps the image through a curve that takes its brightest thirtieth towards white and its darkest towards black.
/// **Changes its input**, and returns a copy of the result.
///
/// The curve has two segments. The upper one is multiplied by `scale` / 255 (1 to 255), and `shift` (0 to 254) is added
/// to both; higher values count as the highest, and lower ones change nothing. `upperBend` and `lowerBend` are further
/// gains at the bright and the dark end, 1 for none. A segment without a finite slope leaves its levels as they are.
KCV_API KImage* kcvAdjustLevelAutoOrda(KImage* image, int scale, int shift, float upperBend, float lowerBend);

/// The image after one stage for each decimal digit of `mode`, read as unsigned. The stages run in this order, whatever
/// the order of the digits; other digits do nothing.
///   1. darkens the darkest four fifths of the pixels, which is too harsh for tinted or unevenly lit paper;
///   2. whitens the paper, like kcvBackGroundSmooth;
///   3. does so gently, or like 2 when there is a 2 as well;
///   4. a curve like that of kcvAdjustLevelAutoOrda, which is the only stage that reads the other four arguments.
///
/// With a 2 or a 3 among the digits, no stage changes ink. When a stage runs on a gray image, it **changes its input**
/// and the new handle **shares its pixels**.
KCV_API KImage* kcvImageStretch(KImage* image, int mode, int scale, int shift, float upperBend, float lowerBend);

/// Replaces each level v by `table[v]`. Entries **wrap**: 256 gives 0. `channel` 1 is red, 2 green, 3 blue and any
/// other value all; a gray image has only all. Does nothing for a NULL table.
KCV_API void kcvCurvesAdjustment(KImage* image, const int table[256], int channel);

/// kcvCurvesAdjustment into a new image, with 256 entries that are truncated. Here `channel` 0 is all, 1 red, 2 green
/// and **any other value blue**. `x` and `y` are not read. Fails for a NULL table.
KCV_API KImage* kcvMyCurves(KImage* image, const double* table, int x, int y, int channel);

/// Raises each level, as a fraction of 255, to the power `gamma`: above 1 darkens. Fails unless `gamma` is finite.
KCV_API bool kcvGamaCorrection(KImage* image, float gamma);

/// Multiplies each level by `contrast` percent and adds `brightness` - 100. Fails unless `contrast` is finite.
KCV_API bool kcvLuminanceContrast(KImage* image, double contrast, int brightness);

/// Makes text darker: the levels of the darkest tenth of the pixels go through an S-shaped curve.
KCV_API bool kcvTextEnhancement(KImage* image);

// ---- Paper and ink

/// Whitens the paper and leaves the ink as it is. `soft` takes a gentler curve, which keeps some of the paper's tint.
/// The paper's level is measured once for the whole page, without a dark surround.
KCV_API bool kcvBackGroundSmooth(KImage* image, bool soft);

/// Turns an unevenly lit page into dark ink on white, with soft edges. A colour image **loses its colour** and keeps
/// three equal channels. A mark that lies wholly within 30 pixels of the border (a thirtieth of the shorter side on a
/// large page) is removed. `mode` is not read.
KCV_API bool kcvBrightBalance(KImage* image, int mode);

/// Like kcvBrightBalance, for a more evenly lit page. With `ch` 1 or 10 red marks keep their colour, and with 2 or 20
/// blue ones; with any other value, and on a gray image, none do.
KCV_API bool kcvEnhancement3In1(KImage* image, int ch);

/// Whether the page's content scores no more than `threshold`. A page with nothing but specks scores 0, and any other
/// from 30 to 154: dust or the edge of the sheet a little over 30, a line of text about 50, a full page about 100.
/// False for no image.
KCV_API bool kcvDetectBlankPage(KImage* image, int threshold);

// ---- Colour

/// Removes a colour cast, stretches the contrast and lifts the paper to white. Fails for a gray image, and says so on
/// standard error, as it does for no image.
KCV_API bool kcvColorEnhance(KImage* image);

/// A new image with the hue turned by `hue` - 180 degrees, and `saturation` and `lightness` from 0 to 200, where 100
/// changes nothing. `channel` chooses the colours: 0 all, 1 reds, 2 yellows, 3 greens, 4 cyans, 5 blues, 6 magentas;
/// any other value fails. A gray image is only copied.
KCV_API KImage* kcvImgAdjust(KImage* image, int channel, int hue, int saturation, int lightness);

/// A new image with each channel multiplied by its percentage. A gray image is only copied.
KCV_API KImage* kcvColorBlance(KImage* image, int red, int green, int blue);

/// Lifts dark regions by `shadow` and lowers bright ones by `highlight`, each from 0 to 100. **Changes its input**, and
/// the new handle **shares its pixels**. A gray image stays as it is.
KCV_API KImage* kcvShadowHighlight(KImage* image, int shadow, int highlight);

/// Turns clearly coloured pixels into the gray of their brightest channel, where their hue is less than `range` degrees
/// **to either side** of `hue` (0 red, 120 green, 240 blue). From a range of 62 they are also lightened, the more the
/// wider it is; 180 takes every hue. Does nothing to a gray image or one under 6 x 6 pixels.
KCV_API void kcvColorDropout(KImage* image, int hue, int range);

/// Turns reddish pixels white, which includes yellowed paper. Fails for a gray image.
KCV_API bool kcvRemoveRED(KImage* image);

// ---- Filters and effects

/// A new image, sharpened by `amountPercent` of its difference from a Gaussian blur whose sigma is `radius` pixels.
/// Fails unless the radius is from 0 to 250. `threshold` is not read.
KCV_API KImage* kcvUnsharp(KImage* image, float radius, int amountPercent, int threshold);

/// Blurs the dots of a printing screen away, over 7 x 7 pixels. Fails for a gray image.
KCV_API bool kcvDeScreen(KImage* image);

/// A new one-channel image that shows the tones as patterns of 0 and 255.
/// - `channel`: what is read of a colour image: 0 blue, 1 green, 2 red, any other value the luminance.
/// - `pattern`: 0 to 3 are screens of 8 x 8 pixels, 2 the lightest and 3 the darkest. 4 is error diffusion for a gray
///   image and screen 3 for a colour one. Any other value is screen 0.
/// - `edgeLevel`: from 1 to 255, edges are first painted in this level; 0 leaves them.
/// - `filterThreshold`: from 1 to 40, pixels whose `channel` exceeds both others by more than this become white. With
///   an `edgeLevel` they are only kept from counting as edges.
KCV_API KImage* kcvHalftone(KImage* image, int channel, int pattern, int edgeLevel, int filterThreshold);

/// The image with an effect:
/// - one channel: 1 gray, 2 black and white;
/// - three channels, from a gray image too: 3 frosted glass (fails under 2 x 2 pixels), 4 sepia, 5 pencil sketch,
///   7 ice, 8 mosaic. 3 and 8 draw on the C library's rand();
/// - the image's channels: 6 edges, 9 shaken (fails under 6 x 6 pixels), 10 negative.
///
/// Effect 10 **changes its input**. For it, and for any other number, which does nothing, the new handle **shares the
/// input's pixels**.
KCV_API KImage* kcvPSEffect(KImage* image, int effect);

/// kcvPSEffect within `rect`, which ends at the image's right and bottom edges at the latest. The image keeps its
/// channels. Fails for a rectangle without area, or with a negative `left` or `top`.
KCV_API bool kcvPSEffectEx(KImage* image, int effect, KRect rect);

/// kcvPSEffectEx for each of `count` rectangles in turn. It stops at the first that fails, and **those before it stay
/// changed**. Fails for NULL `rects`.
KCV_API bool kcvPSEffectEx2(KImage* image, int effect, const KRect* rects, int count);

// ---- Tuning by hand. Both open windows and wait until the operator presses a key in one of them. They fail at once
// when there is no display, or on another thread than the one that opened the library's first window.

/// A new image, stretched between a black and a white point that the operator sets with two trackbars, starting from
/// 50 and 200. The windows stay open.
KCV_API KImage* kcvAdjustLevelCustom(KImage* image);

/// Lets the operator try an adjustment, and then closes all of the library's windows. `mode` 0 is brightness and
/// contrast, 1 hue and saturation, 2 colour balance, 3 shadow and highlight, 4 halftone, 5 a curve through one point,
/// 6 colour dropout; any other fails. **Only modes 3 and 6 change the image**, 6 to gray in all its channels. The
/// results of the others are only shown.
KCV_API bool kcvCustomWay(KImage* image, unsigned int mode);

}  // extern "C"
