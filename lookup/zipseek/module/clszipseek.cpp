// PrjZipSeek: the class ClsZipSeek, the one entry of the postal lookup.
#include "lookup/zipseek/module.h"
#include "lookup/zipseek/screens/fmzipseek.h"
#include "platform/com/host.h"
#include "platform/com/zipseek.h"

namespace lookup::zipseek {
namespace {

// release deletes the object itself, so it must come from new and not be touched afterwards. A
// caller sets the two data paths, calls FormShow, then SetRetVal, and reads the results from the
// properties.
class ClsZipSeek final : public com::ClsZipSeek
{
public:
    void release() override { delete this; }

    QString pc郵便番号() const override { return m_郵便番号; }
    void setPc郵便番号(const QString &v) override { m_郵便番号 = v; }
    QString pc住所() const override { return m_住所; }
    void setPc住所(const QString &v) override { m_住所 = v; }
    db::Value pcDtDir() const override { return m_dtDir; }
    void setPcDtDir(const db::Value &v) override { m_dtDir = v; }
    db::Value pcYubinDir() const override { return m_yubinDir; }
    void setPcYubinDir(const db::Value &v) override { m_yubinDir = v; }
    db::Value pcData() const override { return m_data; }
    void setPcData(const db::Value &v) override { m_data = v; }
    db::Value pcYubin() const override { return m_yubin; }
    void setPcYubin(const db::Value &v) override { m_yubin = v; }

    bool FormShow() override
    {
        ModZipSeek &m = mod();
        m.mDataPath = m_data;
        m.mYubinPath = m_yubin;
        // Emptied before the dialog runs, so that leaving it with Esc, which writes nothing here,
        // gives empty results instead of the previous call's.
        m.m郵便番号.clear();
        m.m住所.clear();
        FmZipSeek dialog;
        if (!dialog.load())
            return false;
        com::execDialog(&dialog);
        // True tells that the dialog was shown, also when it was cancelled.
        return true;
    }

    // Until this copy is made the properties keep the values they had before FormShow.
    db::Value SetRetVal() override
    {
        m_郵便番号 = mod().m郵便番号;
        m_住所 = mod().m住所;
        return {};
    }

private:
    QString m_郵便番号, m_住所;
    db::Value m_dtDir, m_yubinDir, m_data, m_yubin;
};

} // namespace
} // namespace lookup::zipseek

RUMO_COM_FACTORY(com::ClsZipSeek, lookup::zipseek::ClsZipSeek)
