// What an RTF file held that the reader read past without keeping in the document: objects
// beyond their shown result, shapes, headers and footers, notes, fields beyond their shown
// result, and what a table could not hold. A save over the file asks first, naming these kinds; groups that hold no content
// (separators, page descriptions, properties) are never counted.
#pragma once

#include <QString>
#include <cstdint>

enum class RtfNotKept : std::uint16_t {
    Objects = 1 << 0,
    Shapes = 1 << 1,
    HeadersFooters = 1 << 2,
    Footnotes = 1 << 3,
    Annotations = 1 << 4,
    MergedCells = 1 << 5,
    NestedTables = 1 << 6,
    Fields = 1 << 7, // links, page numbers and the like: their shown result is kept
};

class RtfNotKeptKinds {
  public:
    RtfNotKeptKinds() = default;
    static RtfNotKeptKinds fromBits(std::uint16_t bits);

    void add(RtfNotKept kind) { bits_ |= std::uint16_t(kind); }
    void add(RtfNotKeptKinds kinds) { bits_ |= kinds.bits_; }
    bool has(RtfNotKept kind) const { return (bits_ & std::uint16_t(kind)) != 0; }
    bool empty() const { return bits_ == 0; }
    std::uint16_t bits() const { return bits_; }
    // The kinds in a fixed order, as a user reads them: "objects, headers and footers".
    QString names() const;

    bool operator==(const RtfNotKeptKinds&) const = default;

  private:
    std::uint16_t bits_ = 0;
};
