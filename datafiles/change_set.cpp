#include "datafiles/change_set.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <numeric>

#include "datafiles/club_rec.h"
#include "datafiles/stadium_rec.h"

namespace stadedit {

namespace {

// The serialized form: a fixed head, then the body that its CRC-32 covers.
//   0  magic, 20 bytes      20  format version, u32      24  CRC-32 of the body, u32
//   28 body length, u64     36  body
// All numbers little-endian, whatever the machine. Where the change-set stands is no part of
// it: the history keeps that in the file's name. Version 1 kept each record whole twice, before
// and after; version 2 keeps it whole before, and after only the runs of fields that change, so
// that an import of every capacity flushes three fifths of the bytes it did. Both are read.
constexpr std::string_view kMagic = "stadedit change-set\n";
constexpr std::uint32_t kWholeRecordsVersion = 1;
constexpr std::uint32_t kVersion = 2;
constexpr std::size_t kBodyOffset = 36;

// The other files' records are written whole; the game's two have their fields.
std::span<const std::uint16_t> FieldStartsOf(std::uint32_t recordSize) {
    static constexpr std::array<std::uint16_t, 1> kWhole = {0};
    if (recordSize == sizeof(TStadiumRec)) {
        return kStadiumFieldStarts;
    }
    if (recordSize == sizeof(TClubRec)) {
        return kClubFieldStarts;
    }
    return kWhole;
}

class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}
    void number(std::uint64_t value, std::size_t bytes) {
        for (std::size_t i = 0; i < bytes; ++i) {
            out_.push_back(static_cast<char>(value >> (8 * i)));
        }
    }
    void text(const std::string& value) {
        number(value.size(), 4);
        out_ += value;
    }
    void identity(const FileIdentity& value) {
        number(value.device, 8);
        number(value.inode, 8);
    }
    void bytes(const unsigned char* data, std::size_t count) {
        out_.append(reinterpret_cast<const char*>(data), count);
    }

private:
    std::string& out_;
};

class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    std::uint64_t number(std::size_t bytes) {
        const std::string_view got = take(bytes);
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < bytes; ++i) {
            value |= std::uint64_t{static_cast<unsigned char>(got[i])} << (8 * i);
        }
        return value;
    }
    std::string text() { return std::string(take(static_cast<std::size_t>(number(4)))); }
    FileIdentity identity() {
        FileIdentity value;
        value.device = number(8);
        value.inode = number(8);
        return value;
    }
    std::string_view take(std::size_t count) {
        if (count > in_.size()) {
            throw EDamagedChangeSet("it ends too soon");
        }
        const std::string_view got = in_.substr(0, count);
        in_.remove_prefix(count);
        return got;
    }
    bool atEnd() const { return in_.empty(); }

private:
    std::string_view in_;
};

// A record's runs of changed fields, written over `record` (its bytes before): each within
// the record, after the one before it, and none empty.
void ReadChangedRuns(Reader& read, std::string& record) {
    const auto runs = static_cast<std::size_t>(read.number(2));
    std::uint64_t end = 0;
    for (std::size_t run = 0; run < runs; ++run) {
        const std::uint64_t offset = read.number(4);
        const std::uint64_t length = read.number(4);
        if (offset < end || length == 0 || offset + length > record.size()) {
            throw EDamagedChangeSet("its changes do not fit its records");
        }
        const std::string_view bytes = read.take(static_cast<std::size_t>(length));
        record.replace(static_cast<std::size_t>(offset), bytes.size(), bytes);
        end = offset + length;
    }
}

std::uint32_t Crc32(std::string_view bytes) {
    uLong crc = ::crc32(0L, Z_NULL, 0);
    // zlib takes a 32-bit length: a body of more is given in pieces.
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t piece = std::min<std::size_t>(bytes.size() - at, 1u << 30);
        crc = ::crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + at),
                      static_cast<uInt>(piece));
        at += piece;
    }
    return static_cast<std::uint32_t>(crc);
}

}  // namespace

ChangeSet::ChangeSet(About about, std::uint32_t recordSize)
    : ChangeSet(std::move(about), RecordChanges(recordSize)) {}

ChangeSet::ChangeSet(About about, RecordChanges records)
    : about_(std::move(about)),
      recordSize_(static_cast<std::uint32_t>(records.recordSize())),
      fieldStarts_(FieldStartsOf(recordSize_)),
      records_(std::move(records)) {}

void ChangeSet::add(std::uint32_t index, const void* before, const void* after) {
    if (std::memcmp(before, after, recordSize_) != 0) {
        records_.add(index, before, after);
    }
}

void ChangeSet::sortByRecord() {
    const std::vector<std::uint32_t>& indexes = records_.indexes();
    if (std::is_sorted(indexes.begin(), indexes.end())) {
        return;
    }
    std::vector<std::size_t> order(indexes.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return indexes[a] < indexes[b]; });
    RecordChanges sorted(recordSize_);
    sorted.reserve(order.size());
    for (const std::size_t change : order) {
        sorted.add(indexes[change], before(change), after(change));
    }
    records_ = std::move(sorted);
}

std::vector<ChangeSet::Span> ChangeSet::spans(std::size_t change) const {
    std::vector<Span> spans;
    const unsigned char* from = before(change);
    const unsigned char* to = after(change);
    for (std::size_t field = 0; field < fieldStarts_.size(); ++field) {
        const std::size_t start = fieldStarts_[field];
        const std::size_t end =
            field + 1 < fieldStarts_.size() ? fieldStarts_[field + 1] : recordSize_;
        if (std::memcmp(from + start, to + start, end - start) == 0) {
            continue;
        }
        if (!spans.empty() && spans.back().offset + spans.back().length == start) {
            spans.back().length += end - start;
        } else {
            spans.push_back({start, end - start});
        }
    }
    return spans;
}

// Byte by byte: a write cut short leaves each byte either old or new, and only then is the
// record ours to put back.
ChangeSet::Holds ChangeSet::holds(std::size_t change, const void* record) const {
    const auto* now = static_cast<const unsigned char*>(record);
    const unsigned char* from = before(change);
    const unsigned char* to = after(change);
    bool asBefore = true;
    bool asAfter = true;
    for (const Span& span : spans(change)) {
        for (std::size_t at = span.offset; at < span.offset + span.length; ++at) {
            if (now[at] != from[at] && now[at] != to[at]) {
                return Holds::Other;
            }
            asBefore = asBefore && now[at] == from[at];
            asAfter = asAfter && now[at] == to[at];
        }
    }
    if (asAfter) {
        return Holds::After;
    }
    return asBefore ? Holds::Before : Holds::HalfWritten;
}

// The head is written last, over room left for it, so that the records are copied once.
std::string ChangeSet::serialize() const {
    std::string out(kBodyOffset, '\0');
    out.reserve(kBodyOffset + 256 + size() * (4 + 2 * std::size_t{recordSize_}));
    Writer write(out);
    write.number(static_cast<std::uint64_t>(about_.time), 8);
    write.text(about_.program);
    write.text(about_.action);
    write.text(about_.folderText);
    write.text(about_.fileName);
    write.identity(about_.folder);
    write.identity(about_.file);
    for (const FileIdentity& file : about_.files) {
        write.identity(file);
    }
    write.text(about_.undoes);
    write.number(recordSize_, 4);
    write.number(size(), 8);
    for (std::size_t change = 0; change < size(); ++change) {
        write.number(index(change), 4);
        write.bytes(before(change), recordSize_);
        const std::vector<Span> changed = spans(change);
        write.number(changed.size(), 2);
        for (const Span& span : changed) {
            write.number(span.offset, 4);
            write.number(span.length, 4);
            write.bytes(after(change) + span.offset, span.length);
        }
    }
    const std::string_view body = std::string_view(out).substr(kBodyOffset);
    std::string head(kMagic);
    Writer heading(head);
    heading.number(kVersion, 4);
    heading.number(Crc32(body), 4);
    heading.number(body.size(), 8);
    out.replace(0, kBodyOffset, head);
    return out;
}

ChangeSet ChangeSet::Parse(std::string_view bytes) {
    Reader head(bytes);
    if (head.take(kMagic.size()) != kMagic) {
        throw EDamagedChangeSet("it is no change-set");
    }
    const std::uint64_t version = head.number(4);
    if (version != kVersion && version != kWholeRecordsVersion) {
        throw EDamagedChangeSet("it is of another version");
    }
    const auto crc = static_cast<std::uint32_t>(head.number(4));
    const std::uint64_t length = head.number(8);
    const std::string_view body = bytes.substr(kBodyOffset);
    if (body.size() != length || Crc32(body) != crc) {
        throw EDamagedChangeSet("its bytes are not those written");
    }
    Reader read(body);
    About about;
    about.time = static_cast<std::int64_t>(read.number(8));
    about.program = read.text();
    about.action = read.text();
    about.folderText = read.text();
    about.fileName = read.text();
    about.folder = read.identity();
    about.file = read.identity();
    for (FileIdentity& file : about.files) {
        file = read.identity();
    }
    about.undoes = read.text();
    const auto recordSize = static_cast<std::uint32_t>(read.number(4));
    const std::uint64_t count = read.number(8);
    // The least a change takes: its index, its record before, and its after whole or the
    // number of its runs.
    const std::uint64_t least =
        4 + std::uint64_t{recordSize} + (version == kVersion ? 2 : std::uint64_t{recordSize});
    if (recordSize == 0 || count > body.size() / least) {
        throw EDamagedChangeSet("its records do not fit it");
    }
    ChangeSet changes(std::move(about), recordSize);
    RecordChanges& records = changes.records_;
    records.reserve(static_cast<std::size_t>(count));
    std::string after;
    for (std::uint64_t change = 0; change < count; ++change) {
        const auto index = static_cast<std::uint32_t>(read.number(4));
        const std::string_view before = read.take(recordSize);
        if (version == kWholeRecordsVersion) {
            after = read.take(recordSize);
        } else {
            after = before;
            ReadChangedRuns(read, after);
        }
        changes.add(index, before.data(), after.data());
    }
    if (!read.atEnd()) {
        throw EDamagedChangeSet("it is longer than its records");
    }
    return changes;
}

}  // namespace stadedit
