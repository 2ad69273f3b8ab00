// Home > File > "Insert Data" opens the dialog; an inserted matrix is shown.
#include "import/InsertDataMatrixDlg.h"
#include "shell/MainWindow.h"
#include "shell/UserSettings.h"
#include "windows/MdiChild.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

// Triggers the command twice, first turning the dialog down, then confirming it, so that only the
// second run may add a node.
TEST(InsertDataCommand, RibbonEntryOpensTheDialogAndShowsTheMatrix)
{
    UserSettings::open().clear();
    MainWindow window;
    const int before = window.getProject()->GetChildren().size();
    QAction* insert = nullptr;
    // Searches all descendants of the window by the visible text; if several match, the last one
    // is used.
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == QStringLiteral("Insert Data"))
            insert = action;
    ASSERT_NE(insert, nullptr);

    QStringList asked;
    bool confirm = false;
    Prompt::setResponder([&](QDialog& dialog) {
        asked << dialog.windowTitle();
        if (auto* d = qobject_cast<insertDataMatrixDlg*>(&dialog); d != nullptr && confirm)
            d->m_okBtn->click();
        // Both runs return Rejected, so the click on the OK button is all that sets them apart.
        return int(QDialog::Rejected);
    });
    insert->trigger();
    EXPECT_EQ(window.getProject()->GetChildren().size(), before);
    confirm = true;
    insert->trigger();
    // The responder refers to locals of this test and must be gone before they are. Only EXPECT
    // checks stand before this line, as a failed ASSERT would return early and skip it.
    Prompt::setResponder({});
    EXPECT_EQ(asked, (QStringList{"Insert Data", "Insert Data"}));
    ASSERT_EQ(window.getProject()->GetChildren().size(), before + 1);
    auto* matrix = qobject_cast<VLT::Interfaces::NodeMatrix*>(window.getProject()->GetChildren().last());
    ASSERT_NE(matrix, nullptr);
    QMdiSubWindow* active = window.mdiArea()->activeSubWindow();
    ASSERT_NE(active, nullptr);
    auto* child = qobject_cast<MdiChild*>(active->widget());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->node(), matrix);
}
