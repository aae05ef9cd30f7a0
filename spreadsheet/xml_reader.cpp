#include "spreadsheet/xml_reader.h"

#include <expat.h>

#include <climits>

#include "datafiles/exception.h"

namespace stadedit {

namespace {

// expat joins a namespace's URI and the local name with this, which no URI holds.
constexpr char kSeparator = '\x01';

XmlName NameOf(const char* joined) {
    const std::string_view name(joined);
    const std::size_t at = name.find(kSeparator);
    return at == std::string_view::npos ? XmlName{{}, name}
                                        : XmlName{name.substr(0, at), name.substr(at + 1)};
}

XmlReader& ReaderOf(void* data) {
    return *static_cast<XmlReader*>(data);
}

}  // namespace

XmlReader::XmlReader(std::string_view what, Handlers handlers)
    : what_(what), handlers_(std::move(handlers)), parser_(XML_ParserCreateNS("UTF-8", kSeparator)) {
    if (parser_ == nullptr) {
        throw std::bad_alloc();
    }
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(
        parser_,
        [](void* data, const char* name, const char** attributes) {
            ReaderOf(data).onStart(name, attributes);
        },
        [](void* data, const char* name) { ReaderOf(data).onEnd(name); });
    XML_SetCharacterDataHandler(parser_, [](void* data, const char* text, int length) {
        ReaderOf(data).onText(text, length);
    });
    XML_SetStartDoctypeDeclHandler(
        parser_, [](void* data, const char*, const char*, const char*, int) {
            ReaderOf(data).onDocumentType();
        });
}

XmlReader::~XmlReader() {
    XML_ParserFree(parser_);
}

template <typename Handle>
void XmlReader::handle(Handle handle) {
    // Nothing may unwind through expat, which is C: a handler's failure stops the parse and
    // is raised again once expat has returned.
    if (failure_) {
        return;
    }
    try {
        handle();
    } catch (...) {
        failure_ = std::current_exception();
        XML_StopParser(parser_, XML_FALSE);
    }
}

void XmlReader::onStart(const char* name, const char** attributes) {
    handle([&] {
        attributes_.clear();
        for (const char** at = attributes; *at != nullptr; at += 2) {
            attributes_.push_back({NameOf(at[0]), at[1]});
        }
        if (handlers_.start) {
            handlers_.start(NameOf(name), attributes_);
        }
    });
}

void XmlReader::onEnd(const char* name) {
    handle([&] {
        if (handlers_.end) {
            handlers_.end(NameOf(name));
        }
    });
}

void XmlReader::onText(const char* text, int length) {
    handle([&] {
        if (handlers_.text) {
            handlers_.text({text, static_cast<std::size_t>(length)});
        }
    });
}

void XmlReader::onDocumentType() {
    documentType_ = true;
    XML_StopParser(parser_, XML_FALSE);
}

void XmlReader::parse(std::string_view piece) {
    parse(piece, false);
}

void XmlReader::finish() {
    parse({}, true);
}

void XmlReader::parse(std::string_view piece, bool last) {
    while (!piece.empty() || last) {
        const std::size_t size = std::min<std::size_t>(piece.size(), INT_MAX);
        if (XML_Parse(parser_, piece.data(), static_cast<int>(size), last) != XML_STATUS_OK) {
            if (failure_) {
                std::rethrow_exception(failure_);
            }
            if (documentType_) {
                throw Exception("the workbook's " + what_ +
                                " declares a document type, which no workbook does");
            }
            throw Exception("the workbook's " + what_ + " is damaged: " +
                            XML_ErrorString(XML_GetErrorCode(parser_)) + " at line " +
                            std::to_string(XML_GetCurrentLineNumber(parser_)));
        }
        piece.remove_prefix(size);
        last = false;
    }
}

}  // namespace stadedit
