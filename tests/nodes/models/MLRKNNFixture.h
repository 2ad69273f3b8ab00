/*
 * Supplies tables, commands and tree queries for tests of regression and classification models.
 * The data files are read once, on first use, and rows are cut from them into fresh tables.
 * BatchRun clones these, runs one command and keeps the typed model, the return code and the
 * messages bearing the command's code. The remaining helpers search or flatten the resulting node
 * tree, so that trees can be compared as lists of strings, with or without the GUIDs that differ
 * between copies.
 */
#pragma once
// The olive-oil data of R's 'pls' package (16 oils, 5 chemical measurements,
// 6 sensory scores) for the MLR nodes, and scikit-learn's iris data split into
// 120 training and 30 new samples for the KNN nodes; commands for both, a
// batch run that builds the model, and a message collector.

#include "batch/NodeBatchTreatment.h"
#include "commands/NodeCommandModelKNN.h"
#include "commands/NodeCommandModelMLR.h"
#include "matrix/NodeMatrix.h"
#include "models/NodeModelKNN.h"
#include "models/NodeModelMLR.h"

#include <QSharedPointer>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace mlrknntest {

using namespace VLT::Interfaces;

// An unreadable file is recorded as a test failure but does not stop the test; the matrix then
// comes back empty.
inline arma::mat load(const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

inline QStringList guids(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QUuid::createUuid().toString();
    return out;
}

// Samples with their responses (or classes) as Y columns titled titles.
class Table : public NodeMatrix
{
public:
    // One GUID is made per title, so titles needs an entry for each column of y, and y a row for
    // each row of x.
    Table(const QString& name, const arma::mat& x, const arma::mat& y, const QVector<QString>& titles)
        : NodeMatrix(name, x, true, true)
    {
        Y = y;
        Y_Titles = titles;
        Y_colGUIDs = guids(titles.size());
        // The channel numbers 1 to p form a single row, which is why one title and one GUID are
        // enough.
        X = arma::linspace<arma::rowvec>(1, double(x.n_cols), x.n_cols);
        X_Titles = {"Channel"};
        X_rowGUIDs = guids(1);
    }
};

const QVector<QString> kSensory{"yellow", "green", "brown", "glossy", "transp", "syrup"};

inline QStringList sensoryNames()
{
    QStringList out;
    for (const QString& s : kSensory)
        out << s;
    return out;
}

struct OliveOil
{
    arma::mat X = load("pls2/oliveoil_X.txt");
    arma::mat Y = load("pls2/oliveoil_Y.txt");
};

// The static is built at the first call, inside a running test, so a read failure is reported
// there and not before main. Later calls reuse the same data without a new report.
inline const OliveOil& oil()
{
    static const OliveOil o;
    return o;
}

// Both ends are included: oils(0, 11) gives 12 samples and oils(12, 15) the other 4.
inline std::unique_ptr<Table> oils(arma::uword first = 0, arma::uword last = 15)
{
    return std::make_unique<Table>("Oils", oil().X.rows(first, last), oil().Y.rows(first, last), kSensory);
}

inline std::unique_ptr<NodeCommandModelMLR> mlrCommand(bool intercept = true, int folds = 4)
{
    auto c = std::make_unique<NodeCommandModelMLR>();
    c->setParm(intercept, VLT::CV_Systematic123123, VLT::CV_Y_Original, folds, 1, arma::Col<unsigned int>(),
               arma::rowvec(), arma::rowvec(), VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    return c;
}

// Every fifth sample (0, 5, ...) is new, the others train.
inline arma::uvec irisRows(bool newSamples)
{
    std::vector<arma::uword> rows;
    // For i = 10 the remainder is 0, so the row is kept when newSamples is true and dropped when
    // it is false. The two calls split the 150 rows into 30 and 120 without overlap.
    for (arma::uword i = 0; i < 150; ++i)
        if ((i % 5 == 0) == newSamples)
            rows.push_back(i);
    return arma::uvec(rows);
}

struct Iris
{
    arma::mat X = load("pcamd/iris_X.txt");
    arma::vec classes = load("pcamd/iris_class.txt").col(0);
    arma::uvec test = irisRows(true);
    arma::uvec train = irisRows(false);
};

inline const Iris& iris()
{
    static const Iris i;
    return i;
}

// Measurements and classes are picked with the same index vector, which keeps each sample with its
// class.
inline std::unique_ptr<Table> irisTraining()
{
    return std::make_unique<Table>("Iris", iris().X.rows(iris().train), iris().classes.rows(iris().train),
                                   QVector<QString>{"Species"});
}

inline std::unique_ptr<Table> irisNew()
{
    return std::make_unique<Table>("New iris", iris().X.rows(iris().test), iris().classes.rows(iris().test),
                                   QVector<QString>{"Species"});
}

inline std::unique_ptr<NodeCommandModelKNN> knnCommand(int maxK = 5)
{
    auto c = std::make_unique<NodeCommandModelKNN>();
    c->setParm(arma::rowvec(), maxK, VLT::KNN::DistanceWeight_None, VLT::KNN::SampleWeight_None, VLT::Gfun::Euclidean,
               1, arma::Col<unsigned int>(), VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, 1,
               VLT::CDataPretreat::Center_None, VLT::CDataPretreat::Scale_None);
    return c;
}

struct Message
{
    QString text;
    int state;
    int operation;
};

// The batch run of one model command on a copy of data; the messages sent
// with the command's code.
template <class Model>
struct BatchRun
{
    std::unique_ptr<Model> model;
    std::vector<Message> messages;
    int result = -1;

    // The batch takes over command, so the caller must not keep an owner for it. A test that
    // leaves out validation or prediction passes null on to the run.
    BatchRun(const NodeMatrix& data, NodeCommand* command, const QStringList& yNames,
             const NodeMatrix* validation = nullptr, const NodeMatrix* prediction = nullptr)
    {
        // Read before the command is handed over, and captured by value in the lambda.
        const int code = int(command->GetNodeType());
        NodeBatchTreatment batch(QStringLiteral("Batch Methods Used"));
        batch.PushBackChildNode(command);
        QObject::connect(&batch, &NodeBase::reportMsg, [this, code](QSharedPointer<Msg> m) {
            if (m->operation == code)
                messages.push_back({m->text, m->state, m->operation});
        });
        NodeBase* output = nullptr;
        const VLT_VeltraneDLL_Control_Data control;
        auto copy = [](const NodeMatrix* m) { return m ? static_cast<NodeMatrix*>(m->Clone()) : nullptr; };
        result = batch.Apply2Matrix(output, copy(&data), true, nullptr, nullptr, copy(validation), copy(prediction),
                                    yNames, control);
        // An output that is not a Model leaves model null and is deleted here.
        model.reset(qobject_cast<Model*>(output));
        if (!model)
            delete output;
    }
    QStringList texts() const
    {
        QStringList out;
        for (const Message& m : messages)
            out << m.text;
        return out;
    }
};

inline NodeBase* folderOf(NodeBase* node, NodeBase::NodeType type)
{
    return node->GetSubNode(type, false);
}

// A null folder gives null, as does a missing tag or a node of another class, so the result of
// folderOf can be passed in unchecked.
inline NodeMatrix* tableIn(NodeBase* folder, const char* tag)
{
    return folder ? qobject_cast<NodeMatrix*>(
                        folder->GetSubNodeByTag(NodeBase::NT_NodeMatrixDataRef, QString::fromLatin1(tag), false))
                  : nullptr;
}

inline QStringList tagsIn(NodeBase* folder)
{
    QStringList out;
    if (folder)
        for (NodeBase* child : folder->GetChildren())
            out << child->GetTag();
    return out;
}

// Counts node itself as well as everything below it: a matching node with two matching children
// gives 3.
inline int count(const NodeBase* node, NodeBase::NodeType type)
{
    int n = node->GetNodeType() == type ? 1 : 0;
    for (const NodeBase* child : node->GetChildren())
        n += count(child, type);
    return n;
}

// Tag, GUID and sides' GUIDs of every table under node.
inline QStringList tableIdentities(const NodeBase* node)
{
    // Parents come before their children, in child order, so two lists are equal only if the
    // tables also stand in the same order.
    QStringList out;
    // The cast also accepts classes derived from NodeMatrix; the type test narrows it to result
    // tables.
    if (auto* t = qobject_cast<const NodeMatrix*>(node); t && node->GetNodeType() == NodeBase::NT_NodeMatrixDataRef)
        out << node->GetTag() + '|' + node->GetGUID() + '|' + t->getRowGUIDs().join(',') + '|'
                   + t->getColGUIDs().join(',');
    for (const NodeBase* child : node->GetChildren())
        out += tableIdentities(child);
    return out;
}

// The lines of tableIdentities without the tables' own GUIDs, which a copy
// makes anew.
inline QStringList withoutTableGuids(QStringList lines)
{
    // Drops field 1 of the line: "T|g1|r1,r2|c1" becomes "T|r1,r2|c1". A tag must not contain '|',
    // or the fields would shift.
    for (QString& line : lines)
        line = line.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') + line.section(QLatin1Char('|'), 2);
    return lines;
}

// The lines of plsmodeltest::guidsOf ("GUID tag") without the nodes' GUIDs.
inline QStringList withoutNodeGuids(QStringList lines)
{
    // Cuts at the first space only, so "g1 My tag" becomes "My tag" and spaces within a tag
    // survive.
    for (QString& line : lines)
        line = line.section(QLatin1Char(' '), 1);
    return lines;
}

// Equal shapes and elements (NaN equal to NaN).
inline bool same(const arma::mat& a, const arma::mat& b)
{
    // Needed because the loop runs over a flat index: a 2 x 3 and a 3 x 2 matrix both have 6
    // elements.
    if (a.n_rows != b.n_rows || a.n_cols != b.n_cols)
        return false;
    for (arma::uword i = 0; i < a.n_elem; ++i)
        if (!(a(i) == b(i) || (std::isnan(a(i)) && std::isnan(b(i)))))
            return false;
    return true;
}

} // namespace mlrknntest
