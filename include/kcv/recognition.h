// Reading codes, answer sheets, tickets and cards. See kcv.h for the rules that all functions share.
#pragma once

#include <kcv/types.h>

extern "C" {

// ---- Barcodes

// ---- Answer sheets

// ---- Tickets

// ---- ID cards and banknotes

// ---- Lottery slips

// ---- The layout classifier

}  // extern "C"
