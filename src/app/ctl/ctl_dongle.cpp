// "dongle ...": the R27QD's active profile, as the dongle holds it, changed
// and applied as the program's pages and Apply do.
#include "app/ctl/ctl_commands.h"

#include "app/ctl/ctl_texts.h"
#include "devices/device_r27qd.h"
#include "devices/device_table.h"
#include "devices/key_function_table.h"
#include "platform/desktop_settings_gsettings.h"
#include "platform/desktop_settings_memory.h"
#include "platform/qel_text.h"

#include <QJsonArray>

#include <cstdio>
#include <functional>
#include <memory>
#include <string_view>

namespace {

// Watches what reaches the desktop, so the tool can say what it applied,
// or, with simulated devices, what it would have applied.
class DesktopRecorder : public DesktopSettings {
public:
    // The inner settings may be null, which DesktopScope passes when it cannot open the desktop's
    // settings; every getter then answers false, and every setter answers false and lists its key
    // under failed.
    explicit DesktopRecorder(std::unique_ptr<DesktopSettings> inner) : inner_(std::move(inner)) {}

    bool GetKeyboardDelay(int* v) override { return inner_ && inner_->GetKeyboardDelay(v); }
    // Each setter forwards to the inner settings and hands the outcome to Note, which records it
    // under the key the tool prints and returns the inner result unchanged, so callers see what
    // the real desktop did.
    bool SetKeyboardDelay(int v, bool p) override { return Note("repeat-delay", v, inner_ && inner_->SetKeyboardDelay(v, p)); }
    bool GetKeyboardSpeed(int* v) override { return inner_ && inner_->GetKeyboardSpeed(v); }
    bool SetKeyboardSpeed(int v, bool p) override { return Note("repeat-rate", v, inner_ && inner_->SetKeyboardSpeed(v, p)); }
    bool GetMouseSpeed(int* v) override { return inner_ && inner_->GetMouseSpeed(v); }
    bool SetMouseSpeed(int v, bool p) override { return Note("cursor-speed", v, inner_ && inner_->SetMouseSpeed(v, p)); }
    bool GetMouseAcceleration(bool* on) override { return inner_ && inner_->GetMouseAcceleration(on); }
    bool SetMouseAcceleration(bool on, bool p) override
    {
        return Note("acceleration", on, inner_ && inner_->SetMouseAcceleration(on, p));
    }
    bool GetDoubleClickTime(int* ms) override { return inner_ && inner_->GetDoubleClickTime(ms); }
    bool SetDoubleClickTime(int ms, bool p) override
    {
        return Note("double-click", ms, inner_ && inner_->SetDoubleClickTime(ms, p));
    }

    // Keys of successful sets with the value passed; setting the same key twice keeps only the
    // last value.
    QJsonObject changes;
    // Keys whose set failed, once per failed call, so a key that fails twice appears twice.
    QStringList failed;

private:
    bool Note(const char* key, const QJsonValue& value, bool ok)
    {
        if (ok)
            changes.insert(QLatin1String(key), value);
        else
            failed << QLatin1String(key);
        return ok;
    }
    std::unique_ptr<DesktopSettings> inner_;
};

// Installs the recorder for the life of a command: over an in-memory desktop
// for simulated devices (the user's real one is never touched), else over
// GNOME's settings where they exist.
class DesktopScope {
public:
    // The recorder's raw pointer is taken before ownership moves into SetDesktopSettings; Report
    // reads it later, so it depends on the recorder staying installed until this scope's
    // destructor.
    explicit DesktopScope(bool simulated)
        : simulated_(simulated)
    {
        std::unique_ptr<DesktopSettings> inner;
        if (simulated)
            inner = std::make_unique<MemoryDesktopSettings>();
        else
            inner = GsettingsDesktopSettings::Open();
        // For simulated devices this is always true, since the in-memory settings are always made;
        // only a failed Open leaves it false.
        reachable_ = inner != nullptr;
        auto recorder = std::make_unique<DesktopRecorder>(std::move(inner));
        recorder_ = recorder.get();
        SetDesktopSettings(std::move(recorder));
    }
    // Uninstalls the recorder when the command ends, so Report must not be called after the scope
    // is gone.
    ~DesktopScope() { SetDesktopSettings(nullptr); }
    // Copies are forbidden because each copy would clear the process-wide settings when it is
    // destroyed.
    DesktopScope(const DesktopScope&) = delete;
    DesktopScope& operator=(const DesktopScope&) = delete;

    // For example, a simulated run that set the cursor speed to 10 reports {"simulated": true,
    // "changed": {"cursor-speed": 10}}; "note" and "failed" appear only when they apply.
    QJsonObject Report() const
    {
        QJsonObject out{{"simulated", simulated_}, {"changed", recorder_->changes}};
        if (!reachable_)
            out.insert("note", "no desktop settings this tool can reach; nothing was changed");
        if (!recorder_->failed.isEmpty())
            out.insert("failed", QJsonArray::fromStringList(recorder_->failed));
        return out;
    }

private:
    bool simulated_;
    bool reachable_ = false;
    DesktopRecorder* recorder_ = nullptr;
};

// The dongle object when a usable dongle is attached; otherwise null with the
// reason printed and *exitCode set.
TClassDeviceR27QD* StartWithDongle(CtlSession& session, int* exitCode)
{
    *exitCode = session.Start();
    // A failed session start has already set the exit code, so there is nothing to search.
    if (*exitCode != EXIT_OK)
        return nullptr;
    TClassDeviceR27QD* dongle = nullptr;
    // The first R27QD in the device table is taken; the loop ends as soon as the cast succeeds.
    for (int i = 0; i < DeviceCount && !dongle; ++i)
        dongle = dynamic_cast<TClassDeviceR27QD*>(DeviceTable[static_cast<size_t>(i)]);
    // A found dongle that could not be opened has its open error reported; with no error text it
    // counts as absent.
    if (!dongle || !dongle->IsOpen()) {
        const QString why = session.Hid() ? session.Hid()->LastOpenError() : QString();
        CtlOutput::Error(why.isEmpty() ? QStringLiteral("no R27QD dongle found") : why);
        // Present but not to be opened is a fault to mend, not an absent device.
        *exitCode = why.isEmpty() ? EXIT_NO_DEVICE : EXIT_FAILURE_OTHER;
        return nullptr;
    }
    // The version numbers are printed as text so the user can compare the dongle's firmware with
    // the accepted range.
    if (!dongle->FirmwareAccepted) {
        CtlOutput::Error(QString("the dongle's firmware %1 is not supported (accepted: %2 to %3)")
                             .arg(QelVersionText(static_cast<uint16_t>(dongle->FirmwareVersion)),
                                  QelVersionText(dongle->GetMinFirmwareVersion()),
                                  QelVersionText(dongle->GetMaxFirmwareVersion())));
        *exitCode = EXIT_FAILURE_OTHER;
        return nullptr;
    }
    return dongle;
}

// The template a button's block was made from, by its function id; empty
// for a block that names none.
QString FunctionName(const KeyActionBlock& action)
{
    // Searches the function table in order and returns the name of the first template whose id
    // matches; an unknown id also yields an empty name.
    if (action.FunctionId == 0)
        return QString();
    for (const KeyFunctionTemplate& t : KeyFunctionTable())
        if (t.Block.FunctionId == action.FunctionId)
            return LatinText(t.Name);
    return QString();
}

// What a profile holds, the same whether it comes from the dongle or a file.
QJsonObject DescribeDongleProfile(const DongleProfile& p)
{
    // Captions are always built with the English texts, so the output does not depend on the
    // user's language.
    const TextLookup text = EnglishTexts();
    QJsonArray buttons;
    for (int j = 0; j < DONGLE_BUTTON_COUNT; ++j) {
        // j is the 0-based button for the JSON's 1-based number; i is the same index as an
        // unsigned type for the arrays.
        const size_t i = static_cast<size_t>(j);
        const KeyAssignmentRecord& rec = p.Buttons[i];
        buttons.append(QJsonObject{
            {"button", j + 1},
            {"function", FunctionName(rec.Action)},
            {"caption", DescribeKeyRecord(rec, p.LaunchEntries[i], p.TextEntries[i], text)},
        });
    }
    // ModeDpiLevel gives a 0-based level, printed 1-based; e.g. level 2 prints as dpi-level 3, and
    // its DPI is looked up only when the level is below DPI_LEVEL_COUNT.
    const int level = ModeDpiLevel(p.Mode);
    return QJsonObject{
        {"profile-name", p.Name},
        {"mode", QStringLiteral("0x%1").arg(p.Mode, 2, 16, QLatin1Char('0'))},
        {"dpi-level", level + 1},
        // Levels 6 and 7 can come from the dongle; the program has no DPI for them.
        {"dpi", level < DPI_LEVEL_COUNT ? QJsonValue(DpiOfLevel(level)) : QJsonValue(QJsonValue::Null)},
        {"report-rate", ModeReportRate(p.Mode)},
        {"cursor-speed", p.CursorSpeed},
        {"acceleration", p.PointerPrecision != 0},
        {"double-click", p.DoubleClickTime},
        {"buttons", buttons},
    };
}

QJsonObject DescribeDongle(TClassDeviceR27QD& dongle)
{
    const DongleProfile& p = dongle.Profile(dongle.ActiveProfile);
    // Starts false when the dongle's memory was never read, so an unknown memory can never count
    // as matching.
    bool memoryMatches = dongle.DongleMemoryKnown;
    // Compares each button's block in the dongle's memory with the block built from the active
    // profile's record; any single difference makes the result false.
    for (size_t i = 0; i < static_cast<size_t>(DONGLE_BUTTON_COUNT); ++i)
        memoryMatches = memoryMatches && dongle.DongleMemory[i] == MakeDongleBlock(p.Buttons[i].Action);
    QJsonObject out = DescribeDongleProfile(p);
    out.insert("firmware", QelVersionText(static_cast<uint16_t>(dongle.FirmwareVersion)));
    out.insert("active-profile", dongle.ActiveProfile + 1);
    out.insert("hardware-ok", !dongle.HardwareError);
    // True only when every block matches and the dongle's mode is known and equal to the
    // profile's.
    out.insert("dongle-holds-profile", memoryMatches && dongle.DongleModeKnown && dongle.DongleMode == p.Mode);
    return out;
}

// With --json the whole object is printed as it is; otherwise the top-level fields come first,
// then one line per button, then a desktop summary.
void Print(const CtlOptions& options, const QJsonObject& out)
{
    if (options.json) {
        CtlOutput(true).Print(out);
        return;
    }
    QJsonObject top = out;
    top.remove("buttons");
    top.remove("desktop");
    CtlOutput(false).Print(top);
    for (const QJsonValue& v : out.value("buttons").toArray()) {
        const QJsonObject b = v.toObject();
        // A button's line pads the number to 2 and the caption to 26 columns, then gives the
        // function name, which is empty for a block that names none.
        std::printf("button %-2d  %-26s %s\n", b.value("button").toInt(), qPrintable(b.value("caption").toString()),
                    qPrintable(b.value("function").toString()));
    }
    if (out.contains("desktop")) {
        const QJsonObject d = out.value("desktop").toObject();
        QStringList parts;
        const QJsonObject changed = d.value("changed").toObject();
        // Booleans print as on or off, other values as integers; e.g. {"acceleration": true,
        // "cursor-speed": 10} prints "acceleration on, cursor-speed 10", in the object's key
        // order.
        for (auto it = changed.begin(); it != changed.end(); ++it)
            parts << QStringLiteral("%1 %2").arg(it.key(), it.value().isBool()
                                                                ? QString(it.value().toBool() ? "on" : "off")
                                                                : QString::number(it.value().toInt()));
        const QString what = parts.isEmpty() ? QStringLiteral("nothing to change") : parts.join(", ");
        // A simulated run is checked first; because a simulated desktop is always reachable, the
        // note only ever shows for a real desktop.
        if (d.value("simulated").toBool())
            std::printf("desktop (simulated, left as it is): would apply %s\n", qPrintable(what));
        else if (d.contains("note"))
            std::printf("desktop: %s\n", qPrintable(d.value("note").toString()));
        else
            std::printf("desktop: applied %s\n", qPrintable(what));
    }
}

// One KEY=VALUE edit of the profile; false with *error naming the problem.
bool ApplyDongleSetting(const QString& assignment, DongleProfile* p, QString* error)
{
    // Key and value are trimmed and lower-cased, so " DPI = 2000 " gives key "dpi" and value
    // "2000"; with no '=' the value is empty and the assignment is rejected below.
    const qsizetype eq = assignment.indexOf(QLatin1Char('='));
    const QString key = assignment.left(eq).trimmed().toLower();
    const QString value = eq < 0 ? QString() : assignment.mid(eq + 1).trimmed().toLower();
    // Accepts only a decimal number within low to high inclusive; on failure *error names the key,
    // the range and the text given.
    const auto number = [&](int low, int high, int* out) {
        bool ok = false;
        const int n = value.toInt(&ok);
        if (!ok || n < low || n > high) {
            *error = QString("%1 takes a number from %2 to %3, not \"%4\"").arg(key).arg(low).arg(high).arg(value);
            return false;
        }
        *out = n;
        return true;
    };
    if (eq < 0) {
        *error = QString("\"%1\" is no KEY=VALUE").arg(assignment);
        return false;
    }
    int n = 0;
    // The value must be the exact decimal text of one level's DPI; the profile's mode keeps its
    // other bits and only the DPI level changes.
    if (key == "dpi") {
        for (int level = 0; level < DPI_LEVEL_COUNT; ++level)
            if (value == QString::number(DpiOfLevel(level))) {
                p->Mode = WithDpiLevel(p->Mode, level);
                return true;
            }
        *error = QString("dpi takes 800, 1200, 2000, 3000, 4000 or 8000, not \"%1\"").arg(value);
        return false;
    }
    if (key == "report-rate") {
        // The report rate is chosen by index 0 or 1 and stored in the mode's bits.
        if (!number(0, 1, &n))
            return false;
        p->Mode = WithReportRate(p->Mode, n);
    } else if (key == "cursor-speed") {
        if (!number(CURSOR_SPEED_MIN, CURSOR_SPEED_MAX, &n))
            return false;
        p->CursorSpeed = n;
    } else if (key == "double-click") {
        if (!number(DOUBLE_CLICK_MIN_MS, DOUBLE_CLICK_MAX_MS, &n))
            return false;
        p->DoubleClickTime = n;
    } else if (key == "acceleration") {
        if (value != "on" && value != "off") {
            *error = QString("acceleration takes on or off, not \"%1\"").arg(value);
            return false;
        }
        // Acceleration is stored as 1 or 0 in the profile's pointer precision field.
        p->PointerPrecision = value == "on" ? 1 : 0;
    } else {
        *error = QString("unknown setting \"%1\" (see quorvexctl dongle --help)").arg(key);
        return false;
    }
    return true;
}

// Applies the shown profile as the program's Apply does; prints the result.
int ApplyAndPrint(const CtlOptions& options, TClassDeviceR27QD& dongle, const DesktopScope& desktop,
                  const std::function<bool()>& write)
{
    // The write runs before the description is built, so the printed profile is the one after
    // writing, including defaults that a reset puts in place inside the callback.
    const bool written = write();
    QJsonObject out = DescribeDongle(dongle);
    out.insert("written", written);
    out.insert("desktop", desktop.Report());
    Print(options, out);
    // The profile and desktop report are printed even when the write failed, with "written" false,
    // before the error goes out.
    if (!written) {
        CtlOutput::Error("the dongle did not take the profile; it is stored in the profile files and goes out "
                         "with the next apply");
        return EXIT_FAILURE_OTHER;
    }
    return EXIT_OK;
}

} // namespace

int ShowDongleProfileFile(const CtlOptions& options, const QString& file, const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    ProfileFileProblem problem = ProfileFileProblem::None;
    // The parse outcome alone decides "checksum-valid"; the size is checked separately against the
    // dongle profile size.
    const auto profile = ParseDongleProfile(std::span<const uint8_t>(data, static_cast<size_t>(bytes.size())), &problem);
    QJsonObject out{
        {"file", file},
        {"device", "R27QD"},
        {"size", bytes.size()},
        {"size-valid", bytes.size() == DONGLE_PROFILE_SIZE},
        {"checksum-valid", profile.has_value()},
    };
    if (profile) {
        const QJsonObject fields = DescribeDongleProfile(*profile);
        // The profile's fields are merged in only when it parsed, and none of their keys collide
        // with the file's own keys above.
        for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
            out.insert(it.key(), it.value());
        out.insert("program", profile->ProgramPath);
    }
    Print(options, out);
    if (!profile) {
        CtlOutput::Error(QString("%1 is damaged: its checksum does not match").arg(file));
        return EXIT_INVALID_FILE;
    }
    return EXIT_OK;
}

// Only reads the dongle, so no desktop scope is set up and the output has no desktop section.
int RunDongleShow(const CtlOptions& options)
{
    CtlSession session(options);
    int rc = EXIT_OK;
    TClassDeviceR27QD* dongle = StartWithDongle(session, &rc);
    if (!dongle)
        return rc;
    Print(options, DescribeDongle(*dongle));
    return EXIT_OK;
}

int RunDongleSet(const CtlOptions& options, const QStringList& assignments)
{
    if (assignments.isEmpty()) {
        CtlOutput::Error("dongle set needs at least one KEY=VALUE (see quorvexctl dongle --help)");
        return EXIT_USAGE;
    }
    // Every assignment is checked before the dongle is touched.
    DongleProfile probe = DefaultDongleProfile(0);
    for (const QString& a : assignments) {
        QString error;
        if (!ApplyDongleSetting(a, &probe, &error)) {
            CtlOutput::Error(error);
            return EXIT_USAGE;
        }
    }
    // Declared before the session, so the session is destroyed first and the desktop recorder
    // stays installed for the whole of its life.
    DesktopScope desktop(options.simulate);
    CtlSession session(options);
    int rc = EXIT_OK;
    TClassDeviceR27QD* dongle = StartWithDongle(session, &rc);
    if (!dongle)
        return rc;
    // The stored profiles are loaded and the dongle's active profile selected before editing, in
    // the same order the other dongle commands use.
    dongle->LoadDongleProfiles(-1);
    dongle->SelectProfile(dongle->ActiveProfile);
    for (const QString& a : assignments) {
        QString error;
        // Errors are ignored here because every assignment already passed on the probe.
        ApplyDongleSetting(a, &dongle->CurrentRecord(), &error);
    }
    return ApplyAndPrint(options, *dongle, desktop, [dongle] {
        // The current profile is marked as applied before it is written.
        dongle->AppliedProfile = dongle->CurrentProfile;
        return dongle->WriteDongleProfile(true, false);
    });
}

int RunDongleReset(const CtlOptions& options)
{
    DesktopScope desktop(options.simulate);
    CtlSession session(options);
    int rc = EXIT_OK;
    TClassDeviceR27QD* dongle = StartWithDongle(session, &rc);
    if (!dongle)
        return rc;
    dongle->LoadDongleProfiles(-1);
    dongle->SelectProfile(dongle->ActiveProfile);
    return ApplyAndPrint(options, *dongle, desktop, [dongle] {
        // Defaults replace the current profile inside the callback, so the profile is reset only
        // when ApplyAndPrint runs the write.
        dongle->DefaultDongleProfiles(dongle->CurrentProfile);
        return dongle->WriteDongleProfile(true, true);
    });
}

int RunDongleButton(const CtlOptions& options, const QString& number, const QString& function,
                    const QString& entry)
{
    bool ok = false;
    const int n = number.toInt(&ok);
    // Buttons are numbered from 1 on the command line and stored from 0; e.g. "5" becomes button
    // index 4.
    if (!ok || n < 1 || n > DONGLE_BUTTON_COUNT) {
        CtlOutput::Error(QString("the button is a number from 1 to 16, not \"%1\"").arg(number));
        return EXIT_USAGE;
    }
    const QByteArray name = function.toLatin1();
    // The function is looked up by its Latin-1 name; an unknown name yields null and a usage
    // error.
    const KeyActionBlock* block = FindKeyFunction(std::string_view(name.constData(), static_cast<size_t>(name.size())));
    if (!block) {
        CtlOutput::Error(QString("unknown function \"%1\" (quorvexctl functions lists them)").arg(function));
        return EXIT_USAGE;
    }
    // Launch and text functions need an entry after them; every other function must have none, and
    // all these checks happen before the device is opened.
    const bool launch = function == "AssignLaunch";
    const bool text = function == "AssignString";
    // The functions that take their details from one of the program's dialogs.
    static const char* const kDialogFunctions[] = {"MacroSelect", "MacroManagement", "HotKey", "MouseBtnRepeat",
                                                   "KeyboardRepeat"};
    for (const char* d : kDialogFunctions)
        if (function == QLatin1String(d)) {
            CtlOutput::Error(QString("%1 needs the program's dialog; it cannot be assigned here").arg(function));
            return EXIT_USAGE;
        }
    if ((launch || text) && entry.isEmpty()) {
        CtlOutput::Error(QString("%1 needs %2 after it").arg(function, launch ? "a program path" : "a text"));
        return EXIT_USAGE;
    }
    if (!launch && !text && !entry.isEmpty()) {
        CtlOutput::Error(QString("%1 takes nothing after it").arg(function));
        return EXIT_USAGE;
    }

    DesktopScope desktop(options.simulate);
    CtlSession session(options);
    int rc = EXIT_OK;
    TClassDeviceR27QD* dongle = StartWithDongle(session, &rc);
    if (!dongle)
        return rc;
    // As in the key assignment menu: hidden items and those the dongle
    // does not support are not offered.
    const int item = FindMenuItem(std::string_view(name.constData(), static_cast<size_t>(name.size())));
    // A name that is not in the menu gives a negative item and skips this check.
    if (item >= 0 && !IsMenuItemReachable(KeyAssignmentMenu(), item, MenuCapabilitiesOf(*dongle))) {
        CtlOutput::Error(QString("%1 is not offered for the R27QD").arg(function));
        return EXIT_USAGE;
    }
    dongle->LoadDongleProfiles(-1);
    dongle->SelectProfile(dongle->ActiveProfile);
    const int button = n - 1;
    KeyActionBlock action = *block;
    constexpr uint8_t LEFT_CLICK_ID = 13;
    // Assigning anything but Left Click is refused when no other button keeps Left Click.
    if (action.FunctionId != LEFT_CLICK_ID && !dongle->HasOtherLeftClick(button)) {
        CtlOutput::Error(QString("button %1 is the only \"Left Click\"; a mouse must keep one").arg(n));
        return EXIT_FAILURE_OTHER;
    }
    KeyAssignmentRecord* rec = dongle->GetKeyAssignment(button, -1);
    if (launch || text) {
        // The entry is cut to ENTRY_CHARS characters and stored in the button's own slot, whose
        // number is written into the block's first step.
        QString* target = launch ? dongle->GetLaunchEntry(button, nullptr, -1) : dongle->GetTextEntry(button, nullptr, -1);
        *target = entry.left(ENTRY_CHARS);
        // The slot is the button: the dongle reports it when the button is pressed.
        action.Steps[0] = WithEntrySlot(action.Steps[0], button);
    }
    // Only the record's action is replaced, with the copy that carries the slot; the rest of the
    // record stays as loaded.
    rec->Action = action;
    return ApplyAndPrint(options, *dongle, desktop, [dongle] {
        dongle->AppliedProfile = dongle->CurrentProfile;
        return dongle->WriteDongleProfile(true, false);
    });
}
