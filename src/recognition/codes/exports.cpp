#include <kcv/recognition.h>
