// PrjNoteSeek: the class ClsNoteSeek, the one entry of the remark lookup.
#include "lookup/noteseek/module.h"
#include "lookup/noteseek/screens/frmudenbiko.h"
#include "platform/com/host.h"
#include "platform/com/noteseek.h"

namespace lookup::noteseek {
namespace {

// Carries the caller's values to the remark dialog and its result back. Set the two paths, call
// FormShow(), then SetRetVal(), and only then read pc内容.
class ClsNoteSeek final : public com::ClsNoteSeek
{
public:
    // The object frees itself, so it must come from new and not be used afterwards.
    void release() override { delete this; }

    db::Value pc内容() const override { return m_内容; }
    void setPc内容(const db::Value &v) override { m_内容 = v; }
    db::Value pcDataFile() const override { return m_dataFile; }
    void setPcDataFile(const db::Value &v) override { m_dataFile = v; }
    db::Value pcWorkFile() const override { return m_workFile; }
    void setPcWorkFile(const db::Value &v) override { m_workFile = v; }

    bool FormShow() override
    {
        ModNoteSeek &m = mod();
        m.mDataFile = m_dataFile;
        m.mWorkFile = m_workFile;
        // Emptied first, so that closing the dialog cannot return the phrase of an earlier call.
        m.m内容 = db::Value();
        FrmUdenBiko dialog;
        dialog.load();
        com::execDialog(&dialog);
        // True even when nothing was picked.
        return true;
    }

    db::Value SetRetVal() override
    {
        m_内容 = mod().m内容;
        return {};
    }

private:
    db::Value m_内容, m_dataFile, m_workFile;
};

} // namespace
} // namespace lookup::noteseek

RUMO_COM_FACTORY(com::ClsNoteSeek, lookup::noteseek::ClsNoteSeek)
