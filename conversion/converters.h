#pragma once

// The table converters: one column map per source and table, each run by the
// row transfer (rowtransfer.h). Three sources: the older editions Ru
// (RuData.mdb) and Rumo (RumoData.mdb), and the earlier format of this
// program (Rumo2Data.mdb).

#include "conversion/rowtransfer.h"

namespace conversion {

enum class Edition { Ru, Rumo, Earlier };

TableMap companyMap(Edition e);        // 自社情報
TableMap productMap(Edition e);        // 商品マスタ
TableMap codeMap(Edition e);           // コードマスタ
TableMap customerMap(Edition e);       // 顧客マスタ
TableMap estimateHeaderMap(Edition e); // 見積書ヘッダ
TableMap estimateLineMap(Edition e);   // 見積書
TableMap slipHeaderMap(Edition e);     // 顧客元帳ヘッダ
TableMap ledgerMap(Edition e);         // 顧客元帳
TableMap historyMap(Edition e);        // 商品売上実績 (Rumo, earlier format)
TableMap remarkMap();                  // 売伝備考 (earlier format)

// The converters by their names; each moves one table and tells what it did.
#define RUMO_CONVERTER(name) StepCounts name(const jet::SourceDatabase &source, db::Database &data, const Progress &progress = {})
RUMO_CONVERTER(CnvRuJisyaInfo);
RUMO_CONVERTER(CnvRumoJisyaInfo);
RUMO_CONVERTER(CnvJisyaInfo);
RUMO_CONVERTER(CnvRuSyohin);
RUMO_CONVERTER(CnvRumoSyohin);
RUMO_CONVERTER(CnvSyohin);
RUMO_CONVERTER(CnvRuCode);
RUMO_CONVERTER(CnvRumoCode);
RUMO_CONVERTER(CnvCode);
RUMO_CONVERTER(CnvRuKokyaku);
RUMO_CONVERTER(CnvRumoKokyaku);
RUMO_CONVERTER(CnvKokyaku);
RUMO_CONVERTER(CnvRuMitumoriHeader);
RUMO_CONVERTER(CnvRumoMitumoriHeader);
RUMO_CONVERTER(CnvMitumoriHeader);
RUMO_CONVERTER(CnvRuMitumori);
RUMO_CONVERTER(CnvRumoMitumori);
RUMO_CONVERTER(CnvMitumori);
RUMO_CONVERTER(CnvRuUdenHeader);
RUMO_CONVERTER(CnvRumoUdenHeader);
RUMO_CONVERTER(CnvUdenHeader);
RUMO_CONVERTER(CnvRuUden);
RUMO_CONVERTER(CnvRumoUden);
RUMO_CONVERTER(CnvUden);
RUMO_CONVERTER(CnvRumoUJisseki);
RUMO_CONVERTER(CnvSyohinJisseki);
RUMO_CONVERTER(CnvUdenBikou);
#undef RUMO_CONVERTER

// After the last table of a run: the slip and estimate counters raised to at
// least the highest number stored, so that a new document never takes the
// number of a converted one.
db::Error raiseDocumentCounters(db::Database &data);

} // namespace conversion
