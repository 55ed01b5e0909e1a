/*
 * Looks up line kinds in the ledger table and turns lists of kinds into SQL text.
 */
#include "core/ledger.h"

#include <QStringList>

namespace core {

const LedgerLineKind *ledgerLineKind(int kind)
{
    // The table is a function static, so the returned pointer stays valid.
    for (const LedgerLineKind &k : ledgerLineKinds())
        if (k.kind == kind)
            return &k;
    return nullptr;
}

QString sqlKinds(std::span<const int> kinds)
{
    QStringList parts;
    for (int k : kinds)
        parts << sqlKind(k);
    return parts.join(QStringLiteral(", "));
}

} // namespace core
