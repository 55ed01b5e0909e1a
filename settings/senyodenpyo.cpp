/*
 * Derives picture file names for the pre-printed sheet models from a fixed table and supplies the
 * catalogue's texts. The full list and the lookup by number share picturesOf, so they cannot
 * disagree on a name.
 */
#include "settings/senyodenpyo.h"

#include <array>
#include <cmath>

namespace settings {

namespace {

// Position matters: a catalogue number is turned into an index here, so inserting a model shifts
// the pictures of those after it.
constexpr std::array<const char *, 16> kModels = {
    "D-401", "D-402", "D-403", "B-401", "B-402", "B-403", "B-404", "B-405",
    "B-601", "D-501", "B-501", "E-401", "K-401", "W-401", "LG-401", "LG-402",
};

伝票画像 picturesOf(const QString &model)
{
    const QString stem = model.toLower().remove(QLatin1Char('-'));
    return {model, stem + QStringLiteral("k.jpg"), stem + QStringLiteral(".jpg")};
}

} // namespace

QList<伝票画像> 伝票画像一覧()
{
    QList<伝票画像> r;
    for (const char *m : kModels)
        r << picturesOf(QString::fromLatin1(m));
    return r;
}

std::optional<伝票画像> 伝票画像for(const db::Value &no)
{
    if (no.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = no.toDouble(&ok);
    if (!ok || d != std::floor(d) || d < 1 || d > 2 * double(kModels.size()))
        return std::nullopt;
    // Numbers 3 and 4 both give index 1, D-402, since (4 - 1) / 2 drops its remainder.
    return picturesOf(QString::fromLatin1(kModels[std::size_t((qint64(d) - 1) / 2)]));
}

QString 専用伝票説明()
{
    return QStringLiteral("下表はナルボの専用伝票リストです。"
                          "左端の列にチェックのある伝票は、ナルボの他の販売管理プログラムでもお使いいただけます。"
                          "明細行をダブルクリックすると伝票フォームが見れます。   "
                          "伝票の規格、価格は変更される場合もあります。最新情報はナルボのホームページで確認して下さい。");
}

QString 伝票イメージ説明(const QString &伝票区分, const QString &伝票名, const QString &備考)
{
    return 伝票区分 + QStringLiteral("  ") + 伝票名 + QStringLiteral("\r\n") + 備考;
}

} // namespace settings
