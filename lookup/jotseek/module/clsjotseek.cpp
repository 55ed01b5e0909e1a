// PrjJotSeek: the class ClsJotSeek, the one entry of the memo lookup.
#include "lookup/jotseek/module.h"
#include "lookup/jotseek/screens/frmjotseek.h"
#include "platform/com/host.h"
#include "platform/com/jotseek.h"

namespace lookup::jotseek {
namespace {

class ClsJotSeek final : public com::ClsJotSeek
{
public:
    // The object frees itself, so it must come from new and not be touched afterwards.
    void release() override { delete this; }

    db::Value CpDataFile() const override { return m_dataFile; }
    void setCpDataFile(const db::Value &v) override { m_dataFile = v; }
    db::Value CpWorkFile() const override { return m_workFile; }
    void setCpWorkFile(const db::Value &v) override { m_workFile = v; }
    db::Value CpMemo() const override { return m_memo; }
    void setCpMemo(const db::Value &v) override { m_memo = v; }

    bool show() override
    {
        // The shared state is filled before the dialog is built and loaded.
        ModJotSeek &m = mod();
        m.mDataFile = m_dataFile;
        m.mWorkFile = m_workFile;
        // Cleared so that a memo from an earlier show() is not answered again when this dialog
        // sets none.
        m.mMemo = db::Value();
        FrmJotSeek dialog;
        dialog.load();
        com::execDialog(&dialog);
        return true;
    }

    // Answers from the shared state, not m_memo, so fetch it before the next show() of any
    // instance clears it.
    db::Value RetMemo() override { return mod().mMemo; }

private:
    db::Value m_dataFile, m_workFile, m_memo;
};

} // namespace
} // namespace lookup::jotseek

RUMO_COM_FACTORY(com::ClsJotSeek, lookup::jotseek::ClsJotSeek)
