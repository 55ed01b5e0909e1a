#pragma once

// libmdb's header opens an extern "C" block around glib and iconv; C++
// templates in glib must be seen first, outside it.
#include <glib.h>
#include <iconv.h>
#include <mdbtools.h>
