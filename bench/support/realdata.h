#pragma once

// Generated data that look like a small business's own: Japanese names of
// varied length (people and firms), readings in hiragana, full-width and
// half-width katakana as clerks type them, addresses that differ, products
// with their kind and unit. The same seed gives the same data.

#include <QRandomGenerator>
#include <QString>

namespace bench_data {

struct Customer
{
    QString name;       // 名称
    QString reading;    // ふりがな, in one of the three kana forms
    QString postal;     // 7 digits
    QString address1;
    QString address2;   // building and floor, often empty
    QString phone;
    QString category;   // 顧客区分
};

struct Product
{
    QString name;       // 名称
    QString reading;    // ふりがな
    QString category;   // 商品区分
    QString unit;       // 単位
    qint64 priceYen = 0;
};

class Generator
{
public:
    explicit Generator(quint32 seed) : m_rng(seed) {}

    Customer customer();
    Product product();
    // A reading in the form a clerk might have typed: mostly hiragana, some
    // full-width katakana, some half-width katakana.
    QString typedReading(const QString &hiragana);

    QRandomGenerator &rng() { return m_rng; }

private:
    int pick(int n) { return int(m_rng.bounded(n)); }
    QRandomGenerator m_rng;
};

// Hiragana to full-width katakana; other characters stay.
QString toKatakana(const QString &hiragana);

} // namespace bench_data
