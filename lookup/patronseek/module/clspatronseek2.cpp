// PrjPatronSeek2: the class ClsPatronSeek2, the one entry of the customer lookup.
#include "lookup/patronseek/module.h"
#include "lookup/patronseek/screens/frmpatronseek2.h"
#include "platform/com/host.h"
#include "platform/com/patronseek.h"

namespace lookup::patronseek {
namespace {

// Passes the data file and mode to the customer dialog and fetches the chosen name. The caller
// sets both, calls FormShow(), then SetRetVal(), and reads pc顧客名 last.
class ClsPatronSeek2 final : public com::ClsPatronSeek2
{
public:
    // Deletes the object itself, so no call may follow.
    void release() override { delete this; }

    db::Value pc顧客名() const override { return m_顧客名; }
    void setPc顧客名(const db::Value &v) override { m_顧客名 = v; }
    db::Value pcDataFile() const override { return m_dataFile; }
    void setPcDataFile(const db::Value &v) override { m_dataFile = v; }
    db::Value pcDataMode() const override { return m_dataMode; }
    void setPcDataMode(const db::Value &v) override { m_dataMode = v; }

    bool FormShow() override
    {
        ModPatronSeek2 &m = mod();
        m.mDataFile = m_dataFile;
        m.mDataMode = m_dataMode;
        // Cleared before load(), so neither a failed open nor a closed dialog leaves an earlier
        // name behind.
        m.m顧客名 = db::Value();
        FrmPatronSeek2 dialog;
        // False means the data file did not open and no dialog was shown; true says nothing about
        // a choice.
        if (!dialog.load())
            return false;
        com::execDialog(&dialog);
        return true;
    }

    db::Value SetRetVal() override
    {
        m_顧客名 = mod().m顧客名;
        return {};
    }

private:
    db::Value m_顧客名, m_dataFile, m_dataMode;
};

} // namespace
} // namespace lookup::patronseek

RUMO_COM_FACTORY(com::ClsPatronSeek2, lookup::patronseek::ClsPatronSeek2)
