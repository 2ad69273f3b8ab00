/*
 * Loads the gasoline text data on first use, wraps it in a calibration matrix node and fits a
 * cross-validated PLS model to it. The path is plsCommand, then modelWith, which hangs the command
 * under a model node, then run; builtModel does the three in one call. The remaining helpers read
 * the resulting node tree. The data object is shared and const, while a Calibration is built anew
 * for a run and can be altered by the test that owns it.
 */
#pragma once
// The gasoline calibration (60 x 401, octane as the response "Octane"), a PLS
// command on fixed interleaved folds, and helpers to run it and look result
// nodes up.

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelPLS.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixDataRef.h"
#include "models/NodeModelPLS.h"

#include <QUuid>

#include <armadillo>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace plsmodeltest {

using namespace VLT::Interfaces;

// A missing file is recorded as a non-fatal failure, so the caller still gets a matrix back, and
// it is empty.
inline arma::mat load(const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/pls/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

inline QString guid() { return QUuid::createUuid().toString(); }

struct Gasoline
{
    arma::mat X = load("gasoline_X.txt");   // 60 x 401
    arma::mat y = load("gasoline_y.txt");   // octane
    // The fold numbers are read as doubles like the other data, and the first column is converted
    // to the unsigned type that the command takes.
    arma::Col<unsigned int> folds =
        arma::conv_to<arma::Col<unsigned int>>::from(load("cvindex_interleaved.txt").col(0));
};

inline const Gasoline& gasoline()
{
    // The files are read at the first call only; later callers, including the default arguments
    // below, share this object.
    static const Gasoline g;
    return g;
}

// Samples x wavelengths with two responses: "Octane" second, so that the
// response is found by title, not by position.
class Calibration : public NodeMatrix
{
public:
    explicit Calibration(const arma::mat& data = gasoline().X, const arma::vec& octane = gasoline().y.col(0))
        : NodeMatrix(QStringLiteral("Gasoline"), data, true, true)
    {
        // For the 401 columns of the gasoline data the step is 800 / 400 = 2, so the axis runs
        // 900, 902, ... 1700.
        X = arma::linspace<arma::rowvec>(900, 1700, data.n_cols);
        X_Titles = {"Wavelength"};
        X_rowGUIDs = QStringList{guid()};
        Y = arma::join_rows(arma::linspace<arma::vec>(1, double(data.n_rows), data.n_rows), octane);
        Y_Titles = {"Index", "Octane"};
        Y_colGUIDs = QStringList{guid(), guid()};
    }
    // Expects one title per column of y, since the number of GUIDs is taken from titles. The old
    // GUIDs are cleared first; otherwise the new ones would be appended behind them.
    void setResponses(const arma::mat& y, const QVector<QString>& titles)
    {
        Y = y;
        Y_Titles = titles;
        Y_colGUIDs.clear();
        for (int i = 0; i < titles.size(); ++i)
            Y_colGUIDs << guid();
    }
};

inline std::unique_ptr<NodeCommandModelPLS> plsCommand(int maxPC = 10,
                                                        const arma::Col<unsigned int>& folds = gasoline().folds,
                                                        const arma::rowvec& xWeights = arma::rowvec())
{
    auto command = std::make_unique<NodeCommandModelPLS>();
    command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 10, maxPC, 1, folds,
                     xWeights, arma::rowvec(), VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    return command;
}

// A model node with its parameter child, not yet run.
inline std::unique_ptr<NodeModelPLS> modelWith(std::unique_ptr<NodeCommandModelPLS> command = plsCommand())
{
    auto model = std::make_unique<NodeModelPLS>(QStringLiteral("Gasoline_PLS"));
    // release() ends the unique_ptr's ownership, so from here on the command belongs to the
    // model's tree.
    model->PushBackChildNode(command.release());
    return model;
}

// Runs on the calibration matrix alone, with null for the other node arguments, and returns the
// model's result code, where 0 is success.
inline int run(NodeModelPLS& model, NodeMatrix* calibration, const QStringList& yNames = {"Octane"})
{
    VLT_VeltraneDLL_Control_Data control;
    return model.Apply2Matrix(calibration, nullptr, nullptr, nullptr, nullptr, yNames, control);
}

// A model built directly on the gasoline data.
inline std::unique_ptr<NodeModelPLS> builtModel(int maxPC = 10)
{
    auto model = modelWith(plsCommand(maxPC));
    // The calibration node dies when this function returns, so the model handed back outlives the
    // data node it was built from.
    Calibration cal;
    EXPECT_EQ(run(*model, &cal), 0);
    return model;
}

inline NodeBase* folder(NodeBase* model, NodeBase::NodeType type)
{
    return model->GetSubNode(type, false);
}

inline NodeBase* overview(NodeBase* model)
{
    return model->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("Overview"), false);
}

// A null folder, an unknown tag or a node of another class gives null, so a lookup can be chained
// onto folder() and checked once.
inline NodeMatrixDataRef* table(NodeBase* folder, const QString& tag)
{
    return folder ? qobject_cast<NodeMatrixDataRef*>(folder->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef, tag, false))
                  : nullptr;
}

inline QStringList guidsOf(const NodeBase* node)
{
    // The node comes before its children, so two equal lists mean the same GUIDs and tags in the
    // same tree order.
    QStringList out{node->GetGUID() + QLatin1Char(' ') + node->GetTag()};
    for (const NodeBase* child : node->GetChildren())
        out += guidsOf(child);
    return out;
}

inline int countNodes(const NodeBase* node)
{
    // The node itself counts: a leaf gives 1, a node with two leaves 3.
    int n = 1;
    for (const NodeBase* child : node->GetChildren())
        n += countNodes(child);
    return n;
}

} // namespace plsmodeltest
