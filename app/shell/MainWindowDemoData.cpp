// The demo data sets: ready-made data nodes built from the MAT files of the
// "dataset" folder, so that a new project has data to work on.
#include "MainWindow.h"

#include "DemoDataSets.h"
#include "widgets/Prompt.h"
#include "import/MatFileReader.h"
#include "tree/ProjectTreeModel.h"
#include "tree/ProjectTreePan.h"
#include "tree/ProjectTreeView.h"

#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixColSet.h"
#include "matrix/NodeMatrixRowSet.h"
#include "matrix/NodeMatrixRowSetPlot.h"
#include "matrix/NodeMatrixSubSet.h"
#include "project/NodeProject.h"

#include <QFile>
#include <QMessageBox>

#include <armadillo>

#include <iostream>
#include <memory>

using VLT::Interfaces::ClassProperty;
using VLT::Interfaces::NodeBase;
using VLT::Interfaces::NodeMatrix;
using VLT::Interfaces::NodeMatrixColSet;
using VLT::Interfaces::NodeMatrixRowSet;
using VLT::Interfaces::NodeMatrixRowSetPlot;
using VLT::Interfaces::NodeMatrixSubSet;
using VLT::Interfaces::SampleClassTableMap;

namespace {

// The bare name serves three uses: joined to DemoData::folder() for reading, written to the
// console log, and shown in the failure notice.
const QString kCornFile = QStringLiteral("cornNIR.mat");
const QString kChromatogramFile = QStringLiteral("Alignment.mat");

// Numbering starts at 1, so the pattern "#_%1" with a count of 3 gives #_1, #_2, #_3. A count of 0
// gives an empty list.
QStringList numberedNames(const QString& pattern, int count)
{
    QStringList names;
    names.reserve(count);
    for (int i = 1; i <= count; ++i)
        names << pattern.arg(i);
    return names;
}

// Reads the named variables of a demo file, each transposed; false when the
// file does not open or lacks one of them.
bool readDemoVariables(const QString& fileName, const QVector<QPair<arma::mat*, const char*>>& variables)
{
    // The targets hold pointers to the caller's matrices, so the loader fills those directly and
    // nothing is copied back afterwards.
    QVector<MatTarget> targets;
    for (const auto& variable : variables)
        targets << MatTarget(variable.first, QByteArray(variable.second));
    const QString path = DemoData::folder() + fileName;
    if (loadMatFileVariables(path.toLocal8Bit(), targets) != 0)
        return false;
    // The loop goes on after an empty variable, so all matrices come out transposed even when the
    // result is false. Callers can therefore count samples with n_rows and variables with n_cols
    // once this returned true.
    bool complete = true;
    for (const auto& variable : variables) {
        arma::inplace_trans(*variable.first);
        complete = complete && !variable.first->is_empty();
    }
    return complete;
}

// The set is constructed only after a folder was found, so nothing is left without an owner when
// GetSubNode returns null. The indices are forwarded as they come, one vector for a row or column
// set and two for a sub set, and must match the constructor of Set.
template<typename Set, typename... Args>
void appendToFolder(NodeBase* owner, NodeBase::NodeType folderType, const QString& name, NodeMatrix* matrix,
                    Args&&... indices)
{
    if (NodeBase* folder = owner->GetSubNode(folderType, true))
        folder->PushBackChildNode(new Set(name, matrix, std::forward<Args>(indices)..., nullptr));
}

// The sample-class table of the class column, the row, column and sub sets.
void addCornSets(NodeMatrix* node)
{
    // The labels 0 and 1 have to equal the values that loadDemoCorn writes into the class column,
    // because they are the keys by which the table is looked up.
    ClassProperty low;
    low.name = QStringLiteral("Low lever");
    low.label = 0;
    low.color = QColor(Qt::blue);
    low.symbol = 0;
    ClassProperty high;
    high.name = QStringLiteral("High lever");
    high.label = 1;
    high.color = QColor(Qt::red);
    high.symbol = 3;
    SampleClassTableMap tables;
    tables[node->getYcolGUIDs().last()] = {{low.label, low}, {high.label, high}};
    node->setSampleClassTables(tables);

    const int rows = int(node->getMat()->n_rows);
    const int cols = int(node->getMat()->n_cols);
    // Integer division drops the remainder. With 80 rows third is 26, so Row1, Row2 and Row3 start
    // at 0, 26 and 52 and end at 78, and the last two rows belong to none of them. The "Train" and
    // "Test" sets are made from the full row count instead.
    const int third = rows / 3;
    const int half = cols / 2;
    const QVector<int> train = DemoData::betweenThirds(rows);
    const QVector<int> test = DemoData::everyThird(rows);
    const QVector<int> spec1 = DemoData::range(0, half);
    const QVector<int> spec2 = DemoData::range(half, cols);

    const auto rowSet = [node](const QString& name, const QVector<int>& indices) {
        appendToFolder<NodeMatrixRowSet>(node, NodeBase::NT_NodeFoldRowSets, name, node, indices);
    };
    rowSet(QStringLiteral("Row1"), DemoData::range(0, third));
    rowSet(QStringLiteral("Row2"), DemoData::range(third, 2 * third));
    rowSet(QStringLiteral("Row3"), DemoData::range(2 * third, 3 * third));
    rowSet(QStringLiteral("Train"), train);
    rowSet(QStringLiteral("Test"), test);
    // These pairs cut positions 1 to 80 of one fixed order into 60 and 20, 60 and 20, and 40 and
    // 40. The bounds of a pair meet without overlapping (60 and 61, 20 and 21, 40 and 41), so a
    // calibration set shares no position with its validation set.
    rowSet(QStringLiteral("Calibration Set"), DemoData::fixedOrder(1, 60, rows));
    rowSet(QStringLiteral("Validation Set"), DemoData::fixedOrder(61, 80, rows));
    rowSet(QStringLiteral("Calibration Set 2"), DemoData::fixedOrder(21, 80, rows));
    rowSet(QStringLiteral("Validation Set 2"), DemoData::fixedOrder(1, 20, rows));
    rowSet(QStringLiteral("Calibration Set 3"), DemoData::fixedOrder(1, 40, rows));
    rowSet(QStringLiteral("Validation Set 3"), DemoData::fixedOrder(41, 80, rows));

    appendToFolder<NodeMatrixColSet>(node, NodeBase::NT_NodeFoldColSets, QStringLiteral("Spec 1"), node, spec1);
    appendToFolder<NodeMatrixColSet>(node, NodeBase::NT_NodeFoldColSets, QStringLiteral("Class 2"), node, spec2);

    // The sub sets cross the two row choices with the two column halves. They reuse the index
    // vectors of the sets above, so "Train-Spec1" covers exactly the rows of "Train" and the
    // columns of "Spec 1".
    const auto subSet = [node](const QString& name, const QVector<int>& r, const QVector<int>& c) {
        appendToFolder<NodeMatrixSubSet>(node, NodeBase::NT_NodeFoldSubSets, name, node, r, c);
    };
    subSet(QStringLiteral("Train-Spec1"), train, spec1);
    subSet(QStringLiteral("Train-Spec2"), train, spec2);
    subSet(QStringLiteral("Test-Spec1"), test, spec1);
    subSet(QStringLiteral("Test-Spec2"), test, spec2);
}

// The demo node of the tag among the root's matrices. Copies carry the tag
// too (a clone keeps it), so one that a pretreatment changed, which keeps a
// record of the run, is not the demo node.
NodeMatrix* demoNode(NodeBase* root, const QString& tag)
{
    // Only direct children of the root are searched, and the first match in their order wins. A
    // matrix whose treatment folder is there but empty still counts as untouched.
    for (NodeBase* child : root->GetChildren()) {
        auto* matrix = qobject_cast<NodeMatrix*>(child);
        if (matrix == nullptr || matrix->GetTag() != tag)
            continue;
        const NodeBase* history = matrix->GetSubNode(NodeBase::NT_NodeBatchTreatment, false);
        if (history == nullptr || history->GetChildren().isEmpty())
            return matrix;
    }
    return nullptr;
}

} // namespace

// The result is the project's own node, not a copy. Callers that want to change the data must
// clone it first, as applayPretreat does.
NodeMatrix* MainWindow::loadDemoCornM5()
{
    return loadDemoCorn(QStringLiteral("m5specNIR"), "m5specNIR");
}

NodeMatrix* MainWindow::loadDemoCornM6()
{
    // The second instrument's spectra are stored as "mp5specNIR".
    return loadDemoCorn(QStringLiteral("m6specNIR"), "mp5specNIR");
}

// Shared by both instruments. The node name doubles as the tag, so a second call finds the node of
// the first one and reads no file.
NodeMatrix* MainWindow::loadDemoCorn(const QString& nodeName, const char* spectraVariable)
{
    // Found by tag, so a renamed demo node is still the demo node.
    if (NodeMatrix* existing = demoNode(m_project, nodeName))
        return existing;

    // The reset starts before the node is built and pushed, because views must not use old indexes
    // while children change. No return may be put between here and endResetModel, or the model
    // would stay in its resetting state.
    m_projectTreeModel->beginResetModel();
    arma::mat spectra;
    arma::mat responses;
    arma::mat axis;
    NodeMatrix* result = nullptr;
    if (readDemoVariables(kCornFile, {{&spectra, spectraVariable}, {&responses, "propvalsY"}, {&axis, "WL"}})) {
        std::cout << "read mat file " << kCornFile.toStdString() << " ------------ OK" << std::endl;
        // Class column: 1 above the mean of the first response, 0 otherwise.
        arma::vec classes = arma::sign(responses.col(0) - arma::mean(responses.col(0)));
        // arma::sign yields -1, 0 or 1, so only the negative entries need clearing. Responses 9,
        // 10 and 14 have the mean 11 and the signs -1, -1, 1, which end as classes 0, 0, 1. A
        // response equal to the mean is 0 already.
        classes.elem(arma::find(classes < 0.0)).zeros();
        // The class column must stay the last one, since addCornSets attaches the class table to
        // the last y column's GUID.
        const arma::mat y = arma::join_rows(responses, classes);

        // The pointer owns the node until the project takes it, so a resetData that fails lets the
        // half-built node go at the end of this block.
        auto node = std::make_unique<NodeMatrix>(nodeName);
        const bool stored = node->resetData(
            nodeName, spectra, {numberedNames(QStringLiteral("#_%1"), int(spectra.n_rows))},
            {numberedNames(QStringLiteral("C_%1"), int(spectra.n_cols))}, {QStringLiteral("#")},
            {QStringLiteral("C#")}, SampleClassTableMap(), y,
            numberedNames(QStringLiteral("y_%1"), int(y.n_cols)).toVector(), axis, {QStringLiteral("WL")},
            m_project, true);
        // The sets are added while the node is still outside the project. The raw result is taken
        // before release() empties the smart pointer, and stays valid because the project then
        // holds the node. When the data are not stored, result stays null and the user gets the
        // same notice as for an unreadable file.
        if (stored) {
            node->SetTag(nodeName);
            addCornSets(node.get());
            result = node.get();
            m_project->PushBackChildNode(node.release());
        }
    } else {
        std::cout << "read mat file " << kCornFile.toStdString() << " ------------ FAILD" << std::endl;
    }
    m_projectTreeModel->endResetModel();
    m_projectTreePan->m_treeView->collapse_expand_item();
    // The box waits for the user, so the tree is whole again before it shows.
    if (result == nullptr)
        reportDemoReadFailure(kCornFile);
    return result;
}

// Follows the same steps as loadDemoCorn for a data set that has spectra-like rows only, with its
// own tag and file.
NodeMatrix* MainWindow::loadDemoChromatograms()
{
    const QString nodeName = QStringLiteral("GC-Aliment-testset");
    if (NodeMatrix* existing = demoNode(m_project, nodeName))
        return existing;

    m_projectTreeModel->beginResetModel();
    arma::mat chromatograms;
    NodeMatrix* result = nullptr;
    if (readDemoVariables(kChromatogramFile, {{&chromatograms, "chrom"}})) {
        std::cout << "Read Mat File " << kChromatogramFile.toStdString() << " ------------ OK" << std::endl;
        auto node = std::make_unique<NodeMatrix>(nodeName);
        // Empty matrices and lists take the places of the responses and the axis, so this node has
        // no y titles to offer and gets no class table.
        const bool stored = node->resetData(
            nodeName, chromatograms, {numberedNames(QStringLiteral("#_%1"), int(chromatograms.n_rows))},
            {numberedNames(QStringLiteral("C_%1"), int(chromatograms.n_cols))}, {QStringLiteral("#")},
            {QStringLiteral("C#")}, SampleClassTableMap(), arma::mat(), {}, arma::mat(), {}, m_project, true);
        if (stored) {
            node->SetTag(nodeName);
            // The plot covers all rows and keeps to this node, so it must be made before
            // release(), after which node.get() would be null.
            if (NodeBase* plots = node->GetSubNode(NodeBase::NT_NodeFoldPlots, true))
                plots->PushBackChildNode(new NodeMatrixRowSetPlot(
                    QStringLiteral("Row_plot"), VLT::Interfaces::PlotEachRow, VLT::Interfaces::PlotLine,
                    node.get(), DemoData::range(0, int(chromatograms.n_rows)), nullptr));
            result = node.get();
            m_project->PushBackChildNode(node.release());
        }
    } else {
        std::cout << "read mat file " << kChromatogramFile.toStdString() << " ------------ FAILD" << std::endl;
    }
    m_projectTreeModel->endResetModel();
    m_projectTreePan->m_treeView->collapse_expand_item();
    // The box waits for the user, so the tree is whole again before it shows.
    if (result == nullptr)
        reportDemoReadFailure(kChromatogramFile);
    return result;
}

// Reached for a file that cannot be read as well as for data that the node did not accept. The
// message box has no main text, only the informative one.
void MainWindow::reportDemoReadFailure(const QString& fileName)
{
    QMessageBox box(QMessageBox::Information, windowTitle(), QString(), QMessageBox::Ok, this,
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box.setInformativeText(tr("Read Matlab File \"%1\" in Failure.").arg(fileName));
    Prompt::exec(box);
}
