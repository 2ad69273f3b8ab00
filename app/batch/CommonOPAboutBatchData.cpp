// The checks of a batch against the data it is about to run on.
#include "batch/CommonOPAboutBatch.h"
#include "widgets/Prompt.h"

#include "commands/NodeCommandModelKNN.h"
#include "commands/NodeCommandModelMLR.h"
#include "commands/NodeCommandModelOPLS.h"
#include "commands/NodeCommandModelOPLSDA.h"
#include "commands/NodeCommandModelPCA.h"
#include "commands/NodeCommandModelPCR.h"
#include "commands/NodeCommandModelPLS.h"
#include "commands/NodeCommandModelPLS2.h"
#include "commands/NodeCommandModelPLSDA.h"
#include "commands/NodeCommandModelSVC.h"
#include "commands/NodeCommandModelSVR.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixSubSet.h"
#include "varsel/NodeCommandVarSel.h"
#include "varsel/NodeCommandVarSelCarsPLS.h"
#include "varsel/NodeCommandVarSelMIA.h"
#include "varsel/NodeCommandVarSelRandomfrog.h"
#include "varsel/NodeCommandVarSelUVE.h"

#include <QMap>

#include <algorithm>
#include <vector>

#include <armadillo>

using namespace VLT::Interfaces;

namespace {

// Gives false for a null node; derived classes match as well.
template<typename... Classes>
bool isAnyOf(const NodeBase* node)
{
    return ((qobject_cast<const Classes*>(node) != nullptr) || ...);
}

// The distinct values of list, ascending, and those of them not below n.
struct ForceList
{
    arma::Col<unsigned int> kept;
    bool outOfRange = false;

    // Variables count from 0, so n itself is already out of range. The list 7, 2, 2, 5 with n = 5
    // becomes 2, 5, 7 and keeps only 2, with outOfRange set. When n is zero or negative the limit
    // is off and all distinct values are kept.
    ForceList(const arma::Col<unsigned int>& list, int n)
    {
        const arma::Col<unsigned int> distinct = arma::unique(list);
        std::vector<unsigned int> inRange;
        for (unsigned int value : distinct) {
            if (n > 0 && value >= unsigned(n))
                outOfRange = true;
            else
                inRange.push_back(value);
        }
        kept = arma::Col<unsigned int>(inRange);
    }
};

// Any answer other than Yes counts as a refusal.
bool askToDrop(const QString& text)
{
    return Prompt::information(nullptr, CommonOPAboutBatch::tr("Information"), text,
                               QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

} // namespace

void CommonOPAboutBatch::getMatrixSize(int& rows, int& columns, NodeBase* node)
{
    // The -1 values are set first and stay for a null node or one of another class, so a caller
    // can tell these from a matrix with no rows.
    rows = -1;
    columns = -1;
    if (auto* matrix = qobject_cast<NodeMatrix*>(node)) {
        rows = matrix->getRowGUIDs().size();
        columns = matrix->getColGUIDs().size();
    } else if (auto* subset = qobject_cast<NodeMatrixSubSet*>(node)) {
        rows = subset->getRowGUIDs().size();
        columns = subset->getColGUIDs().size();
    }
}

unsigned CommonOPAboutBatch::getLargestCVGroupSize(arma::Col<unsigned int> cvIndex)
{
    QMap<unsigned int, unsigned> counts;
    unsigned largest = 0;
    // A group seen for the first time starts at 0 in the map, so the numbers need not be
    // consecutive or sorted. The index 1, 1, 2, 3, 1 gives 3.
    for (unsigned int group : cvIndex)
        largest = std::max(largest, ++counts[group]);
    return largest;
}

bool CommonOPAboutBatch::checkForceIncludeExclude(int n, NodeBase* batch)
{
    auto* selection = batch ? batch->GetFirstChildOfClass<NodeCommandVarSel>() : nullptr;
    if (!selection)
        return true;
    // Both lists are examined before anything is changed, and the user is asked about each list
    // separately. A list within range is left as it stands, including its order and duplicates; a
    // trimmed one is stored ascending and without duplicates.
    const ForceList include(selection->getForcInclude(), n);
    const ForceList exclude(selection->getForcExclude(), n);
    if (include.outOfRange) {
        if (!askToDrop(tr("There are some number in forceInclude are larger than %1, do you want to delete them?")
                           .arg(n)))
            return false;
        // setParm0 takes all four settings at once, so the three that stay are read back from the
        // selection and passed along.
        selection->setParm0(selection->getThredShold(), selection->getMaxSelVarNum(), include.kept,
                            selection->getForcExclude());
    }
    if (exclude.outOfRange) {
        if (!askToDrop(tr("There are some number in forceExclude are larger than %1, do you want to delete them?")
                           .arg(n)))
            return false;
        // The include list is read again from the selection here, so it is the trimmed one if the
        // step above has just replaced it.
        selection->setParm0(selection->getThredShold(), selection->getMaxSelVarNum(), selection->getForcInclude(),
                            exclude.kept);
    }
    return true;
}

NodeBase* CommonOPAboutBatch::findCVVariableSelection(NodeBase* batch)
{
    if (!batch)
        return nullptr;
    // These are the same classes that resetVarSelCV can write to. A class added to one list needs
    // adding to the other, or a selection found here would keep its old cross-validation settings.
    for (NodeBase* child : batch->GetChildren())
        if (isAnyOf<NodeCommandVarSelOPLSUVE, NodeCommandVarSelOPLSDAUVE, NodeCommandVarSelPCRUVE,
                    NodeCommandVarSelPLSUVE, NodeCommandVarSelPLSDAUVE, NodeCommandVarSelCarsPLS,
                    NodeCommandVarSelRandomfrogPLS, NodeCommandVarSelRandomfrogPLSDA, NodeCommandVarSelMIA4SVC,
                    NodeCommandVarSelMIA4SVR>(child))
            return child;
    return nullptr;
}

namespace {

// The cross-validation settings a dialog hands to its steps.
struct CVSettings
{
    VLT::CV_Type type;
    int folds;
    int start;
    // Only a reference: the settings must not outlive the index they were built from. In
    // resetModelCV that is the by-value parameter, which lasts for the whole call.
    const arma::Col<unsigned int>& index;
};

// A row with no elements; passing it to setParm is how a step's stored weights are cleared.
const arma::Row<double> kNoWeights;

// For PCR, PLS, OPLS and PLS2, whose setParm takes two weight rows. Everything not in cv is read
// from the model and written back, because setParm replaces the whole set. Folds, the component
// limit and start are neighbouring numbers, so a swapped pair would still compile.
template<typename Node>
void resetLatent(Node* model, const CVSettings& cv)
{
    model->setParm(model->getAlgorithm(), cv.type, model->getCVYOrder(), cv.folds, model->getMaxPC(), cv.start,
                   cv.index, kNoWeights, kNoWeights, model->getCenterMethod(), model->getScaleMethod());
}

// The discriminant models take a single weight row, which is the only difference from resetLatent.
template<typename Node>
void resetDiscriminant(Node* model, const CVSettings& cv)
{
    model->setParm(model->getAlgorithm(), cv.type, model->getCVYOrder(), cv.folds, model->getMaxPC(), cv.start,
                   cv.index, kNoWeights, model->getCenterMethod(), model->getScaleMethod());
}

// The SVM record as a step passes it on: without class weights.
svm_parameter withoutClassWeights(svm_parameter parameter)
{
    // The record is a copy that shares its pointers with the step's own, so they are only set to
    // null here and not freed. The count has to go to 0 along with them, since libsvm reads that
    // many entries from both arrays.
    parameter.nr_weight = 0;
    parameter.weight_label = nullptr;
    parameter.weight = nullptr;
    return parameter;
}

// The result says whether the node was of this class, not whether the reset changed anything;
// resetModelCV uses it to stop at the first match.
template<typename Node, typename Reset>
bool tryReset(NodeBase* node, Reset reset)
{
    if (auto* model = qobject_cast<Node*>(node)) {
        reset(model);
        return true;
    }
    return false;
}

} // namespace

void CommonOPAboutBatch::resetModelCV(NodeMatrix* training, NodeBase* model, VLT::CV_Type type, int folds, int start,
                                      arma::Col<unsigned int> index)
{
    // The || chain below acts as an if-else over the classes: at most one setParm runs, and a null
    // model or one of an unlisted class is left alone. A class derived from another in the chain
    // has to be tried before its base, or the base's reset would take it.
    const CVSettings cv{type, folds, start, index};
    // Generic lambdas, so that each tryReset calls setParm on the concrete class it has cast to.
    auto latent = [&cv](auto* node) { resetLatent(node, cv); };
    auto discriminant = [&cv](auto* node) { resetDiscriminant(node, cv); };
    tryReset<NodeCommandModelPCA>(model, [&](NodeCommandModelPCA* pca) {
        // PCA needs one weight for each column of the training matrix; the other models do not
        // look at training. Without a matrix the count is 0 and the weight row is empty.
        const arma::uword columns = training && training->getMat() ? training->getMat()->n_cols : 0;
        pca->setParm(arma::Row<double>(columns, arma::fill::ones), cv.index, pca->getMaxPC(), cv.type, cv.folds,
                     cv.start, VLT::PCA::PCA_NIPALS, VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    })
        || tryReset<NodeCommandModelKNN>(model, [&cv](NodeCommandModelKNN* knn) {
               // The argument order differs from the other models: the weights come first and the
               // index stands before the type. The neighbour limit and the distance settings are
               // carried over.
               knn->setParm(kNoWeights, knn->getMaxK(), knn->getDistanceWeight(), knn->getSampleWeight(),
                            knn->getDistanceType(), knn->getDistanceTypeParm(), cv.index, cv.type, knn->getCVYOrder(),
                            cv.folds, cv.start, knn->getCenterMethod(), knn->getScaleMethod());
           })
        || tryReset<NodeCommandModelPCAMD>(model, discriminant) || tryReset<NodeCommandModelPLS2DA>(model, discriminant)
        || tryReset<NodeCommandModelOPLSDA>(model, discriminant) || tryReset<NodeCommandModelPLSDA>(model, discriminant)
        || tryReset<NodeCommandModelPCR>(model, latent) || tryReset<NodeCommandModelPLS2>(model, latent)
        || tryReset<NodeCommandModelOPLS>(model, latent) || tryReset<NodeCommandModelPLS>(model, latent)
        || tryReset<NodeCommandModelMLR>(model, [&cv](NodeCommandModelMLR* mlr) {
               // MLR has no component limit or algorithm to carry over; its intercept setting
               // takes their place.
               mlr->setParm(mlr->getIntercept(), cv.type, mlr->getCVYOrder(), cv.folds, cv.start, cv.index,
                            kNoWeights, kNoWeights, mlr->getCenterMethod(), mlr->getScaleMethod());
           })
        || tryReset<NodeCommandModelSVC>(model, [&cv](NodeCommandModelSVC* svc) {
               svc->setParm(withoutClassWeights(svc->getSVMparameter()), cv.type, svc->getCVYOrder(), cv.folds,
                            cv.start, cv.index, kNoWeights, svc->getCenterMethod(), svc->getScaleMethod());
           })
        || tryReset<NodeCommandModelSVR>(model, [&cv](NodeCommandModelSVR* svr) {
               // Same as for SVC, except that regression takes two weight rows where SVC takes
               // one.
               svr->setParm(withoutClassWeights(svr->getSVMparameter()), cv.type, svr->getCVYOrder(), cv.folds,
                            cv.start, cv.index, kNoWeights, kNoWeights, svr->getCenterMethod(),
                            svr->getScaleMethod());
           });
}

void CommonOPAboutBatch::resetVarSelCV(NodeBase* selection, VLT::CV_Type type, int folds, int start,
                                       arma::Col<unsigned int> index)
{
    // Unlike resetModelCV, this keeps the selection's x and y weights by reading them back into
    // setParm. The concrete classes are tested first and the cast then goes to their common base,
    // which offers the setParm and getters they share. A null selection matches no branch.
    if (isAnyOf<NodeCommandVarSelOPLSUVE, NodeCommandVarSelOPLSDAUVE, NodeCommandVarSelPCRUVE, NodeCommandVarSelPLSUVE,
                NodeCommandVarSelPLSDAUVE>(selection)) {
        auto* uve = qobject_cast<NodeCommandVarSelUVE*>(selection);
        uve->setParm(uve->getAlgorithm(), type, uve->getCVYOrder(), folds, uve->getMaxPC(), start, index,
                     uve->getNoisVarNum(), uve->getXWeights(), uve->getYWeights(), uve->getCenterMethod(),
                     uve->getScaleMethod());
    } else if (auto* cars = qobject_cast<NodeCommandVarSelCarsPLS*>(selection)) {
        // The run count, sampling and ratio sit between the index and the weights, so the
        // cross-validation values keep the same leading positions as in the UVE call.
        cars->setParm(cars->getAlgorithm(), type, cars->getCVYOrder(), folds, cars->getMaxPC(), start, index,
                      cars->getMaxRunTimes(), cars->getRandSampling(), cars->getRatio(), cars->getXWeights(),
                      cars->getYWeights(), cars->getCenterMethod(), cars->getScaleMethod());
    } else if (isAnyOf<NodeCommandVarSelRandomfrogPLS, NodeCommandVarSelRandomfrogPLSDA>(selection)) {
        auto* frog = qobject_cast<NodeCommandVarSelRandomfrog*>(selection);
        frog->setParm(frog->getAlgorithm(), type, frog->getCVYOrder(), folds, frog->getMaxPC(), start, index,
                      frog->getRunTimes(), frog->getInitVarNum(), frog->getRegcoefSr(), frog->getXWeights(),
                      frog->getYWeights(), frog->getCenterMethod(), frog->getScaleMethod());
    } else if (isAnyOf<NodeCommandVarSelMIA4SVC, NodeCommandVarSelMIA4SVR>(selection)) {
        auto* mia = qobject_cast<NodeCommandVarSelMIA*>(selection);
        // Here the selection's own five settings come first and the cross-validation values follow
        // them, with no component limit between folds and start.
        mia->setParm(mia->getSVMparameter(), mia->getVarNumEachTime(), mia->getRunTimes(), mia->getMarginOrACC(),
                     mia->getMTC(), type, mia->getCVYOrder(), folds, start, index, mia->getXWeights(),
                     mia->getYWeights(), mia->getCenterMethod(), mia->getScaleMethod());
    }
}
