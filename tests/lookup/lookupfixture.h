#pragma once

#include "platform/com/create.h"
#include "tests/support/screenkit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>

namespace lookup_tests {

// A program folder of its own with the template files, and a modal seam
// that answers each lookup dialog by driving it like a user.
struct LookupFixture : ::testing::Test
{
    testing_support::TestFiles files;
    testing_support::ModalScript modal;
    int dialogsShown = 0;
    QString lastDialog;

    // The next dialogs are answered by drive; a dialog that drive leaves
    // open is closed as by its close box.
    void answer(std::function<void(QDialog *)> drive)
    {
        modal.answerWith([this, drive](const ui::ModalRequest &r) {
            if (r.kind == QLatin1String("dialog")) {
                auto *d = static_cast<QDialog *>(r.dialog);
                ++dialogsShown;
                lastDialog = d->objectName();
                drive(d);
            }
            return ui::ModalAnswer::ofCode(QDialog::Rejected);
        });
    }

    static void click(QDialog *d, const char *name) { testing_support::click(d, QString::fromUtf8(name)); }
    static QTableView *grid(QDialog *d, const char *name)
    {
        return testing_support::child<QTableView>(d, QString::fromUtf8(name));
    }
    // The texts of one column of a grid, row by row.
    static QStringList column(QTableView *g, int c)
    {
        QStringList out;
        for (int r = 0; r < g->model()->rowCount(); ++r)
            out << g->model()->index(r, c).data().toString();
        return out;
    }
    static void setCurrentRow(QTableView *g, int row) { g->setCurrentIndex(g->model()->index(row, 2)); }
};

} // namespace lookup_tests
