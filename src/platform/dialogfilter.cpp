// Filter strings of the Open and Save As dialogs, converted for Qt's file dialogs.
#include "platform/dialogfilter.h"

namespace {
// Characters that Qt's name-filter syntax carries inside the parentheses (besides letters and
// digits, which are handled on their own). The space separates patterns there.
const QString carriedAsIs = QStringLiteral("_.,*?+#-@{}/!<>$%&=^~:");

QString caseFreePattern(const QString& pattern) {
    QString out;
    for (const QChar c : pattern) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')) {
            out += u'[';
            out += c.toLower();
            out += c.toUpper();
            out += u']';
        } else if (u >= u'0' && u <= u'9') {
            out += c;
        } else if (c == u'[') {
            out += QStringLiteral("[[]");
        } else if (c == u']') {
            out += QStringLiteral("[]]");
        } else if (carriedAsIs.contains(c)) {
            out += c;
        } else {
            // A blank, a parenthesis or a non-ASCII character would break the filter text; one
            // wildcard character stands in for it, which lists a few names too many at worst.
            out += u'?';
        }
    }
    return out;
}

void addPattern(QStringList& out, const QString& pattern) {
    if (pattern.endsWith(QStringLiteral(".*"))) {
        const QString stem = pattern.chopped(2);
        out << caseFreePattern(stem);
        if (stem.endsWith(u'*'))
            return; // "x*" already lists everything "x*.*" does
    }
    out << caseFreePattern(pattern);
}
} // namespace

QStringList toQtNameFilters(const QString& filter) {
    QStringList result;
    if (filter.isEmpty())
        return result;
    const QStringList fields = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        QStringList patterns;
        for (const QString& part : fields[i + 1].split(u';')) {
            const QString pattern = part.trimmed();
            if (!pattern.isEmpty())
                addPattern(patterns, pattern);
        }
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        patterns.removeDuplicates();
        const QString list = u'(' + patterns.join(u' ') + u')';
        result << (fields[i].isEmpty() ? list : fields[i] + u' ' + list);
    }
    return result;
}
