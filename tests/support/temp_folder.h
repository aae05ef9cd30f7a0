#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace stadedit::testing {

// A temporary folder that a test fills with data files and that is removed afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    // Rewrites the file in place: the same file with new bytes.
    void write(const std::string& name, const std::string& bytes) const;
    // Puts a new file in place of the old one under the same name, as programs that save
    // through a new file and a rename do.
    void replace(const std::string& name, const std::string& bytes) const;
    template <typename Record>
    void writeRecords(const std::string& name, const std::vector<Record>& records) const {
        write(name, std::string(reinterpret_cast<const char*>(records.data()),
                                records.size() * sizeof(Record)));
    }
    std::string read(const std::string& name) const;
    // Every file below the folder with its bytes: compare two of these to prove that an
    // operation changed nothing, or exactly what it should.
    std::map<std::string, std::string> snapshot() const;

private:
    std::string path_;
};

// The bytes of one record, for comparing with a file's contents.
template <typename Record>
std::string BytesOf(const Record& record) {
    return std::string(reinterpret_cast<const char*>(&record), sizeof(Record));
}

}  // namespace stadedit::testing
