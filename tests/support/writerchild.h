#pragma once

// The start of a child program that KilledWriter kills: its data and work
// files, given on its command line, opened, then "ready" said.

#include "platform/db/database.h"

#include <QString>
#include <cstdio>

namespace testing_support {

// 0 when both files are open and "ready" is out, else the exit code.
inline int openWriterFiles(int argc, char **argv, db::Database &data, db::Database &work)
{
    if (argc < 3)
        return 2;
    data = db::Database::open(QString::fromLocal8Bit(argv[1]));
    work = db::Database::open(QString::fromLocal8Bit(argv[2]));
    if (!data.isOpen() || !work.isOpen())
        return 3;
    std::printf("ready\n");
    std::fflush(stdout);
    return 0;
}

} // namespace testing_support
