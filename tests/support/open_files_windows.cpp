/*
 * Defines the constant as false for Windows builds of the tests.
 */
#include "tests/support/open_files.h"

namespace stadedit::testing {

const bool kOpenFilesCanBeReplaced = false;

}  // namespace stadedit::testing
