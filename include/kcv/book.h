// Flattening the pages of open books. See kcv.h for the rules that all functions share.
#pragma once

#include <kcv/types.h>

/// The upper and the lower edge of one page, in pixels of the picture they were found on. The host allocates the
/// record, may edit it between calls, and passes one for each page.
///
/// Only the first `count` points of a list are valid. Functions read a negative count as 0 and one above the list's
/// capacity as that capacity; they store as many points as fit, and leave the other slots as they are.
struct LandmarkRecord {
  KPoint curve0[5000];  ///< The upper edge.
  KPoint curve1[5000];  ///< The lower edge.
  KPoint keys0[30];     ///< Key points of the upper edge, for an operator to move.
  KPoint keys1[30];     ///< Key points of the lower edge.
  std::int32_t curve0Count = 0;
  std::int32_t keys0Count = 0;
  std::int32_t curve1Count = 0;
  std::int32_t keys1Count = 0;
};

extern "C" {

// ---- Flattening by landmarks
//
// These need a light book on a dark ground, photographed from above with all four corners of the page in view. A
// single page should have its gutter at about five sixths of the width from its outer side; a spread, in the middle.

/// A photographed left page, stretched flat and freed of fingers and dark margins. A gray page keeps its fingers.
/// Edges that are found but are not convincing give only a cut between the page's corners. When none are found, the
/// result **shares the input's pixels**.
KCV_API KImage* kcvBookStretch_landamarksStretch_left(KImage* image);

/// The same for a right page.
KCV_API KImage* kcvBookStretch_landamarksStretch_right(KImage* image);

/// The same for both pages of a spread, side by side at the left one's height. **The wider page is cut** on its right
/// to the other's width. When only one page is found, the result is that page alone.
KCV_API KImage* kcvBookStretch_landamarksStretch_double(KImage* image);

/// The same as kcvBookStretch_landamarksStretch_left.
KCV_API KImage* kcvLab_Mat(KImage* image);

/// A copy of the pixels.
KCV_API KImage* kcvLab_IplImage(KImage* image);

/// Finds the landmarks of a left page and of a right page, and stores them as the curves of the two records: up to 36
/// points on each edge, from the gutter to the outer side, or 2 when only the corners are trusted. Either page may be
/// NULL. **Always returns 0**: the record of a page that is not found is left as it was, so clear its counts first.
KCV_API int kcvBookStretch_Getlandamarks(KImage* left, KImage* right, LandmarkRecord* leftRecord,
                                         LandmarkRecord* rightRecord);

/// The same for the pages of a spread. **The right page's x counts from column 2 * width / 5** of the spread.
KCV_API int kcvBookStretch_Getlandamarks_double(KImage* spread, LandmarkRecord* leftRecord,
                                                LandmarkRecord* rightRecord);

/// Flattens pages along landmarks that the host may have edited, and removes fingers if asked; dark margins stay.
///
/// Each page has two records: the first as it was delivered, and the second with the edited curves, or with
/// `curve0Count` 0 for none. A page is left out when its first record has `curve0Count` 0; a NULL record counts as
/// such. Two pages are joined as by kcvBookStretch_landamarksStretch_double; one whose image is missing is dropped.
/// With neither page, or a negative `curve0Count` in a first record, the result shares the pixels of `leftImage`, or
/// else of `rightImage`. A page whose landmarks enclose nothing is not flattened, and may share its input's pixels.
///
/// **The result can be `leftImage` or `rightImage` itself, which must not be released twice.** That happens for a page
/// with a curve of fewer than two points, with points far outside its image or zigzagging across it, and for a single
/// page whose image is missing or under 10 pixels in a side.
KCV_API KImage* kcvBookStretch_landamarksStretch(KImage* leftImage, KImage* rightImage, const LandmarkRecord* leftFirst,
                                                 const LandmarkRecord* leftSecond, const LandmarkRecord* rightFirst,
                                                 const LandmarkRecord* rightSecond, bool removeFingers);

/// Draws the record's curves in green, with yellow points and red ends (all black on a gray image). **Draws into its
/// input**, whose pixels the result shares. A NULL record draws nothing.
KCV_API KImage* kcvBookStretch_CurveShow(KImage* image, const LandmarkRecord* record);

/// The same for each record that has an upper edge. On an image wider than high, the right page's curves are drawn
/// 2 * width / 5 further right, as kcvBookStretch_Getlandamarks_double requires.
KCV_API KImage* kcvBookStretch_CurveShow_double(KImage* image, const LandmarkRecord* leftRecord,
                                                const LandmarkRecord* rightRecord);

// ---- Flattening between curves
//
// These need a page that is lighter than what surrounds it. A layout is 0 for a right page, 1 for a left page, 3 for a
// spread of two pages, or -1 to have it judged from the image.

/// `layout` itself, without a look at the image, unless it is -1. Then it is 3 if the strips 10 to 50 columns from the
/// two sides are alike and dark, else 0 if the left one is the lighter, else 1. It is 0 for an image of fewer than 50
/// columns or 4 rows, and -1 for no image. Nothing is split.
KCV_API int kcvBookStretch_JudgeAndSplit(KImage* image, int layout);

/// A new image of the page, cut out and stretched flat between its upper and lower edge. The pages of a spread lie side
/// by side, 10 white columns apart. A gentle gutter may leave a strip of the facing page in the result. A page whose
/// edges are not found **comes back as an unflattened copy**. An unknown `layout` is judged; `mode` and the options
/// have no effect.
KCV_API KImage* kcvFlatteningResult(KImage* image, int mode, int layout, bool option1, bool option2);

/// Finds the edges of one page and stores both curves, from left to right and with equal counts, and their key points.
/// Point (x, y) marks **pixel (x + 1, y + 1)**. False, with the record untouched, when no two matching edges of about
/// 100 columns or more are found. A spread and an unknown `layout` count as 0; `option` has no effect.
KCV_API bool kcvBookStretch_EnsureCurve(KImage* image, LandmarkRecord* record, int layout, bool option);

/// Replaces each curve by straight lines through its key points, one point for each column, without the last key point.
/// False for a NULL record.
KCV_API bool kcvBookStretch_CalculateEdge(LandmarkRecord* record);

/// A new image of what lies between the record's curves, which run from left to right, stretched flat: a column for
/// each point, and some more beside the gutter for an image of over 1.5 million pixels. NULL for a NULL record, an
/// empty curve, or a point further outside the image than half its size. `layout` has no effect: it is always judged.
KCV_API KImage* kcvBookStretch_Stretch(KImage* image, const LandmarkRecord* record, int layout);

/// Draws the record's curves in green and their ends in red; all black on a gray image. **Changes its input**, and the
/// new handle **shares its pixels**. An empty curve or a NULL record draws nothing.
KCV_API KImage* kcvBookStretch_ShowCurve(KImage* image, const LandmarkRecord* record);

// ---- Fingers and dark margins

/// A flat page without the finger on its right margin (`mode` 2) or its left one (any other value). A finger is sought
/// in the middle half of the height. A coloured strip all along that margin is cut off, and the rest stretched to the
/// full width. When nothing is done, as for every gray image, the result **may share the input's pixels**.
KCV_API KImage* kcvBookStretch_FingerRemoval(KImage* image, int mode);

/// The page with the dark regions that touch its border filled in from their surroundings.
///
/// `mode` 0 fills them within 60 pixels of the border; on a page with a large coloured area, only the largest nearly
/// black one, within 40 pixels. 1 fills those that are dark in every channel, unless they cover more than 15 % of the
/// page. 5 replaces the whole frame of 60 pixels by a filled, coarser copy. Any other value fills them, and faint
/// shadows too, however far they reach. In a gray image they and a frame of about 5 pixels take the mean level,
/// whatever the mode. An image that is left alone, as is one under 20 pixels in a side or a long thin strip,
/// **shares its pixels** with the result.
KCV_API KImage* kcvBookStretch_inpaint(KImage* image, int mode);

/// Paints over fingers that reach from the left into a colour page that fills the frame. Wherever the page's outline
/// leaves the border by 10 pixels or more, those rows are painted from the left border to 10 columns beyond it, in the
/// paper's colour with a tenth less red; so **a finger or a dark margin at the right wipes out whole rows**. The paint
/// goes on for `extension` rows above, and for one fewer below. **Changes its input**, but a registry handle to which
/// the host has given `data` gets the result there instead. True also when there is no finger; false for a gray image.
/// `unused` has no effect.
KCV_API bool kcvFillFinger(KImage* image, int unused, int extension);

/// Covers a rectangle, **in place**, with the colour (r, g, b); a gray image takes `b`. If one of the three is
/// negative, it mirrors the `band` rows above and below into the rectangle instead; this also changes column `right`
/// and row `bottom`, and up to 7 more rows below a rectangle of fewer than 17. False unless the rectangle lies inside
/// the image and is at least 4 pixels wide and high.
KCV_API bool kcvBook_RemoveFiger(KImage* image, int left, int top, int right, int bottom, int band, int r, int g,
                                 int b);

// ---- Glass plate and contrast

/// A new image of a page that lies under a glass plate, cut out and straightened; NULL when none is found. To hide the
/// facing page it first paints `width` columns at the right or the left side black: it **changes its input**, even when
/// it then fails.
KCV_API KImage* kcvBookStretch_GlassPlate(KImage* image, bool rightSide, int width);

/// A new image with up to twice the contrast within each 6 x 6 pixels. NULL, with a line on standard error, for no
/// image, a gray one, or one with a side of fewer than 6 pixels.
KCV_API KImage* kcvBookStretch_Enhance(KImage* image);

}  // extern "C"
