#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct XML_ParserStruct;

namespace stadedit {

// An element's or attribute's name: its namespace's URI (empty for none) and its local name,
// whatever prefix the file gave the namespace.
struct XmlName {
    std::string_view space;
    std::string_view local;

    bool is(std::string_view inSpace, std::string_view name) const {
        return local == name && space == inSpace;
    }
};

struct XmlAttribute {
    XmlName name;
    std::string_view value;
};

// The XML of a workbook's part, parsed by expat a piece at a time and told as events. A
// document type declaration is refused: no workbook has one, and its entities are how a few
// bytes of XML grow into gigabytes. Failures raise Exception naming `what` the part is.
class XmlReader {
public:
    using Start =
        std::function<void(const XmlName& element, const std::vector<XmlAttribute>& attributes)>;
    struct Handlers {
        Start start;
        std::function<void(const XmlName& element)> end;
        // The text inside the current element, in pieces.
        std::function<void(std::string_view text)> text;
    };

    XmlReader(std::string_view what, Handlers handlers);
    // Only the elements' starts are wanted.
    XmlReader(std::string_view what, Start start) : XmlReader(what, Handlers{start, {}, {}}) {}
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;
    ~XmlReader();

    void parse(std::string_view piece);
    void finish();

    // Called from expat's callbacks.
    void onStart(const char* name, const char** attributes);
    void onEnd(const char* name);
    void onText(const char* text, int length);
    void onDocumentType();

private:
    void parse(std::string_view piece, bool last);
    template <typename Handle>
    void handle(Handle handle);

    std::string what_;
    Handlers handlers_;
    XML_ParserStruct* parser_;
    std::vector<XmlAttribute> attributes_;
    bool documentType_ = false;
    std::exception_ptr failure_;
};

}  // namespace stadedit
