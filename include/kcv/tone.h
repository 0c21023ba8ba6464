// Tone, colour and background adjustment. See kcv.h for the rules that all functions share.
#pragma once

#include <kcv/types.h>

extern "C" {}  // extern "C"
