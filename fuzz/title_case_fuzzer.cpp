// TitleCase raises exactly the ASCII letters that start the text or follow a space, and
// nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/title_case.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string result = stadedit::TitleCase(text);
    if (result.size() != text.size() || stadedit::TitleCase(result) != result) {
        std::abort();
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool startsWord = i == 0 || text[i - 1] == ' ';
        const bool lower = text[i] >= 'a' && text[i] <= 'z';
        const char expected = startsWord && lower ? static_cast<char>(text[i] - 32) : text[i];
        if (result[i] != expected) {
            std::abort();
        }
    }
    return 0;
}
