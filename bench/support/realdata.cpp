/*
 * Builds random customers and products by drawing entries from fixed word tables. For each record
 * the written forms are joined into a name and the matching kana into a reading, and typedReading
 * then leaves the reading in hiragana or turns it into one of the two katakana forms. All draws,
 * including those a caller makes through rng(), come from the Generator's single engine, so
 * adding, removing or moving one draw changes everything a given seed yields after it.
 */
#include "bench/support/realdata.h"

#include "lookup/kana.h"

namespace bench_data {

namespace {

// A written form and its hiragana reading, kept as a pair so that one draw selects both and they
// cannot drift apart.
struct Word
{
    const char16_t *text;
    const char16_t *reading;
};

const Word kSurnames[] = {
    {u"佐藤", u"さとう"}, {u"鈴木", u"すずき"}, {u"高橋", u"たかはし"}, {u"田中", u"たなか"},
    {u"伊藤", u"いとう"}, {u"渡辺", u"わたなべ"}, {u"山本", u"やまもと"}, {u"中村", u"なかむら"},
    {u"小林", u"こばやし"}, {u"加藤", u"かとう"}, {u"吉田", u"よしだ"}, {u"山田", u"やまだ"},
    {u"佐々木", u"ささき"}, {u"山口", u"やまぐち"}, {u"松本", u"まつもと"}, {u"井上", u"いのうえ"},
    {u"木村", u"きむら"}, {u"林", u"はやし"}, {u"斎藤", u"さいとう"}, {u"清水", u"しみず"},
    {u"山崎", u"やまざき"}, {u"森", u"もり"}, {u"池田", u"いけだ"}, {u"橋本", u"はしもと"},
    {u"阿部", u"あべ"}, {u"石川", u"いしかわ"}, {u"前田", u"まえだ"}, {u"藤田", u"ふじた"},
    {u"小川", u"おがわ"}, {u"岡田", u"おかだ"}, {u"後藤", u"ごとう"}, {u"長谷川", u"はせがわ"},
    {u"村上", u"むらかみ"}, {u"近藤", u"こんどう"}, {u"坂本", u"さかもと"}, {u"遠藤", u"えんどう"},
    {u"青木", u"あおき"}, {u"藤井", u"ふじい"}, {u"西村", u"にしむら"}, {u"福田", u"ふくだ"},
    {u"太田", u"おおた"}, {u"三浦", u"みうら"}, {u"藤原", u"ふじわら"}, {u"岡本", u"おかもと"},
    {u"松田", u"まつだ"}, {u"中川", u"なかがわ"}, {u"原田", u"はらだ"}, {u"和田", u"わだ"},
    {u"上野", u"うえの"}, {u"野口", u"のぐち"}, {u"菅原", u"すがわら"}, {u"武田", u"たけだ"},
};
const Word kGivenNames[] = {
    {u"太郎", u"たろう"}, {u"花子", u"はなこ"}, {u"健一", u"けんいち"}, {u"美咲", u"みさき"},
    {u"翔太", u"しょうた"}, {u"由美", u"ゆみ"}, {u"浩", u"ひろし"}, {u"誠", u"まこと"},
    {u"直樹", u"なおき"}, {u"恵子", u"けいこ"}, {u"大輔", u"だいすけ"}, {u"陽子", u"ようこ"},
    {u"和也", u"かずや"}, {u"智子", u"ともこ"}, {u"拓也", u"たくや"}, {u"真由美", u"まゆみ"},
    {u"隆", u"たかし"}, {u"裕子", u"ゆうこ"}, {u"修", u"おさむ"}, {u"千尋", u"ちひろ"},
};
const Word kTrades[] = {
    {u"商店", u"しょうてん"}, {u"工業", u"こうぎょう"}, {u"製作所", u"せいさくしょ"}, {u"物産", u"ぶっさん"},
    {u"食品", u"しょくひん"}, {u"建設", u"けんせつ"}, {u"電機", u"でんき"}, {u"商事", u"しょうじ"},
    {u"酒店", u"さかてん"}, {u"印刷", u"いんさつ"}, {u"運輸", u"うんゆ"}, {u"設備", u"せつび"},
    {u"水産", u"すいさん"}, {u"園芸", u"えんげい"}, {u"薬局", u"やっきょく"}, {u"自動車", u"じどうしゃ"},
};
const Word kPlaces[] = {
    {u"東邦", u"とうほう"}, {u"北斗", u"ほくと"}, {u"大和", u"やまと"}, {u"みどり", u"みどり"},
    {u"丸一", u"まるいち"}, {u"日の出", u"ひので"}, {u"旭", u"あさひ"}, {u"富士", u"ふじ"},
    {u"さくら", u"さくら"}, {u"三和", u"さんわ"}, {u"東海", u"とうかい"}, {u"昭和", u"しょうわ"},
};
const char16_t *const kCities[] = {
    u"東京都千代田区", u"東京都新宿区", u"東京都府中市", u"東京都八王子市", u"神奈川県横浜市中区",
    u"神奈川県川崎市高津区", u"埼玉県さいたま市浦和区", u"千葉県船橋市", u"大阪府大阪市北区",
    u"大阪府堺市堺区", u"愛知県名古屋市中村区", u"京都府京都市左京区", u"兵庫県神戸市中央区",
    u"福岡県福岡市博多区", u"北海道札幌市中央区", u"宮城県仙台市青葉区", u"広島県広島市中区",
    u"静岡県浜松市中区", u"新潟県新潟市中央区", u"長野県松本市",
};
const char16_t *const kTowns[] = {
    u"本町", u"栄町", u"緑町", u"旭町", u"中央", u"駅前", u"港町", u"若葉", u"桜台", u"富士見",
    u"東町", u"西新町", u"南台", u"北野", u"寿町", u"宮前", u"大通", u"松が丘", u"梅田", u"柳原",
};
const char16_t *const kBuildings[] = {
    u"第一ビル", u"センタービル", u"ハイツ", u"コーポ", u"メゾン", u"マンション", u"プラザ", u"会館",
};
const Word kGoods[] = {
    {u"緑茶", u"りょくちゃ"}, {u"ほうじ茶", u"ほうじちゃ"}, {u"玄米", u"げんまい"}, {u"日本酒", u"にほんしゅ"},
    {u"醤油", u"しょうゆ"}, {u"味噌", u"みそ"}, {u"海苔", u"のり"}, {u"煎餅", u"せんべい"},
    {u"羊羹", u"ようかん"}, {u"梅干", u"うめぼし"}, {u"コピー用紙", u"こぴーようし"}, {u"ボールペン", u"ぼーるぺん"},
    {u"封筒", u"ふうとう"}, {u"電球", u"でんきゅう"}, {u"乾電池", u"かんでんち"}, {u"軍手", u"ぐんて"},
    {u"ビニール袋", u"びにーるぶくろ"}, {u"タオル", u"たおる"}, {u"洗剤", u"せんざい"}, {u"ガムテープ", u"がむてーぷ"},
    {u"塩", u"しお"}, {u"砂糖", u"さとう"}, {u"小麦粉", u"こむぎこ"}, {u"蕎麦", u"そば"},
};
const Word kQualities[] = {
    {u"特選", u"とくせん"}, {u"上", u"じょう"}, {u"徳用", u"とくよう"}, {u"有機", u"ゆうき"},
    {u"国産", u"こくさん"}, {u"業務用", u"ぎょうむよう"}, {u"新", u"しん"}, {u"", u""},
};
const char16_t *const kSizes[] = {u"100g", u"500g", u"1kg", u"1.8L", u"720ml", u"A4", u"10本入", u"12個入", u"大", u"小", u""};
const char16_t *const kUnits[] = {u"個", u"本", u"袋", u"箱", u"枚", u"kg", u"ケース", u"束"};
const char16_t *const kProductKinds[] = {u"食品", u"飲料", u"酒類", u"日用品", u"文具", u"電材", u"包装資材", u"菓子"};
const char16_t *const kCustomerKinds[] = {u"小売", u"卸", u"飲食店", u"官公庁", u"個人", u"法人"};

// Takes the array by reference, so the length comes from its type and a plain pointer does not
// compile. An entry added to a table widens its draw without another edit.
template<class T, size_t N>
constexpr int countOf(const T (&)[N]) { return int(N); }

} // namespace

QString toKatakana(const QString &hiragana)
{
    QString out = hiragana;
    for (QChar &c : out) {
        // Each hiragana in this range has its katakana exactly 0x60 higher: あ is U+3042 and
        // becomes ア at U+30A2. The long mark ー and kanji lie outside the range and pass unchanged.
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096)
            c = QChar(char16_t(c.unicode() + 0x60));
    }
    return out;
}

QString Generator::typedReading(const QString &hiragana)
{
    // 0 to 5 keep hiragana, 6 and 7 give full-width, 8 and 9 half-width katakana. Every form costs
    // one draw, so the form chosen does not shift the draws that follow.
    const int form = pick(10);
    if (form < 6)
        return hiragana;
    if (form < 8)
        return toKatakana(hiragana);
    return lookup::toHalfWidthKana(hiragana);
}

Customer Generator::customer()
{
    Customer c;
    // Drawn before the kind is known, also for firms that end up not using it.
    const Word &surname = kSurnames[pick(countOf(kSurnames))];
    QString name, reading;
    // Two of five are people; the other three kinds get one in five each.
    switch (pick(5)) {
    case 0: case 1: {  // a person
        const Word &given = kGivenNames[pick(countOf(kGivenNames))];
        name = QString::fromUtf16(surname.text) + QChar(0x3000) + QString::fromUtf16(given.text);
        reading = QString::fromUtf16(surname.reading) + QString::fromUtf16(given.reading);
        break;
    }
    case 2: {  // 株式会社 in front
        // Half of these firms carry a surname, half a place word. Both arms are table entries, so
        // the reference binds to static data; the place draw happens only when pick gives 0.
        const Word &core = pick(2) ? surname : kPlaces[pick(countOf(kPlaces))];
        const Word &trade = kTrades[pick(countOf(kTrades))];
        name = QStringLiteral("株式会社") + QString::fromUtf16(core.text) + QString::fromUtf16(trade.text);
        // The legal form is left out of the reading, so 株式会社山田工業 is read やまだこうぎょう.
        reading = QString::fromUtf16(core.reading) + QString::fromUtf16(trade.reading);
        break;
    }
    case 3: {  // 有限会社 behind
        const Word &core = kPlaces[pick(countOf(kPlaces))];
        const Word &trade = kTrades[pick(countOf(kTrades))];
        // As above, the 有限会社 in the name has no counterpart in the reading.
        name = QString::fromUtf16(core.text) + QString::fromUtf16(trade.text) + QStringLiteral("有限会社");
        reading = QString::fromUtf16(core.reading) + QString::fromUtf16(trade.reading);
        break;
    }
    default: {  // a shop under the owner's name
        const Word &trade = kTrades[pick(countOf(kTrades))];
        name = QString::fromUtf16(surname.text) + QString::fromUtf16(trade.text);
        reading = QString::fromUtf16(surname.reading) + QString::fromUtf16(trade.reading);
        break;
    }
    }
    c.name = name;
    c.reading = typedReading(reading);
    // The upper bound is exclusive, so values run from 1000000 to 9999998: seven digits without
    // padding. The number is not tied to the city drawn next.
    c.postal = QStringLiteral("%1").arg(m_rng.bounded(1000000, 9999999));
    // The three numbers run from 1 to 9, 1 to 30 and 1 to 20, as in 本町3-12-7.
    c.address1 = QString::fromUtf16(kCities[pick(countOf(kCities))]) + QString::fromUtf16(kTowns[pick(countOf(kTowns))])
               + QStringLiteral("%1-%2-%3").arg(pick(9) + 1).arg(pick(30) + 1).arg(pick(20) + 1);
    // One customer in three gets a building and a floor from 1 to 12; for the rest address2 stays
    // unset.
    if (pick(3) == 0)
        c.address2 = QString::fromUtf16(kBuildings[pick(countOf(kBuildings))]) + QStringLiteral(" %1階").arg(pick(12) + 1);
    // The area part is 1 to 98 without padding, giving 01 up to 098; the other two groups have
    // four digits, 1000 to 9999.
    c.phone = QStringLiteral("0%1-%2-%3").arg(pick(98) + 1).arg(pick(9000) + 1000).arg(pick(9000) + 1000);
    c.category = QString::fromUtf16(kCustomerKinds[pick(countOf(kCustomerKinds))]);
    return c;
}

Product Generator::product()
{
    Product p;
    const Word &quality = kQualities[pick(countOf(kQualities))];
    const Word &good = kGoods[pick(countOf(kGoods))];
    const QString size = QString::fromUtf16(kSizes[pick(countOf(kSizes))]);
    p.name = QString::fromUtf16(quality.text) + QString::fromUtf16(good.text);
    // The separating space is added only with a size, so a name without one has no trailing space.
    if (!size.isEmpty())
        p.name += QChar(0x3000) + size;
    // One product in four gets a number from 100 to 999, which gives names that differ where
    // quality, good and size agree.
    if (pick(4) == 0)
        p.name += QStringLiteral(" No.%1").arg(pick(900) + 100);
    // Only quality and good are read; size and number appear in the name alone.
    p.reading = typedReading(QString::fromUtf16(quality.reading) + QString::fromUtf16(good.reading));
    // Kind and unit are drawn independently of the good.
    p.category = QString::fromUtf16(kProductKinds[pick(countOf(kProductKinds))]);
    p.unit = QString::fromUtf16(kUnits[pick(countOf(kUnits))]);
    // Prices are multiples of 10 yen: a draw of 0 gives 10 and 499 gives 5000.
    p.priceYen = (pick(500) + 1) * 10;
    return p;
}

} // namespace bench_data
