// Faults armed by name from outside the program (QV_SIM_FAULTS).
#include "sim/sim_backend.h"
#include "sim/sim_dongle.h"
#include "sim/sim_fault_options.h"
#include "sim/sim_keyboard.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Pairs an option text with a check that the SimFaults armed from it must pass.
struct Armed {
    const char* text;
    std::function<bool(const SimFaults&)> holds;
};

TEST(SimFaultOptions, NamesArmTheirFaults)
{
    // Entries are separated by commas or spaces, repeated entries of one name add to a set,
    // numbers may be hex, refuse-handshake alone sets the count to 1, and an empty text arms
    // nothing.
    const Armed cases[] = {
        {"lost=2", [](const SimFaults& f) { return f.dropReplies == 2; }},
        {"delay=40", [](const SimFaults& f) { return f.replyDelayMs == 40; }},
        {"unplug-at=17", [](const SimFaults& f) { return f.unplugOnWrite == 17; }},
        {"replug", [](const SimFaults& f) { return f.replugAfterUnplug; }},
        {"fail-writes=1", [](const SimFaults& f) { return f.failWrites; }},
        {"fail-writes=0", [](const SimFaults& f) { return !f.failWrites; }},
        {"fail-set-feature=6,fail-set-feature=0x10",
         [](const SimFaults& f) { return f.failSetFeature == std::set<uint8_t>{6, 16}; }},
        {"fail-get-feature=255", [](const SimFaults& f) { return f.failGetFeature.count(255) == 1; }},
        {"refuse-handshake=3", [](const SimFaults& f) { return f.refuseHandshakeBlock == 3 && f.refuseHandshakes == 1; }},
        {"refuse-handshake=3 refuse-handshakes=4",
         [](const SimFaults& f) { return f.refuseHandshakeBlock == 3 && f.refuseHandshakes == 4; }},
        {"flash-error-at=0x8400", [](const SimFaults& f) { return f.loaderErrorAddress == 0x8400; }},
        {"verify-mismatch=1", [](const SimFaults& f) { return f.loaderVerifyMismatch == 1; }},
        {"busy=3", [](const SimFaults& f) { return f.dongleBusyPolls == 3; }},
        {"  busy=3 ,, lost=1 ", [](const SimFaults& f) { return f.dongleBusyPolls == 3 && f.dropReplies == 1; }},
        {"stuck-busy", [](const SimFaults& f) { return f.dongleStuckBusy; }},
        {"", [](const SimFaults& f) { return f.dropReplies == 0 && !f.failWrites; }},
    };
    for (const Armed& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<SimFaultEntry> entries;
        QString error;
        // A parse failure aborts the case, since arming entries from a refused text would check
        // nothing.
        ASSERT_TRUE(ParseSimFaultOptions(QString::fromLatin1(c.text), &entries, &error)) << error.toStdString();
        SimFaults faults;
        for (const SimFaultEntry& e : entries)
            ArmSimFault(faults, e);
        EXPECT_TRUE(c.holds(faults));
    }
}

// The error must quote the offending piece: an unknown name, a count given without its value
// (quoted in the form lost=N), a value that is negative, empty, not a number or too large, a
// feature id above 255, refuse-handshake=9, fail-writes with 2, and an unknown or empty device
// prefix.
TEST(SimFaultOptions, WrongEntriesAreRefusedByName)
{
    const struct {
        const char* text;
        const char* named; // what the error must point at
    } cases[] = {
        {"bussy=3", "bussy"},
        {"lost=2,nope", "nope"},
        {"lost", "lost=N"},           // a count needs its value
        {"lost=two", "lost=two"},
        {"lost=-1", "lost=-1"},
        {"lost=", "lost="},
        {"lost=99999999999", "lost=99999999999"},
        {"fail-set-feature=256", "256"},
        {"refuse-handshake=9", "refuse-handshake=9"},
        {"fail-writes=2", "fail-writes=2"},
        {"mouse:lost=1", "mouse"},
        {":lost=1", "\"\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The vector starts with one entry, so the check below shows that a refused text neither
        // clears nor appends to it.
        std::vector<SimFaultEntry> entries{{"", "lost", 1}};
        QString error;
        EXPECT_FALSE(ParseSimFaultOptions(QString::fromLatin1(c.text), &entries, &error));
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.named))) << error.toStdString();
        EXPECT_EQ(entries.size(), 1u) << "a refused text must not change the entries";
    }
}

TEST(SimFaultOptions, APrefixArmsOneDeviceOnly)
{
    SimBackend backend;
    auto* kb = backend.Add(std::make_unique<SimKeyboard>());
    auto* dongle = backend.Add(std::make_unique<SimDongle>());
    QString error;
    // keyboard: and dongle: each aim an entry at one device, while fail-writes, with no prefix and
    // no value, is armed as true on both.
    ASSERT_TRUE(ArmSimFaults(backend, "keyboard:lost=2,dongle:unplug-at-feature=5,fail-writes", &error))
        << error.toStdString();
    EXPECT_EQ(kb->Faults().dropReplies, 2);
    EXPECT_EQ(dongle->Faults().dropReplies, 0);
    EXPECT_EQ(kb->Faults().unplugOnFeature, 0);
    EXPECT_EQ(dongle->Faults().unplugOnFeature, 5);
    EXPECT_TRUE(kb->Faults().failWrites);
    EXPECT_TRUE(dongle->Faults().failWrites);

    // A wrong text arms nothing, not even its good entries.
    EXPECT_FALSE(ArmSimFaults(backend, "keyboard:lost=7,nonsense", &error));
    // The refused text would have set dropReplies to 7; it stays 2, so the whole text is parsed
    // before any entry is armed.
    EXPECT_EQ(kb->Faults().dropReplies, 2);
}

TEST(SimFaultOptions, HelpNamesEveryFault)
{
    const QStringList help = SimFaultOptionHelp();
    EXPECT_GE(help.size(), 20);
    for (const QString& line : help) {
        // The name is cut at the first space and then at '='; lines that show =N are probed with
        // the value 1, the others by the bare name, and every probe must parse.
        const QString name = line.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('='), 0, 0);
        std::vector<SimFaultEntry> entries;
        const QString probe = line.contains(QLatin1String("=N")) ? name + QStringLiteral("=1") : name;
        EXPECT_TRUE(ParseSimFaultOptions(probe, &entries)) << line.toStdString();
    }
}

} // namespace
