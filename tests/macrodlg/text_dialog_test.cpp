// The program and text entry dialog.
#include "macrodlg_fixture.h"

#include <QLineEdit>
#include <QtTest/QTest>

namespace lp = skin_names::launch_program;
namespace ss = skin_names::send_string;

namespace {

class TextDialog : public MacroDialogTest {
protected:
    // Opens the dialog and runs steps while it shows.
    int Open(const char* skin, const QString& current, QString* result, std::function<void()> steps)
    {
        // RunTextDialog blocks until the dialog closes, so the steps run from a 5 ms timer once
        // the edit shows. The timer stops first, so it acts only once. If the steps leave the
        // dialog open, done(2) closes it so the test cannot hang.
        auto* poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, steps] {
            if (!edit->isVisible())
                return;
            poll->stop();
            steps();
            if (edit->isVisible())
                edit->done(2);
        });
        poll->start();
        // As these tests expect, the result is 1 for OK and 2 for cancel.
        const int r = edit->RunTextDialog(QString::fromLatin1(skin), 0, current, "Title", "Hint", "Hint 2", result);
        delete poll;
        return r;
    }
};

TEST_F(TextDialog, OkGivesTheEditsTextEvenWhenEmpty)
{
    // The sentinel shows whether the dialog wrote result at all: OK writes even an empty text,
    // while cancel writes nothing.
    QString result = "untouched";
    EXPECT_EQ(Open(ss::FILE_NAME, "hello", &result, [this] {
                  EXPECT_EQ(edit->TextEdit()->text(), "hello");
                  EXPECT_EQ(edit->Skin()->FindButton(ss::CAPTION_TITLE)->Caption, "Title");
                  edit->TextEdit()->clear();
                  edit->Skin()->ClickButton(ss::OK);
              }),
              1);
    EXPECT_EQ(result, "");

    result = "untouched";
    EXPECT_EQ(Open(ss::FILE_NAME, "hello", &result, [this] { edit->Skin()->ClickButton(ss::CANCEL); }), 2);
    EXPECT_EQ(result, "untouched");
}

TEST_F(TextDialog, TextsAreCutTo520AndEnterConfirms)
{
    QString result;
    EXPECT_EQ(Open(ss::FILE_NAME, QString(600, 'x'), &result, [this] {
                  // A 600-character text arrives cut to 520. The typed "more" does not get in,
                  // since the result is still 520 x's.
                  EXPECT_EQ(edit->TextEdit()->text().size(), 520);
                  QTest::keyClicks(edit->TextEdit(), "more");
                  QTest::keyClick(edit->TextEdit(), Qt::Key_Return);
              }),
              1);
    EXPECT_EQ(result, QString(520, 'x'));
}

TEST_F(TextDialog, BrowsingReplacesTheWholeText)
{
    QString asked;
    // The browse hook is replaced so no file dialog opens. It receives the current text, and its
    // answer replaces the whole field.
    edit->browseProgram = [&](const QString& current) {
        asked = current;
        return QStringLiteral("/usr/games/frag");
    };
    QString result;
    Open(lp::FILE_NAME, "old part", &result, [this] {
        edit->Skin()->ClickButton(lp::BROWSER);
        edit->Skin()->ClickButton(lp::OK);
    });
    EXPECT_EQ(asked, "old part");
    EXPECT_EQ(result, "/usr/games/frag");
}

TEST_F(TextDialog, AMissingSkinIsACancel)
{
    QString result = "untouched";
    // With no skin no dialog shows, so the call is made directly; it returns 2 and leaves result
    // alone.
    EXPECT_EQ(edit->RunTextDialog("no_such_skin.ini", 0, "x", "t", "h", "h2", &result), 2);
    EXPECT_EQ(result, "untouched");
}

} // namespace
