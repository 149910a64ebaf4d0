// "list" and "keyboard ...": the devices found and the keyboard's settings.
#include "app/ctl/ctl_commands.h"

#include "app/core/device_report.h"
#include "devices/device_5126.h"
#include "devices/device_table.h"
#include "devices/keyboard_effects.h"
#include "app/core/keyboard_fields.h"
#include "platform/qel_text.h"

int RunList(const CtlOptions& options)
{
    CtlSession session(options);
    if (const int rc = session.Start(); rc != EXIT_OK)
        return rc;
    const QJsonArray found = DescribeDevices(session.Hid(), session.Simulated());
    CtlOutput(options.json)
        .Print(found, session.Simulated() ? QStringLiteral("No supported device found.")
                                          : QStringLiteral("No supported device found. To try the tool without one, "
                                                           "add --simulate."));
    return session.Finish(found.isEmpty() ? EXIT_NO_DEVICE : EXIT_OK);
}

int RunKeyboardShow(const CtlOptions& options)
{
    CtlSession session(options);
    int rc = EXIT_OK;
    TClassDevice5126* kb = session.StartWithKeyboard(&rc);
    if (!kb)
        return rc;
    QJsonObject out = KeyboardSummary(kb);
    out.insert("settings", DescribeBlock(kb->DeviceBlock));
    CtlOutput(options.json).Print(out);
    return session.Finish(EXIT_OK);
}

int RunKeyboardSet(const CtlOptions& options, const QStringList& assignments, bool preview)
{
    if (assignments.isEmpty()) {
        CtlOutput::Error("keyboard set needs at least one KEY=VALUE (see quorvexctl keyboard --help)");
        return EXIT_USAGE;
    }
    // Every assignment is checked before the keyboard is touched.
    SettingsBlock probe{};
    int probeDelay = 0, probeRate = 0;
    for (const QString& a : assignments) {
        QString error;
        if (!ApplySetting(a, &probe, &probeDelay, &probeRate, &error)) {
            CtlOutput::Error(error);
            return EXIT_USAGE;
        }
    }
    CtlSession session(options);
    int rc = EXIT_OK;
    TClassDevice5126* kb = session.StartWithKeyboard(&rc);
    if (!kb)
        return rc;
    ProfileRecord& profile = kb->CurrentRecord();
    for (const QString& a : assignments) {
        QString error;
        ApplySetting(a, &profile.Block, &profile.RepeatDelay, &profile.RepeatRate, &error);
    }
    // As on the pages: every edit is shown live, key repeat goes to the desktop.
    // A colour the effect does not show is stored all the same, but the
    // user should not wait for it to appear.
    const uint8_t effect = profile.Block[SB_EFFECT];
    for (const QString& a : assignments)
        if (a.section(u'=', 0, 0).trimmed().toLower() == QLatin1String("color") && !(EffectFlags(effect) & EFFECT_USES_COLOR))
            CtlOutput::Note(QString("the effect %1 does not use a colour: the colour is kept for effects that do")
                                .arg(EffectNameOf(effect)));
    kb->LivePush(false, false);
    kb->SetWindowsRepeatDelay(profile.RepeatDelay, false, false);
    kb->SetWindowsRepeatRate(profile.RepeatRate, false, false);
    if (!preview)
        kb->Apply(true);
    QJsonObject out = KeyboardSummary(kb);
    // Applied means stored: in the keyboard and in every file.
    out.insert("applied", !preview && !session.SaveFailed());
    out.insert("settings", DescribeBlock(kb->CurrentBlock()));
    CtlOutput(options.json).Print(out);
    return session.Finish(EXIT_OK);
}

int RunKeyboardReset(const CtlOptions& options)
{
    CtlSession session(options);
    int rc = EXIT_OK;
    TClassDevice5126* kb = session.StartWithKeyboard(&rc);
    if (!kb)
        return rc;
    kb->ResetToDefaults();
    QJsonObject out = KeyboardSummary(kb);
    out.insert("settings", DescribeBlock(kb->DeviceBlock));
    CtlOutput(options.json).Print(out);
    return session.Finish(EXIT_OK);
}
