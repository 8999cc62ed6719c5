// The console view and the document's console text: newest line on top,
// the modified mark, the speed statistics, saving and opening.
#include "CCoachDoc.h"
#include "CCoachView.h"
#include "ConsoleText.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The text after the last line feed counts as a part too, so a console of n complete lines yields
// n + 1 entries, the last of them empty.
QStringList Lines(const CCoachView& view) { return view.Text().split(QLatin1Char('\n')); }

struct ConsoleFixture : ::testing::Test {
    GameState game;
    // The view is declared before the document that is given its address. Members are destroyed in
    // reverse order, so the document goes first and is not left with a dangling view.
    CCoachView view;
    CCoachDoc document{game};
    ConsoleFixture()
    {
        document.Attach(&view, nullptr);
        document.OnNewDocument();
        view.resize(600, 200);
        view.show();
    }
};

} // namespace

TEST_F(ConsoleFixture, CoachWindowBurstPutsTheLastLineOnTop)
{
    for (int i = 0; i < 500; ++i)
        document.ShowMessage(std::string("line ").append(std::to_string(i)));
    const QStringList lines = Lines(view);
    ASSERT_EQ(lines.size(), 501); // every line ends with a line feed
    EXPECT_EQ(lines.front(), "line 499");
    EXPECT_EQ(lines[499], "line 0");
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(view.textCursor().position(), 0);
    EXPECT_FALSE(document.IsModified());
}

TEST_F(ConsoleFixture, CoachWindowAppendLineGoesToTheEnd)
{
    document.ShowMessage("first");
    // AppendLine adds below the existing text while ShowMessage inserts above it, so this line
    // stays last even though "second" is written after it.
    view.AppendLine("try connecting");
    document.ShowMessage("second");
    EXPECT_EQ(view.Text(), "second\nfirst\ntry connecting\n");
    EXPECT_FALSE(document.IsModified());
}

TEST_F(ConsoleFixture, CoachWindowTypingMarksModifiedAndConsoleOutputKeepsIt)
{
    document.ShowMessage("creat ok");
    EXPECT_FALSE(document.IsModified());
    view.setFocus();
    // Real key events go through the view's own editing path, which sets the modified mark; text
    // put in by ShowMessage does not.
    QTest::keyClicks(&view, "my note");
    EXPECT_TRUE(document.IsModified());
    // Output after a hand edit must not throw the edit's mark away, or the
    // note would be lost without a question at exit.
    document.ShowMessage("connect ok");
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(view.Text().startsWith("connect ok\n"));
    EXPECT_TRUE(view.Text().contains("my note"));
}

TEST_F(ConsoleFixture, CoachWindowConsoleLinesCannotBeUndone)
{
    document.ShowMessage("kept");
    // Undo must find nothing to take back here, or a user's undo could remove console output
    // instead of their own typing.
    view.undo();
    EXPECT_EQ(view.Text(), "kept\n");
    EXPECT_FALSE(view.document()->isUndoAvailable());
}

TEST_F(ConsoleFixture, CoachWindowSaveAndReopenKeepsTheConsoleText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("match.txt");
    document.ShowMessage("t0\tSend:(init Coach(version 7.00))");
    document.ShowMessage("t12\tSend:(say (freeform \"0wPn\"))");
    view.setFocus();
    QTest::keyClicks(&view, "note ");
    ASSERT_TRUE(document.IsModified());
    // The expected file content is taken from the view before saving, so the test does not depend
    // on where the typed note landed among the console lines.
    const QString saved = view.Text();

    QString error;
    ASSERT_TRUE(document.OnSaveDocument(path, &error)) << error.toStdString();
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.Title(), "match.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds the view's text byte for byte as UTF-8, tabs and quotes included, with plain
    // line feeds.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), saved);
    file.close();

    // Emptying the console first proves that the text compared after opening came from the file
    // and was not left over.
    document.OnNewDocument();
    EXPECT_EQ(view.Text(), "");
    EXPECT_EQ(document.Title(), "Coach");
    ASSERT_TRUE(document.OnOpenDocument(path, &error)) << error.toStdString();
    EXPECT_EQ(view.Text(), saved);
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.PathName(), path);
    // New lines go on top of the opened text.
    document.ShowMessage("later");
    EXPECT_EQ(view.Text(), "later\n" + saved);
}

TEST_F(ConsoleFixture, CoachWindowOpensWindowsLineEndsAndKeepsTheConsoleOnFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Opening turns each carriage return and line feed pair into a single line feed, so these six
    // bytes show as the four characters "b\na\n".
    file.write("b\r\na\r\n");
    file.close();
    QString error;
    ASSERT_TRUE(document.OnOpenDocument(path, &error));
    EXPECT_EQ(view.Text(), "b\na\n");

    // A failed open must leave both the shown text and the path of the earlier file alone, so that
    // a later save still goes to that file.
    EXPECT_FALSE(document.OnOpenDocument(dir.filePath("missing.txt"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(view.Text(), "b\na\n");
    EXPECT_EQ(document.PathName(), path);

    EXPECT_FALSE(document.OnSaveDocument(dir.filePath("no/such/dir/x.txt"), &error));
}

TEST(CoachWindowConsoleText, KeepsEveryByte)
{
    EXPECT_EQ(ConsoleText(std::string_view("(hear 0 referee play_on)")), "(hear 0 referee play_on)");
    EXPECT_EQ(ConsoleText(std::string_view("\xe5\xb0\xb1\xe7\xbb\xaa")), QString::fromUtf8("就绪"));
    // Not UTF-8: one character per byte.
    const QString latin = ConsoleText(std::string_view("caf\xe9 \xff"));
    ASSERT_EQ(latin.size(), 6);
    EXPECT_EQ(latin[3].unicode(), 0xe9);
    EXPECT_EQ(latin[5].unicode(), 0xff);
}
