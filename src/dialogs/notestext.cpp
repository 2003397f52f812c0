// The notes text. Each note says what this program does on a Linux desktop; the option lines
// of the second note name the options as --help prints them, so a user finds them under the
// same names in both places; a tab parts each option from what it does.
#include "dialogs/notestext.h"

// Builds the program's help as a list of thirteen notes, one string each, and joins them into the
// single plain text that the notes dialog puts in its read-only box. The list order is the reading
// order, but the numbers are typed into the texts and not generated. Inserting or moving a note
// therefore means renumbering those after it by hand, along with the references inside the texts:
// note 2 points to notes 7 and 9. Limits such as 10 files or 256,000 characters are typed in as
// well, so a change to one in the program has to be repeated here.
QStringList quilletNotes() {
    // Within one QStringLiteral the adjacent pieces are joined with nothing between them, so a
    // piece that breaks off mid-sentence must keep its trailing space: "long names and names " and
    // "with spaces" would otherwise run together. The source line breaks do not show; the box
    // wraps each note to its own width. Only note 2 has newlines of its own, for its command line
    // and option rows. The dialog takes its tab stop from the width of "  +T name  ", so an option
    // wider than that pushes its meaning to the next stop, out of line with the other rows.
    return {
        QStringLiteral(
            "1. File names: Quillet takes any file name the system allows, long names and names "
            "with spaces or several dots included. Names are shown as the system gives them."),

        QStringLiteral(
            "2. Up to 10 files can be loaded at once, each in its own pad. When all ten pads are "
            "in use, close one before opening another. Besides the Open dialog, files can be "
            "opened by dropping them on the window, by dropping them on Quillet's launcher or "
            "choosing Quillet in \"Open With\", and from the command line:\n"
            "\n"
            "    quillet [OPTION]... [FILE]... [WILDCARD]\n"
            "\n"
            "Options may be written in any letter case and mixed with file names; where an "
            "option and its opposite are both given, the - form wins.\n"
            "  +O\tshow the Open dialog at start; file names after it are skipped\n"
            "  +B\tkeep backup files (note 7)\n"
            "  -B\tkeep no backup files\n"
            "  +E\tshow the first file at its end\n"
            "  +W\tswitch word wrap on\n"
            "  +A\tswitch auto indent on\n"
            "  -A\tswitch auto indent off\n"
            "  +I\tinsert spaces for tabs\n"
            "  -I\tinsert tab characters\n"
            "  +TWn\tuse a tab width of n for spaces for tabs, 2 to 128\n"
            "  +Gn\tshow the first file at line n\n"
            "  +T name\tuse the template set name, a file name ending in .tps, from the "
            "template folder (note 9)\n"
            "  -\tshow the text piped to the program as untitled text\n"
            "  --help\tprint the command-line help and exit\n"
            "  --version\tprint the version and exit\n"
            "The n of +TWn and +Gn may also be the next argument. A wildcard given first loads "
            "its matches; one given later loads its first match."),

        QStringLiteral(
            "3. The maximum file size is 256,000 characters. It can be set to anything from "
            "64,000 to 5,000,000 characters with \"Maximum File Size...\" in the Options menu; "
            "a larger file is not loaded."),

        QStringLiteral(
            "4. In the split window the left side is read-only and its word wrap is off. The "
            "left side can show any loaded file, and text can be dragged from the left side to "
            "the right. \"Switch File Sides\", \"Switch Side Sizes\" and \"Switch Side "
            "Locations\" swap the files, the sizes and the places of the two sides."),

        QStringLiteral(
            "5. Changes made in the Options menu become the defaults for the next start only "
            "when \"Save Settings on Exit\" is checked as Quillet ends. Settings are kept in the "
            "file $XDG_CONFIG_HOME/Vantorix/Quillet.reg (normally "
            "~/.config/Vantorix/Quillet.reg) rather than in a registry. The window's size and "
            "position are saved at every exit."),

        QStringLiteral(
            "6. Rich Text Format files (names ending in .RTF, in any letter case) are edited "
            "with their formatting. To create a new one, type a character (a space will do), "
            "save under a name ending in .RTF, then delete the character: from then on the "
            "formatting commands work and saves write rich text."),

        QStringLiteral(
            "7. With \"Create Backup Files\" checked, the first save of a changed file in a run "
            "keeps the file as it was beside it, under its name with .BAK added "
            "(notes.txt.BAK). "
            "While a changed file's pad is not shown, its unsaved changes wait beside the file "
            "in a swap file named with .~QZ added (notes.txt.~QZ); the shown pad's changes are "
            "kept there too, a few seconds after typing stops. Untitled text is kept in a "
            "recovery file, which Quillet offers at the next start."),

        QStringLiteral(
            "8. With \"Show Edited File History List\" checked, the File menu lists up to 8 "
            "files saved most recently, the newest first. A file that no longer exists when "
            "Quillet starts is not listed."),

        QStringLiteral(
            "9. While a template is being recorded, the INSERT key marks where the caret will "
            "be placed when the template is used; nothing shows on the screen. Templates are "
            "kept under the letters A to Z. Each set of templates is a file with the extension "
            "\".tps\"; the default set is Default.tps. Set files live in Quillet's own folder "
            "when that folder is writable and not under /usr, otherwise in "
            "$XDG_DATA_HOME/Vantorix/Quillet (normally ~/.local/share/Vantorix/Quillet)."),

        QStringLiteral(
            "10. \"Printer Controls Copies\": if asking for 2 copies prints 4, check it; if it "
            "prints 1, uncheck it. With it unchecked Quillet makes the copies itself, always "
            "collated, and the collate box has no effect. Printing to a PDF file always gets "
            "its copies from Quillet. Like every option, it is kept only with \"Save Settings "
            "on Exit\"."),

        QStringLiteral(
            "11. \"Go To Matching ( ){ }[ ]\" does not notice brackets inside strings or "
            "character constants, and may then find the wrong partner. It is not available in "
            "RTF mode."),

        QStringLiteral(
            "12. Some Format functions show only with word wrap on: the RTF alignments Center "
            "and Right Justify, and the right margin. For files other than RTF, margins are "
            "for display and printing only and are not saved with the file."),

        QStringLiteral(
            "13. The View menu changes only how text looks on the screen: line numbers, the "
            "caret's line, syntax colours, matching brackets, whitespace, zoom and the desktop's "
            "colours never change the file, the printout or what Undo undoes. Zoom lasts for "
            "the run; the other choices are kept for the next start."),
    };
}

// The notes dialog calls this once, in its constructor, and keeps the result in its box for as
// long as the dialog lives, so a text that changed during the run would not reach a dialog already
// made. The list is built anew on each call and nothing is kept here between calls.
QString quilletNotesText() {
    // The first newline ends a note's last line and the second leaves one empty line before the
    // next note. The separator goes only between entries, twelve times for thirteen notes, so the
    // text neither starts nor ends with a blank line, and a note should not end in a newline of
    // its own, which would widen the gap after it.
    return quilletNotes().join(QStringLiteral("\n\n"));
}
