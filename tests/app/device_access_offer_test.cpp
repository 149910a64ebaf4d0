/*
 * Drives DeviceAccessOffer through its injected callbacks and checks what it does when a device
 * fails to open. When access is denied, it asks once and then runs pkexec with a fixed helper. It
 * only tells the user when the helper or pkexec is missing. Other failures are shown one by one.
 * Recorder replaces each callback with a lambda that records the call, so no dialog appears and no
 * command runs.
 */
#include "app/shell/device_access_offer.h"

#include "app/texts/languages.h"
#include "app/texts/text_table.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// The offer with everything it touches recorded instead of done.
struct Recorder {
    // denied is what accessDenied answers for every message. helper and pkexec choose between a
    // fixed path and an empty string, which stands for not installed. answer is what ask returns.
    explicit Recorder(bool denied, bool helper, bool pkexec, bool answer)
    {
        offer.accessDenied = [denied](const QString&) { return denied; };
        offer.helperPath = helper ? QStringLiteral("/usr/libexec/quorvex/install-udev-rule") : QString();
        offer.pkexecPath = pkexec ? QStringLiteral("/usr/bin/pkexec") : QString();
        offer.notify = [this](const QString& text) { notices << text; };
        offer.ask = [this, answer](const QString& text) {
            questions << text;
            return answer;
        };
        // The program and its arguments are stored as one list, so a test can compare the whole
        // command line at once.
        offer.run = [this](const QString& program, const QStringList& args) { runs << (QStringList{program} + args); };
    }
    DeviceAccessOffer offer;
    QStringList notices, questions;
    QList<QStringList> runs;
};

TEST(DeviceAccessOffer, OffersTheFixedHelperOnceWhenAccessIsDenied)
{
    Recorder r(true, true, true, true);
    r.offer.OnOpenFailed("/dev/hidraw3", "Cannot open /dev/hidraw3: permission denied ...");
    r.offer.OnOpenFailed("/dev/hidraw4", "Cannot open /dev/hidraw4: permission denied ...");
    // Two denied devices still produce only one question: the offer is made once per object.
    ASSERT_EQ(r.questions.size(), 1);
    EXPECT_TRUE(r.questions[0].startsWith("Cannot open /dev/hidraw3"));
    // The question starts with the first failure's message and ends with the text that proposes
    // installing the access rule.
    EXPECT_TRUE(r.questions[0].endsWith(GetText(TEXT_INSTALL_ACCESS_RULE)));
    // Nothing of the device's name or the message reaches the command.
    ASSERT_EQ(r.runs.size(), 1);
    // The command is exactly pkexec and the helper path, with no further arguments.
    EXPECT_EQ(r.runs[0], QStringList({"/usr/bin/pkexec", "/usr/libexec/quorvex/install-udev-rule"}));
    EXPECT_TRUE(r.notices.isEmpty());
}

// Each row gives the setup and the expected counts after two denied failures. A missing helper or
// pkexec gives one notice and no question. Declining gives one question and no run. The second
// failure adds nothing in any row.
TEST(DeviceAccessOffer, WithoutHelperOrPkexecOrConsentOnlyTheFixIsNamed)
{
    struct Case {
        bool helper, pkexec, answer;
        int notices, questions, runs;
    } cases[] = {
        {false, true, true, 1, 0, 0},
        {true, false, true, 1, 0, 0},
        {true, true, false, 0, 1, 0}, // the question named the fix; Cancel runs nothing
    };
    for (const Case& c : cases) {
        Recorder r(true, c.helper, c.pkexec, c.answer);
        r.offer.OnOpenFailed("/dev/hidraw3", "permission denied");
        r.offer.OnOpenFailed("/dev/hidraw4", "permission denied");
        EXPECT_EQ(r.notices.size(), c.notices) << c.helper << c.pkexec << c.answer;
        EXPECT_EQ(r.questions.size(), c.questions) << c.helper << c.pkexec << c.answer;
        EXPECT_EQ(r.runs.size(), c.runs) << c.helper << c.pkexec << c.answer;
    }
}

// When accessDenied answers false, there is no question and no command. Each failure becomes a
// notice of its own.
TEST(DeviceAccessOffer, OtherOpenFailuresAreShownEachAsTheyCome)
{
    Recorder r(false, true, true, true);
    r.offer.OnOpenFailed("/dev/hidraw3", "Cannot open /dev/hidraw3: Device or resource busy");
    r.offer.OnOpenFailed("/dev/hidraw4", "Cannot open /dev/hidraw4: No such device");
    EXPECT_EQ(r.notices.size(), 2);
    EXPECT_TRUE(r.questions.isEmpty());
    EXPECT_TRUE(r.runs.isEmpty());
}

} // namespace
