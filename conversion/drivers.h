#pragma once

// The conversion runs: an older edition's data file (ConvertRu, ConvertRumo)
// or the earlier format's file in the program's data folder
// (ExecChg97to2000), step by step into the data file, with what the screen
// shows along the way.

#include "conversion/converters.h"

#include <QStringList>

namespace conversion {

// What the screen running a conversion provides.
struct DriverUi
{
    std::function<void(const QString &caption)> stepCaption;
    std::function<void(bool shown)> panel;
    Progress row;
    // A notice of the message catalogue: (action, kind, subject).
    std::function<void(const QString &action, const QString &kind, const QString &subject)> message;

    void caption(const QString &c) const { if (stepCaption) stepCaption(c); row.letRepaint(); }
    void show(bool on) const { if (panel) panel(on); row.letRepaint(); }
    void notify(const QString &action, const QString &kind, const QString &subject) const
    {
        if (message)
            message(action, kind, subject);
    }
};

struct RunResult
{
    enum class Outcome { NoFile, NotReadable, Converted };
    Outcome outcome = Outcome::NoFile;
    QString path;                 // the file found and read
    QList<StepCounts> steps;
    QStringList captions;
    QString detail;               // why the file could not be read; for logs and tests
    // The steps that did not store everything the source held.
    QStringList failedSubjects() const;
};

// One conversion or class fill at a time in the program: a run lets the
// screens repaint and take input, and a second run started from there would
// work on the same files under the first.
class RunGuard
{
public:
    RunGuard();
    ~RunGuard();
    RunGuard(const RunGuard &) = delete;
    RunGuard &operator=(const RunGuard &) = delete;
    bool acquired() const { return m_acquired; }
    static bool busy();

private:
    bool m_acquired = false;
};

// The file at path, or, when only the letter case of its name differs (files
// copied from Windows), the one file of that name in its folder. Empty when
// there is none.
QString findSourceFile(const QString &path);

RunResult ConvertRu(const QString &path, db::Database &data, const DriverUi &ui);
RunResult ConvertRumo(const QString &path, db::Database &data, const DriverUi &ui);

// The earlier format: Rumo2Data.mdb in dataFolder (the program's data folder,
// wherever the data file lies), then the balances of the slip headers'
// billing customers recomputed (work file table w期首).
RunResult ExecChg97to2000(const QString &dataFolder, db::Database &data, db::Database &work, const QString &dataPath,
                          const DriverUi &ui);

} // namespace conversion
