#pragma once

namespace stadedit::testing {

// Whether another program may delete, rename or replace a file that the record files hold
// open. Linux lets it; Windows refuses, because the record files share no deletion. Tests of
// what a save does after such a change are left out where the change cannot happen.
extern const bool kOpenFilesCanBeReplaced;

inline constexpr auto kOpenFilesStay =
    "the system refuses to delete or replace a file the record files hold open";

}  // namespace stadedit::testing
