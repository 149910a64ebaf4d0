// A language state of its own for each test: the built-in tables, a private
// configuration folder, a chosen desktop locale and a chosen list of
// installed fonts, so tests never depend on the machine's settings.
#pragma once

#include "app/texts/language_listener.h"
#include "app/texts/languages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

// Records what the windows would have been told, in order.
class RecordingListener : public LanguageListener {
public:
    void ApplyLanguageFont(const QString& fontName, int charset) override
    {
        calls.push_back("font " + fontName.toStdString() + " " + std::to_string(charset));
    }
    void ApplyLanguageTexts() override { calls.push_back("texts"); }
    void LanguageSwitched() override { calls.push_back("switched"); }
    std::vector<std::string> calls;
};

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config_.isValid());
        ASSERT_TRUE(fonts_.isValid());
        QString error;
        ASSERT_TRUE(lang_.LoadTables(&error)) << error.toStdString();
        lang_.SetConfigFolder(config_.path() + "/");
        lang_.SetFontFolder(fonts_.path() + "/");
        lang_.SetSystemLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        lang_.SetInstalledFontsSource([this] { return installed_; });
        lang_.AddListener(&listener_);
    }
    void TearDown() override
    {
        lang_.RemoveListener(&listener_);
        lang_.ApplyLanguageFont(true); // drops a private font a test added
    }

    QString IniPath() const { return config_.path() + "/config_main.ini"; }
    void WriteIni(const QByteArray& text)
    {
        QFile f(IniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray ReadIni() const
    {
        QFile f(IniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Reads the saved setting and chooses, as start-up does.
    void StartUp(const QLocale& system)
    {
        lang_.SetSystemLocale(system);
        QString error;
        ASSERT_TRUE(lang_.Start(config_.path() + "/", &error)) << error.toStdString();
    }
    int ActiveTag() const { return lang_.TextTable() ? lang_.TextTable()->Tag() : -100; }

    QTemporaryDir config_;
    QTemporaryDir fonts_;
    QStringList installed_;
    RecordingListener listener_;
    TLanguages lang_;
};
