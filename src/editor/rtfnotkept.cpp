/*
 * Turns kinds into words for the user and stored bits back into kinds, both from one table, so a
 * kind absent from it is neither restored nor named.
 */
#include "editor/rtfnotkept.h"

#include <QStringList>
#include <array>
#include <utility>

namespace {

// This order is the one names() lists, not bit order: Fields has the highest bit yet precedes
// MergedCells.
constexpr std::array<std::pair<RtfNotKept, const char*>, 8> kNames{{
    {RtfNotKept::Objects, "objects"},
    {RtfNotKept::Shapes, "shapes"},
    {RtfNotKept::HeadersFooters, "headers and footers"},
    {RtfNotKept::Footnotes, "footnotes"},
    {RtfNotKept::Annotations, "annotations"},
    {RtfNotKept::Fields, "links and other fields"},
    {RtfNotKept::MergedCells, "merged cells"},
    {RtfNotKept::NestedTables, "nested tables"},
}};

std::uint16_t allBits() {
    std::uint16_t bits = 0;
    for (const auto& [kind, name] : kNames)
        bits |= std::uint16_t(kind);
    return bits;
}

} // namespace

RtfNotKeptKinds RtfNotKeptKinds::fromBits(std::uint16_t bits) {
    RtfNotKeptKinds kinds;
    // The mask is 0xFF, so 0x101 comes back as Objects alone.
    kinds.bits_ = bits & allBits(); // a stored value from a later version may name more
    return kinds;
}

QString RtfNotKeptKinds::names() const {
    QStringList list;
    for (const auto& [kind, name] : kNames)
        if (has(kind))
            list << QString::fromLatin1(name);
    return list.join(QStringLiteral(", "));
}
