// The two sides of a view benchmark behind the same few calls: our editor, loaded from a file's
// bytes as the program loads it, and a bare QPlainTextEdit given the decoded text, the baseline.
#pragma once

#include "editor/editor.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <limits>

struct BarePlainTextEdit {
    QPlainTextEdit widget;

    void load(const QByteArray&, const QString& text) { widget.setPlainText(text); }
    void setWordWrap(bool on) {
        widget.setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    }
    int length() const { return widget.document()->characterCount() - 1; }
    int lineCount() const { return widget.document()->blockCount(); }
    int caret() const { return widget.textCursor().position(); }
    int caretLine() const { return widget.textCursor().blockNumber(); }
    int topLine() const { return widget.cursorForPosition(QPoint(0, 0)).blockNumber(); }
};

struct OurEditor {
    Editor widget;

    // Typing into a text of megabytes must not meet the length limit on user input.
    OurEditor() { widget.setMaxLength(std::numeric_limits<int>::max()); }
    void load(const QByteArray& bytes, const QString&) { widget.loadBytes(bytes); }
    void setWordWrap(bool on) { widget.setWordWrap(on); }
    int length() const { return widget.length(); }
    int lineCount() const { return widget.lineCount(); }
    int caret() const { return widget.selStart(); }
    int caretLine() const { return widget.lineFromChar(-1); }
    int topLine() const { return widget.firstVisibleLine(); }
};
