/*
 * Parses fault text into entries and arms them on simulated devices. One table drives all of it,
 * pairing each fault name with a value kind, a setter on SimFaults and a help line.
 * ParseSimFaultOptions splits on commas and whitespace, takes an optional device prefix before a
 * colon and a value after an equals sign, and checks each part. On the first bad entry it returns
 * false and leaves *out untouched. ArmSimFaults parses everything before arming anything, and
 * SimFaultOptionHelp renders the same table.
 */
#include "sim/sim_fault_options.h"

#include "platform/set_error.h"
#include "sim/sim_backend.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The kind fixes a value's upper limit through MaxOf. Only Flag allows the value to be left out.
enum class Kind { Count, Flag, Millis, ReportId, Address, Block };

using Arm = void (*)(SimFaults&, int);

struct FaultName {
    const char* name;
    Kind kind;
    // Captureless lambdas convert to this plain function pointer, which lets the table be
    // constexpr.
    Arm arm;
    const char* help;
};

// The one list of names and what each sets.
constexpr FaultName FAULT_NAMES[] = {
    {"lost", Kind::Count, [](SimFaults& f, int v) { f.dropReplies = v; }, "the next N replies are never sent"},
    {"delay", Kind::Millis, [](SimFaults& f, int v) { f.replyDelayMs = v; },
     "every reply and event arrives N ms late"},
    {"other-code-first", Kind::Count, [](SimFaults& f, int v) { f.otherCodeFirst = v; },
     "the next N replies come after a report with another code"},
    {"short-reply", Kind::Count, [](SimFaults& f, int v) { f.wrongReplyLength = v; },
     "the next N replies are one byte short"},
    {"unplug-at", Kind::Count, [](SimFaults& f, int v) { f.unplugOnWrite = v; },
     "the Nth next output report unplugs the device"},
    {"replug", Kind::Flag, [](SimFaults& f, int v) { f.replugAfterUnplug = v != 0; },
     "an unplugged device comes back at once under a new identity"},
    {"fail-get-feature", Kind::ReportId,
     [](SimFaults& f, int v) { f.failGetFeature.insert(static_cast<uint8_t>(v)); },
     "reads of feature report N fail (repeatable)"},
    {"fail-set-feature", Kind::ReportId,
     [](SimFaults& f, int v) { f.failSetFeature.insert(static_cast<uint8_t>(v)); },
     "writes of feature report N fail (repeatable)"},
    {"fail-writes", Kind::Flag, [](SimFaults& f, int v) { f.failWrites = v != 0; }, "every output report is refused"},
    {"unplug-at-feature", Kind::Count, [](SimFaults& f, int v) { f.unplugOnFeature = v; },
     "the Nth next feature report unplugs the device"},
    {"refuse-handshake", Kind::Block,
     [](SimFaults& f, int v) {
         // Sets the block and ensures at least one refusal. A larger count armed earlier, such as
         // refuse-handshakes=3, stays 3.
         f.refuseHandshakeBlock = v;
         f.refuseHandshakes = std::max(f.refuseHandshakes, 1);
     },
     "the loader refuses handshake block N (0..8), once unless refuse-handshakes says more"},
    {"refuse-handshakes", Kind::Count, [](SimFaults& f, int v) { f.refuseHandshakes = v; },
     "... in the next N handshakes"},
    {"not-ready", Kind::Count, [](SimFaults& f, int v) { f.loaderNotReady = v; },
     "the loader's next N answers say not ready"},
    {"bad-answer-sum", Kind::Count, [](SimFaults& f, int v) { f.loaderBadAnswerSum = v; },
     "the loader's next N answers carry a wrong sum"},
    {"bad-answer-address", Kind::Count, [](SimFaults& f, int v) { f.loaderBadAnswerAddress = v; },
     "the loader's next N answers name another address"},
    {"flash-error-at", Kind::Address, [](SimFaults& f, int v) { f.loaderErrorAddress = v; },
     "the loader answers a flash error at address N"},
    {"verify-mismatch", Kind::Count, [](SimFaults& f, int v) { f.loaderVerifyMismatch = v; },
     "the loader's next N verify answers differ from the flash"},
    {"no-reenumeration", Kind::Flag, [](SimFaults& f, int v) { f.loaderNoReenumeration = v != 0; },
     "after a firmware transfer the keyboard never comes back"},
    {"return-delay", Kind::Millis, [](SimFaults& f, int v) { f.loaderReturnDelayMs = v; },
     "N ms from leaving the loader to coming back"},
    {"return-old-version", Kind::Flag, [](SimFaults& f, int v) { f.loaderReturnOldVersion = v != 0; },
     "after a transfer the keyboard comes back at its old version"},
    {"busy", Kind::Count, [](SimFaults& f, int v) { f.dongleBusyPolls = v; },
     "the dongle answers busy to N polls of every command"},
    {"stuck-busy", Kind::Flag, [](SimFaults& f, int v) { f.dongleStuckBusy = v != 0; },
     "the dongle never finishes a command"},
    {"wrong-read-data", Kind::Count, [](SimFaults& f, int v) { f.dongleWrongReadData = v; },
     "the dongle's next N memory reads have a byte changed"},
    {"status-without-mode", Kind::Flag, [](SimFaults& f, int v) { f.dongleStatusWithoutMode = v != 0; },
     "the dongle's status record lacks the mode byte"},
};

const FaultName* FindName(const QString& name)
{
    // Linear scan with an exact, case-sensitive match; null for an unknown name.
    for (const FaultName& f : FAULT_NAMES)
        if (name == QLatin1String(f.name))
            return &f;
    return nullptr;
}

// Largest value of each kind: counts and delays stay far below what would
// overflow the simulator's arithmetic or stall a run for hours.
int MaxOf(Kind kind)
{
    switch (kind) {
    case Kind::Count: return 1000000;
    case Kind::Flag: return 1;
    case Kind::Millis: return 600000;
    case Kind::ReportId: return 255;
    case Kind::Address: return 0xFFFF;
    case Kind::Block: return 8;
    }
    // Reached only for a value outside the enumerators, so that every path returns.
    return 0;
}

} // namespace

bool ParseSimFaultOptions(const QString& text, std::vector<SimFaultEntry>* out, QString* error)
{
    std::vector<SimFaultEntry> entries;
    // Built once per process. "a, b" and "a b" split alike, and empty pieces are skipped, so empty
    // text yields no entries and succeeds.
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    for (const QString& raw : text.split(separators, Qt::SkipEmptyParts)) {
        SimFaultEntry e;
        QString rest = raw;
        // Only the first colon separates the device, which must be exactly "keyboard" or "dongle".
        const qsizetype colon = rest.indexOf(QLatin1Char(':'));
        if (colon >= 0) {
            e.device = rest.left(colon);
            rest = rest.mid(colon + 1);
            if (e.device != QLatin1String("keyboard") && e.device != QLatin1String("dongle")) {
                SetError(error, QStringLiteral("\"%1\": no simulated device is called \"%2\" (keyboard, dongle)")
                                    .arg(raw, e.device));
                return false;
            }
        }
        const qsizetype eq = rest.indexOf(QLatin1Char('='));
        // Without '=', the whole remainder is the name.
        e.name = eq >= 0 ? rest.left(eq) : rest;
        const FaultName* f = FindName(e.name);
        if (!f) {
            SetError(error, QStringLiteral("\"%1\": no fault is called \"%2\"").arg(raw, e.name));
            return false;
        }
        if (eq < 0) {
            if (f->kind != Kind::Flag) {
                SetError(error, QStringLiteral("\"%1\": the fault needs a value (%2=N)").arg(raw, e.name));
                return false;
            }
            // A flag given alone means 1; writing flag=0 clears it.
            e.value = 1;
        } else {
            bool ok = false;
            // Base 0 lets Qt choose the base from the prefix, so "0x1F" reads as 31.
            const qlonglong v = rest.mid(eq + 1).toLongLong(&ok, 0);
            // delay=700000 exceeds the 600000 ms limit and fails, and refuse-handshake=9 exceeds
            // the block limit of 8.
            if (!ok || v < 0 || v > MaxOf(f->kind)) {
                SetError(error, QStringLiteral("\"%1\": the value must be a number from 0 to %2")
                                    .arg(raw)
                                    .arg(MaxOf(f->kind)));
                return false;
            }
            e.value = static_cast<int>(v);
        }
        entries.push_back(e);
    }
    // out may be null to only validate. On failure the function returns earlier and *out is never
    // touched.
    if (out)
        *out = std::move(entries);
    return true;
}

void ArmSimFault(SimFaults& faults, const SimFaultEntry& entry)
{
    // Unknown names are ignored here rather than reported.
    if (const FaultName* f = FindName(entry.name))
        f->arm(faults, entry.value);
}

bool ArmSimFaults(SimBackend& backend, const QString& text, QString* error)
{
    std::vector<SimFaultEntry> entries;
    if (!ParseSimFaultOptions(text, &entries, error))
        return false;
    // Entries arm in text order, so a later entry with the same name overwrites an earlier one,
    // except the report-id faults, which add to a set.
    for (const SimFaultEntry& e : entries)
        for (const auto& d : backend.Devices())
            if (e.device.isEmpty() || e.device == d->Name())
                ArmSimFault(d->Faults(), e);
    return true;
}

QStringList SimFaultOptionHelp()
{
    QStringList lines;
    for (const FaultName& f : FAULT_NAMES) {
        const QString form = f.kind == Kind::Flag ? QString::fromLatin1(f.name)
                                                  : QString::fromLatin1(f.name) + QStringLiteral("=N");
        // A width of -22 left-aligns the form in 22 columns before the help text.
        lines << QStringLiteral("%1  %2").arg(form, -22).arg(QLatin1String(f.help));
    }
    return lines;
}
