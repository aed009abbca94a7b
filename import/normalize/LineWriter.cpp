#include "import/normalize/LineWriter.h"

#include <algorithm>

namespace tap {

LineWriter::LineWriter()
    : buffer_(new char[kBufferBytes]), at_(buffer_.get()), end_(at_ + kBufferBytes) {}

void LineWriter::WriteTo(std::string* target) {
    Flush();
    target_ = target;
}

void LineWriter::Flush() {
    if (target_ != nullptr) target_->append(buffer_.get(), Buffered());
    at_ = buffer_.get();
}

void LineWriter::PutLong(std::string_view text) {
    Flush();
    if (text.size() < kBufferBytes) {
        Put(text);
        return;
    }
    // A piece longer than the buffer (a long text) goes to the text at once: the buffer would
    // only copy it twice.
    if (target_ != nullptr) target_->append(text);
}

void LineWriter::PutAttribute(std::string_view key, const char* value) {
    // One pass finds the value's end and whether any of it is written otherwise; most values
    // are copied whole.
    const char* stop = value;
    bool special = false;
    for (; *stop != '\0'; ++stop) special |= Special(*stop, true);
    const std::string_view text(value, static_cast<std::size_t>(stop - value));
    const std::size_t bytes = key.size() + text.size() + 4;
    if (bytes > static_cast<std::size_t>(end_ - at_)) Flush();
    if (bytes > kBufferBytes || special) {
        Put(' ');
        Put(key);
        Put("=\"");
        if (special) PutEscaped(text, true);
        else Put(text);
        Put('"');
        return;
    }
    *at_++ = ' ';
    CopyShort(at_, key.data(), key.size());
    at_ += key.size();
    *at_++ = '=';
    *at_++ = '"';
    CopyShort(at_, text.data(), text.size());
    at_ += text.size();
    *at_++ = '"';
}

void LineWriter::PutText(std::string_view text) {
    if (std::none_of(text.begin(), text.end(), [](char c) { return Special(c, false); }))
        Put(text);
    else
        PutEscaped(text, false);
}

void LineWriter::PutEscaped(std::string_view text, bool attribute) {
    for (const char c : text) {
        switch (c) {
            case '&': Put("&amp;"); break;
            case '<': Put("&lt;"); break;
            case '"':
                if (attribute) Put("&quot;");
                else Put(c);
                break;
            case '\r': break;  // line ends are LF alone
            case '\n':
                if (attribute) Put("&#10;");
                else EndLine();
                break;
            default: Put(c);
        }
    }
}

}  // namespace tap
