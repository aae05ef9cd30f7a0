#include "table_cli/standard_output.h"

#include <cerrno>
#include <cstdio>

namespace stadedit {

// After a failure the rest is taken and dropped: the first cause is the one to tell.
std::streamsize StandardOutput::xsputn(const char* text, std::streamsize count) {
    if (error_ == 0 && std::fwrite(text, 1, static_cast<std::size_t>(count), stdout) !=
                           static_cast<std::size_t>(count)) {
        error_ = errno != 0 ? errno : EIO;
    }
    return count;
}

StandardOutput::int_type StandardOutput::overflow(int_type c) {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        const char byte = traits_type::to_char_type(c);
        xsputn(&byte, 1);
    }
    return traits_type::not_eof(c);
}

int StandardOutput::sync() {
    if (error_ == 0 && std::fflush(stdout) != 0) {
        error_ = errno != 0 ? errno : EIO;
    }
    return error_ == 0 ? 0 : -1;
}

}  // namespace stadedit
