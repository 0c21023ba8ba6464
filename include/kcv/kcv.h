// kcv: image processing for document scanners and document cameras.
//
// Ownership. Every KImage* that a function returns belongs to the caller, who releases it with kcvReleaseImage. No
// function takes over or keeps a pointer that it is given. An input image is neither changed nor shared unless the
// function says so. A new image has 96 x 96 dots per inch unless it comes from a JPEG.
//
// Failure. No function throws. Unless it says otherwise, a function that fails returns NULL or false and leaves its
// image as it was. All fail for "no image": a NULL handle, a released one or a local-memory one. No picture has more
// than 2^30 pixels; a call that would need a larger one fails.
//
// Threads. Calls may run on several threads at once, as long as none changes or releases an image that another is
// using. Functions that keep state between calls say so; the host makes those calls one at a time.
//
// Units. Positions and sizes are pixels, x to the right and y downward. Angles are degrees. Levels run from 0 to 255.
// Texts are in the code set of the process's locale, and in UTF-8 in the "C" locale.
#pragma once

#include <kcv/book.h>
#include <kcv/document.h>
#include <kcv/image.h>
#include <kcv/ops.h>
#include <kcv/recognition.h>
#include <kcv/tone.h>
#include <kcv/types.h>
