// The "DataBase" window over records stored from the first demo set's rows
// (as "Export to Database" stores them), the preview of one record, and the
// transfer back into a matrix with the coordinate taken from the records' x row,
// and the import of a workbook with its x axis in its second row.
// Entry "database" of scripts/screenshot.sh.
#include "Shot.h"
#include "core/NodeBase.h"
#include "database/dataBaseModel.h"
#include "database/loadDataFromBase2Tab.h"
#include "database/loadDataFromTab.h"
#include "shell/MainWindow.h"
#include "tables/CustomizeTableView.h"
#include "sampledb/database.h"
#include "sampledb/databaseLoadFromFile.h"
#include "widgets/MyLineEdit.h"

#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>

#include <qwt_plot.h>

using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window = Shot::mainWindow(860);
    // Each step builds on the one before, so the first failure returns false and the remaining
    // pictures are not taken.
    return Shot::whenLoaded([&] {
        auto* matrix = qobject_cast<NodeMatrix*>(window->getProject()->GetSubNode(NodeBase::NT_NodeMatrix, false));
        if (matrix == nullptr || matrix->getMat() == nullptr)
            return false;
        // At most 12 rows are stored, rows 0 to 11 of the matrix. It must have at least one row,
        // as rows - 1 is unsigned and would wrap around at 0.
        const arma::uword rows = std::min<arma::uword>(12, matrix->getMat()->n_rows);
        arma::mat block = matrix->getMat()->rows(0, rows - 1);
        // insert_rows() needs a row as wide as the block, so the axis is used only when its length
        // equals the number of columns.
        const bool hasX = matrix->getX() != nullptr && matrix->getX()->n_cols == block.n_cols;
        if (hasX)
            block.insert_rows(0, matrix->getX()->row(0));
        // With an axis the block has one row more than there are GUIDs, for example 13 against 12;
        // hasX tells the dialog that the first row is the axis and not a sample.
        loadDataFromTab dialog(block, matrix->getRowGUIDs().mid(0, int(rows)), "The Basic Table",
                               matrix->GetName(), hasX);
        dialog.field(loadDataFromTab::RecordName)->setText("corn");
        dialog.field(loadDataFromTab::UserName)->setText("analyst");
        dialog.field(loadDataFromTab::InstrumentName)->setText("m5");
        dialog.field(loadDataFromTab::Note1)->setText("calibration set");
        dialog.loadDataFromTabToDataBase();

        // Opened after the records are stored, so that the window can list them.
        window->openDataBase();
        Shot::maximizeNewest(*window);
        Shot::settle(500);
        // Relies on maximizeNewest() having made the new window the active one; the cast gives
        // null if another kind of page is on top.
        auto* page = qobject_cast<database*>(window->mdiArea()->activeSubWindow()->widget());
        if (page == nullptr || !Shot::save(*window, paths.out(QStringLiteral("database.png"))))
            return false;
        page->tableView()->selectRow(2);
        // The order counts: the row is selected, m_dataPlot() is called, and only then is
        // previewPlot() tested, since || evaluates from left to right.
        if (!page->m_dataPlot() || page->previewPlot() == nullptr)
            return false;
        Shot::settle(300);
        if (!Shot::save(*page->previewPlot(), paths.out(QStringLiteral("database-preview.png"))))
            return false;

        // All records are ticked through the model before the transfer dialog is built on that
        // same model.
        for (int row = 0; row < page->model()->rowCount(); ++row)
            page->model()->setData(page->model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
        // Declared before the transfer dialog that is given its address, so it outlives the
        // dialog.
        NodeMatrix target("Data");
        loadDataFromBase2Tab transfer(&target, page->model(), nullptr);
        // Entry 1 takes the coordinate from a row of the data, and the location says which: 1
        // here, and 2 in the import below, whose workbook has its axis in the second row.
        transfer.chemCoordCombo()->setCurrentIndex(1);
        transfer.locationEdit()->setText("1");
        transfer.resize(1150, 560);
        transfer.show();
        Shot::settle(300);
        if (!Shot::save(transfer, paths.out(QStringLiteral("database-transfer.png"))))
            return false;
        transfer.hide();

        // This dialog is only filled in and pictured; nothing here starts the import.
        databaseLoadFromFile import;
        import.pathEdit()->setText(paths.data(QStringLiteral("sampledb/samples.xlsx")));
        import.chemCoordCombo()->setCurrentIndex(1);
        import.xLocationSpin()->setValue(2);
        import.field(databaseLoadFromFile::RecordName)->setText("corn");
        import.field(databaseLoadFromFile::InstrumentName)->setText("m5");
        import.resize(1380, 860);
        import.show();
        Shot::settle(300);
        return Shot::save(import, paths.out(QStringLiteral("database-import.png")));
    });
}
