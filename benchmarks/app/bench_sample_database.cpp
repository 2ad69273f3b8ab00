// Stores 10000 records of 2000 points in the sample database through the
// table-to-database dialog, then opens the database window over them (its
// first refresh reads every row). Prints the times; the machine may be
// shared, so run it more than once.

#include "database/loadDataFromTab.h"
#include "sampledb/database.h"
#include "database/dataBaseModel.h"

#include "project/NodeProject.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QUuid>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int records = 10000;
    const int points = 2000;
    arma::mat block(records + 1, points, arma::fill::randu);
    block.row(0) = arma::regspace<arma::rowvec>(1100, 1100 + points - 1);
    QStringList guids;
    for (int i = 0; i < records; ++i)
        guids << QUuid::createUuid().toString();

    QElapsedTimer timer;
    timer.start();
    {
        loadDataFromTab dialog(block, guids, "bench", "bench", true);
        dialog.field(loadDataFromTab::RecordName)->setText("S");
        const qint64 built = timer.elapsed();
        dialog.loadDataFromTabToDataBase();
        std::printf("dialog with preview: %lld ms\n", static_cast<long long>(built));
    }
    const qint64 stored = timer.restart();
    std::printf("store %d records of %d points: %lld ms\n", records, points, static_cast<long long>(stored));

    VLT::Interfaces::NodeProject project("P");
    database window(&project, nullptr);
    window.refresh();
    window.show();
    QApplication::processEvents();
    std::printf("open the window over them: %lld ms (%d rows)\n", static_cast<long long>(timer.elapsed()),
                window.model()->rowCount());
    return window.model()->rowCount() == records ? 0 : 1;
}
