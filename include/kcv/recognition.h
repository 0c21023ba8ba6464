// Reading codes, answer sheets, tickets and cards. See kcv.h for the rules that all functions share.
#pragma once

#include <string>

#include <kcv/types.h>

extern "C" {

// ---- Barcodes

// ---- Answer sheets

// ---- Tickets

// ---- ID cards and banknotes

// ---- Lottery slips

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
/// become one more, with title colours. A folder that cannot be entered gets the message box "No File!" and leaves
/// the file as it was. `image` is not read, and the result is empty.
///
/// `mode` 4 returns the name of the template that best fits `image`, a picture of the ticket alone, followed by the
/// index of its title's colour when the template has several. When no template's lines fit, **the first of the right
/// shape still wins**; "未能识别" means that none has that shape, or that there is no image. Templates are loaded
/// **once in a process**, by the first call that finds any: later training and other directories have no effect.
///
/// Any other mode does nothing and returns an empty string.
KCV_API std::string kcvClassifyTest(KImage* image, const char* directory, int mode);

#ifdef __clang__
#pragma clang diagnostic pop
#endif

}  // extern "C"
