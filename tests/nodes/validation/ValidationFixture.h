#pragma once
// Gasoline samples 1..50 as calibration and 51..60 as new samples of known
// octane, the reference predictions of R's pls package for them, and helpers
// to collect the messages of a validation node and look its results up.

#include "../models/PLSModelFixture.h"

#include "core/VeltraneDLL.h"
#include "validation/NodeValidation.h"

#include <QSharedPointer>

namespace validationtest {

using namespace VLT::Interfaces;
using plsmodeltest::Calibration;
using plsmodeltest::gasoline;

inline arma::mat reference(const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/validation/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

// Samples first..last (0-based) of the gasoline data, the first columns columns.
inline std::unique_ptr<Calibration> samples(arma::uword first, arma::uword last, arma::uword columns = 401)
{
    const plsmodeltest::Gasoline& g = gasoline();
    return std::make_unique<Calibration>(g.X.submat(first, 0, last, columns - 1), g.y.col(0).rows(first, last));
}

struct Message
{
    QString text;
    int state;
    int operation;
};

struct Messages
{
    explicit Messages(NodeBase& node)
    {
        QObject::connect(&node, &NodeBase::reportMsg,
                         [this](QSharedPointer<Msg> m) { list.push_back({m->text, m->state, m->operation}); });
    }
    QStringList texts() const
    {
        QStringList out;
        for (const Message& m : list)
            out << m.text;
        return out;
    }
    std::vector<Message> list;
};

struct ResidualSwitch
{
    explicit ResidualSwitch(bool on) : old(gCalculate_x_residual.load()) { gCalculate_x_residual = on; }
    ~ResidualSwitch() { gCalculate_x_residual = old; }
    bool old;
};

inline NodeBase* resultsOf(NodeBase* node) { return node->GetSubNode(NodeBase::NT_NodeFoldResult, false); }
inline NodeBase* plotsOf(NodeBase* node) { return node->GetSubNode(NodeBase::NT_NodeFoldPlots, false); }
inline NodeBase* overviewOf(NodeBase* node) { return plsmodeltest::overview(node); }
inline NodeBase* residualFolderOf(NodeBase* node)
{
    NodeBase* results = resultsOf(node);
    return results ? results->GetSubNodeByTag(NodeBase::NT_NodeFold, QStringLiteral("X Residuals"), false) : nullptr;
}

// Tags of the data references directly in folder, in child order.
inline QStringList tableTags(NodeBase* folder)
{
    QStringList out;
    if (folder)
        for (NodeBase* child : folder->GetChildren())
            if (child->GetNodeType() == NodeBase::NT_NodeMatrixDataRef)
                out << child->GetTag();
    return out;
}

inline QStringList childTags(NodeBase* folder)
{
    QStringList out;
    if (folder)
        for (NodeBase* child : folder->GetChildren())
            out << child->GetTag();
    return out;
}

} // namespace validationtest
