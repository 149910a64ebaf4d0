/*
 * Implements the device library's firmware update callbacks for one page of the update window.
 * State texts and a per-cent bar go to two named elements of the page, and the confirmation
 * question and file error go to the program's hint box. The library's own progress range is kept
 * here and scaled, so the bar's range is always 0..BAR_MAX and restarts at zero with each new
 * range.
 */
#include "dialogs/update/update_page_progress.h"

#include "devices/t_class_device.h"
#include "dialogs/dialog_host.h"
#include "dialogs/form_hint.h"
#include "dialogs/forms.h"
#include "platform/qel_text.h"
#include "skin/names/skin_names.h"
#include "skin/t_skin.h"

#include <algorithm>

namespace {

constexpr int TEXT_CONFIRM_UPDATE = 221;
constexpr int TEXT_FILE_ERROR = 220;

QString DeviceName(TClassDevice& device)
{
    QString name;
    device.GetDeviceName(name);
    return name;
}

} // namespace

QString DeviceWithImageVersion(TClassDevice& device)
{
    // A negative version shows as three dashes instead of being cast to an unsigned version
    // number.
    const int v = device.FirmwareFileVersion;
    return QStringLiteral("%1(V: %2)")
        .arg(DeviceName(device), v < 0 ? QStringLiteral("---") : QelVersionText(static_cast<uint16_t>(v)));
}

UpdatePageProgress::UpdatePageProgress(TSkin* page, const QString& stateElement, const QString& progressElement)
    : page_(page), state_(stateElement), bar_(progressElement)
{
}

void UpdatePageProgress::ShowUpdateState(int textId)
{
    if (page_)
        page_->SetButtonText(state_, DialogText(textId));
}

void UpdatePageProgress::SetUpdateProgressRange(int min, int max, int value)
{
    min_ = min;
    max_ = max;
    // The library's range is stored, not given to the bar, so ShowPercent can scale any phase onto
    // 0..BAR_MAX.
    if (page_)
        page_->SetProgressRange(bar_, 0, BAR_MAX, 0);
    ShowPercent(value);
}

void UpdatePageProgress::SetUpdateProgress(int value)
{
    ShowPercent(value);
}

void UpdatePageProgress::FinishUpdateProgress()
{
    if (page_)
        page_->SetProgressValue(bar_, BAR_MAX);
}

void UpdatePageProgress::ShowPercent(int value)
{
    if (!page_)
        return;
    // Worked in 64 bits so that a wide range cannot overflow. Values outside min..max clamp to its
    // ends, and an empty or inverted range shows 0. Example: range 200..1200 with value 700 gives
    // 500 * 100 / 1000 = 50.
    const int64_t span = int64_t{max_} - min_;
    const int64_t done = std::clamp<int64_t>(int64_t{value} - min_, 0, std::max<int64_t>(span, 0));
    page_->SetProgressValue(bar_, span > 0 ? static_cast<int>(done * BAR_MAX / span) : 0);
}

bool UpdatePageProgress::ConfirmUpdate(TClassDevice& device, const FirmwareFileCheck& file)
{
    // Without the message box nobody could say yes: nothing is written.
    TFormHint* box = FormHint();
    if (!box)
        return false;
    const QString version =
        file.NameVersion < 0 ? QStringLiteral("---") : QelVersionText(static_cast<uint16_t>(file.NameVersion));
    const QString question = DialogText(TEXT_CONFIRM_UPDATE) + QStringLiteral("\n\n(FW: %1)").arg(version);
    // Only a result of 1 from the message box counts as yes; any other answer declines the update.
    return box->ShowSkinMessage(skin_names::message::FILE_NAME, question, DeviceName(device), QString()) == 1;
}

void UpdatePageProgress::ShowFileError(TClassDevice& device, const FirmwareFileCheck& file)
{
    // The reason goes on the small third line: "file error" alone leaves the
    // user guessing between a wrong name, a damaged file and another model.
    if (TFormHint* box = FormHint())
        box->ShowSkinMessage(skin_names::message_hint::FILE_NAME, DialogText(TEXT_FILE_ERROR), DeviceName(device),
                             file.Error);
}
