/*
 * Defines the constant as true for Linux builds of the tests.
 */
#include "tests/support/open_files.h"

namespace stadedit::testing {

const bool kOpenFilesCanBeReplaced = true;

}  // namespace stadedit::testing
