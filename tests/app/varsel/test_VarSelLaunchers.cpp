/*
 * Triggers the main window's ribbon actions by their text and checks that each listed one opens
 * the dialog with the expected title. A responder installed on Prompt takes the user's place: it
 * records what opened and answers at once, so no dialog waits for input. The whole list runs twice
 * on one window, first with nothing picked in the tree and then with the matrix picked, and the
 * number of data sets already chosen in the dialog goes from 0 to 1.
 */
#include "VarSelFixture.h"

#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"

#include <QAction>
#include <QListWidget>

#include <gtest/gtest.h>

using namespace varseltest;

namespace {

// A main window whose project holds one class matrix; the dialogs a ribbon
// entry opens are recorded and closed with Cancel.
struct Launch
{
    // Declared ahead of the window because members are initialised in declaration order: the
    // settings are emptied before MainWindow is constructed. The comma expression is there for
    // that effect and yields true.
    bool cleared = (UserSettings::open().clear(), true);
    MainWindow window;
    NodeMatrix* matrix = nullptr;
    QString title;
    int chosen = -1;
    QStringList boxes;

    Launch()
    {
        window.projectTreeModel()->beginResetModel();
        matrix = new YMatrix("Classes", classData(30, 8), classY(30), window.getProject());
        window.projectTreeModel()->endResetModel();
        // The lambda captures this, so it must not outlive the struct; the destructor replaces it
        // with an empty responder.
        Prompt::setResponder([this](QDialog& d) {
            if (auto* dialog = qobject_cast<VarSelectBaseDialog*>(&d)) {
                title = dialog->windowTitle();
                chosen = dialog->m_dataList->count();
                return int(QDialog::Rejected);
            }
            if (auto* box = qobject_cast<QMessageBox*>(&d))
                boxes << box->text();
            return int(QMessageBox::Ok);
        });
    }
    ~Launch() { Prompt::setResponder({}); }

    void trigger(const QString& text)
    {
        // Reset first, so a launch that opens no selection dialog leaves an empty title and -1
        // rather than the previous entry's values.
        title.clear();
        chosen = -1;
        for (QAction* action : window.findChildren<QAction*>())
            if (action->text() == text) {
                action->trigger();
                return;
            }
        ADD_FAILURE() << "no action " << text.toStdString();
    }

    void fromTree()
    {
        const int row = window.getProject()->GetChildren().indexOf(matrix);
        // The matrix's position among the project's children serves as its top-level row in the
        // model. Setting the current index in code sends no click, so the slot is called directly
        // afterwards.
        window.projectTreePan()->m_treeView->setCurrentIndex(window.projectTreeModel()->index(row, 0));
        window.slot_projectPanClicked();
    }
};

} // namespace

TEST(VarSelLaunchers, RibbonEntriesOpenTheirDialogsWithTheTreeMatrixPreselected)
{
    // Titles are spelled out in full because they follow no single pattern: compare "VIP(PLS-DA)
    // for" with "VIP (O-PLS-DA) for" and "VIP(O-PLS) Method for".
    const QList<QPair<QString, QString>> entries = {
        {"Stepwise MLR", "Stepwise MLR Method for Variable Selection"},
        {"Weighted", "Weighted Method for Variable Selection"},
        {"Unweighted", "Unweighted Method for Variable Selection"},
        {"Fisher Ratio", "Fisher Ratio Method for Variable Selection"},
        {"SR(PLS)", "SR(PLS) for Variable Selection"},
        {"SR(PLS-DA)", "SR(PLS-DA) for Variable Selection"},
        {"SR(O-PLS)", "SR(O-PLS) Method for Variable Selection"},
        {"SR(O-PLS-DA)", "SR(O-PLS-DA) for Variable Selection"},
        {"SR(PCR)", "SR(PCR) for Variable Selection"},
        {"VIP(PLS)", "VIP(PLS) for Variable Selection"},
        {"VIP(PLS-DA)", "VIP(PLS-DA) for Variable Selection"},
        {"VIP(O-PLS)", "VIP(O-PLS) Method for Variable Selection"},
        {"VIP(O-PLS-DA)", "VIP (O-PLS-DA) for Variable Selection"},
        {"VIP(PCR)", "VIP(PCR) for Variable Selection"},
        {"UVE(PLS)", "UVE(PLS) for Variable Selection"},
        {"UVE(PLS-DA)", "UVE(PLS-DA) for Variable Selection"},
        {"UVE(O-PLS)", "UVE(O-PLS) Method for Variable Selection"},
        {"UVE(O-PLS-DA)", "UVE(O-PLS-DA) for Variable Selection"},
        {"UVE(PCR)", "UVE(PCR) for Variable Selection"},
        {"MC-UVE(PLS)", "MC-UVE(PLS) for Variable Selection"},
        {"MC-UVE(PLS-DA)", "MC-UVE(PLS-DA) for Variable Selection"},
        {"MC-UVE(O-PLS)", "MC-UVE(O-PLS) Method for Variable Selection"},
        {"MC-UVE(O-PLS-DA)", "MC-UVE(O-PLS-DA) Method for Variable Selection"},
        {"MC-UVE(PCR)", "MC-UVE(PCR) Method for Variable Selection"},
        {"MWPLS", "MWPLS Method for Variable Selection"},
        {"S-plot (O-PLS)", "S-plot(O-PLS) Method for Variable Selection"},
        {"S-plot (O-PLS-DA)", "S-plot(O-PLS-DA) for Variable Selection"},
        {"CARS(PLS)", "CARS(PLS) Method for Variable Selection"},
        {"Random Frog(PLS)", "Random Frog(PLS) Method for Variable Selection"},
        {"Random Frog(PLS-DA)", "Random Frog(PLS-DA) for Variable Selection"},
        {"MIA(SVC)", "MIA(SVC) Method for Variable Selection"},
        {"MIA(SVR)", "MIA (for SVR) for Variable Selection"},
    };
    Launch launch;
    for (const auto& entry : entries) {
        launch.trigger(entry.first);
        EXPECT_EQ(launch.title, entry.second);
        // 0 means the dialog opened with an empty data list; -1 would mean that none opened.
        EXPECT_EQ(launch.chosen, 0) << entry.first.toStdString();
    }
    launch.fromTree();
    for (const auto& entry : entries) {
        launch.trigger(entry.first);
        EXPECT_EQ(launch.chosen, 1) << entry.first.toStdString();
    }
    // Checked once for both passes, 64 launches of the 32 entries.
    EXPECT_TRUE(launch.boxes.isEmpty()) << launch.boxes.join('|').toStdString();
}
