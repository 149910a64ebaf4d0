/*
 * Carries out the quorvexctl commands the running program accepts, on its own device objects,
 * through a RemoteCommandHost. RunRemoteCommand checks the words with IsRemoteCommand and refuses
 * while the host gives a busy reason. It then dispatches to List, KeyboardShow, KeyboardSet or
 * ProfileSelect, each of which builds a RemoteReply holding an exit code, JSON data, errors and
 * notes. Commands that change the keyboard first reload the stored profiles, keeping the
 * keyboard's own block. They run inside a SaveFailureCollector so that failed saves end up in the
 * reply.
 */
#include "app/core/remote_commands.h"

#include "app/core/device_report.h"
#include "app/core/keyboard_fields.h"
#include "devices/device_5126.h"
#include "devices/keyboard_effects.h"

#include <QJsonArray>

namespace {

// The exit codes quorvexctl uses.
constexpr int EXIT_OK = 0;
// Used for a command the program will not run now and for a keyboard that is present but unusable.
// Exit code 3, no device, is written as a literal.
constexpr int EXIT_FAILURE_OTHER = 1;
// Bad words or values; nothing on the keyboard has been touched when this is returned.
constexpr int EXIT_USAGE = 2;

RemoteReply Failure(int exitCode, const QString& error)
{
    RemoteReply r;
    r.ExitCode = exitCode;
    r.Errors << error;
    return r;
}

// Save failures go to the one who asked, not into a message box on the desktop.
class SaveFailureCollector {
public:
    // Collection lasts exactly as long as the collector, because the destructor hands the host
    // nullptr again. Copying is deleted so that no second destructor can end it early.
    explicit SaveFailureCollector(RemoteCommandHost& host) : host_(host) { host_.CollectSaveFailures(&causes_); }
    ~SaveFailureCollector() { host_.CollectSaveFailures(nullptr); }
    SaveFailureCollector(const SaveFailureCollector&) = delete;
    SaveFailureCollector& operator=(const SaveFailureCollector&) = delete;

    // Adds what was not stored; success becomes failure.
    void Finish(RemoteReply& reply) const
    {
        for (const QString& cause : causes_)
            reply.Errors << QStringLiteral("not stored: ") + cause;
        // Only a success is turned into exit 1; a failure code already set is kept.
        if (!causes_.isEmpty() && reply.ExitCode == EXIT_OK)
            reply.ExitCode = EXIT_FAILURE_OTHER;
    }
    bool Failed() const { return !causes_.isEmpty(); }

private:
    RemoteCommandHost& host_;
    QStringList causes_;
};

// No keyboard: a user without one is told the simulator exists.
RemoteReply NoKeyboard(RemoteCommandHost& host, int exitCode, const QString& why)
{
    // The simulator hint is added only for exit 3 on real hardware. A keyboard that is present but
    // unusable, or a run that is already simulated, gets the reason alone.
    return Failure(exitCode, exitCode == 3 && !host.Simulated()
                                 ? why + QStringLiteral(" (to try the tool without one, add --simulate)")
                                 : why);
}

RemoteReply List(RemoteCommandHost& host)
{
    RemoteReply r;
    const QJsonArray found = DescribeDevices(host.Hid(), host.Simulated());
    r.Data = found;
    r.EmptyText = host.Simulated() ? QStringLiteral("No supported device found.")
                                   : QStringLiteral("No supported device found. To try the tool without one, add "
                                                    "--simulate.");
    // An empty list is exit 3 with EmptyText to show and no error entry.
    r.ExitCode = found.isEmpty() ? 3 : EXIT_OK;
    return r;
}

RemoteReply KeyboardShow(RemoteCommandHost& host)
{
    QString why;
    int rc = EXIT_OK;
    TClassDevice5126* kb = UsableKeyboard(host.Hid(), &why, &rc);
    if (!kb)
        return NoKeyboard(host, rc, why);
    QJsonObject out = KeyboardSummary(kb);
    out.insert("settings", DescribeBlock(kb->DeviceBlock));
    RemoteReply r;
    r.ExitCode = EXIT_OK;
    r.Data = out;
    return r;
}

void ReloadProfilesKeepingTheKeyboardsBlock(TClassDevice5126& kb)
{
    // The keyboard's block replaces the active profile's only when ReadKeyboard succeeds;
    // otherwise the stored profiles loaded here stand.
    kb.LoadProfiles(-1);
    if (kb.ReadKeyboard())
        kb.AdoptKeyboardBlock();
}

RemoteReply KeyboardSet(RemoteCommandHost& host, const QStringList& assignments, bool preview)
{
    if (assignments.isEmpty())
        return Failure(EXIT_USAGE, "keyboard set needs at least one KEY=VALUE (see quorvexctl keyboard --help)");
    // Every assignment is checked before the keyboard is touched.
    SettingsBlock probe{};
    // A throwaway zeroed block takes the trial edits. A bad third assignment therefore fails with
    // exit 2 before the first two reach the keyboard.
    int probeDelay = 0, probeRate = 0;
    for (const QString& a : assignments) {
        QString error;
        if (!ApplySetting(a, &probe, &probeDelay, &probeRate, &error))
            return Failure(EXIT_USAGE, error);
    }
    QString why;
    int rc = EXIT_OK;
    TClassDevice5126* kb = UsableKeyboard(host.Hid(), &why, &rc);
    if (!kb)
        return NoKeyboard(host, rc, why);
    SaveFailureCollector saves(host);
    // As a run of its own would: the profiles as stored, with the keyboard's
    // own block taken into the active one (the keyboard is the master of its
    // block), then the change. Edits made in the window and not applied are
    // dropped, as Cancel does.
    ReloadProfilesKeepingTheKeyboardsBlock(*kb);
    ProfileRecord& profile = kb->CurrentRecord();
    for (const QString& a : assignments) {
        QString error;
        // Results are ignored because each assignment already passed on the probe, and
        // ApplySetting's outcome depends only on the text, not on the block's contents.
        ApplySetting(a, &profile.Block, &profile.RepeatDelay, &profile.RepeatRate, &error);
    }
    RemoteReply r;
    // A colour the effect does not show is stored all the same, but the
    // user should not wait for it to appear.
    const uint8_t effect = profile.Block[SB_EFFECT];
    // The note is judged against the effect after all edits, so "color=red" and an effect change
    // give the same note in either order.
    for (const QString& a : assignments)
        if (a.section(u'=', 0, 0).trimmed().toLower() == QLatin1String("color") &&
            !(EffectFlags(effect) & EFFECT_USES_COLOR))
            r.Notes << QString("the effect %1 does not use a colour: the colour is kept for effects that do")
                           .arg(EffectNameOf(effect));
    // The block and the repeat values are pushed live first. With preview, Apply is not called and
    // the reply's applied is false.
    kb->LivePush(false, false);
    kb->SetWindowsRepeatDelay(profile.RepeatDelay, false, false);
    kb->SetWindowsRepeatRate(profile.RepeatRate, false, false);
    if (!preview)
        kb->Apply(true);
    host.KeyboardChanged(*kb);
    QJsonObject out = KeyboardSummary(kb);
    // applied is also false when any save failed, even though Apply ran.
    out.insert("applied", !preview && !saves.Failed());
    out.insert("settings", DescribeBlock(kb->CurrentBlock()));
    r.ExitCode = EXIT_OK;
    r.Data = out;
    saves.Finish(r);
    return r;
}

RemoteReply ProfileSelect(RemoteCommandHost& host, const QString& number)
{
    bool ok = false;
    const int n = number.toInt(&ok);
    // Profiles are numbered 1..5 for the user and 0..4 for the host, hence n - 1 below.
    if (!ok || n < 1 || n > 5)
        return Failure(EXIT_USAGE, QString("profile select takes a number from 1 to 5, not \"%1\"").arg(number));
    QString why;
    int rc = EXIT_OK;
    TClassDevice5126* kb = UsableKeyboard(host.Hid(), &why, &rc);
    if (!kb)
        return NoKeyboard(host, rc, why);
    SaveFailureCollector saves(host);
    ReloadProfilesKeepingTheKeyboardsBlock(*kb);
    host.SelectKeyboardProfile(*kb, n - 1);
    RemoteReply r;
    r.ExitCode = EXIT_OK;
    r.Data = QJsonObject{{"active-profile", kb->ActiveProfile + 1},
                         {"profile-name", kb->CurrentRecord().Name},
                         {"settings", DescribeBlock(kb->CurrentBlock())}};
    saves.Finish(r);
    return r;
}

} // namespace

bool IsRemoteCommand(const QStringList& words)
{
    const QString cmd = words.value(0);
    const QString sub = words.value(1);
    // Word counts are exact for list, show and select. keyboard set takes any number of
    // assignments, including none, which KeyboardSet answers with exit 2.
    return (cmd == "list" && words.size() == 1) || (cmd == "keyboard" && sub == "show" && words.size() == 2) ||
           (cmd == "keyboard" && sub == "set") || (cmd == "profile" && sub == "select" && words.size() == 3);
}

RemoteReply RunRemoteCommand(const RemoteRequest& request, RemoteCommandHost& host)
{
    const QStringList& words = request.Words;
    if (!IsRemoteCommand(words))
        return Failure(EXIT_FAILURE_OTHER, QString("the Quorvex program does not carry out \"%1\"; close it first")
                                               .arg(words.join(u' ')));
    // Checked after the words, so an unsupported command gets the close-it message even while the
    // program is busy.
    const QString busy = host.BusyReason();
    if (!busy.isEmpty())
        return Failure(EXIT_FAILURE_OTHER, QString("the Quorvex program is busy (%1); try again").arg(busy));
    if (words[0] == "list")
        return List(host);
    if (words[0] == "profile")
        return ProfileSelect(host, words[2]);
    // words[0] is "keyboard" here, and IsRemoteCommand leaves only show or set.
    if (words[1] == "show")
        return KeyboardShow(host);
    return KeyboardSet(host, words.mid(2), request.Preview);
}
