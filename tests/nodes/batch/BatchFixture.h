/*
 * Supplies batch tests with tiny nodes whose arithmetic can be checked by hand and whose outcome a
 * test can dictate. ensureRegistered() has to run first, because it ties the private codes to
 * creators in NodeFactrory; a model command's code is also the key for its model, and the X-Y
 * model's code the key for its prediction and validation nodes. During a run several of the nodes
 * copy what they receive into the shared seen() record and read from it the code they must return.
 * That record lives as long as the process, so a test resets it before it starts.
 */
#pragma once
// Small model, command, pretreatment, prediction, validation and transfer classes
// registered under private codes, so that batch runs can be followed step by step.

#include "batch/NodeBatchTreatment.h"
#include "batch/NodeBatchTreatment4NewSample.h"
#include "commands/NodeCommand.h"
#include "core/NodeFactrory.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelX.h"
#include "models/NodeModelXY.h"
#include "prediction/NodePrediction.h"
#include "pretreat/NodeCommandPretreat.h"
#include "pretreat/NodeCommandPretreatSNV.h"
#include "project/NodeFold.h"
#include "transfer/NodeModelTransfer.h"
#include "validation/NodeValidation.h"

#include <QUuid>

#include <armadillo>

namespace batchtest {

using namespace VLT::Interfaces;

// One code may key several factory tables: kCmdXY gives a TestCommandXY from the Node table and a
// TestModelXY from the Model table. The values must stay distinct, or two registrations would
// claim the same key.
constexpr int kCmdXY = 0x7ff20100;
constexpr int kCmdX = 0x7ff20200;
constexpr int kCenter = 0x7ff20300;
constexpr int kTransferCmd = 0x7ff20400;
constexpr int kCmdPlain = 0x7ff20500;
constexpr int kModelXY = 0x7ff30100;
constexpr int kModelX = 0x7ff30200;
constexpr int kTransferModel = 0x7ff30400;
constexpr int kTransferType = 0x7ff30401;

inline NodeBase::NodeType code(int c) { return NodeBase::NodeType(c); }

// What the last model run and the last result node saw.
struct Seen
{
    // Set by TestModelXY after its checks, so a run that returns early leaves an older matrix
    // here.
    arma::Mat<double> calibration;
    arma::Mat<double> newSamples;
    QStringList yGUIDs;
    // Zero lets the run succeed. A code stays in force for later runs too, until a test changes it
    // or resets the record.
    int modelCode = 0;      // returned by the next model run
    int resultCode = 0;     // returned by the next prediction or validation run
    int transferCode = 0;   // returned by the next transfer run
    bool stopSeen = false;
};
inline Seen& seen()
{
    // An inline function has one static for the whole program, so nodes and tests share this
    // record. Access is not locked: a test that runs a batch on a worker must wait for it before
    // reading.
    static Seen s;
    return s;
}

class TestCommandXY : public NodeCommandModelXY
{
public:
    explicit TestCommandXY(NodeBase* parent = nullptr, const QString& name = QStringLiteral("PLS"))
        : NodeCommandModelXY(parent)
    {
        setNameAndTag(name);
        // Set in the body, after the base constructor, so it replaces whatever type the base left.
        // The factory finds the matching model by this code.
        m_nNodeType = code(kCmdXY);
        SetDescription(QStringLiteral("1  K-fold = 7\n"));
    }
};

class TestCommandX : public NodeCommandModelX
{
public:
    explicit TestCommandX(NodeBase* parent = nullptr) : NodeCommandModelX(parent)
    {
        setNameAndTag(QStringLiteral("PCA"));
        m_nNodeType = code(kCmdX);
    }
};

// A model command whose model fits neither model base.
class TestCommandPlain : public NodeCommandModelXY
{
public:
    explicit TestCommandPlain(NodeBase* parent = nullptr) : NodeCommandModelXY(parent)
    {
        setNameAndTag(QStringLiteral("Plain"));
        // This code yields a bare NodeModel from the Model table, which is neither a NodeModelX
        // nor a NodeModelXY; the tests expect -1 for it.
        m_nNodeType = code(kCmdPlain);
    }
};

class TestTransferCommand : public NodeCommandModelTransfer
{
public:
    explicit TestTransferCommand(NodeBase* parent = nullptr) : NodeCommandModelTransfer(parent)
    {
        setNameAndTag(QStringLiteral("PDS"));
        m_nNodeType = code(kTransferCmd);
    }
};

// Column centring: fitted on the calibration matrix, applied to new data.
class TestCenter : public NodeCommandPretreat
{
public:
    explicit TestCenter(NodeBase* parent = nullptr) : NodeCommandPretreat(QStringLiteral("Center"), parent)
    {
        m_nNodeType = code(kCenter);
    }
    int Apply2Matrix(NodeMatrix* matrix, QStringList, bool reuse, const VLT_VeltraneDLL_Control_Data& control) override
    {
        // The lambda does the arithmetic and runFrame the surroundings. "_C" is the suffix added
        // to the matrix name, as in "Cal_SNV_C".
        return runFrame(matrix, {"Start centring ", "End of centring ", "Failed centring ", "_C", "Center\n"},
                        [this, reuse](const arma::Mat<double>& x, arma::Mat<double>& out) {
                            // Means are fitted on the calibration matrix and kept; with reuse set,
                            // new data is shifted by those kept means instead of its own.
                            if (!reuse)
                                center = arma::mean(x, 0);
                            // Catches reuse before any fit, when center has 0 elements, and data
                            // of another width; the subtraction below needs one mean per column.
                            if (center.n_elem != x.n_cols)
                                return -2;
                            // For calibrationData() the column means are 3, 3 and 5, so the row 1,
                            // 2, 4 becomes -2, -1, -1.
                            out = x.each_row() - center;
                            return 0;
                        },
                        control);
    }
    NodeBase* Clone() const override
    {
        NodeBase* copy = NodeCommandPretreat::Clone();
        // The base class knows nothing of center, so it is copied here; otherwise a recipe would
        // hold an unfitted step. dynamic_cast is used because this class has no Q_OBJECT, which
        // qobject_cast requires.
        if (auto* c = dynamic_cast<TestCenter*>(copy))
            c->center = center;
        return copy;
    }
    // One mean per column, empty until the first run without reuse.
    arma::rowvec center;
};

class TestPredictionXY : public NodePredictionXY
{
public:
    TestPredictionXY() : NodePredictionXY(QStringLiteral("Prediction"), nullptr) {}
    int Apply2Matrix(NodeMatrix* matrix, NodeCommandPredictionXY* command, const NodeModelXY& model,
                     const VLT_VeltraneDLL_Control_Data&) override
    {
        // Leaves before anything is recorded or created, so a failing run adds no child.
        if (seen().resultCode != 0)
            return seen().resultCode;
        seen().newSamples = *matrix->getMat();
        // The "prediction" is the row sum, so a sample 1, 2, 4 gives 7. The new node is handed
        // this prediction as its parent.
        new NodeMatrix(QStringLiteral("Predicted ") + model.GetName() + " " + command->GetName(),
                       arma::Mat<double>(arma::sum(*matrix->getMat(), 1)), true, false, this);
        return 0;
    }
};

class TestValidationXY : public NodeValidationXY
{
public:
    TestValidationXY() : NodeValidationXY(QStringLiteral("Validation"), nullptr) {}
    int Apply2Matrix(NodeMatrix* matrix, QStringList yGUIDs, NodeCommandValidationXY*, const NodeModelXY&,
                     const VLT_VeltraneDLL_Control_Data&) override
    {
        if (seen().resultCode != 0)
            return seen().resultCode;
        // Prediction writes the same field, so after a run with both sets it holds the matrix of
        // whichever came last.
        seen().newSamples = *matrix->getMat();
        seen().yGUIDs = yGUIDs;
        new NodeFoldPlots(this);
        return 0;
    }
};

// Builds nothing but its frame, a "Plots" folder and, when it has the sets,
// prediction and validation children.
class TestModelXY : public NodeModelXY
{
public:
    TestModelXY() : NodeModelXY(QStringLiteral("Unknown")) { m_nNodeType = code(kModelXY); }
    int Apply2Matrix(NodeMatrix* calibration, NodeMatrix*, NodeMatrix*, NodeMatrix* validation,
                     NodeMatrix* prediction, const QStringList& yGUIDs,
                     const VLT_VeltraneDLL_Control_Data& control) override
    {
        // Recorded before the forced return below, so a test can read it even when the model is
        // told to fail.
        seen().stopSeen = control.stop.load();
        if (seen().modelCode != 0)
            return seen().modelCode;
        // The command must already be a child of the model when it is run; without one the model
        // cannot describe itself and gives up.
        const auto* command = GetFirstChildOfClass<NodeCommandModelXY>();
        if (!command)
            return -1;
        seen().calibration = *calibration->getMat();
        seen().yGUIDs = yGUIDs;
        m_frame.takeFrameOf(*calibration);
        new NodeFoldPlots(this);
        new NodeFoldPlots(this);
        // A child is added just for a set that was passed in. Prediction goes before validation,
        // and SetsAndIntermediatesFindTheirPlaces checks that order.
        if (prediction)
            PushBackChildNode(new TestPredictionXY());
        if (validation)
            PushBackChildNode(new TestValidationXY());
        // Reads the name at this moment, so the model has to be named before it is run or the
        // description would say "Unknown".
        addDisplayInformationOfModelNode(QStringLiteral("PLS"), GetName(), command);
        return 0;
    }
};

class TestModelX : public NodeModelX
{
public:
    TestModelX() : NodeModelX(QStringLiteral("Unknown")) { m_nNodeType = code(kModelX); }
    int Apply2Matrix(NodeMatrix* calibration, NodeMatrix*, NodeMatrix*, NodeMatrix*, NodeMatrix*,
                     const VLT_VeltraneDLL_Control_Data&) override
    {
        // The frame is taken even when a failure code follows, and nothing is written to seen()
        // here.
        m_frame.takeFrameOf(*calibration);
        return seen().modelCode;
    }
};

class TestTransferModel : public NodeModelTransfer
{
public:
    TestTransferModel() : NodeModelTransfer(QStringLiteral("Unknown"))
    {
        m_nNodeType = code(kTransferModel);
        // Separate from the node type: the prediction node for a transfer is registered under this
        // code, not under kTransferModel.
        m_transferType = code(kTransferType);
    }
    int Apply2Matrix(NodeMatrix* master, NodeMatrix* slave, NodeMatrix*, NodeMatrix*, NodeMatrix*,
                     const QStringList&, const VLT_VeltraneDLL_Control_Data&) override
    {
        if (!master || !slave)
            return -2;
        return seen().transferCode;
    }
};

// Returns a result node of its own making, which the runner keeps.
class TestTransferPrediction : public NodePrediction_ModelTransfer
{
public:
    TestTransferPrediction() : NodePrediction_ModelTransfer(QStringLiteral("applier"), nullptr) {}
    NodeBase* Apply2Matrix(const NodeModelTransfer* model, NodeMatrix* matrix, NodeCommandPredictionXY*,
                           const VLT_VeltraneDLL_Control_Data&) override
    {
        // This override returns a node instead of a code, so any non-zero resultCode turns into
        // null.
        if (seen().resultCode != 0)
            return nullptr;
        seen().newSamples = *matrix->getMat();
        auto* result = new NodeBase(model->GetName() + QStringLiteral("_Prediction"), this);
        return result;
    }
};

inline void ensureRegistered()
{
    // The initialiser of a local static runs once, even with several threads, so each test may
    // call this and later calls register nothing.
    static const bool done = [] {
        using T = NodeFactrory::Table;
        NodeFactrory::registerCreator(T::Node, code(kCmdXY), []() -> NodeBase* { return new TestCommandXY(); });
        NodeFactrory::registerCreator(T::Node, code(kCmdX), []() -> NodeBase* { return new TestCommandX(); });
        NodeFactrory::registerCreator(T::Node, code(kCmdPlain), []() -> NodeBase* { return new TestCommandPlain(); });
        NodeFactrory::registerCreator(T::Node, code(kCenter), []() -> NodeBase* { return new TestCenter(); });
        NodeFactrory::registerCreator(T::Node, code(kTransferCmd),
                                      []() -> NodeBase* { return new TestTransferCommand(); });
        NodeFactrory::registerCreator(T::Node, code(kModelXY), []() -> NodeBase* { return new TestModelXY(); });
        // In the Model table the key is the code of the command, not that of the model it
        // produces.
        NodeFactrory::registerCreator(T::Model, code(kCmdXY), []() -> NodeBase* { return new TestModelXY(); });
        NodeFactrory::registerCreator(T::Model, code(kCmdX), []() -> NodeBase* { return new TestModelX(); });
        NodeFactrory::registerCreator(T::Model, code(kCmdPlain), []() -> NodeBase* { return new NodeModel("plain"); });
        NodeFactrory::registerCreator(T::Model, code(kTransferCmd),
                                      []() -> NodeBase* { return new TestTransferModel(); });
        // Prediction and Validation are keyed by the model's code, except for the transfer entry
        // further down, which uses the transfer type.
        NodeFactrory::registerCreator(T::Prediction, code(kModelXY),
                                      []() -> NodeBase* { return new TestPredictionXY(); });
        NodeFactrory::registerCreator(T::Validation, code(kModelXY),
                                      []() -> NodeBase* { return new TestValidationXY(); });
        NodeFactrory::registerCreator(T::Prediction, code(kTransferType),
                                      []() -> NodeBase* { return new TestTransferPrediction(); });
        return true;
    }();
    (void)done;
}

// A matrix with one Y column.
class YMatrix : public NodeMatrix
{
public:
    YMatrix(const QString& name, const arma::Mat<double>& data) : NodeMatrix(name, data, true, true)
    {
        // Y needs one row per sample, and its column count has to match the single title and the
        // single GUID below.
        Y = arma::Mat<double>(data.n_rows, 1, arma::fill::ones);
        Y_Titles = {"Y"};
        Y_colGUIDs = QStringList{QUuid::createUuid().toString()};
    }
};

inline arma::Mat<double> calibrationData()
{
    // Four samples by three variables. No row is constant, so SNV never divides by zero here. The
    // first three rows differ just by shift and scale, so SNV makes them equal.
    return arma::Mat<double>{{1, 2, 4}, {2, 3, 5}, {3, 5, 9}, {6, 2, 2}};
}

// SNV of each row (sample standard deviation), worked out from its definition.
inline arma::Mat<double> snvOf(const arma::Mat<double>& x)
{
    arma::Mat<double> out = x;
    for (arma::uword i = 0; i < x.n_rows; ++i) {
        const double m = arma::mean(x.row(i));
        // The row 2, 4, 6 has mean 4 and deviation sqrt(8 / 2) = 2, which gives -1, 0, 1. Rows
        // need at least two columns and some spread.
        const double s = std::sqrt(arma::accu(arma::square(x.row(i) - m)) / double(x.n_cols - 1));
        out.row(i) = (x.row(i) - m) / s;
    }
    return out;
}

struct MessageLog
{
    explicit MessageLog(NodeBase& node)
    {
        // The lambda captures this, so the connection must not outlive the log. context is
        // declared last and therefore destroyed first, which cuts the connection while messages
        // still exists.
        QObject::connect(&node, &NodeBase::reportMsg, &context,
                         [this](QSharedPointer<Msg> m) { messages.append(*m); });
    }
    QStringList texts() const
    {
        QStringList t;
        for (const Msg& m : messages)
            t << m.text;
        return t;
    }
    QList<Msg> messages;
    QObject context;  // ends the connection with the log
};

} // namespace batchtest
