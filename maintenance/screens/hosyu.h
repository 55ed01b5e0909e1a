#pragma once

#include "platform/ui/screen.h"

#include <QList>

class QTabWidget;
class QPushButton;

namespace maintenance {

class HosyuPage;
class Hosyu売掛期首;
class Hosyu一括削除;
class Hosyu締日消費税;

// The maintenance screen (caption "保守"): the navigation buttons above a
// tab control SSTab1 of six tabs, each a task of its own, each tab page in a
// file of its own (docs/maintenance.md). Modeless; loaded once and kept
// until 戻る, 閉じる or Esc.
//
// Keys: F1 戻る, F2 メニュー, Esc closes; F3, F5 and F6 press the opening-
// balance tab's 顧客, 登録 and 行削除 while that tab is shown.
//
// A long run (the balance recalculation) marks the screen busy: meanwhile
// the screen repaints but takes no click, key or close, neither then nor once
// the run is over, and no action of it starts again.
class Hosyu : public ui::Screen
{
    Q_OBJECT
public:
    explicit Hosyu(QWidget *parent = nullptr);
    ~Hosyu() override;

    void FormInit();
    void AddCmd顧客名();
    void RestoreHints();

    QTabWidget *tabs() const { return m_SSTab1; }
    HosyuPage *page(int tab) const { return m_pages.value(tab); }
    Hosyu売掛期首 *openingTab() const;

    // A run under way; actions started meanwhile are refused.
    bool isBusy() const { return m_busy; }
    void setBusy(bool busy) { m_busy = busy; }
    // Paints, dropping the clicks, keys and closes meant for a screen half done.
    static void letRepaint();

    // The hint of one of the screen's hint buttons.
    static void showHint(const QString &buttonName);

protected:
    bool keyPreview(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void Form_Load();

    QTabWidget *m_SSTab1 = nullptr;
    QList<HosyuPage *> m_pages;
    bool m_loaded = false;
    bool m_busy = false;
};

QWidget *createHosyu();

} // namespace maintenance
