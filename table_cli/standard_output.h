#pragma once

#include <streambuf>

namespace stadedit {

// Standard output for a stream, keeping the cause of its first failed write (a full disk, the
// file-size limit, a closed output), which a plain stream forgets, so that it can be told.
class StandardOutput : public std::streambuf {
public:
    // The errno of the first failed write or flush; 0 while none has failed.
    int error() const { return error_; }

protected:
    // Keeps the first cause; after it, the rest is taken and dropped.
    void fail(int error) {
        if (error_ == 0) {
            error_ = error;
        }
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int_type overflow(int_type c) override;
    int sync() override;

private:
    int error_ = 0;
};

}  // namespace stadedit
