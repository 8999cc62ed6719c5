/*
 * Turns 8-bit console bytes into a QString, trying plain ASCII first, then UTF-8 and finally
 * Latin-1 for the whole text.
 */
#include "ConsoleText.h"

#include <QStringDecoder>

QString ConsoleText(std::string_view bytes)
{
    bool ascii = true;
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    const auto size = static_cast<qsizetype>(bytes.size());
    if (ascii)
        return QString::fromLatin1(bytes.data(), size);
    // Stateless makes a sequence cut off at the end count as an error, so it reaches the Latin-1
    // fallback.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes.data(), size));
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes.data(), size);
}

QString ConsoleText(const QByteArray& bytes)
{
    return ConsoleText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
