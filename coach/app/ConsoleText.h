#pragma once
// The agent's console lines and the saved console are 8-bit texts. They are
// shown and saved as UTF-8; bytes that are not valid UTF-8 (a log from an
// older system) are read as Latin-1, so no byte is ever dropped.

#include <QByteArray>
#include <QString>

#include <string_view>

QString ConsoleText(std::string_view bytes);
QString ConsoleText(const QByteArray& bytes);
