#pragma once

#include "aggregates/screens/rankingscreen.h"

namespace aggregates {

// The customer sales ranking (caption "顧客別売上順位"): the customers of a
// period, optionally of one class, ranked by their sales before tax into
// w顧客別売上順位, the first 10, 50, 100 or all shown with their shares of
// the period's total; prints rpt売上順位.
class KokyakuJuni : public RankingScreen
{
    Q_OBJECT
public:
    explicit KokyakuJuni(QWidget *parent = nullptr);

    void FormInit();
    void Clear売上順位表();
    void SetComb();
    void Read売上順位表();
    void Prn顧客順位(bool preview);

protected:
    void load() override;
    void clearScreen() override;
    void read() override { Read売上順位表(); }
    void print(bool preview) override { Prn顧客順位(preview); }
};

QWidget *createKokyakuJuni();

} // namespace aggregates
