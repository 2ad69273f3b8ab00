#pragma once
// One command of every model family that applies to new samples, run by a
// batch on gasoline spectra (every twentieth wavelength) with a validation
// and a prediction set, so that each family's new-sample nodes are made the
// way a user's run makes them.

#include "../models/KMeansFixture.h"
#include "../models/MLRKNNFixture.h"
#include "../models/OPLSModelFixture.h"
#include "../models/PCAModelFixture.h"
#include "../models/PCRModelFixture.h"
#include "../models/PLS2DAModelFixture.h"
#include "../models/PLS2ModelFixture.h"
#include "../models/SVMFixture.h"
#include "PLSDAValidationFixture.h"

#include "commands/NodeCommandModelPCA.h"
#include "prediction/NodePrediction.h"
#include "validation/NodeValidation.h"

#include <functional>

namespace newsamples {

using namespace VLT::Interfaces;

// Samples first..last, 20 wavelengths, with the responses "Index", "Octane"
// and "Class" (octane above its median 2, else 1).
inline std::unique_ptr<NodeMatrix> spectra(arma::uword first, arma::uword last)
{
    const arma::uvec columns = arma::regspace<arma::uvec>(0, 20, 399);
    const arma::mat x = plsmodeltest::gasoline().X.submat(arma::regspace<arma::uvec>(first, last), columns);
    const arma::vec octane = plsmodeltest::gasoline().y.col(0).rows(first, last);
    const arma::vec classes = oplsmodeltest::classes().rows(first, last);
    return std::make_unique<oplsmodeltest::Spectra>(x, octane, classes);
}

inline NodeCommand* pcamdCommand()
{
    auto* command = new NodeCommandModelPCAMD();
    command->setParm(VLT::PCA::PCA_SVD, VLT::CV_Systematic123123, VLT::CV_Y_Random, 5, 3, 1,
                     arma::Col<unsigned int>(), arma::Row<double>(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    return command;
}

struct Family
{
    const char* name;
    std::function<NodeCommand*()> command;
    QStringList yNames;
};

// Every family with a prediction node; K-means has no validation node.
inline const std::vector<Family>& families()
{
    static const std::vector<Family> all = {
        {"PCA", [] { return pcamodeltest::pcaCommand(3).release(); }, {}},
        {"PCA-MD", pcamdCommand, {"Class"}},
        {"PCR", [] { return pcrmodeltest::pcrCommand(3).release(); }, {"Octane"}},
        {"PLS", [] { return plsmodeltest::plsCommand(3).release(); }, {"Octane"}},
        {"PLS-DA", [] { return plsdavalidationtest::daCommand(3).release(); }, {"Class"}},
        {"OPLS", [] { return oplsmodeltest::oplsCommand(3).release(); }, {"Octane"}},
        {"OPLS-DA", [] { return oplsmodeltest::oplsdaCommand(3).release(); }, {"Class"}},
        {"PLS2", [] { return pls2test::pls2Command(3, pls2test::interleaved(50)).release(); }, {"Index", "Octane"}},
        {"PLS2-DA", [] { return pls2datest::command(3, 50).release(); }, {"Class"}},
        {"SVC", [] { return svmtest::svmCommand<NodeCommandModelSVC>(C_SVC); }, {"Class"}},
        {"SVR", [] { return svmtest::svmCommand<NodeCommandModelSVR>(EPSILON_SVR); }, {"Octane"}},
        {"KNN", [] { return mlrknntest::knnCommand(3).release(); }, {"Class"}},
        {"MLR", [] { return mlrknntest::mlrCommand().release(); }, {"Octane"}},
        {"K-means", [] { return kmeanstest::command(2).release(); }, {}},
    };
    return all;
}

struct FamilyRun
{
    std::unique_ptr<NodeBase> model;
    int result = -1;
    QStringList warnings;  // the texts of the warnings sent
};

// A batch of the family's command on samples 1..50 with copies of the new
// data given.
inline FamilyRun runFamily(const Family& family, const NodeMatrix* validation, const NodeMatrix* prediction)
{
    FamilyRun run;
    NodeBatchTreatment batch(QStringLiteral("Batch Methods Used"));
    batch.PushBackChildNode(family.command());
    QObject::connect(&batch, &NodeBase::reportMsg, [&run](QSharedPointer<Msg> m) {
        if (m->state == Msg::Warning)
            run.warnings << m->text;
    });
    auto copy = [](const NodeMatrix* m) { return m ? static_cast<NodeMatrix*>(m->Clone()) : nullptr; };
    NodeBase* output = nullptr;
    run.result = batch.Apply2Matrix(output, spectra(0, 49).release(), true, nullptr, nullptr, copy(validation),
                                    copy(prediction), family.yNames, VLT_VeltraneDLL_Control_Data());
    run.model.reset(output);
    return run;
}

inline bool validates(const Family& family) { return QString::fromLatin1(family.name) != QLatin1String("K-means"); }

// The family's model of samples 1..50, with its validation and prediction
// children of samples 51..60 (no validation for K-means).
inline std::unique_ptr<NodeBase> modelOf(const Family& family)
{
    const auto newSamples = spectra(50, 59);
    FamilyRun run = runFamily(family, validates(family) ? newSamples.get() : nullptr, newSamples.get());
    EXPECT_EQ(run.result, 0) << family.name;
    EXPECT_TRUE(run.warnings.isEmpty()) << family.name << ": " << run.warnings.join('\n').toStdString();
    return std::move(run.model);
}

inline NodeBase* validationOf(NodeBase* model)
{
    for (NodeBase* child : model->GetChildren())
        if (qobject_cast<NodeValidation*>(child))
            return child;
    return nullptr;
}

inline NodeBase* predictionOf(NodeBase* model)
{
    for (NodeBase* child : model->GetChildren())
        if (qobject_cast<NodePrediction*>(child))
            return child;
    return nullptr;
}

} // namespace newsamples
