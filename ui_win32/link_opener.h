#pragma once

#include <functional>
#include <string>

namespace stadedit {

// Hands a link's target text to the desktop shell's "open" action, which starts the user's
// browser or mail program. Its result is not looked at: what the shell does with the link,
// and how it reports a failure, is its own affair.
void OpenLink(const std::wstring& target);

// Tests put a recorder in the shell's place, so that no browser starts; returns the one it
// replaces.
using LinkOpener = std::function<void(const std::wstring& target)>;
LinkOpener ReplaceLinkOpener(LinkOpener opener);

}  // namespace stadedit
