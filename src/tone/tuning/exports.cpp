/*
 * Runs the two dialogs on pages behind image handles: one yields a new image, the other changes
 * its page.
 */
#include <kcv/tone.h>

#include "core/guard.h"
#include "tone/tuning/levels_dialog.h"
#include "tone/tuning/tuning_dialog.h"

using namespace kcv;

KImage* kcvAdjustLevelCustom(KImage* image) { return NewImageFrom(image, AdjustLevelsInteractive); }

bool kcvCustomWay(KImage* image, unsigned int mode) {
  return ChangeImage(image, [&](cv::Mat& page) { return TuneInteractively(page, mode); });
}
