#pragma once
// Asks the user for the client program with a file-open dialog.

#include <optional>

#include <QString>

class QWidget;

// The full path of the chosen file, or nothing when the user cancels.
std::optional<QString> ChooseClientPath(QWidget* parent, const QString& currentPath);
