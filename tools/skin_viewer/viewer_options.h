// Command line of the skin viewer.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

struct ViewerOptions {
    QString folder;
    QString file;
    QString shot;      // save a picture of the window here and quit
    int delayMs = 300; // before the picture is taken
    bool dump = false;
    bool names = false; // each element shows its name
    QString font;
    std::vector<std::pair<QString, QString>> captions;
    QStringList checks;
    QStringList downs;
    QStringList disabled;
    QStringList hidden;
    std::vector<std::pair<QString, std::vector<int>>> sliders;   // min, max, position
    std::vector<std::pair<QString, std::vector<int>>> spins;     // min, max, value
    std::vector<std::pair<QString, std::vector<int>>> progress;  // value, threshold
    std::vector<std::pair<QString, QString>> colorBoxes;         // RRGGBB
    QString hover; // shown as if the mouse rested on it
};

// Fills options from the arguments; on failure returns the message to show.
std::optional<QString> ParseViewerOptions(const QStringList& arguments, ViewerOptions* options);
