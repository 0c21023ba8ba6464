#include <kcv/tone.h>
