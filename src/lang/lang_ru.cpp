// The Russian tables. Until the translation is in, the Russian set repeats the English one.
#include "lang.h"

const LangTables& lang::russian() { return english(); }
