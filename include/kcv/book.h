// Flattening the pages of open books. See kcv.h for the rules that all functions share.
#pragma once

#include <kcv/types.h>

extern "C" {

// ---- Flattening by landmarks

// ---- Flattening between curves

// ---- Fingers and dark margins

// ---- Glass plate and contrast

}  // extern "C"
