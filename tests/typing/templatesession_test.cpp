// The picker conversations of a run: the set read once and kept between showings, another set
// opened from the file view, a new set written where the user chose and stored into there, and
// a named set that is missing when choosing.
#include "typing/templatesession.h"

#include "platform/filesystem.h"
#include "support/scriptedprompter.h"
#include "typing/typingstate.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty, the same as an empty file. A test that has to know
// whether the file is there asks QFile::exists.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening for writing cuts the file to nothing first, so a second call replaces the content. A
// failed ASSERT_TRUE leaves this helper but not the test that called it.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Builds one scripted answer of the picker. Line counts from 0, and the tests pass -1 with the
// kinds that choose a set and not a line.
TemplatePickResult pick(TemplatePickResult::Kind kind, int line, const QString& path = {}) {
    return {kind, line, path};
}

// Each test gets a template folder of its own, deleted with the fixture. folder() ends in a slash,
// so a file name can be appended as it is.
class TemplateSessionTest : public testing::Test {
  protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    TypingState state;
    QString folder() const { return dir.path() + u'/'; }
};

TEST_F(TemplateSessionTest, TheSetIsReadOnceAndKeptBetweenShowings) {
    writeBytes(folder() + "Default.tps", "A=one\r\nB=two\r\n");
    TemplateSession session(systemFileSystem(), prompter, prompter, folder(), QString());
    prompter.pickAnswers.push_back(pick(TemplatePickResult::Kind::Line, 1));
    EXPECT_EQ(session.chooseTemplate(), QStringLiteral("two"));

    // The file changes behind the session's back. The next showing still lists the old lines and
    // gives "one", which shows that the set was not read a second time.
    writeBytes(folder() + "Default.tps", "A=changed\r\n");
    prompter.pickAnswers.push_back(pick(TemplatePickResult::Kind::Line, 0));
    EXPECT_EQ(session.chooseTemplate(), QStringLiteral("one"));
    ASSERT_EQ(prompter.pickRequests.size(), 2u);
    EXPECT_EQ(prompter.pickRequests[1].lines, QStringList({"A=one", "B=two"}));
}

// One call of chooseTemplate shows the picker twice here: the answer that opens a set brings the
// picker back with that set's lines, and the second answer picks from them. Both answers have to
// be queued before the call.
TEST_F(TemplateSessionTest, OpeningAnotherSetShowsItAndMakesItTheSetInUse) {
    writeBytes(folder() + "Other.tps", "X=other\r\n");
    TemplateSession session(systemFileSystem(), prompter, prompter, folder(), QString());
    prompter.pickAnswers.push_back(pick(TemplatePickResult::Kind::OpenSet, -1, "Other.tps"));
    prompter.pickAnswers.push_back(pick(TemplatePickResult::Kind::Line, 0));
    EXPECT_EQ(session.chooseTemplate(), QStringLiteral("other"));
    EXPECT_EQ(session.setFileName(), "Other.tps");
    ASSERT_EQ(prompter.pickRequests.size(), 2u);
    EXPECT_EQ(prompter.pickRequests[0].setFiles, QStringList({"Other.tps"}));
    EXPECT_EQ(prompter.pickRequests[1].setName, "Other.tps");
    EXPECT_FALSE(prompter.pickRequests[1].fileView);
}

TEST_F(TemplateSessionTest, ANewSetElsewhereIsWhereTheRecordingIsStored) {
    QTemporaryDir elsewhere;
    const QString newSet = elsewhere.filePath("Fresh.tps");
    // A set of the same name in the template folder tells the two places apart: a session that
    // kept the bare name and not the path would store into this one.
    writeBytes(folder() + "Fresh.tps", "A=same name, template folder\r\n");
    TemplateSession session(systemFileSystem(), prompter, prompter, folder(), QString());
    session.startRecording(state);
    session.recorder().recordKey(QKeyEvent(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q"));
    prompter.pickAnswers.push_back(pick(TemplatePickResult::Kind::NewSet, -1, newSet));
    prompter.pickAnswers.push_back(pick(TemplatePickResult::Kind::Line, 3));
    session.endRecording(state);

    EXPECT_FALSE(state.Recording);
    ASSERT_EQ(prompter.pickRequests.size(), 2u);
    EXPECT_TRUE(prompter.pickRequests[1].fileView) << "the file view stays after New";
    EXPECT_EQ(prompter.pickRequests[1].setName, "Fresh.tps");
    EXPECT_TRUE(readBytes(newSet).startsWith("A=\r\nB=\r\nC=\r\nD=q\r\nE=\r\n"));
    EXPECT_EQ(readBytes(folder() + "Fresh.tps"), "A=same name, template folder\r\n");
    EXPECT_EQ(session.setFileName(), "Fresh.tps");
}

// The session is made with the name of a set that is not on disk. Choosing then shows the default
// set and raises no message; no answer is queued for one.
TEST_F(TemplateSessionTest, AMissingNamedSetFallsBackToTheDefaultWhenChoosing) {
    writeBytes(folder() + "Default.tps", "A=default\r\n");
    TemplateSession session(systemFileSystem(), prompter, prompter, folder(), "Gone.tps");
    prompter.pickAnswers.push_back(pick(TemplatePickResult::Kind::Line, 0));
    EXPECT_EQ(session.chooseTemplate(), QStringLiteral("default"));
    EXPECT_EQ(prompter.pickRequests[0].setName, "Default.tps");
}

TEST_F(TemplateSessionTest, CancelStoresNothingAndAnEmptyTemplateIsNotChosen) {
    TemplateSession session(systemFileSystem(), prompter, prompter, folder(), QString());
    session.startRecording(state);
    // An empty answer stands for Cancel. endRecording must then leave the folder as it was, so the
    // default set is not even created.
    prompter.pickAnswers.push_back(std::nullopt);
    session.endRecording(state);
    EXPECT_FALSE(QFile::exists(folder() + "Default.tps"));

    prompter.pickAnswers.push_back(pick(TemplatePickResult::Kind::Line, 4));
    EXPECT_FALSE(session.chooseTemplate().has_value());
}

TEST_F(TemplateSessionTest, ASetThatCannotBeOpenedSaysWhyAndKeepsTheShownSet) {
    writeBytes(folder() + "Default.tps", "A=kept\r\n");
    TemplateSession session(systemFileSystem(), prompter, prompter, folder(), QString());
    prompter.pickAnswers.push_back(pick(TemplatePickResult::Kind::OpenSet, -1, "Missing.tps"));
    prompter.answers.push_back(MessageButton::Ok);
    prompter.pickAnswers.push_back(pick(TemplatePickResult::Kind::Line, 0));
    EXPECT_EQ(session.chooseTemplate(), QStringLiteral("kept"));
    EXPECT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(session.setFileName(), QString());
}
} // namespace
