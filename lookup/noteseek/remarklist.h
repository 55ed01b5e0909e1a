#pragma once

#include "platform/db/database.h"

#include <QList>
#include <QStringList>

namespace lookup::noteseek {

// InitGrid's table step: empties w売伝備考参照 of the work file.
db::Error clearRemarkList(db::Database &work);
// ReadData's copy: every row and column of 売伝備考 of the data file at
// dataPath into w売伝備考参照, the most used phrase first.
db::Error copyRemarks(db::Database &work, const QString &dataPath);

struct Remark
{
    db::Value sname;
    db::Value cnt;
};
// The rows of w売伝備考参照 in the order they were inserted.
QList<Remark> readRemarkList(db::Database &work);

} // namespace lookup::noteseek
