#pragma once
// Stand-ins for the run entries of a batch and of a new-sample runner: each
// runs a number of steps through the library's step routines, so pause and
// stop act as in a real run, and ends as a test asks.

#include "batch/NodeBatchTreatment.h"
#include "batch/NodeBatchTreatment4NewSample.h"
#include "core/NodeBase.h"
#include "core/Progress.h"
#include "matrix/NodeMatrix.h"
#include "matrix/NodeMatrixRowSet.h"
#include "project/NodeFoldMultModels.h"
#include "widgets/Prompt.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QElapsedTimer>
#include <QListView>
#include <QMessageBox>
#include <QStringListModel>
#include <QTest>
#include <QThread>

#include <armadillo>

#include <atomic>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <new>
#include <stdexcept>
#include <thread>

namespace runtest {

using namespace VLT::Interfaces;

// Nodes a run makes; counted so a test sees whether one was left alive.
class MadeNode : public NodeBase
{
public:
    MadeNode() : NodeBase(QStringLiteral("made")) { ++alive(); }
    ~MadeNode() override { --alive(); }
    static std::atomic<int>& alive()
    {
        static std::atomic<int> n{0};
        return n;
    }
};

// A node of any type code, to stand for a command under a batch.
class TypedNode : public NodeBase
{
public:
    explicit TypedNode(int type) : NodeBase(QStringLiteral("step")) { m_nNodeType = NodeType(type); }
};

enum class Ending { Result, BadAlloc, Throw };

// What one run does; shared by the two stand-ins.
struct Script
{
    int steps = 5;
    int code = 0;                   // returned when the steps ran through
    Ending ending = Ending::Result;
    bool makeNode = true;           // a node into the output on success
    bool ignoreStop = false;        // finish even after a stop request
    arma::mat trace;                // attached as "Trace" when not empty
    bool writesTrace = false;       // row s filled with s before step s; emptied at the end
    std::string word;               // said as a message of its own after the steps, when not empty
    // The gates a test holds shut live here, beside the run: a test that
    // fails before it opens one would otherwise leave its run waiting for
    // ever, on a flag gone with the test's body. The fixtures open both
    // before they close the window.
    std::atomic<bool> shutBefore{false};      // the run waits before its steps
    std::atomic<bool> shutAfterFirst{false};  // the run waits after its first step
    std::atomic<bool> ended{false};           // set once the steps and the trace are done

    Script() = default;
    Script(const Script&) = delete;
    // Takes another script's settings, as a fresh one for the next case.
    Script& operator=(const Script& other)
    {
        steps = other.steps;
        code = other.code;
        ending = other.ending;
        makeNode = other.makeNode;
        ignoreStop = other.ignoreStop;
        trace = other.trace;
        writesTrace = other.writesTrace;
        word = other.word;
        shutBefore = other.shutBefore.load();
        shutAfterFirst = other.shutAfterFirst.load();
        ended = other.ended.load();
        return *this;
    }

    void openGates()
    {
        shutBefore = false;
        shutAfterFirst = false;
    }

    int run(NodeBase& emitter, NodeBase*& output, const VLT_VeltraneDLL_Control_Data& control)
    {
        while (shutBefore.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        VLT_VeltraneDLL_CallBackFun_Data record;
        if (!trace.is_empty())
            record.matrices["Trace"] = &trace;
        for (int s = 1; s <= steps; ++s) {
            if (writesTrace && arma::uword(s) <= trace.n_rows)
                trace.row(arma::uword(s) - 1).fill(double(s));
            int r = VLT::Gfun::CheckCancleOrPause(s, steps, "Step", false, record, control,
                                                  &NodeBase::CallBackFun, &emitter);
            if (r == 0)
                r = VLT::Gfun::ReportStepMsg(s, steps, "Step", false, record, control, &NodeBase::CallBackFun,
                                             &emitter);
            if (r != 0 && !ignoreStop)
                return r;
            if (s == 1)
                while (shutAfterFirst.load())
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A run frees what it attached once it is done with it.
        if (writesTrace)
            trace.reset();
        if (!word.empty())
            VLT::Gfun::ReportMessage("Step", word, &NodeBase::CallBackFun, &emitter);
        ended = true;
        if (ending == Ending::BadAlloc)
            throw std::bad_alloc();
        if (ending == Ending::Throw)
            throw std::runtime_error("broken step");
        if (code == 0 && makeNode) {
            auto* node = new MadeNode();
            NodeBatchTreatment::handOver(node, emitter.thread());
            output = node;
        }
        return code;
    }
};

// Nodes of the given matrices' sub-trees that live in another thread than the
// calling one.
inline int nodesOfOtherThreads(std::initializer_list<NodeMatrix*> given)
{
    int n = 0;
    for (NodeMatrix* matrix : given) {
        if (!matrix)
            continue;
        QList<NodeBase*> nodes = matrix->GetChildrenAll();
        nodes.prepend(matrix);
        for (const NodeBase* node : nodes)
            if (node->thread() != QThread::currentThread())
                ++n;
    }
    return n;
}

class TestBatch : public NodeBatchTreatment
{
public:
    TestBatch() : NodeBatchTreatment(QStringLiteral("batch")) {}

    int Apply2Matrix(NodeBase*& output, NodeMatrix* x, bool, NodeMatrix* second, NodeMatrix* third,
                     NodeMatrix* validation, NodeMatrix* prediction, const QStringList&,
                     const VLT_VeltraneDLL_Control_Data& control) override
    {
        entry = "Apply2Matrix";
        foreignNodes = nodesOfOtherThreads({x, second, third, validation, prediction});
        // The library's entry deletes the matrices it is given.
        if (takesOver)
            for (NodeMatrix* m : {x, second, third, validation, prediction})
                delete m;
        return script.run(*this, output, control);
    }
    int ModelTransfer(NodeBase*& output, NodeMatrix*, bool, NodeMatrix*, NodeMatrix*, NodeMatrix*, NodeMatrix*,
                      const QStringList&, const VLT_VeltraneDLL_Control_Data& control) override
    {
        entry = "ModelTransfer";
        return script.run(*this, output, control);
    }

    Script script;
    std::string entry;  // read after the run has ended
    bool takesOver = false;
    int foreignNodes = -1;  // nodes of the matrices given to Apply2Matrix outside the run's thread
};

// A batch whose run only notes what it was handed and returns as told.
class RecordingBatch : public NodeBatchTreatment
{
public:
    explicit RecordingBatch(const QString& name) : NodeBatchTreatment(name) {}
    int code = 0;
    bool multiModels = false;
    int runs = 0;
    bool gotValidation = false;
    bool gotPrediction = false;
    QStringList yNames;

    int Apply2Matrix(NodeBase*& output, NodeMatrix* calibration, bool, NodeMatrix* second, NodeMatrix* third,
                     NodeMatrix* validation, NodeMatrix* prediction, const QStringList& y,
                     const VLT_VeltraneDLL_Control_Data&) override
    {
        ++runs;
        gotValidation = validation != nullptr;
        gotPrediction = prediction != nullptr;
        yNames = y;
        for (NodeMatrix* matrix : {calibration, second, third, validation, prediction})
            delete matrix;
        if (code != 0)
            return code;
        NodeBase* made = nullptr;
        if (multiModels) {
            made = new NodeFoldMultModels;
            new NodeBase(QStringLiteral("A"), made);
            new NodeBase(QStringLiteral("B"), made);
        } else {
            made = new NodeBase(QStringLiteral("made"));
        }
        handOver(made, thread());
        output = made;
        return 0;
    }
};

class TestRunner : public NodeBatchTreatment4NewSample
{
public:
    TestRunner() : NodeBatchTreatment4NewSample(QStringLiteral("runner")) {}

    int Apply2Matrix(const NodeModel*, const NodeBatchTreatment*, NodeBase*& output, NodeMatrix* x, bool,
                     const QStringList&, const VLT_VeltraneDLL_Control_Data& control) override
    {
        entry = "Apply2Matrix";
        foreignNodes = nodesOfOtherThreads({x});
        if (takesOver)
            delete x;
        return script.run(*this, output, control);
    }
    int ModelTransfer(const NodeModelTransfer*, const NodeBatchTreatment*, NodeBase*& output, NodeMatrix* x, bool,
                      const QStringList&, const VLT_VeltraneDLL_Control_Data& control) override
    {
        entry = "ModelTransfer";
        if (takesOver)
            delete x;
        return script.run(*this, output, control);
    }

    Script script;
    std::string entry;
    bool takesOver = false;  // both library entries delete the matrix they are given
    int foreignNodes = -1;   // nodes of the matrix given to Apply2Matrix outside the run's thread
};

// Answers every box with OK and keeps its title and text.
struct BoxCatcher
{
    QStringList boxes;
    BoxCatcher()
    {
        Prompt::setResponder([this](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d))
                boxes << box->windowTitle() + QLatin1Char('|') + box->text();
            return int(QMessageBox::Ok);
        });
    }
    ~BoxCatcher() { Prompt::setResponder({}); }
};

// A matrix with a row set in its folder of row sets, as the demo sets come;
// the set is linked to the matrix and lets go of it when the matrix goes.
inline NodeMatrix* matrixWithARowSet(const QString& name)
{
    auto* matrix = new NodeMatrix(name, arma::mat(6, 3, arma::fill::randu), true, true);
    if (NodeBase* folder = matrix->GetSubNode(NodeBase::NT_NodeFoldRowSets, true))
        folder->PushBackChildNode(
            new NodeMatrixRowSet(QStringLiteral("Row1"), matrix, QVector<int>{0, 1, 2}, nullptr));
    return matrix;
}

inline bool waitFor(const std::function<bool()>& done, int ms = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QTest::qWait(5);
    }
    return true;
}

inline QStringList rows(QDialog& dialog)
{
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listViewMsg"));
    auto* model = view ? qobject_cast<QStringListModel*>(view->model()) : nullptr;
    return model ? model->stringList() : QStringList();
}

inline int currentRow(QDialog& dialog)
{
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listViewMsg"));
    return view ? view->currentIndex().row() : -2;
}

} // namespace runtest
