/*
 * Loads two text tables once and serves inclusive row ranges of them as matrix nodes, so that a
 * PLS-DA model can be fitted on one range and validated on another. The fitting path builds a
 * command, hands it to a new model node and applies that node to the calibration rows with "Oil"
 * as the response. Validation then takes the finished model together with a second matrix. Two
 * validation records are compared by flattening each into a list of named, shaped value arrays and
 * matching the lists by position.
 */
#pragma once
// A PLS-DA model of 40 mayonnaise spectra of two oil types (samples 1..40)
// and 12 new spectra of known type (samples 49..60, six of each type).

#include "ValidationFixture.h"

#include "commands/NodeCommandModelPLSDA.h"
#include "models/NodeModelPLSDA.h"
#include "validation/NodeModelPLSDAValidation.h"
#include "validation/XYValidationRecordXml.h"

namespace plsdavalidationtest {

using namespace VLT::Interfaces;

inline arma::mat loadDA(const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/plsda/" + name;
    // A failed read is recorded as a non-fatal failure, since a fatal assertion cannot be used in
    // a function that returns a value.
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

struct Mayonnaise
{
    arma::mat X = loadDA("mayo_X.txt");
    arma::vec oil = loadDA("mayo_y.txt").col(0);
};

inline const Mayonnaise& mayo()
{
    // The files are read on the first call only, and later callers share this one constant copy.
    static const Mayonnaise m;
    return m;
}

// Spectra with the oil type (-1 / +1) in the Y column "Oil", after an index.
class Spectra : public NodeMatrix
{
public:
    Spectra(arma::uword first, arma::uword last)
        : NodeMatrix(QStringLiteral("Mayonnaise"), mayo().X.rows(first, last), true, true)
    {
        // Both bounds are zero-based and inclusive, so 48 and 59 give 12 rows.
        const arma::uword n = last - first + 1;
        // The index goes first, which puts the oil type in column 1, where oil() reads it.
        Y = arma::join_rows(arma::linspace<arma::vec>(1, double(n), n), mayo().oil.rows(first, last));
        Y_Titles = {"Index", "Oil"};
        Y_colGUIDs = QStringList{plsmodeltest::guid(), plsmodeltest::guid()};
    }
    arma::mat oil() const { return Y.col(1); }
};

inline std::unique_ptr<NodeCommandModelPLSDA> daCommand(int maxPC = 4)
{
    // One entry for each of the 40 calibration rows; i % 5 runs 0, 1, 2, 3, 4, 0 and so on, giving
    // eight samples per fold.
    arma::Col<unsigned int> folds(40);
    for (arma::uword i = 0; i < 40; ++i)
        folds(i) = unsigned(i % 5);
    auto command = std::make_unique<NodeCommandModelPLSDA>();
    command->setParm(VLT::PLS1::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 5, maxPC, 1, folds,
                     arma::rowvec(), VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    return command;
}

// The model of samples 1..40, run directly.
inline std::unique_ptr<NodeModelPLSDA> daModel(int maxPC = 4)
{
    auto model = std::make_unique<NodeModelPLSDA>(QStringLiteral("Mayo_PLSDA"));
    model->PushBackChildNode(daCommand(maxPC).release());
    Spectra cal(0, 39);
    VLT_VeltraneDLL_Control_Data control;
    EXPECT_EQ(model->Apply2Matrix(&cal, nullptr, nullptr, nullptr, nullptr, {"Oil"}, control), 0);
    return model;
}

// The twelve new samples.
inline std::unique_ptr<Spectra> newSamples()
{
    return std::make_unique<Spectra>(48, 59);
}

// Returns the result code unchecked, so a caller can also test for a failure.
inline int validate(NodeValidationXY& node, NodeMatrix* data, const NodeModelXY& model,
                    const QStringList& yNames = {"Oil"})
{
    NodeCommandValidationXY command(QStringLiteral("commandValidationXY"), nullptr);
    VLT_VeltraneDLL_Control_Data control;
    return node.Apply2Matrix(data, yNames, &command, model, control);
}

// Every member of the record but the unsaved cube, in file order, as doubles.
struct Collect
{
    struct Item
    {
        std::string key;
        arma::uword rows, cols, slices;
        std::vector<double> values;
    };
    std::vector<Item> items;
    void operator()(const char* key, const arma::mat& m)
    {
        // Values are flattened column by column, so the shape is stored beside them to tell a 2x3
        // matrix from a 3x2 one.
        items.push_back({key, m.n_rows, m.n_cols, 1, arma::conv_to<std::vector<double>>::from(arma::vectorise(m))});
    }
    void operator()(const char* key, const arma::cube& c)
    {
        items.push_back({key, c.n_rows, c.n_cols, c.n_slices, std::vector<double>(c.begin(), c.end())});
    }
    void operator()(const char* key, const arma::field<arma::mat>& f)
    {
        // A header item with zero slices and no values records the field's own shape before its
        // elements follow as key[0], key[1] and so on.
        items.push_back({key, f.n_rows, f.n_cols, 0, {}});
        for (arma::uword i = 0; i < f.n_elem; ++i)
            (*this)((std::string(key) + "[" + std::to_string(i) + "]").c_str(), f(i));
    }
};

inline void expectSameRecord(const VLT::PLS1::PLS1_LDA_Validation& a, const VLT::PLS1::PLS1_LDA_Validation& b)
{
    EXPECT_EQ(a.CenterMethod, b.CenterMethod);
    EXPECT_EQ(a.ScaleMethod, b.ScaleMethod);
    EXPECT_EQ(a.nPC, b.nPC);
    EXPECT_EQ(a.Algorithm, b.Algorithm);
    Collect ca, cb;
    auto visit = [](const VLT::PLS1::PLS1_LDA_Validation& r, Collect& c) {
        // A member passed to c neither by this visitor nor by the calls below is not compared.
        XYValidationMembers<false, false, false>()(r, c);
        c("error", r.error);
        c("sensitivity", r.sensitivity);
        c("specificity", r.specificity);
        c("AUC", r.AUC);
    };
    visit(a, ca);
    visit(b, cb);
    // Fatal, because the loop indexes both lists by the size of the first.
    ASSERT_EQ(ca.items.size(), cb.items.size());
    for (size_t i = 0; i < ca.items.size(); ++i) {
        const auto& x = ca.items[i];
        const auto& y = cb.items[i];
        SCOPED_TRACE(x.key);
        EXPECT_EQ(x.key, y.key);
        EXPECT_EQ(x.rows, y.rows);
        EXPECT_EQ(x.cols, y.cols);
        EXPECT_EQ(x.slices, y.slices);
        ASSERT_EQ(x.values.size(), y.values.size());
        // Values must match exactly, without tolerance; NaN never equals itself, so a pair of NaNs
        // is let through while a NaN on one side fails.
        for (size_t j = 0; j < x.values.size(); ++j)
            if (!(std::isnan(x.values[j]) && std::isnan(y.values[j]))) {
                EXPECT_EQ(x.values[j], y.values[j]) << "element " << j;
            }
    }
}

} // namespace plsdavalidationtest
