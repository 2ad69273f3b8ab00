/*
 * Prepares the same calibration for a regression and a two-class model, and fits each either
 * through a model node or by a direct library call. The node path goes from a command to a model
 * that owns it and then to Apply2Matrix, where the response is chosen by column title. The direct
 * path repeats the command's settings by hand, so a change to a method, fold or pretreatment
 * setting has to be made in both places for the records to stay comparable.
 */
#pragma once
// The gasoline calibration of the PLS tests run as OPLS (octane as the
// response) and as OPLS-DA (octane above its median coded 2, else 1, in the
// Y column "Class"), with commands on the fixed interleaved folds.

#include "PLSModelFixture.h"

#include "core/VeltraneDLL.h"

#include "commands/NodeCommandModelOPLS.h"
#include "commands/NodeCommandModelOPLSDA.h"
#include "models/NodeModelOPLS.h"
#include "models/NodeModelOPLSDA.h"
#include "opls/OPLSCrossValidation.h"
#include "opls/OPLSDACrossValidation.h"

namespace oplsmodeltest {

using namespace plsmodeltest;

// Sets the residual switch of the algorithms library for a scope.
struct ResidualSwitch
{
    // The old value is saved in the initialiser list, before the body overwrites the global.
    explicit ResidualSwitch(bool on) : old(gCalculate_x_residual.load()) { gCalculate_x_residual = on; }
    // Runs on every way out of the scope, also when an ASSERT returns early, so later tests see
    // the former setting. Nested switches undo in reverse order.
    ~ResidualSwitch() { gCalculate_x_residual = old; }
    bool old;
};

// count labels made from pattern with %1 = first, first + 1, ...
inline QStringList labels(const QString& pattern, int first, int count)
{
    QStringList out;
    // labels("PC%1", 1, 3) gives PC1, PC2, PC3; a count of 0 gives an empty list.
    for (int i = 0; i < count; ++i)
        out << pattern.arg(first + i);
    return out;
}

inline arma::vec classes()
{
    const arma::vec octane = gasoline().y.col(0);
    // The comparison yields 0 or 1, and adding 1 makes the codes. For octanes 84, 86, 88 the
    // median is 86 and the codes are 1, 1, 2: a sample at the median falls in class 1.
    return arma::conv_to<arma::vec>::from(octane > arma::median(octane)) + 1.0;
}

// The gasoline spectra with "Index", "Octane" and "Class" responses.
class Spectra : public Calibration
{
public:
    // A test that passes its own data must pass octane and codes with as many rows, as join_rows
    // throws on unequal row counts.
    explicit Spectra(const arma::mat& data = gasoline().X, const arma::vec& octane = gasoline().y.col(0),
                     const arma::vec& codes = classes())
        : Calibration(data, octane)
    {
        setResponses(arma::join_rows(arma::linspace<arma::vec>(1, double(data.n_rows), data.n_rows), octane, codes),
                     {"Index", "Octane", "Class"});
    }
};

inline std::unique_ptr<NodeCommandModelOPLS> oplsCommand(int maxPC = 4, const arma::rowvec& xWeights = arma::rowvec())
{
    auto command = std::make_unique<NodeCommandModelOPLS>();
    // Fold numbers come from the shared gasoline data, the same vector that directOPLS uses.
    command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, maxPC, 1,
                     gasoline().folds, xWeights, arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    return command;
}

inline std::unique_ptr<NodeCommandModelOPLSDA> oplsdaCommand(int maxPC = 4)
{
    auto command = std::make_unique<NodeCommandModelOPLSDA>();
    command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, maxPC, 1,
                     gasoline().folds, arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    return command;
}

// Model nodes with their parameter child, not yet run.
inline std::unique_ptr<NodeModelOPLS> oplsModel(int maxPC = 4)
{
    auto model = std::make_unique<NodeModelOPLS>(QStringLiteral("Gasoline_OPLS"));
    model->PushBackChildNode(oplsCommand(maxPC).release());
    return model;
}

inline std::unique_ptr<NodeModelOPLSDA> oplsdaModel(int maxPC = 4)
{
    auto model = std::make_unique<NodeModelOPLSDA>(QStringLiteral("Gasoline_OPLSDA"));
    model->PushBackChildNode(oplsdaCommand(maxPC).release());
    return model;
}

// Built directly on the gasoline data.
inline std::unique_ptr<NodeModelOPLS> builtOPLS(int maxPC = 4)
{
    auto model = oplsModel(maxPC);
    // The table lives only until this function returns, while the model goes on to the caller.
    Spectra cal;
    VLT_VeltraneDLL_Control_Data control;
    EXPECT_EQ(model->Apply2Matrix(&cal, nullptr, nullptr, nullptr, nullptr, {"Octane"}, control), 0);
    return model;
}

inline std::unique_ptr<NodeModelOPLSDA> builtOPLSDA(int maxPC = 4)
{
    auto model = oplsdaModel(maxPC);
    Spectra cal;
    VLT_VeltraneDLL_Control_Data control;
    // Names the coded column; builtOPLS names "Octane" on the same table.
    EXPECT_EQ(model->Apply2Matrix(&cal, nullptr, nullptr, nullptr, nullptr, {"Class"}, control), 0);
    return model;
}

// The records of direct calls on the same data and folds.
inline VLT::PLS1::OPLS1_Model directOPLS(int maxPC = 4)
{
    const Gasoline& g = gasoline();
    VLT::PLS1::OPLS1_Model m;
    VLT_VeltraneDLL_Control_Data control;
    // Unit weights are written out, one per wavelength and one for the single response, where
    // oplsCommand passes empty vectors by default.
    EXPECT_EQ(VLT::PLS1::opls(g.X, g.y.col(0), arma::ones<arma::rowvec>(g.X.n_cols), arma::ones<arma::rowvec>(1), m,
                              maxPC, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, g.folds,
                              VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, VLT::PLS1::PLS_NIPALS,
                              control, nullptr, nullptr),
              0);
    return m;
}

inline VLT::PLS1::OPLS1_LDA directOPLSDA(int maxPC = 4)
{
    const Gasoline& g = gasoline();
    VLT::PLS1::OPLS1_LDA m;
    VLT_VeltraneDLL_Control_Data control;
    // The class codes go in as a one-column matrix, in the row order of g.X.
    EXPECT_EQ(VLT::PLS1::oplslda(g.X, arma::mat(classes()), arma::ones<arma::rowvec>(g.X.n_cols), m, maxPC, 0,
                                 VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, 1, g.folds,
                                 VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None,
                                 VLT::PLS1::PLS_NIPALS, control, nullptr, nullptr),
              0);
    return m;
}

inline NodeBase* orthogonal(NodeBase* model)
{
    return model->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("Orthogonal"), false);
}

} // namespace oplsmodeltest
