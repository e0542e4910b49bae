// Code page 1251 through Qt's string converters.
#include "Text1251.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr const char* CodePage = "windows-1251";

}  // namespace

QString FromCp1251(const std::string& text)
{
    // A new decoder on each call, so no partial byte sequence carries from one text to the next.
    QStringDecoder decoder(CodePage);
    return decoder.decode(QByteArrayView(text.data(), qsizetype(text.size())));
}

std::string ToCp1251(const QString& text)
{
    QStringEncoder encoder(CodePage);
    const QByteArray bytes = encoder.encode(text);
    // The length is passed, so zero bytes in the encoded text are kept.
    return std::string(bytes.constData(), size_t(bytes.size()));
}
