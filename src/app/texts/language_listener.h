// What the windows do when the language or its font changes. The main window
// implements it (menus, main skin, device pages); the language state only
// decides what to show and calls every registered listener in order.
#pragma once

#include <QString>

class LanguageListener {
public:
    virtual ~LanguageListener() = default;

    // The chosen font goes on the window, its skin's captions and every
    // device's pages (SetPageFont), with this charset.
    virtual void ApplyLanguageFont(const QString& fontName, int charset) = 0;
    // The current texts go on the menus, the main skin and the device pages.
    virtual void ApplyLanguageTexts() = 0;
    // Last step of a language switch: show the current page again so its
    // caption follows (SelectDevicePage (-1)).
    virtual void LanguageSwitched() {}
};
