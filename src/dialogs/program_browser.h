// The file dialog that picks a program for a profile link or a key.
#pragma once

#include <QString>

#include <memory>

class QFileDialog;
class QWidget;

// A dialog listing folders and executable files, starting at current (its
// folder, or the home folder when current names none).
std::unique_ptr<QFileDialog> CreateProgramBrowser(QWidget* parent, const QString& current);

// Runs it: the chosen program, or an empty text when the user cancelled.
QString BrowseForProgram(QWidget* parent, const QString& current);
