#include "core/ledger.h"

namespace core {

const LedgerLineKind *ledgerLineKind(int kind)
{
    for (const LedgerLineKind &k : ledgerLineKinds())
        if (k.kind == kind)
            return &k;
    return nullptr;
}

} // namespace core
