// The paragraph formats the formatting commands know, as plain values that the command rules can
// read without a widget: a paragraph is left, right or centre aligned, and a bullet item or not.
#pragma once

enum class ParagraphAlignment { Left, Right, Center };
enum class ParagraphNumbering { None, Bullet };
