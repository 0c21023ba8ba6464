/*
 * Hands a host's image, text buffer and status straight to the barcode decoder.
 */
#include <kcv/recognition.h>

#include "core/guard.h"
#include "recognition/codes/decoder.h"

using namespace kcv;

void kcvRecogCodes(KImage* image, char* text, int* status, bool flag) {
  Guarded([&] { CallProcessCodes(MatFromHandle(image), text, status, flag); });
}
