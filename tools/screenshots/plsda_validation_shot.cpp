// Fits a PLS-DA model on mayonnaise spectra 1..40 of two oil types with
// spectra 49..60 as validation matrix, opens the project in the main window
// with the validation child and its folders expanded, opens its "Specificity"
// table and saves a picture of the window. Entry "plsda-validation" of
// scripts/screenshot.sh.
#include "Shot.h"

#include "commands/NodeCommandModelPLSDA.h"
#include "matrix/NodeMatrix.h"
#include "project/NodeProject.h"
#include "shell/MainWindow.h"
#include "tree/ProjectTreeView.h"

#include <cstdio>

using namespace VLT::Interfaces;

namespace {

// Spectra with the oil type (-1 or 1) as the response column "Oil".
class Mayonnaise : public NodeMatrix
{
public:
    Mayonnaise(const QString& name, const arma::mat& spectra, const arma::vec& oil)
        : NodeMatrix(name, spectra, true, true)
    {
        // The axis holds one value per spectrum column, from 1100 in steps of 2: three columns
        // give 1100, 1102 and 1104. The column count is turned into a double before 1 is taken
        // off, so a matrix without columns ends the range at 1098 and gives an empty axis instead
        // of wrapping round.
        X = arma::regspace<arma::rowvec>(1100, 2, 1100 + 2 * (double(spectra.n_cols) - 1));
        X_Titles = {QStringLiteral("Wavelength")};
        Y = oil;
        Y_Titles = {QStringLiteral("Oil")};
    }
};

std::unique_ptr<NodeBase> validationProject(const Shot::Paths& paths)
{
    arma::mat x, y;
    // The size tests guard the fixed row ranges cut out below: the last one ends at row 59, so 60
    // rows are needed, and y must match x row for row because both are cut with the same indexes.
    if (!x.load(paths.data(QStringLiteral("plsda/mayo_X.txt")).toStdString(), arma::raw_ascii)
        || !y.load(paths.data(QStringLiteral("plsda/mayo_y.txt")).toStdString(), arma::raw_ascii)
        || x.n_rows < 60 || y.n_rows != x.n_rows) {
        std::printf("cannot read the mayonnaise spectra\n");
        return nullptr;
    }
    const arma::vec oil = y.col(0);
    auto* command = new NodeCommandModelPLSDA();
    command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 6, 1,
                     arma::Col<unsigned int>(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    // Row ranges count from zero and include both ends: 0 to 39 gives the 40 calibration spectra,
    // 48 to 59 the 12 validation spectra. Rows 40 to 47 are in neither set.
    NodeBase* model = Shot::batchOutput(
        command, new Mayonnaise(QStringLiteral("Mayonnaise 1-40"), x.rows(0, 39), oil.rows(0, 39)),
        {QStringLiteral("Oil")}, new Mayonnaise(QStringLiteral("Mayonnaise 49-60"), x.rows(48, 59), oil.rows(48, 59)));
    return Shot::project(QStringLiteral("PLS-DA validation demo"), model);
}

// Climbs the parent chain starting at the node itself, so the validation child counts as being
// under validation too. A null node gives false.
bool underValidation(const NodeBase* node)
{
    for (const NodeBase* up = node; up; up = up->GetParent())
        if (up->GetNodeType() == NodeBase::NT_NodeModelPLSDAValidation)
            return true;
    return false;
}

// Goes down one level at a time, from model to validation child to result folder to table. A step
// that finds nothing passes null on, so the caller has a single null test to make.
NodeBase* specificityOf(NodeBase* root)
{
    NodeBase* model = root ? root->GetSubNode(NodeBase::NT_NodeModelPLSDA, false) : nullptr;
    NodeBase* validation = model ? model->GetSubNode(NodeBase::NT_NodeModelPLSDAValidation, false) : nullptr;
    NodeBase* results = validation ? validation->GetSubNode(NodeBase::NT_NodeFoldResult, false) : nullptr;
    return results ? results->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef, QStringLiteral("Specificity"), false)
                   : nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    // The project built here is a temporary that dies at the end of this statement. Later steps
    // therefore ask the window for its own project instead of keeping a pointer to this one.
    const auto window =
        Shot::mainWindow(1040, paths.out(QStringLiteral("plsda-validation.vlt")), validationProject(paths).get());
    if (!window)
        return 1;
    return Shot::whenLoaded([&] {
        // The project, the model, its validation child and the child's result and plots folders.
        Shot::expandTree(window->findChild<ProjectTreeView*>(), [](NodeBase* node, const QModelIndex&) {
            const NodeBase::NodeType type = node->GetNodeType();
            // Result and plots folders are tied to underValidation because the model may hold
            // folders of the same types outside its validation child; those are not asked to
            // expand.
            return type == NodeBase::NT_NodeProject || type == NodeBase::NT_NodeModelPLSDA
                   || type == NodeBase::NT_NodeModelPLSDAValidation
                   || (underValidation(node) && (type == NodeBase::NT_NodeFoldResult || type == NodeBase::NT_NodeFoldPlots));
        });
        NodeBase* specificity = specificityOf(window->getProject());
        if (!specificity || !window->createMdiChild(specificity, false)) {
            std::printf("no \"Specificity\" window\n");
            return false;
        }
        Shot::settle(700);
        return Shot::save(*window, paths.out(QStringLiteral("plsda-validation.png")));
    });
}
