// The language's texts and font on the main window, its menus and the pages.
#include "app/shell/form1.h"

#include "devices/device_table.h"
#include "app/shell/key_assignment_menu.h"
#include "app/texts/languages.h"
#include "platform/qel_files.h"
#include "skin/t_skin.h"

// Stores the name and charset, changes only the family of the window font, then passes both to the
// main skin and to each device's pages.
void TForm1::ApplyLanguageFont(const QString& fontName, int charset)
{
    fontName_ = fontName;
    fontCharset_ = charset;
    QFont f = font();
    f.setFamily(fontName);
    setFont(f);
    if (mainSkin_)
        mainSkin_->SetFont(fontName, charset, true);
    for (int i = 0; i < DeviceCount; ++i)
        if (TClassDevice* d = DeviceTable[static_cast<size_t>(i)])
            d->SetPageFont(fontName, charset);
}

// Relabels the tray actions, the key menu, the skin elements and each device's pages from GetText;
// without a main skin, only the skin part is skipped.
void TForm1::ApplyLanguageTexts()
{
    if (configAction_)
        configAction_->setText(GetText(5));
    if (exitAction_)
        exitAction_->setText(GetText(6));
    if (buttonConfig_)
        buttonConfig_->Relabel(GetText);
    RefreshProfileMenu();
    if (mainSkin_) {
        TSkin* s = mainSkin_;
        s->SetButtonText("Language", GetText(1));
        s->SetButtonText("Profile Management", GetText(198));
        TClassDevice* d = DeviceAt(ActiveDeviceIndex);
        // Without an active device every tab gets the text for id -1.
        for (int k = 0; k < 4; ++k)
            s->SetButtonText(QStringLiteral("Page%1").arg(k + 1), GetText(d ? d->GetPageId(k) : -1));
        RefreshDeviceCaptions();
        // Two lines: "DEMO" or empty, then the program version.
        s->SetButtonText("SW Version",
                         QStringLiteral("%1\n%2").arg(options_.demo ? QStringLiteral("DEMO") : QString(),
                                                      QelGetFileVersion()));
        // Skin element names paired with their text ids.
        const std::pair<const char*, int> texts[] = {{"Ok", 80},      {"Apply", 83},  {"Cancel", 82},
                                                     {"Reset", 84},   {"Import", 166}, {"Export", 167},
                                                     {"Light Sync", 182}, {"RESET DEFAULT", 90}};
        for (const auto& [name, id] : texts)
            s->SetButtonText(QLatin1String(name), GetText(id));
        s->SetButtonText("Web", WebSite);
        RefreshUpdateElements();
    }
    for (int i = 0; i < DeviceCount; ++i)
        if (TClassDevice* d = DeviceTable[static_cast<size_t>(i)])
            d->RefreshTexts();
}
