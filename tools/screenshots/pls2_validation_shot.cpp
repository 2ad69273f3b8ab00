// Fits a PLS2 model of two sensory scores (green, brown) on the olive oils
// with three components, validates it on the same oils, saves the project as
// a fixture file, opens that file in the main window with the validation child
// and its folders expanded, opens its first "Prediction Diagnostics (0)" table
// and saves a picture of the window. Entry "pls2-validation" of
// scripts/screenshot.sh.
#include "Shot.h"
#include "commands/NodeCommandModelPLS2.h"
#include "core/VeltraneDLL.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelPLS2.h"
#include "project/NodeProject.h"
#include "shell/MainWindow.h"
#include "tree/ProjectTreeView.h"

#include <cstdio>

using namespace VLT::Interfaces;

namespace {

// Takes a name so that the same tables can serve as two matrices, one for calibration and one for
// validation. The six fixed titles require a y of six columns in this order.
class OliveOil : public NodeMatrix
{
public:
    OliveOil(const QString& name, const arma::mat& x, const arma::mat& y) : NodeMatrix(name, x, true, true)
    {
        X = arma::regspace<arma::rowvec>(1, double(x.n_cols));
        X_Titles = {QStringLiteral("Measurement")};
        Y = y;
        Y_Titles = {"yellow", "green", "brown", "glossy", "transp", "syrup"};
    }
};

// Returns null if the tables cannot be read or do not fit together, or if the fit fails.
std::unique_ptr<NodeBase> validationProject(const Shot::Paths& paths)
{
    arma::mat x, y;
    if (!x.load(paths.data(QStringLiteral("pls2/oliveoil_X.txt")).toStdString(), arma::raw_ascii)
        || !y.load(paths.data(QStringLiteral("pls2/oliveoil_Y.txt")).toStdString(), arma::raw_ascii)
        || y.n_cols != 6 || y.n_rows != x.n_rows)
        return nullptr;
    // Both matrices hold the same numbers under different names, so the validation predicts the
    // oils the model was fitted on.
    OliveOil calibration(QStringLiteral("Olive oil"), x, y), validation(QStringLiteral("Olive oil (known)"), x, y);

    auto model = std::make_unique<NodeModelPLS2>(QStringLiteral("Oil_PLS2"));
    auto* command = new NodeCommandModelPLS2();
    // Four systematic folds and three components, with X mean-centred and not scaled; the empty
    // vectors leave the optional inputs unset.
    command->setParm(VLT::PLS2::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 4, 3, 1,
                     arma::Col<unsigned int>(), arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    // The command has to be a child of the model before Apply2Matrix() is called, since its
    // settings are not passed to that call.
    model->PushBackChildNode(command);
    VLT_VeltraneDLL_Control_Data control;
    // Zero means success. The names pick two of the six Y columns by title, so they must match
    // Y_Titles. On failure the unique_ptr frees the model.
    if (model->Apply2Matrix(&calibration, nullptr, nullptr, &validation, nullptr, QStringList{"green", "brown"},
                            control)
        != 0)
        return nullptr;
    // release() gives up ownership, so from here the model belongs to the project being built.
    return Shot::project(QStringLiteral("PLS2 validation demo"), model.release());
}

// Climbs from the node to the root and starts with the node itself, so the validation node also
// counts as being under validation.
bool underValidation(const NodeBase* node)
{
    for (const NodeBase* up = node; up; up = up->GetParent())
        if (up->GetNodeType() == NodeBase::NT_NodeModelPLS2Validation)
            return true;
    return false;
}

// Goes down step by step: model, validation child, "Overview" folder, table. Each step is skipped
// when the one before gave null, so a gap anywhere in the path ends in null without a crash.
NodeBase* diagnosticsOf(NodeBase* root)
{
    auto* model = root ? root->GetFirstChildOfClass<NodeModelPLS2>() : nullptr;
    NodeBase* validation = model ? model->GetSubNode(NodeBase::NT_NodeModelPLS2Validation, false) : nullptr;
    NodeBase* overview =
        validation ? validation->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("Overview"), false) : nullptr;
    return overview ? overview->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef,
                                                QStringLiteral("Prediction Diagnostics (0)"), false)
                    : nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    Shot::Application app(argc, argv);
    const Shot::Paths paths(argc, argv);
    const auto window =
        Shot::mainWindow(1040, paths.out(QStringLiteral("pls2-validation.vlt")), validationProject(paths).get());
    if (!window)
        return 1;
    return Shot::whenLoaded([&] {
        // The project, the model, its validation child and the child's folders.
        Shot::expandTree(window->findChild<ProjectTreeView*>(), [](NodeBase* node, const QModelIndex&) {
            const NodeBase::NodeType type = node->GetNodeType();
            // NT_NodeFold is a general folder type, so the tag is needed to tell this folder
            // apart.
            const bool overview = type == NodeBase::NT_NodeFold && node->GetTag() == QStringLiteral("Overview");
            // The model may have folders of the same type and tag as its validation child.
            // underValidation() keeps those closed: an "Overview" directly under the model stays
            // folded, one below the validation node opens.
            return type == NodeBase::NT_NodeProject || type == NodeBase::NT_NodeModelPLS2
                   || type == NodeBase::NT_NodeModelPLS2Validation
                   || (underValidation(node) && (overview || type == NodeBase::NT_NodeFoldResult));
        });
        NodeBase* diagnostics = diagnosticsOf(window->getProject());
        // The null test comes first, so createMdiChild() is called just for a table that was
        // found.
        if (!diagnostics || !window->createMdiChild(diagnostics, false)) {
            std::printf("no \"Prediction Diagnostics (0)\" window\n");
            return false;
        }
        // Gives the new window time to lay out and paint before the picture is taken.
        Shot::settle(700);
        return Shot::save(*window, paths.out(QStringLiteral("pls2-validation.png")));
    });
}
