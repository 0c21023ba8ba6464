#include <kcv/book.h>
