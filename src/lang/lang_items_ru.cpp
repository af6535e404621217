/*
 * Returns the English item tables by value as the Russian set.
 */
#include "lang/lang_items.h"

lang_items::ItemTables lang_items::russian() { return english(); }
