#pragma once
// The mayonnaise NIR spectra of R's 'pls' package (162 x 351, six oil types
// coded 1 to 6 in the Y column "Oil"), a PLS2-DA command on interleaved
// folds, and helpers to run it and look result nodes up.

#include "PLS2ModelFixture.h"

#include "models/NodeModelPLS2DA.h"
#include "pls2/PLS2DACrossValidation.h"

#include <algorithm>
#include <vector>

namespace pls2datest {

using namespace VLT::Interfaces;
using pls2test::interleaved;
using pls2test::setsOf;
using plsmodeltest::folder;
using plsmodeltest::guid;
using plsmodeltest::overview;
using plsmodeltest::table;

inline arma::mat load(const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/pls2da/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

struct Mayonnaise
{
    arma::mat X = load("mayo_X.txt");       // 162 x 351
    arma::vec oil = load("mayo_class.txt"); // codes 1..6
};

inline const Mayonnaise& mayo()
{
    static const Mayonnaise m;
    return m;
}

// The samples of the given classes, on the first `variables` wavelengths.
struct Subset
{
    arma::mat X;
    arma::vec oil;
};
inline Subset classesOf(const std::vector<int>& codes, arma::uword variables = 351)
{
    std::vector<arma::uword> rows;
    for (arma::uword i = 0; i < mayo().oil.n_elem; ++i)
        if (std::find(codes.begin(), codes.end(), int(mayo().oil(i))) != codes.end())
            rows.push_back(i);
    const arma::uvec r(rows);
    return {mayo().X.submat(r, arma::regspace<arma::uvec>(0, variables - 1)), mayo().oil.elem(r)};
}

// Spectra with a sample number before the class column, so that the class
// column is found by its title.
class Spectra : public NodeMatrix
{
public:
    explicit Spectra(const arma::mat& x = mayo().X, const arma::vec& oil = mayo().oil)
        : NodeMatrix(QStringLiteral("Mayonnaise"), x, true, true)
    {
        X = arma::linspace<arma::rowvec>(1100, 2500, x.n_cols);
        X_Titles = {"Wavelength"};
        X_rowGUIDs = QStringList{guid()};
        Y = arma::join_rows(arma::linspace<arma::vec>(1, double(x.n_rows), x.n_rows), oil);
        Y_Titles = {"Sample", "Oil"};
        Y_colGUIDs = QStringList{guid(), guid()};
    }
};

inline std::unique_ptr<NodeCommandModelPLS2DA> command(int maxPC, arma::uword samples)
{
    auto c = std::make_unique<NodeCommandModelPLS2DA>();
    c->setParm(VLT::PLS2::PLS_NIPALS, VLT::CV_Systematic123123, VLT::CV_Y_Original, 4, maxPC, 1,
               interleaved(samples), arma::rowvec(), VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None);
    return c;
}

inline std::unique_ptr<NodeModelPLS2DA> modelWith(int maxPC, arma::uword samples)
{
    auto model = std::make_unique<NodeModelPLS2DA>(QStringLiteral("Mayo_PLS2DA"));
    model->PushBackChildNode(command(maxPC, samples).release());
    return model;
}

inline int run(NodeModelPLS2DA& model, NodeMatrix* calibration, const QStringList& yNames = {"Oil"},
               NodeMatrix* prediction = nullptr)
{
    VLT_VeltraneDLL_Control_Data control;
    return model.Apply2Matrix(calibration, nullptr, nullptr, nullptr, prediction, yNames, control);
}

inline std::unique_ptr<NodeModelPLS2DA> builtModel(int maxPC, const Subset& data = {mayo().X, mayo().oil})
{
    auto model = modelWith(maxPC, data.X.n_rows);
    Spectra cal(data.X, data.oil);
    EXPECT_EQ(run(*model, &cal), 0);
    return model;
}

// The direct fit on the same data and folds.
inline VLT::PLS2::PLS2_LDA directFit(const Subset& data, int maxPC)
{
    VLT::PLS2::PLS2_LDA m;
    VLT_VeltraneDLL_Control_Data control;
    const arma::Col<arma::uword> folds = arma::conv_to<arma::Col<arma::uword>>::from(interleaved(data.X.n_rows));
    EXPECT_EQ(VLT::PLS2::plslda(data.X, arma::mat(data.oil), arma::ones<arma::rowvec>(data.X.n_cols), m, maxPC,
                                VLT::CV_Systematic123123, VLT::CV_Y_Original, 4, 1, folds,
                                VLT::CDataPretreat::Center_Mean, VLT::CDataPretreat::Scale_None, 0,
                                VLT::PLS2::PLS_NIPALS, control, nullptr, nullptr),
              0);
    return m;
}

} // namespace pls2datest
