// Finding, straightening and cropping documents. See kcv.h for the rules that all functions share.
#pragma once

#include <kcv/types.h>

extern "C" {

// ---- Finding documents

// ---- Straightening and cropping

// ---- Tracking documents over video frames

}  // extern "C"
