#include "editor/rtfnotkeptnote.h"

#include "editor/rtf.h"

namespace {

constexpr QByteArrayView kOpening = "{\\*\\quilletnotkept ";

// The closing brace of the root group: the last one, after which only line ends may follow.
qsizetype rootClosing(const QByteArray& rtf) {
    qsizetype i = rtf.size();
    while (i > 0 && (rtf[i - 1] == '\n' || rtf[i - 1] == '\r'))
        --i;
    return i > 0 && rtf[i - 1] == '}' ? i - 1 : -1;
}

} // namespace

QByteArray withNotKeptNote(QByteArray rtf, RtfNotKeptKinds kinds) {
    const qsizetype closing = rootClosing(rtf);
    if (kinds.empty() || closing < 0)
        return rtf;
    rtf.insert(closing, kOpening.toByteArray() + QByteArray::number(kinds.bits()) + '}');
    return rtf;
}

NotKeptNote findNotKeptNote(const QByteArray& rtf) {
    const qsizetype closing = rootClosing(rtf);
    // The note's own brace, its number and its opening: a few bytes before the root's.
    if (closing < 1 || rtf[closing - 1] != '}' || !looksLikeRtf(rtf))
        return {};
    qsizetype digits = closing - 1;
    while (digits > 0 && closing - 1 - digits < 5 && rtf[digits - 1] >= '0' &&
           rtf[digits - 1] <= '9')
        --digits;
    const qsizetype at = digits - kOpening.size();
    if (digits == closing - 1 || at < 0 ||
        QByteArrayView(rtf).sliced(at, kOpening.size()) != kOpening)
        return {};
    bool ok = false;
    const uint bits = QByteArrayView(rtf).sliced(digits, closing - 1 - digits).toUInt(&ok);
    if (!ok || bits > 0xFFFF)
        return {};
    return {RtfNotKeptKinds::fromBits(std::uint16_t(bits)), at};
}

QByteArray withoutNotKeptNote(QByteArray rtf) {
    const NotKeptNote note = findNotKeptNote(rtf);
    if (note.at >= 0)
        rtf.remove(note.at, rootClosing(rtf) - note.at);
    return rtf;
}
