#include "import/normalize/LineWriter.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace tap {

LineWriter::LineWriter()
    : buffer_(new char[kBufferBytes]), at_(buffer_.get()), end_(at_ + kBufferBytes) {}

void LineWriter::WriteTo(std::string* target) {
    Flush();
    target_ = target;
}

void LineWriter::Flush() {
    if (target_ != nullptr && target_ == noted_) TakePagesAhead(target_->size() + Buffered());
    if (target_ != nullptr) target_->append(buffer_.get(), Buffered());
    at_ = buffer_.get();
}

// The text's room is reserved at once, and the system gives its pages one fault at a time as
// they are first written: several thousand faults for a large score, each dearer than the
// writing it waits for. Asking for the pages a stretch ahead of the writing takes them in one
// call, and no more than the stretch is ever taken before it is needed. Where the system cannot
// do this, the pages come as before.
void LineWriter::TakePagesAhead(std::size_t written) {
    constexpr std::size_t kAhead = std::size_t{64} << 10;
    if (written <= populated_ || written > target_->capacity()) return;
    static const auto kPage = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::size_t to = std::min(target_->capacity(), written + kAhead);
    const auto from = reinterpret_cast<std::uintptr_t>(target_->data() + target_->size()) & ~(kPage - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(target_->data() + to) & ~(kPage - 1);
#ifdef MADV_POPULATE_WRITE
    if (end > from) madvise(reinterpret_cast<void*>(from), end - from, MADV_POPULATE_WRITE);
#endif
    populated_ = to;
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
