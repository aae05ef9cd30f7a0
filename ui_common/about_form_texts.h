#pragma once

#include <string_view>

#include "ui_common/form_text.h"

namespace stadedit {

inline constexpr FormText kAboutFormTexts[] = {
    {"AboutForm", "About..."},
    {"Label1", "This Editor was designed and coded by Tarnwick"},
    {"RUrllabel1", "E-Mail Me"},
};

// The author's address and the subject of the mail the link starts.
inline constexpr std::string_view kAuthorMail = "tarnwick@example.com";
inline constexpr std::string_view kMailSubject = "Editor";

}  // namespace stadedit
