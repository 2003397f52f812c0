// Pads over real files that another program changes under them, with a file watch the test
// triggers. The other program writes the ways programs do: in place, by a rename onto the name,
// by deleting the file and writing a new one.
#pragma once

#include "padsfixture.h"
#include "support/manualfilewatch.h"

#include <functional>

// How another program changes a file.
struct OutsideChange {
    const char* name;
    std::function<void(const QString& file, const QByteArray& content)> apply;
};

inline void writeInPlace(const QString& file, const QByteArray& content) {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size())
        ADD_FAILURE() << "cannot write " << qPrintable(file);
}

inline void replaceByRename(const QString& file, const QByteArray& content) {
    const QString other = file + ".other-editor-tmp";
    writeInPlace(other, content);
    if (::rename(QFile::encodeName(other).constData(), QFile::encodeName(file).constData()) != 0)
        ADD_FAILURE() << "cannot rename onto " << qPrintable(file);
}

inline void deleteAndRecreate(const QString& file, const QByteArray& content) {
    if (!QFile::remove(file))
        ADD_FAILURE() << "cannot delete " << qPrintable(file);
    writeInPlace(file, content);
}

inline const std::vector<OutsideChange>& outsideChanges() {
    static const std::vector<OutsideChange> changes{
        {"OverwrittenInPlace", writeInPlace},
        {"ReplacedByRename", replaceByRename},
        {"DeletedAndRecreated", deleteAndRecreate},
    };
    return changes;
}

inline std::string outsideChangeName(const ::testing::TestParamInfo<OutsideChange>& info) {
    return info.param.name;
}

class OnDiskFixture : public PadsFixture {
  protected:
    ManualFileWatch watch;

    void SetUp() override {
        PadsFixture::SetUp();
        pads.setFileWatch(&watch);
        watch.onChange([this] { pads.followShownFile(); });
    }

    // The question before a changed file is replaced, as asked about this file.
    static bool isOverwriteQuestion(const MessageRequest& r, const QString& file) {
        return r.text == "The file " + file + " was changed by another program. Overwrite it?" &&
               r.caption == "Quillet" && r.icon == MessageIcon::Warning &&
               r.buttons == QList<MessageButton>({MessageButton::Yes, MessageButton::No}) &&
               r.captionRole == CaptionRole::Title;
    }
    int overwriteQuestions(const QString& file) const {
        int n = 0;
        for (const MessageRequest& r : prompter.asked)
            n += isOverwriteQuestion(r, file);
        return n;
    }
};
