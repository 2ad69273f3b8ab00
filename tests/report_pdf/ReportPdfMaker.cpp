// Writes the reports that check_report_pdf.sh reads back, each under the
// name its run proposes ("<save folder>/<project> report.pdf"), with OUTDIR
// as the save folder:
//   Small   a 3 x 4 table titled "initial view" and an untitled row set
//   Layout  two plots (the second starts a new page), a table wider than a
//           page and one taller than a page
// Usage: ReportPdfMaker OUTDIR
#include "ReportFixture.h"

#include "report/dataReport.h"
#include "widgets/Prompt.h"

#include "matrix/NodeMatrixRowSet.h"
#include "matrix/NodeMatrixRowSetPlot.h"
#include "plots/PlotProperty.h"
#include "prefs/nodePreferenceValue.h"

#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTextEdit>
#include <QTreeView>

#include <cstdio>
#include <memory>

using namespace VLT::Interfaces;

namespace {

NodeMatrixRowSetPlot* titledPlot(NodeMatrix* m, const QString& name, const QString& title)
{
    auto* plot = new NodeMatrixRowSetPlot(name, PlotEachRow, PlotLine, m, QVector<int>{0, 1, 2});
    if (auto* record = dynamic_cast<PlotTittleProperty*>(plot->m_mapSavedProperty.value(plot->m_plotTittleGUID)))
        record->PlotTitleName = title;
    return plot;
}

// Adds the nodes in this order, each with its title, and runs the report.
bool report(ReportProject& p, const QList<QPair<NodeBase*, QString>>& entries)
{
    dataReport dialog(&p.model, nullptr);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    for (const auto& entry : entries) {
        dialog.projectTreeView()->setCurrentIndex(p.model.indexOf(entry.first));
        if (!dialog.moveItemIntoTab()) {
            std::printf("cannot add %s\n", qPrintable(entry.first->GetName()));
            return false;
        }
        dialog.titleEdit()->setPlainText(entry.second);
    }
    return dialog.print_report();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::printf("usage: ReportPdfMaker OUTDIR\n");
        return 2;
    }
    auto* prefs = nodePreferenceValue::Instance();
    prefs->getBasicSet().setSavePath(QString::fromLocal8Bit(argv[1]));
    prefs->getReportSet().setDefaultPara("Ann", "Lab", QString(), "Checks", "None");
    Prompt::setFileResponder([](const QString&, const QString& proposal) { return proposal; });
    Prompt::setResponder([](QDialog& d) {
        if (qobject_cast<QProgressDialog*>(&d) != nullptr)
            return d.exec();
        return int(QMessageBox::Ok);
    });

    ReportProject small(QStringLiteral("Small"));
    NodeMatrix* m = small.add(reportMatrix("M", 3, 4));
    auto* rows = small.add(new NodeMatrixRowSet("Rows", m, QVector<int>{2, 0}));
    if (!report(small, {{m, "initial view"}, {rows, QString()}}))
        return 1;

    ReportProject layout(QStringLiteral("Layout"));
    NodeMatrix* wide = layout.add(reportMatrix("Wide", 2, 25, 1, 0, 0, "w"));
    NodeMatrix* tall = layout.add(reportMatrix("Tall", 80, 2, 1, 0, 0, "t"));
    // Curves of their own, so that no legend repeats a table's names.
    NodeMatrix* curves = layout.add(reportMatrix("Curves", 3, 20, 1, 0, 0, "p"));
    auto* early = layout.add(titledPlot(curves, "Early", "Early plot"));
    auto* late = layout.add(titledPlot(curves, "Late", "Late plot"));
    if (!report(layout, {{early, QString()}, {late, QString()}, {wide, QString()}, {tall, QString()}}))
        return 1;
    return 0;
}
