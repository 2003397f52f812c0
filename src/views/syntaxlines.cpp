/*
 * Drives Source-highlight over one line at a time, so that a caller can resume from the state kept
 * for any line. Each pass loads the given state into the one shared highlighter, runs the line and
 * hands back the state it ends in. The sinks gather coloured pieces in bytes_, counted in UTF-8
 * bytes, and the pass then converts them to character positions. As highlighter and buffer are
 * reused, passes of one object must not overlap.
 */
#include "views/syntaxlines.h"

#include <map>
#include <srchilite/formatter.h>
#include <srchilite/langdefmanager.h>
#include <srchilite/regexrulefactory.h>

// States compare by pointer, stacks by their entries, so a copied stack equals its source. A
// missing stack and an empty one count as equal.
bool SyntaxState::operator==(const SyntaxState& other) const {
    if (state != other.state)
        return false;
    const bool empty = !stack || stack->empty();
    const bool otherEmpty = !other.stack || other.stack->empty();
    if (empty || otherEmpty)
        return empty == otherEmpty;
    return *stack == *other.stack;
}

// Collects the library's formatted pieces of one role.
class SyntaxLines::Sink : public srchilite::Formatter {
  public:
    Sink(std::vector<SyntaxSpan>& spans, SyntaxRole role) : spans_(spans), role_(role) {}
    void format(const std::string& s, const srchilite::FormatterParams* params) override {
        // A piece without a start position could not be placed in the line, so it is dropped along
        // with the plain ones.
        if (role_ == SyntaxRole::Plain || !params || params->start < 0 || s.empty())
            return;
        const int start = params->start;
        const int length = int(s.size());
        if (!spans_.empty() && spans_.back().role == role_ &&
            spans_.back().start + spans_.back().length == start)
            spans_.back().length += length;
        else
            spans_.push_back({start, length, role_});
    }

  private:
    std::vector<SyntaxSpan>& spans_;
    SyntaxRole role_;
};

namespace {

// Definitions are built once per run and language; the library keeps them shared.
srchilite::HighlightStatePtr definition(const QString& definitions, const QString& language) {
    // The manager is given the address of rules, which therefore comes first and is destroyed
    // last.
    static srchilite::RegexRuleFactory rules;
    static srchilite::LangDefManager manager(&rules);
    return manager.getHighlightState(definitions.toStdString(), language.toStdString());
}

// An element missing here falls to the default Plain sink and stays uncoloured, even if
// syntaxRoleOf knows it.
const char* const elements[] = {"keyword", "type",   "usertype", "classname",   "comment", "todo",
                                "string",  "regexp", "number",   "specialchar", "preproc"};

} // namespace

// The sinks only bind a reference to bytes_, which is constructed after formatters_, so they must
// not use it before the first pass.
SyntaxLines::SyntaxLines(const QString& definitions, const QString& language)
    : main_(definition(definitions, language)),
      highlighter_(std::make_unique<srchilite::SourceHighlighter>(main_)),
      formatters_(std::make_unique<srchilite::FormatterManager>(
          srchilite::FormatterPtr(new Sink(bytes_, SyntaxRole::Plain)))) {
    for (const char* element : elements)
        formatters_->addFormatter(element,
                                  srchilite::FormatterPtr(new Sink(bytes_, syntaxRoleOf(element))));
    highlighter_->setFormatterManager(formatters_.get());
    highlighter_->setFormatterParams(&params_);
    // Each piece is reported where it starts, not joined with its neighbours first.
    highlighter_->setOptimize(false);
}

SyntaxLines::~SyntaxLines() = default;

SyntaxState SyntaxLines::initial() const {
    return {main_, {}};
}

namespace {

// Byte offsets of a UTF-8 copy of line mapped back to its characters: at[b] is the character
// holding byte b.
std::vector<int> charactersOfBytes(const QString& line, std::size_t bytes) {
    // For "aé😀" the result is 0, 1, 1, 2, 2, 2, 2, 4: one, two and four bytes, then the end.
    std::vector<int> at;
    at.reserve(bytes + 1);
    for (int i = 0; i < line.size(); ++i) {
        const char16_t c = line[i].unicode();
        int n = c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        if (QChar::isHighSurrogate(c) && i + 1 < line.size() && line[i + 1].isLowSurrogate()) {
            at.insert(at.end(), 4, i);
            ++i;
            continue;
        }
        at.insert(at.end(), n, i);
    }
    // The extra entry lets a span that ends with the text look up its end.
    at.push_back(int(line.size()));
    return at;
}

} // namespace

SyntaxState SyntaxLines::pass(const QString& line, const SyntaxState& from,
                              std::vector<SyntaxSpan>* spans) {
    highlighter_->setCurrentState(from.state);
    // The highlighter pushes and pops on the stack it holds, so it gets a copy; the caller's
    // stored state must stay as it was.
    highlighter_->setStateStack(
        from.stack
            ? srchilite::HighlightStateStackPtr(new srchilite::HighlightStateStack(*from.stack))
            : srchilite::HighlightStateStackPtr(new srchilite::HighlightStateStack));
    highlighter_->setSuspended(spans == nullptr);
    bytes_.clear();
    const std::string text = line.toStdString();
    highlighter_->highlightParagraph(text);
    SyntaxState after{highlighter_->getCurrentState(), highlighter_->getStateStack()};
    if (after.stack->empty())
        after.stack.reset();
    if (spans) {
        spans->clear();
        // Equal sizes mean pure ASCII, as any other character takes more bytes than UTF-16 units;
        // offsets then need no table.
        const bool ascii = text.size() == std::size_t(line.size());
        const std::vector<int> at =
            ascii ? std::vector<int>() : charactersOfBytes(line, text.size());
        for (const SyntaxSpan& b : bytes_) {
            const std::size_t end = std::min(text.size(), std::size_t(b.start + b.length));
            const int first = ascii ? b.start : at[std::size_t(b.start)];
            const int last = ascii ? int(end) : at[end];
            // A piece lying inside the bytes of a single character maps to an empty range and is
            // left out.
            if (last > first)
                spans->push_back({first, last - first, b.role});
        }
    }
    return after;
}
