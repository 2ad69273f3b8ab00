/*
 * Turns two text files into named matrices for the selection commands and offers a walker that
 * makes whole records comparable. A test builds a matrix with dataMatrix or a gasolineMatrix
 * overload, passes it to run() and reads the outcome from the matrix's history. RecordWalk works
 * in two passes: a Fill walk puts values into a record, and Collect walks turn that record and its
 * copy into maps that can be compared key by key.
 */
#pragma once
// Matrices for the variable-selection commands (gasoline spectra and small
// made-up tables with named rows, columns and responses), their messages, and
// running a command alone or in a batch.

#include "../matrix/ProjectRoundTrip.h"
#include "../pretreat/PretreatFixture.h"

#include "batch/NodeBatchTreatment.h"
#include "matrix/NodeMatrix.h"
#include "varsel/NodeCommandVarSel.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace varseltest {

using namespace VLT::Interfaces;
using pretreattest::Messages;
using Index = arma::Col<unsigned int>;

inline arma::mat load(const std::string& relative)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/" + relative;
    // A file that cannot be read marks the test as failed but does not stop it, so callers go on
    // with whatever the matrix holds.
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

struct Gasoline
{
    arma::mat X = load("pls/gasoline_X.txt");  // 60 x 401
    arma::mat y = load("pls/gasoline_y.txt");  // octane
};

// The files are read on the first call and shared by later ones. The data are const, so one test
// cannot change them for the next.
inline const Gasoline& gasoline()
{
    static const Gasoline g;
    return g;
}

// Samples s1.., variables v1.. on an axis 1001.., and the given responses.
inline std::unique_ptr<NodeMatrix> dataMatrix(const QString& name, const arma::mat& data, const arma::mat& y,
                                              const QVector<QString>& yTitles)
{
    auto m = std::make_unique<NodeMatrix>(name);
    QStringList rows, cols;
    for (arma::uword i = 0; i < data.n_rows; ++i)
        rows << QStringLiteral("s%1").arg(i + 1);
    for (arma::uword j = 0; j < data.n_cols; ++j)
        cols << QStringLiteral("v%1").arg(j + 1);
    // Ends at 1000 plus the number of columns, so 401 columns give 1001..1401, one value each. The
    // data need at least one column: with none, regspace would count down from 1001 to 1000 and
    // give two values.
    const arma::mat axis = arma::regspace<arma::rowvec>(1001, 1000 + double(data.n_cols));
    EXPECT_TRUE(m->resetData(name, data, {rows}, {cols}, {"Sample"}, {"Variable"}, {}, y, yTitles, axis,
                             {"Wavelength"}, nullptr, false));
    return m;
}

// Gasoline with the index of each sample as "Index" and octane as "Octane".
inline std::unique_ptr<NodeMatrix> gasolineMatrix(const QString& name = QStringLiteral("Data"))
{
    const Gasoline& g = gasoline();
    // Octane is the second response, so a command that ignores the given name and takes the first
    // column would work on the running numbers 1..60.
    const arma::mat y = arma::join_rows(arma::regspace<arma::vec>(1, double(g.X.n_rows)), g.y.col(0));
    return dataMatrix(name, g.X, y, {"Index", "Octane"});
}

// The same responses over other data columns (one row per gasoline sample).
inline std::unique_ptr<NodeMatrix> gasolineMatrix(const QString& name, const arma::mat& x)
{
    const Gasoline& g = gasoline();
    const arma::mat y = arma::join_rows(arma::regspace<arma::vec>(1, double(g.X.n_rows)), g.y.col(0));
    return dataMatrix(name, x, y, {"Index", "Octane"});
}

inline int run(NodeCommandVarSel& command, NodeMatrix& m, const QStringList& yNames = {"Octane"},
               bool reapply = false)
{
    return command.Apply2Matrix(&m, yNames, reapply, VLT_VeltraneDLL_Control_Data());
}

inline Index idx(std::initializer_list<unsigned int> v)
{
    return Index(std::vector<unsigned int>(v));
}

inline bool same(const Index& a, const Index& b)
{
    // The sizes are compared first, because Armadillo raises an error when == gets vectors of
    // different length. Two empty ones count as equal.
    return a.n_elem == b.n_elem && (a.n_elem == 0 || arma::all(a == b));
}

// Exact comparison without tolerance. The shape counts even when there are no elements, so 0 x 3
// and 3 x 0 differ, and a NaN makes the result false because it does not equal itself.
inline bool same(const arma::mat& a, const arma::mat& b)
{
    return a.n_rows == b.n_rows && a.n_cols == b.n_cols && (a.n_elem == 0 || arma::all(arma::vectorise(a == b)));
}

// The newest history line of a matrix after its "(n) VarSelect:" head.
inline QString lastSelection(const NodeMatrix& m)
{
    // An empty history asks for index -1, for which value() returns an empty string instead of
    // failing; the result is then empty as well.
    const QString line = m.getAdditionalInfo().value(m.getAdditionalInfo().size() - 1);
    const int at = line.indexOf(QStringLiteral("VarSelect:"));
    // "VarSelect:" has 10 characters, so "(3) VarSelect:abc" gives "abc". A newest line of another
    // kind gives an empty string.
    return at < 0 ? QString() : line.mid(at + 10);
}

inline NodeBase* historyOf(NodeBase& m)
{
    return m.GetSubNode(NodeBase::NT_NodeBatchTreatment, false);
}

} // namespace varseltest

#include "varsel/VarSelFields.h"

#include <map>

namespace varseltest {

// Gives every member a walk reaches a value of its own (Fill), or reads every
// member, shape first, into a map by key (Collect).
class RecordWalk : public VarSelFields
{
public:
    enum Mode { Fill, Collect };
    explicit RecordWalk(Mode mode, int seed = 1) : m_mode(mode), m_next(seed) {}
    std::map<QString, std::vector<double>> values;

protected:
    // A Fill walk stores into the members just as loading does, so it reports itself as reading.
    bool reads() const override { return m_mode == Fill; }
    void onInteger(const QString& key, int& v) override
    {
        // Integers come out negative and reals as fractions, both from the same counter. With seed
        // 1, an integer followed by a real gives -1 and then 1 / (2 + 2) = 0.25.
        if (m_mode == Fill)
            v = -(m_next++);
        else
            values[key] = {double(v)};
    }
    void onReal(const QString& key, double& v) override
    {
        if (m_mode == Fill)
            v = 1.0 / double(m_next++ + 2);
        else
            values[key] = {v};
    }
    void onMatrix(const QString& key, arma::mat& v) override
    {
        // Rows and columns differ in number, so a transposed copy is noticed. The random part
        // differs from one fill to the next even with the same seed, so compare a filled record
        // with its copy and not with a second fill.
        if (m_mode == Fill)
            v = arma::mat(2, 3, arma::fill::randn) + double(m_next++);
        else
            put(key, v.n_rows, v.n_cols, 1, arma::vectorise(v));
    }
    void onCube(const QString& key, arma::cube& v) override
    {
        if (m_mode == Fill)
            v = arma::cube(1, 3, 2, arma::fill::randn) + double(m_next++);
        else
            put(key, v.n_rows, v.n_cols, v.n_slices, arma::vectorise(v));
    }
    void onSparse(const QString& key, arma::sp_mat& v) override
    {
        if (m_mode == Fill) {
            // Starts from an empty matrix and sets two entries, one of them in the last row and
            // column, so that a copy which loses the outer size or the final entry is noticed.
            v = arma::sp_mat(4, 3);
            v(0, 1) = 1.0;
            v(3, 2) = double(m_next++);
        } else {
            // Made dense first, so the zeros are listed too and the position of each entry counts.
            put(key, v.n_rows, v.n_cols, 1, arma::vectorise(arma::mat(v)));
        }
    }
    void onBytes(const QString& key, arma::Mat<unsigned char>& v) override
    {
        // The entries stay 0 or 1; only the last one depends on the counter.
        if (m_mode == Fill)
            v = arma::Mat<unsigned char>{{1, 0, 1}, {0, 1, (unsigned char)(m_next++ % 2)}};
        else
            put(key, v.n_rows, v.n_cols, 1, arma::conv_to<arma::vec>::from(arma::vectorise(v)));
    }
    void onText64(const QString& key, QByteArray& v) override
    {
        if (m_mode == Fill)
            return;  // the class weights are filled through their count
        std::vector<double> all;
        // The cast keeps bytes above 127 positive where char is signed: 200 stays 200 and does not
        // become -56.
        for (const char c : v)
            all.push_back(double(static_cast<unsigned char>(c)));
        values[key] = all;
    }
    void onIndex(const QString& key, arma::Mat<arma::uword>& v) override
    {
        if (m_mode == Fill) {
            v = arma::Mat<arma::uword>(arma::Col<arma::uword>{arma::uword(m_next), arma::uword(m_next + 7)});
            ++m_next;
        } else
            put(key, v.n_rows, v.n_cols, 1, arma::conv_to<arma::vec>::from(arma::vectorise(v)));
    }
    void onIndexField(const QString& key, arma::field<arma::Mat<arma::uword>>& v) override
    {
        if (m_mode == Fill) {
            v.set_size(2, 1);
            v(0) = arma::Mat<arma::uword>(arma::Col<arma::uword>{1, 2});
            v(1) = arma::Mat<arma::uword>(1, 1, arma::fill::value(arma::uword(m_next++)));
        } else {
            // The field's shape comes first, then each entry's length before its values. The
            // filled field gives 2, 1, 2, 1, 2, 1, n. Without the lengths, {1, 2}, {3} and {1},
            // {2, 3} would look the same.
            std::vector<double> all{double(v.n_rows), double(v.n_cols)};
            for (arma::uword i = 0; i < v.n_elem; ++i) {
                all.push_back(double(v(i).n_elem));
                for (const arma::uword x : v(i))
                    all.push_back(double(x));
            }
            values[key] = all;
        }
    }

private:
    void put(const QString& key, arma::uword r, arma::uword c, arma::uword s, const arma::vec& data)
    {
        // The shape goes in front, so a 2 x 3 and a 3 x 2 matrix with the same values give
        // different lists. The values follow column by column.
        std::vector<double> all{double(r), double(c), double(s)};
        all.insert(all.end(), data.begin(), data.end());
        values[key] = all;
    }
    Mode m_mode;
    // One counter for all kinds of members, moved on with each value taken. Another seed shifts
    // the values, which lets two records be filled differently.
    int m_next;
};

} // namespace varseltest
