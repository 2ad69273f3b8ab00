#pragma once
// The olive-oil calibration (16 x 5 chemical measurements, 6 sensory
// responses) of R's 'pls' package, a PLS2 command on four interleaved folds,
// and helpers to run it and look result nodes up.

#include "PLSModelFixture.h"

#include "commands/NodeCommandModelPLS2.h"
#include "core/Msg.h"
#include "core/VeltraneDLL.h"
#include "matrix/NodeMatrixColSet.h"
#include "matrix/NodeMatrixRowSet.h"
#include "models/NodeModelPLS2.h"
#include "pls2/PLS2CrossValidation.h"
#include "plots/NodeMatrixSubSetPlot.h"

#include <QSet>

#include <functional>
#include <vector>

namespace pls2test {

using namespace VLT::Interfaces;
using plsmodeltest::countNodes;
using plsmodeltest::folder;
using plsmodeltest::guid;
using plsmodeltest::guidsOf;
using plsmodeltest::overview;
using plsmodeltest::table;

inline arma::mat load(const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/pls2/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

struct OliveOil
{
    arma::mat X = load("oliveoil_X.txt"); // 16 x 5
    arma::mat Y = load("oliveoil_Y.txt"); // 16 x 6
};

inline const OliveOil& oil()
{
    static const OliveOil o;
    return o;
}

const QStringList kSensory{"yellow", "green", "brown", "glossy", "transp", "syrup"};

// Oils x measurements with the six sensory scores as Y and a sample number
// before them, so that responses are found by title, not by position.
class OilCalibration : public NodeMatrix
{
public:
    explicit OilCalibration(const arma::mat& x = oil().X, const arma::mat& y = oil().Y)
        : NodeMatrix(QStringLiteral("Olive oil"), x, true, true)
    {
        X = arma::linspace<arma::rowvec>(1, double(x.n_cols), x.n_cols);
        X_Titles = {"Measurement"};
        X_rowGUIDs = QStringList{guid()};
        Y = arma::join_rows(arma::linspace<arma::vec>(1, double(x.n_rows), x.n_rows), y);
        Y_Titles = {"Sample"};
        Y_colGUIDs = QStringList{guid()};
        for (int j = 0; j < int(y.n_cols); ++j) {
            Y_Titles << kSensory.value(j, QStringLiteral("y%1").arg(j));
            Y_colGUIDs << guid();
        }
    }
};

inline arma::Col<unsigned int> interleaved(arma::uword n, unsigned folds = 4)
{
    arma::Col<unsigned int> f(n);
    for (arma::uword i = 0; i < n; ++i)
        f(i) = unsigned(i % folds);
    return f;
}

inline std::unique_ptr<NodeCommandModelPLS2> pls2Command(int maxPC = 4,
                                                          const arma::Col<unsigned int>& folds = interleaved(16))
{
    auto command = std::make_unique<NodeCommandModelPLS2>();
    command->setParm(VLT::PLS2::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 4, maxPC, 1, folds,
                     arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean,
                     VLT::CDataPretreat::Scale_None);
    return command;
}

inline std::unique_ptr<NodeModelPLS2> modelWith(std::unique_ptr<NodeCommandModelPLS2> command = pls2Command())
{
    auto model = std::make_unique<NodeModelPLS2>(QStringLiteral("Oil_PLS2"));
    model->PushBackChildNode(command.release());
    return model;
}

inline int run(NodeModelPLS2& model, NodeMatrix* calibration, const QStringList& yNames = kSensory,
               NodeMatrix* validation = nullptr)
{
    VLT_VeltraneDLL_Control_Data control;
    return model.Apply2Matrix(calibration, nullptr, nullptr, validation, nullptr, yNames, control);
}

inline std::unique_ptr<NodeModelPLS2> builtModel(int maxPC = 4, const QStringList& yNames = kSensory)
{
    auto model = modelWith(pls2Command(maxPC));
    OilCalibration cal;
    EXPECT_EQ(run(*model, &cal, yNames), 0);
    return model;
}

// The direct fit on the same data and folds.
inline VLT::PLS2::PLS2_Model directFit(const arma::mat& y, int maxPC = 4)
{
    VLT::PLS2::PLS2_Model m;
    VLT_VeltraneDLL_Control_Data control;
    const arma::Col<arma::uword> folds = arma::conv_to<arma::Col<arma::uword>>::from(interleaved(oil().X.n_rows));
    EXPECT_EQ(VLT::PLS2::pls(oil().X, y, arma::ones<arma::rowvec>(oil().X.n_cols), arma::ones<arma::rowvec>(y.n_cols),
                             m, maxPC, VLT::CV_Systematic123123, VLT::CV_Y_Original, 4, 1, folds,
                             VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, VLT::PLS2::PLS_NIPALS,
                             control, nullptr, nullptr),
              0);
    return m;
}

template <typename Set>
QList<Set*> setsOf(NodeBase* matrix)
{
    QList<Set*> out;
    if (matrix)
        for (NodeBase* child : matrix->GetChildren())
            if (auto* s = qobject_cast<Set*>(child))
                out << s;
    return out;
}

inline QStringList tagsOf(const QList<NodeBase*>& nodes)
{
    QStringList out;
    for (const NodeBase* n : nodes)
        out << n->GetTag();
    return out;
}

inline std::vector<unsigned> indices(const arma::Col<unsigned int>& v)
{
    return arma::conv_to<std::vector<unsigned>>::from(v);
}

// Every node's tag occurs once among its siblings of the same type.
inline void expectUniqueTags(const NodeBase* node)
{
    QSet<QString> seen;
    for (const NodeBase* child : node->GetChildren()) {
        const QString key = QString::number(child->GetNodeType()) + QLatin1Char('/') + child->GetTag();
        EXPECT_FALSE(seen.contains(key)) << key.toStdString();
        seen.insert(key);
        expectUniqueTags(child);
    }
}

// Every set selects columns (rows) that its matrix has. Plots are subsets
// too; those drawn from tables of their own (the coefficient plot) have no
// matrix and are passed over.
inline void expectSetsInsideTheirMatrices(const NodeBase* node)
{
    for (const NodeBase* child : node->GetChildren()) {
        const auto* s = qobject_cast<const NodeMatrixSubSet*>(child);
        if (s && qobject_cast<const NodeMatrixSubSetPlot*>(child) && !s->getParentMatrix())
            s = nullptr;
        if (s) {
            const NodeMatrix* m = s->getParentMatrix();
            ASSERT_TRUE(m && m->getMat()) << s->GetTag().toStdString();
            for (unsigned c : indices(s->getvColIndex_in_ParentMatrix()))
                EXPECT_LT(c, m->getMat()->n_cols) << s->GetTag().toStdString();
            for (unsigned r : indices(s->getvRowIndex_in_ParentMatrix()))
                EXPECT_LT(r, m->getMat()->n_rows) << s->GetTag().toStdString();
        }
        expectSetsInsideTheirMatrices(child);
    }
}

// The messages node reports while action runs.
inline QList<Msg> messagesOf(NodeBase& node, const std::function<void()>& action)
{
    QList<Msg> out;
    QObject context;
    QObject::connect(&node, &NodeBase::reportMsg, &context, [&](QSharedPointer<Msg> m) { out << *m; },
                     Qt::DirectConnection);
    action();
    return out;
}

// Restores the residual switch of the algorithms library.
struct ResidualSwitch
{
    explicit ResidualSwitch(bool on) : old(gCalculate_x_residual.load()) { gCalculate_x_residual = on; }
    ~ResidualSwitch() { gCalculate_x_residual = old; }
    bool old;
};

} // namespace pls2test
