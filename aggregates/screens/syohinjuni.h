#pragma once

#include "aggregates/screens/rankingscreen.h"

namespace aggregates {

// The product sales ranking (caption "商品別売上順位"): the products sold in
// a period, optionally of one category, ranked by amount or by quantity
// into w商品別売上順位, the first 10, 50, 100 or all shown with their shares
// of the period's total; prints rpt売上商品順位.
class SyohinJuni : public RankingScreen
{
    Q_OBJECT
public:
    explicit SyohinJuni(QWidget *parent = nullptr);

    void FormInit();
    void Clear商品別売上順位();
    void Read商品区分();
    void Read商品売上順位();
    void Prn商品順位(bool preview);

protected:
    void load() override;
    void clearScreen() override;
    void read() override { Read商品売上順位(); }
    void print(bool preview) override { Prn商品順位(preview); }

private:
    ui::ListField *m_cmb表示順序 = nullptr;
};

QWidget *createSyohinJuni();

} // namespace aggregates
