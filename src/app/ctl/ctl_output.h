// Results of the command-line tool, as text for people or as JSON for scripts.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <string_view>

enum ExitCode : int {
    EXIT_OK = 0,
    EXIT_FAILURE_OTHER = 1,
    EXIT_USAGE = 2,
    EXIT_NO_DEVICE = 3,
    EXIT_INVALID_FILE = 4,
};

// The tables' ASCII names as text.
QString LatinText(std::string_view text);

class CtlOutput {
public:
    explicit CtlOutput(bool json) : json_(json) {}
    bool Json() const { return json_; }

    // Prints an object: as indented JSON, or as "key: value" lines.
    void Print(const QJsonObject& object) const;
    void Print(const QJsonArray& array, const QString& emptyText) const;
    // Messages go to stderr in both modes.
    static void Error(const QString& text);
    static void Note(const QString& text);

private:
    bool json_;
};
