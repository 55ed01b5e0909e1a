#include "lookup/zipseek/kanakey.h"

namespace lookup::zipseek {

namespace {
// Position i of either key text stands for the kana at position i.
const QString kKana = QStringLiteral("ﾇﾌｱｳｴｵﾔﾕﾖﾜﾎﾍﾀﾃｲｽｶﾝﾅﾆﾗｾﾁﾄｼﾊｷｸﾏﾉﾘﾚｹﾑﾂｻｿﾋｺﾐﾓﾈﾙﾒﾛ");
const QString kUnshifted = QStringLiteral("1234567890-^qwertyuiopasdfghjkl;:]zxcvbnm,./\\");
const QString kShifted = QStringLiteral("1234567890-^QWERTYUIOPASDFGHJKL;:]ZXCVBNM,./\\");
} // namespace

QString GetKanaKey(const char16_t &code)
{
    const QChar c(code);
    if (kKana.contains(c))
        return QString(c);
    qsizetype i = kUnshifted.indexOf(c);
    if (i < 0)
        i = kShifted.indexOf(c);
    return i < 0 ? QString() : QString(kKana.at(i));
}

} // namespace lookup::zipseek
