/*
 * Turns the matrices of a fitted record into labelled nodes under the model's folders. The fill
 * templates in the header and ySeries pass through side, which makes the labels, and matrix, which
 * makes the node. xSeries instead clones the calibration and swaps its data, so labels come along
 * with the copy. Nothing here changes the calibration.
 */
#include "models/O2PLSResultTree.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixRowSetPlot.h"

#include <memory>

namespace VLT {
namespace Interfaces {
namespace O2PLSResults {

// The calibration is held by reference and the folders as plain pointers, so all must outlive the
// builder; the names are copied.
Builder::Builder(Tr tr, const NodeMatrix& calibration, const QStringList& yNames, NodeBase* results,
                 NodeBase* crossValidation, NodeBase* plots)
    : m_tr(tr)
    , m_calibration(calibration)
    , m_yNames(yNames)
    , m_results(results)
    , m_crossValidation(crossValidation)
    , m_plots(plots)
{
}

// Only Counted uses count; the other kinds take their length from the calibration, the names or a
// fixed list.
Builder::Side Builder::side(const Labels& l, arma::uword count) const
{
    Side s;
    switch (l.kind) {
    case Labels::Samples:
        s.names = m_calibration.getRowNames();
        s.titles = m_calibration.getRowNamesTitles();
        break;
    case Labels::Variables:
    case Labels::Coefficients:
        s.names = m_calibration.getColNames();
        s.titles = m_calibration.getColNamesTitles();
        // Each name list grows by one, so 5 variables need a matrix with 6 entries on this side,
        // the last being B_0.
        if (l.kind == Labels::Coefficients)
            for (QStringList& names : s.names)
                names << QStringLiteral("B_0");
        break;
    case Labels::Response:
        s.names = {m_yNames};
        s.titles = {text("Y Names")};
        break;
    case Labels::Fixed:
        s.names = {QStringList{text(l.label)}};
        s.titles = {text(l.title)};
        break;
    case Labels::Counted: {
        const QString pattern = l.translated ? text("PC %1") : QStringLiteral("PC %1");
        QStringList names;
        // With first 0 and count 3 the names are PC 0, PC 1 and PC 2; with first 1 they run from
        // PC 1 to PC 3. A count of 0 gives an empty list.
        for (arma::uword k = 0; k < count; ++k)
            names << pattern.arg(qulonglong(k) + qulonglong(l.first));
        s.names = {names};
        s.titles = {text(l.title)};
        break;
    }
    case Labels::Limits:
        s.names = {QStringList{"0.1%", "0.5%", "1%", "5%", "10%", "25%"}};
        s.titles = {QStringLiteral("1-a%")};
        break;
    // Two names, matching two one-column members that fill joins side by side.
    case Labels::Joined:
        s.names = {QStringList{text("Calibration"), text("Validation")}};
        s.titles = {text("")};
        break;
    }
    return s;
}

NodeMatrix* Builder::matrix(NodeBase* folder, const QString& shown, const arma::mat& data, const Side& rows,
                            const Side& cols, Carry carry) const
{
    auto* node = new NodeMatrix(shown, folder);
    // Stands in for a block that is not carried. The calibration's X or Y pointer is dereferenced
    // only when carry asks for that block.
    const arma::mat none;
    const bool y = carry == Carry::YColumns;
    const bool x = carry == Carry::XRows;
    // Refused labels leave the node empty under its name; the build goes on.
    (void)node->resetData(shown, data, rows.names, cols.names, rows.titles, cols.titles, SampleClassTableMap(),
                          y ? *m_calibration.getY() : none, y ? m_calibration.getY_Title() : QVector<QString>(),
                          x ? *m_calibration.getX() : none, x ? m_calibration.getX_Title() : QVector<QString>(),
                          folder, true);
    return node;
}

NodeBase* Builder::subFolder(const char* tag) const
{
    // The final true creates the sub-folder when it does not exist yet.
    return m_crossValidation->GetSubNodeByTag(NodeBase::NT_NodeFold, QString::fromLatin1(tag), true);
}

void Builder::xSeries(const char* tag, const char* namePattern, const arma::field<arma::mat>& members) const
{
    NodeBase* sub = subFolder(tag);
    const arma::mat& data = *m_calibration.getMat();
    for (arma::uword k = 0; k < members.n_elem; ++k) {
        const QString name = text(namePattern).arg(qulonglong(k));
        const arma::mat& element = members(k);
        // A matrix of another shape would leave the copy on the calibration's own data.
        if (element.n_rows != data.n_rows || element.n_cols != data.n_cols) {
            // The empty node holds the place, so later matrices keep their position in the folder.
            sub->PushBackChildNode(new NodeMatrix(name));
            continue;
        }
        // Until release hands it to the sub-folder the clone is owned here, so a failed cast
        // deletes it.
        std::unique_ptr<NodeBase> copy(m_calibration.Clone());
        auto* matrix = qobject_cast<NodeMatrix*>(copy.get());
        if (!matrix)
            continue;
        matrix->SetName(name);
        matrix->setMat(element);
        sub->PushBackChildNode(copy.release());
    }
}

void Builder::ySeries(const char* tag, const char* namePattern, int offset, const arma::cube& slices) const
{
    NodeBase* sub = subFolder(tag);
    // Labels are the same for every slice and are made once; neither kind reads the count, hence
    // 0.
    const Side rows = side(samples(), 0);
    const Side cols = side(response(), 0);
    // With offset 1, slices 0 to 2 are numbered 1 to 3; with offset 0 they keep their index.
    for (arma::uword k = 0; k < slices.n_slices; ++k)
        matrix(sub, text(namePattern).arg(qulonglong(k) + qulonglong(offset)), slices.slice(k), rows, cols,
               Carry::YColumns);
}

void Builder::vipPlot(NodeMatrix* vip) const
{
    // Row indices start at 0, so a matrix of 4 rows gives 3. No node, no matrix or no rows gives
    // -1.
    const int last = vip && vip->getMat() ? int(vip->getMat()->n_rows) - 1 : -1;
    new NodeMatrixRowSetPlot(text("VIP-plot"), PlotEachRow, PlotLine, vip, QVector<int>{last}, m_plots);
}

} // namespace O2PLSResults
} // namespace Interfaces
} // namespace VLT
