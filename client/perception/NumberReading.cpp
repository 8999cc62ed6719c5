#include "NumberReading.h"

double ReadReal(std::string_view) { return 0.0; }
int ReadInt(std::string_view) { return 0; }
