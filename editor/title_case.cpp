/*
 * Capitalises word starts in one pass over its own copy of the text; only a space begins a word,
 * so "st mary-le" becomes "St Mary-le".
 */
#include "editor/title_case.h"

namespace stadedit {

namespace {

bool IsLowerAsciiLetter(char c) {
    return c >= 'a' && c <= 'z';
}

}  // namespace

std::string TitleCase(std::string text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool startsWord = i == 0 || text[i - 1] == ' ';
        if (startsWord && IsLowerAsciiLetter(text[i])) {
            text[i] = static_cast<char>(text[i] - ('a' - 'A'));
        }
    }
    return text;
}

}  // namespace stadedit
