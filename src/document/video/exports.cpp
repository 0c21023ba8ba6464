#include <kcv/document.h>
