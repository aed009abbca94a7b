#include "CliLanguage.h"

#include <iostream>
#include <map>
#include <memory>
#include <streambuf>
#include <string>

#include "language/Catalogue.h"
#include "language/PersonsLanguage.h"

namespace tap::cli {
namespace {

// Holds each line until its end, then hands it on in the catalogue's words. A flush of an
// unfinished line (standard error flushes after every insertion) waits for the line's end, so
// a message written in parts is put in words whole.
class LineInLanguageBuffer : public std::streambuf {
public:
    LineInLanguageBuffer(std::streambuf* next, const Catalogue& catalogue) : next_(next), catalogue_(catalogue) {}
    ~LineInLanguageBuffer() override { Finish(); }

    std::streambuf* Next() const { return next_; }

    // Writes a line left open.
    void Finish() {
        if (line_.empty()) return;
        Pass();
        next_->pubsync();
    }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        line_ += traits_type::to_char_type(c);
        if (line_.back() == '\n') Pass();
        return c;
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override {
        for (std::streamsize i = 0; i < count; ++i) overflow(traits_type::to_int_type(text[i]));
        return count;
    }

    int sync() override { return next_->pubsync(); }

private:
    void Pass() {
        const bool ended = line_.back() == '\n';
        if (ended) line_.pop_back();
        std::string shown = InLanguage(line_, &catalogue_);
        if (ended) shown += '\n';
        next_->sputn(shown.data(), static_cast<std::streamsize>(shown.size()));
        line_.clear();
    }

    std::streambuf* next_;
    const Catalogue& catalogue_;
    std::string line_;
};

std::map<std::ostream*, std::unique_ptr<LineInLanguageBuffer>>& Filters() {
    static std::map<std::ostream*, std::unique_ptr<LineInLanguageBuffer>> filters;
    return filters;
}

}  // namespace

void SpeakInCatalogue(std::ostream& stream, const Catalogue* catalogue) {
    if (catalogue == nullptr) return;
    Unfiltered(stream);
    auto filter = std::make_unique<LineInLanguageBuffer>(stream.rdbuf(), *catalogue);
    stream.rdbuf(filter.get());
    Filters()[&stream] = std::move(filter);
}

void Unfiltered(std::ostream& stream) {
    auto& filters = Filters();
    const auto found = filters.find(&stream);
    if (found == filters.end()) return;
    found->second->Finish();
    stream.rdbuf(found->second->Next());
    filters.erase(found);
}

void SpeakPersonsLanguage() {
    const Catalogue* catalogue = CatalogueOf(CatalogueLanguageOfEnvironment());
    if (catalogue == nullptr) return;
    SpeakInCatalogue(std::cout, catalogue);
    SpeakInCatalogue(std::cerr, catalogue);
    // At exit the lines still open are written and the streams get their own buffers back.
    static const struct Restore {
        ~Restore() {
            Unfiltered(std::cout);
            Unfiltered(std::cerr);
        }
    } restore;
}

}  // namespace tap::cli
