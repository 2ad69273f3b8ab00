/*
 * Follows the database page through its life in the main window: opened from the ribbon's slot,
 * filled by an export from a matrix table, closed and opened again. The page is found anew through
 * the MDI area at each check, because closing it destroys the widget while the records stay in the
 * database. The second test compares the tab menus of a node window and the database page.
 */
#include "../database/SampleDbFixture.h"

#include "database/dataBaseModel.h"
#include "database/loadDataFromTab.h"
#include "shell/MainWindow.h"
#include "tables/FreezeTabeView.h"
#include "tables/TableViews.h"
#include "windows/MdiChildMatrix.h"
#include "sampledb/database.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace sampledb;
using VLT::Interfaces::NodeMatrix;

namespace {

// Builds a new list at each call; pointers from an earlier list must not be used once a window has
// been closed and deleted.
QList<database*> databaseWindows(MainWindow& window)
{
    QList<database*> found;
    for (QMdiSubWindow* sub : window.mdiArea()->subWindowList())
        if (auto* page = qobject_cast<database*>(sub->widget()))
            found << page;
    return found;
}

} // namespace

TEST(DataBasePage, OpensOnceFromTheRibbonAndShowsExportedRows)
{
    // The row counts below start from zero, so records left by another test would break them.
    emptyTable();
    MainWindow window;
    Answers answers;
    window.openDataBase();
    // The second call must find the open page and not add another.
    window.openDataBase();
    ASSERT_EQ(databaseWindows(window).size(), 1);
    EXPECT_EQ(databaseWindows(window).first()->windowTitle(), "DataBase");
    EXPECT_EQ(databaseWindows(window).first()->model()->rowCount(), 0);

    auto* matrix = new NodeMatrix("Spectra", arma::mat{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, false, false);
    window.getProject()->PushBackChildNode(matrix);
    auto* child = qobject_cast<MdiChildMatrix*>(window.createMdiChild(matrix, false));
    ASSERT_NE(child, nullptr);
    FreezeTabeView* table = child->freezeTable();
    QItemSelectionModel* selection = table->centreTable()->selectionModel();
    // Select without Clear adds to the selection, so both cells stay chosen. They lie in rows 0
    // and 2, which gives two records.
    selection->select(table->centreTable()->model()->index(0, 0), QItemSelectionModel::Select);
    selection->select(table->centreTable()->model()->index(2, 2), QItemSelectionModel::Select);
    answers.dialog = [](QDialog& d) {
        if (auto* dialog = qobject_cast<loadDataFromTab*>(&d)) {
            // One name serves both records: the first is N and the second, at model row 1, becomes
            // N_1.
            dialog->field(loadDataFromTab::RecordName)->setText("N");
            dialog->okButton()->click();
        }
        return int(QDialog::Rejected);
    };
    ASSERT_TRUE(table->CentLoadDataToBase());

    // The export makes no second page, and the page already open shows the new rows.
    ASSERT_EQ(databaseWindows(window).size(), 1);
    dataBaseModel* model = databaseWindows(window).first()->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(1, 1).data().toString(), "N_1");
    EXPECT_EQ(model->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked)
        << "the window was opened before the matrix existed";
    EXPECT_TRUE(answers.boxes.isEmpty()) << answers.boxes.join("\n").toStdString();

    databaseWindows(window).first()->parentWidget()->close();
    // A deferred deletion waits for the event loop, which does not run here. Sending the event by
    // hand destroys the closed window before the list is read again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(databaseWindows(window).isEmpty());
    window.openDataBase();
    ASSERT_EQ(databaseWindows(window).size(), 1);
    EXPECT_EQ(databaseWindows(window).first()->model()->rowCount(), 2) << "the records outlive the window";
    EXPECT_EQ(databaseWindows(window).first()->model()->index(0, 0).data(Qt::CheckStateRole).toInt(),
              Qt::Checked) << "a new window marks the rows of the project's first matrix";
}

// The tab menu of a node window carries the five closing actions; the
// database page's carries none of them.
TEST(DataBasePage, ItsTabHasNoClosingActions)
{
    emptyTable();
    MainWindow window;
    Answers answers;
    auto* matrix = new NodeMatrix("Spectra", arma::mat{{1, 2}, {3, 4}}, false, false);
    window.getProject()->PushBackChildNode(matrix);
    window.createMdiChild(matrix, false);
    window.openDataBase();
    const QStringList closing{"Close Others", "Close Left", "Close Right", "Close all", "Title Windows"};
    for (QMdiSubWindow* sub : window.mdiArea()->subWindowList()) {
        // Each text is expected exactly when the window is not the database page, so one
        // comparison covers both kinds of window.
        const bool page = qobject_cast<database*>(sub->widget()) != nullptr;
        QStringList texts;
        for (QAction* action : sub->systemMenu()->actions())
            texts << action->text();
        for (const QString& text : closing)
            EXPECT_EQ(texts.contains(text), !page) << text.toStdString() << (page ? " on the database page" : "");
    }
}
