// What a device's view keeps so that its pages can be built the first time
// they are shown rather than with the window: where they go, from which
// skin folder, and the state a page built later must take over (visibility
// and font). Page files are checked when the view is laid out, so a broken
// installation is still named at start-up.
#pragma once

#include "skin/skin_definition.h"
#include "skin/t_skin.h"

#include <QLatin1String>
#include <QPoint>
#include <QString>

#include <array>
#include <cstddef>
#include <memory>
#include <utility>

template <int N>
class DeferredPages {
public:
    bool LayOut(const QString& skinFolder, const std::array<const char*, N>& files, int left, int top)
    {
        Clear();
        for (const char* file : files)
            if (!SkinFilesPresent(ReadSkinDefinitionFile(skinFolder, QLatin1String(file))))
                return false;
        folder_ = skinFolder;
        origin_ = QPoint(left, top);
        laidOut_ = true;
        return true;
    }
    void Clear()
    {
        failed_.fill(false);
        laidOut_ = false;
    }
    // Laid out, a page of this view, and not failed before.
    bool MayBuild(int page) const
    {
        return laidOut_ && page >= 0 && page < N && !failed_[static_cast<size_t>(page)];
    }
    // The page made from its file where the layout put it; null (and the
    // page not tried again) when that fails.
    std::unique_ptr<TSkin> Create(int page, const std::array<const char*, N>& files, QWidget* owner,
                                  OnSkinClick onClick)
    {
        std::unique_ptr<TSkin> made(TSkin::CreateOnForm(folder_, QLatin1String(files[static_cast<size_t>(page)]),
                                                        owner, std::move(onClick), origin_));
        if (!made)
            failed_[static_cast<size_t>(page)] = true;
        return made;
    }

    const QString& Folder() const { return folder_; }
    QPoint Origin() const { return origin_; }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    void SetFont(const QString& fontName, int charset)
    {
        // An empty name keeps the font, as the skins do.
        if (!fontName.isEmpty())
            fontName_ = fontName;
        charset_ = charset;
        fontGiven_ = true;
    }
    // Gives a page built now the font the view was told about before.
    void ApplyFont(TSkin* page) const
    {
        if (fontGiven_)
            page->SetFont(fontName_, charset_);
    }

private:
    std::array<bool, static_cast<size_t>(N)> failed_{};
    bool laidOut_ = false;
    QString folder_;
    QPoint origin_;
    bool visible_ = true;
    bool fontGiven_ = false;
    QString fontName_;
    int charset_ = 0;
};
