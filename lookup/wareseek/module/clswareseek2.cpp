// PrjWareSeek2: the class ClsWareSeek2, the one entry of the product lookup.
#include "lookup/wareseek/module.h"
#include "lookup/wareseek/screens/frmwareseek2.h"
#include "platform/com/host.h"
#include "platform/com/wareseek.h"

namespace lookup::wareseek {
namespace {

// Carries the lookup's inputs and results for its caller. The inputs are set first, show() copies
// them to the shared state and runs the dialog, and Ret商品コード() fetches the outcome into the
// members that the getters read. Without that last call the getters still give the old product.
class ClsWareSeek2 final : public com::ClsWareSeek2
{
public:
    // The object frees itself, so it must come from new and may not be used afterwards.
    void release() override { delete this; }

    db::Value pc商品コード() const override { return m_商品コード; }
    void setPc商品コード(const db::Value &v) override { m_商品コード = v; }
    db::Value pc商品名() const override { return m_商品名; }
    void setPc商品名(const db::Value &v) override { m_商品名 = v; }
    db::Value pc商品区分() const override { return m_商品区分; }
    void setPc商品区分(const db::Value &v) override { m_商品区分 = v; }
    db::Value pc単位() const override { return m_単位; }
    void setPc単位(const db::Value &v) override { m_単位 = v; }
    base::Currency pc単価() const override { return m_単価; }
    void setPc単価(base::Currency v) override { m_単価 = v; }
    bool pc非課税() const override { return m_非課税; }
    void setPc非課税(bool v) override { m_非課税 = v; }
    db::Value pcふりがな() const override { return m_ふりがな; }
    void setPcふりがな(const db::Value &v) override { m_ふりがな = v; }
    db::Value pcアプリモード() const override { return m_アプリモード; }
    void setPcアプリモード(const db::Value &v) override { m_アプリモード = v; }
    db::Value pcDataFileName() const override { return m_dataFileName; }
    void setPcDataFileName(const db::Value &v) override { m_dataFileName = v; }
    db::Value pcFrmStyle() const override { return m_frmStyle; }
    void setPcFrmStyle(const db::Value &v) override { m_frmStyle = v; }
    db::Value pc単数選択() const override { return m_単数選択; }
    void setPc単数選択(const db::Value &v) override { m_単数選択 = v; }
    db::Value pc小数モード() const override { return m_小数モード; }
    void setPc小数モード(const db::Value &v) override { m_小数モード = v; }
    db::Value pcMarkCnt() const override { return m_markCnt; }
    void setPcMarkCnt(const db::Value &v) override { m_markCnt = v; }
    db::Value pcCodes() const override { return m_codes; }
    void setPcCodes(const db::Value &v) override { m_codes = v; }

    bool show() override
    {
        // There is one state for the process, so each show() overwrites what the last one left;
        // fetch the results before another lookup starts.
        ModWareSeek2 &m = mod();
        m.mDataFileName = m_dataFileName;
        m.mアプリモード = m_アプリモード;
        m.mFrmStyle = m_frmStyle;
        m.m単数選択 = m_単数選択;
        m.m小数モード = m_小数モード;
        // Cleared so that a dialog closed without a choice does not hand back the product of an
        // earlier run. The name, price and other product fields may stay, as they are read only
        // when a code is set.
        m.m商品コード = db::Value();
        m.mMarkCnt = 0;
        m.mCodes = QString();
        m_codes = QString();
        FrmWareSeek2 dialog;
        if (!dialog.load())
            return false;
        com::execDialog(&dialog);
        // Says that the dialog was run, not that a product was chosen.
        return true;
    }

    db::Value Ret商品コード() override
    {
        const ModWareSeek2 &m = mod();
        m_単数選択 = m.m単数選択;
        if (isTrue(m.m単数選択)) {
            if (!m.m商品コード.isNull() && !m.m商品コード.toString().isEmpty()) {
                m_商品コード = m.m商品コード;
                m_商品名 = m.m商品名;
                m_商品区分 = m.m商品区分;
                m_単位 = m.m単位;
                m_単価 = m.m単価;
                m_非課税 = m.m非課税;
                m_ふりがな = m.mふりがな;
            } else {
                // Only the code is cleared; the name, unit and price keep their earlier values, so
                // a caller has to test the code first.
                m_商品コード = db::Value();
            }
        } else {
            m_markCnt = m.mMarkCnt;
            m_codes = m.mCodes;
            // Replaces whatever counted as not true, such as Null or the text "0", with a plain
            // false.
            m_単数選択 = false;
        }
        // The same empty value comes back in either mode; the results are in the properties.
        return {};
    }

private:
    db::Value m_商品コード, m_商品名, m_商品区分, m_単位, m_ふりがな;
    base::Currency m_単価;
    bool m_非課税 = false;
    db::Value m_アプリモード, m_dataFileName, m_frmStyle, m_単数選択, m_小数モード, m_markCnt, m_codes;
};

} // namespace
} // namespace lookup::wareseek

RUMO_COM_FACTORY(com::ClsWareSeek2, lookup::wareseek::ClsWareSeek2)
