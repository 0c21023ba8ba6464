// Reading codes, answer sheets, tickets and cards. See kcv.h for the rules that all functions share.
#pragma once

#include <string>

#include <kcv/types.h>

extern "C" {

// ---- Barcodes

/// Reads a barcode or a two-dimensional code with the decoder module, "libdecoder.dll" in the library's folder, which
/// is loaded on first use. While it cannot be loaded, each call prints "LoadLibrary failed" and writes nothing.
///
/// The module's `void process_codes(const unsigned char* gray, int width, int height, char* text, int* status, bool)`
/// gets the image in gray (no pixels for no image) and the other arguments as they are. The decoder that comes with
/// kcv sets `*status` to 1 and writes the first code that it finds into `text`, **in UTF-8 whatever the locale**; or it
/// sets `*status` to 0 and empties `text`. `text` must hold 1024 bytes, and a longer code is cut. With `flag` it
/// searches more thoroughly, and also finds barcodes that lie on their side.
KCV_API void kcvRecogCodes(KImage* image, char* text, int* status, bool flag);

// ---- Answer sheets. docs/answer-sheets.md describes the sheet, its template, the result text and the files written.
//
// These three keep state: the host calls them one at a time. Each text buffer holds 1024 bytes, and a longer text is
// cut at 1023. Codes and IDs are as the decoder wrote them. No folder is created, and a file that cannot be written
// is not reported.

/// Lays out an answer sheet from the image files of its two pages, in either order, and keeps it for kcvOMR_Recog in
/// place of the last one, which is forgotten even on failure.
///
/// The page with a sheet code in its header is the front, and `codeText` receives that code. The other is the back,
/// and is left out when it cannot be read. Two pages with the same code are two sheets. Fails, with an empty
/// `codeText`, for two different codes or none, and so always without the decoder module.
///
/// With `savePages` each area is written with its markers outlined to "OMR_Pages/<sheet>_<area>.jpg" in the library's
/// folder, both counted from 0.
KCV_API bool kcvOMR_LA(const char* firstPagePath, const char* secondPagePath, char* codeText, bool savePages);

/// Reads the sheets that kcvOMR_LA laid out, as often as wanted, and writes their images under `folder`.
///
/// The first sheet that matches the template gives `text1` and the second `text2`, as in
/// "ID:2718;Type1:A,,BD;Type2:1,0;Type3:17;". **A sheet that does not match gives no text, and the result is still
/// true.** Fails when the template cannot be read, or when `reserved` is 0. A template is read again only when its
/// path changes, or after kcvOMR_Clear.
KCV_API bool kcvOMR_Recog(const char* templatePath, const char* folder, int reserved, char* text1, char* text2);

/// Forgets the sheets and the template. Always true.
KCV_API bool kcvOMR_Clear();

// ---- Tickets. The loaded templates are kept between calls, so kcvOTR_Read2 must not run beside either function.

extern "C++" {

/// Replaces the loaded templates by those of a file (see docs/ticket-templates.md). When the file cannot be read or is
/// not well-formed, the result is false and **no template is left**. Has C++ linkage.
KCV_API bool kcvOTR_Read2(const char* path);

/// Recognises a ticket on a nearly black background by the loaded templates. Returns **0 whichever template matched**,
/// or -1 and leaves the three outputs as they were. Has C++ linkage.
///
/// `outText` (128 bytes) gets the name of the template or of its first variant; `angle` how far the ticket lies turned
/// clockwise, from -360 to 90; and `stampPoint` its stamp point in the photograph **as stretched to 2592 x 1944**
/// (1944 x 2592 unless it is wider than high), the scale at which templates are measured too.
///
/// The best template whose size is within 9 % of the ticket's wins if it scores at least 0.55. Each area earns twice
/// its position weight whatever it holds, so with equal positive weights **any ticket of fitting size is recognised**.
///
/// The best template's two crops are written to `paths`, in the formats of their extensions, even when its score is too
/// low. A path of fewer than two characters gets none. For a crop that reaches the ticket's right or bottom edge, **the
/// file at its path is deleted** instead. A template with variants but no background shows a message box, and fails.
KCV_API int kcvOTR_Reco2(KImage* image, char* outText, KCharPTArr paths, float& angle, KPoint& stampPoint);

}  // extern "C++"

// ---- ID cards and banknotes. Both functions need the camera's fixed scale, and tell nothing from a gray photograph.

/// Sets `*result` to the layout of an ID-card plate in a photograph of 2592 x 1944: 1 to 4, or 0 when none fits. The
/// coloured blocks of the upper half are centred at about row 340, 262, 785 or 860, and those of the lower half at
/// 1144, 1070, 1584 or 1623; the first layout that either half fits within 40 rows is taken.
///
/// Returns the deskewed photograph in colour, with the blocks, the layout and the two rows drawn on it. For no image it
/// returns **a black one-channel image** of 2592 x 1944 and leaves `*result` as it was. NULL when `result` is.
KCV_API KImage* kcvOTR_IDCardPlate(KImage* image, int* result);

/// Cuts an upright banknote out of a darker background, and returns it in colour at half scale, with its denomination
/// (100, 50, 20, 10, 5 or 1; 100 when the colour fits none) written on it and its serial number framed. NULL unless a
/// dark block of about 168 x 185 pixels lies near the note's top left corner.
///
/// The serial number is cropped, not read: **`outText` (256 bytes) is only cleared**. The crop goes to "D/1.jpg" in the
/// library's folder, if that has a folder "D". All calls write the same file.
KCV_API KImage* kcvOTR_RMB(KImage* image, char* outText);

// ---- Lottery slips

/// Finds the grid of numbers and the code line on a slip that fills the image. **The result says whether the slip is
/// upside down**, with its code line above the grid. It is false too when there is no grid, and then nothing is
/// written.
///
/// `rows` (24 entries suffice) gets the top of each row of the grid, then the bottom of the last. `columns` (71
/// suffice) gets the left edge of each column but the last, **the first of them negated**. Both are positions in the
/// image as it is, and the entries after them are left as they were.
///
/// Into `folder`, if it exists, go "code.jpg", the code line if there is one, and "digit.jpg", the grid without its
/// column of labels if the column at one end is over half as wide again as that at the other. Both are turned upright.
KCV_API bool kcvLotteryRect(KImage* image, const char* folder, int* rows, int* columns);

/// A copy of the image with `text` in green Arial, placed by the first two entries of the arrays of kcvLotteryRect. Its
/// top left corner is at `columns[0]` (`columns[1]` if that is negative) and `rows[0]`, or at the image's centre when
/// either is negative. The font size is **three quarters of `rows[1]`** in pixels, though that is a position and not a
/// height; NULL when the size is negative.
KCV_API KImage* kcvLotteryDraw(KImage* image, const char* text, const int* rows, const int* columns);

// ---- The layout classifier. It keeps state: the host makes these calls one at a time.

#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif

/// Learns the kinds of ticket from their ruling lines, or names one; docs/layout-classifier.md describes the folders
/// and the file. Despite its plain name it returns a C++ string, so the host must use the same C++ library.
///
/// `mode` 3 trains from the pictures in "`directory`/line/trainData" and writes "`directory`/line/test.xml". Each
/// picture in that folder becomes a template named after its file; the pictures of **all** its sub-folders together
/// become one more, with title colours. The first picture of a shape keeps its size and the later ones are scaled to
/// its area, but no template has more than 2^25 pixels (about 7100 × 4700): a larger picture is scaled down to that,
/// in its own proportions. A folder that cannot be entered gets the message box "No File!" and leaves the file as it
/// was. `image` is not read, and the result is empty.
///
/// `mode` 4 returns the name of the template that best fits `image`, a picture of the ticket alone, followed by the
/// index of its title's colour when the template has several. When no template's lines fit, **the first of the right
/// shape still wins**; "未能识别" means that none has that shape, or that there is no image. Templates are loaded
/// **once in a process**, by the first call that finds any: later training and other directories have no effect. A
/// stored template of more than 2^25 pixels is read scaled down to that, lines and all.
/// A ticket that is square to within about a tenth is **recognised only when it lies on its side**.
///
/// Any other mode does nothing and returns an empty string.
KCV_API std::string kcvClassifyTest(KImage* image, const char* directory, int mode);

#ifdef __clang__
#pragma clang diagnostic pop
#endif

}  // extern "C"
