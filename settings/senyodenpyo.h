#pragma once

#include "platform/db/value.h"

#include <QList>
#include <QString>
#include <optional>

namespace settings {

// The two pictures of one pre-printed sheet model in the DenpyoImg folder:
// picture1 a filled-in example, picture2 the blank layout.
struct 伝票画像
{
    QString model;     // "D-401"
    QString picture1;  // "d401k.jpg"
    QString picture2;  // "d401.jpg"
};

// Every sheet model that has pictures, in catalogue order; entries 2n+1 and
// 2n+2 of the catalogue show model n.
QList<伝票画像> 伝票画像一覧();

// The pictures of a catalogue entry by its No (compared as a number); none
// for a No outside 1 to 32 or one that is no number.
std::optional<伝票画像> 伝票画像for(const db::Value &no);

// The explanatory text above the catalogue.
QString 専用伝票説明();

// The text of the picture window for a catalogue row.
QString 伝票イメージ説明(const QString &伝票区分, const QString &伝票名, const QString &備考);

} // namespace settings
