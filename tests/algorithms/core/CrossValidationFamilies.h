/*
 * Builds a list of named closures, each wrapping one library call that cross-validates and fits a
 * model. cvFamilies copies the case's data and derives the class codes once; the closures capture
 * these by value, so the list may outlive the case. Each call makes its own model, passes on
 * control, callback and user pointer, and returns the library's result unchanged. In the families
 * that report tables, headline flattens them from the model just filled.
 */
#pragma once
// Every cross-validated family run over one case, three components, with
// the caller's run control and progress callback: the table the
// leave-one-out and pause tests share. Each run also hands back its
// headline tables (validation residuals, T2 and the final model's loadings)
// in one column, where the caller asks for them.
#include "FoldEngineCases.h"

#include "core/VeltraneDLL.h"
#include "mlr/MLR.h"
#include "opls/OPLSCrossValidation.h"
#include "opls/OPLSDACrossValidation.h"
#include "pca/PCACrossValidation.h"
#include "pcamd/PCAMD.h"
#include "pcr/PCRCrossValidation.h"
#include "pls/PLS1CrossValidation.h"
#include "pls/PLSDAFit.h"
#include "pls2/OPLS2CrossValidation.h"
#include "pls2/OPLS2DACrossValidation.h"
#include "pls2/PLS2CrossValidation.h"
#include "pls2/PLS2DACrossValidation.h"

#include <functional>
#include <string>
#include <vector>

namespace foldengine {

using CvRun = std::function<VLT::Result(const VLT_VeltraneDLL_Control_Data&, ProgressCallback, void*, arma::vec*)>;

// Built as an aggregate, so the order of the fields matters: an entry gives name and run, and
// fitHoldsPause follows only where it differs from its default.
struct CvFamily
{
    std::string name;
    // The last argument may be null. PCA-MD and MLR ignore it and leave the caller's vector as it
    // was, so a test that compares tables has to skip these two.
    CvRun run;
    // False where the fit on all samples after the folds looks at neither
    // pause nor stop (PLS2-DA's): a pause asked once every fold has begun may
    // then find no check point left.
    bool fitHoldsPause = true;
    // Runs the family for its result alone: the null pointer makes headline write nothing. A
    // caller who wants the tables calls run directly with a vector of its own.
    VLT::Result operator()(const VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb, void* user) const
    {
        return run(control, cb, user, nullptr);
    }
};

// Works for any model type with these four members. Each table is unrolled column by column and
// stacked in a fixed order, so the columns of two runs with the same shapes can be compared
// element by element. A change of order or content has to reach every run being compared.
template <typename Model>
void headline(const Model& m, arma::vec* out)
{
    if (out)
        *out = arma::join_cols(arma::join_cols(arma::vectorise(m.xSampleResidualsValidation),
                                               arma::vectorise(m.xVariableResidualsValidation)),
                               arma::join_cols(arma::vectorise(m.HotellingT2Validation),
                                               arma::vectorise(m.xLoadings)));
}

// The families over case c with the scaling given, folds from the case's
// labels under the cross-validation type given; withOthers adds PCA-MD and
// MLR, which are not fold engines of their own.
inline std::vector<CvFamily> cvFamilies(const Case& c, VLT::CDataPretreat::ScaleMethod scale, VLT::CV_Type type,
                                        bool withOthers)
{
    namespace CP = VLT::CDataPretreat;
    // Local copies, because the lambdas below capture with [=]: naming c inside one would copy the
    // whole case, while these hold just what the calls need. y becomes a matrix of one column.
    const arma::mat X = c.X, y(c.y);
    const arma::rowvec w = c.weights;
    const arma::Col<unsigned int> folds = c.folds;
    const arma::uword n = X.n_rows;
    // Two classes about the median, and three by thirds of y.
    const arma::mat twoCodes = 2.0 * arma::conv_to<arma::mat>::from(c.y > arma::median(c.y)) - 1.0;
    // order(r) is the sample whose y has rank r, so the classes made from it follow the size of y
    // and not the row order.
    const arma::uvec order = arma::sort_index(c.y);
    arma::Col<int> three(n);
    // Integer arithmetic, multiplied before it is divided: r / n alone would be 0 throughout. For
    // n = 10, ranks 0 to 3 give class 1, ranks 4 to 6 class 2 and ranks 7 to 9 class 3. As r stays
    // below n, the label never exceeds 3.
    for (arma::uword r = 0; r < n; ++r)
        three(order(r)) = 1 + static_cast<int>(3 * r / n);
    // The same labels as real numbers in one column, for PLS2-DA; PCA-MD takes the integer form.
    const arma::mat threeCodes = arma::conv_to<arma::mat>::from(three);
    const int A = 3;
    std::vector<CvFamily> out;
    out.push_back({"PCA", [=](const VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb, void* u,
                              arma::vec* h) {
                       VLT::PCA::PCA_Model m;
                       const VLT::Result r = VLT::PCA::pca(X, w, VLT::PCA::PCA_SVD, A, m, type, 0, 1, folds,
                                                           CP::Center_Mean, scale, true, control, cb, u);
                       // Called after the fit, which fills m, and whatever r says: after a stopped
                       // or failed run the tables may not be complete, so look at the result
                       // before using them.
                       headline(m, h);
                       return r;
                   }});
    out.push_back({"PCR", [=](const VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb, void* u,
                              arma::vec* h) {
                       VLT::PCR1::PCR1_Model m;
                       // The response weights {1.0} have one entry because y has one column; PLS2
                       // below passes two for its two columns.
                       const VLT::Result r = VLT::PCR1::pcr(X, y, w, arma::rowvec{1.0}, m, A, type,
                                                            VLT::CV_Y_Original, 0, 1, folds, CP::Center_Mean, scale,
                                                            VLT::PCR1::PCR_SVD, control, cb, u);
                       headline(m, h);
                       return r;
                   }});
    // The optional entries shift positions: PCA-MD comes third and MLR last, making twelve
    // families instead of ten. Find a family by its name, not by its index.
    if (withOthers)
        out.push_back({"PCA-MD", [=](const VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb, void* u,
                                     arma::vec*) {
                           VLT::PCAMD::PCAMD_Model m;
                           return VLT::PCAMD::pcamd(X, three, w, m, type, 0, 1, folds, VLT::PCA::PCA_SVD, 2, true,
                                                    CP::Center_Mean, scale, control, cb, u);
                       }});
    out.push_back({"PLS1", [=](const VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb, void* u,
                               arma::vec* h) {
                       VLT::PLS1::PLS1_Model m;
                       const VLT::Result r = VLT::PLS1::pls(X, y, w, arma::rowvec{1.0}, m, A, type,
                                                            VLT::CV_Y_Original, 0, 1, folds, CP::Center_Mean, scale,
                                                            VLT::PLS1::PLS_NIPALS, control, cb, u);
                       headline(m, h);
                       return r;
                   }});
    // The class codes are -1 and +1: a sample above the median of y gets 2 * 1 - 1 = 1, one at or
    // below it gets 2 * 0 - 1 = -1.
    out.push_back({"PLS-DA", [=](const VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb, void* u,
                                 arma::vec* h) {
                       VLT::PLS1::PLS1_LDA m;
                       const VLT::Result r = VLT::PLS1::plslda(X, twoCodes, w, m, A, type, VLT::CV_Y_Original, 0, 1,
                                                               folds, CP::Center_Mean, scale, 0,
                                                               VLT::PLS1::PLS_NIPALS, control, cb, u);
                       headline(m, h);
                       return r;
                   }});
    out.push_back({"PLS2", [=](const VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb, void* u,
                               arma::vec* h) {
                       VLT::PLS2::PLS2_Model m;
                       // The square gives a second response that is not just a multiple of the
                       // first: y values 2 and -3 become the rows (2, 4) and (-3, 9).
                       const arma::mat Y = arma::join_rows(y, arma::square(y));
                       const VLT::Result r = VLT::PLS2::pls(X, Y, w, arma::rowvec{1.0, 1.0}, m, A, type,
                                                            VLT::CV_Y_Original, 0, 1, folds, CP::Center_Mean, scale,
                                                            VLT::PLS2::PLS_NIPALS, control, cb, u);
                       headline(m, h);
                       return r;
                   }});
    // The one entry with three classes in a single code column, and the one that sets
    // fitHoldsPause to false, by the value after the lambda.
    out.push_back({"PLS2-DA", [=](const VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb, void* u,
                                  arma::vec* h) {
                       VLT::PLS2::PLS2_LDA m;
                       const VLT::Result r = VLT::PLS2::plslda(X, threeCodes, w, m, A, type, VLT::CV_Y_Original, 0,
                                                               1, folds, CP::Center_Mean, scale, 0,
                                                               VLT::PLS2::PLS_NIPALS, control, cb, u);
                       headline(m, h);
                       return r;
                   },
                   false});
    out.push_back({"OPLS", [=](const VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb, void* u,
                               arma::vec* h) {
                       VLT::PLS1::OPLS1_Model m;
                       const VLT::Result r = VLT::PLS1::opls(X, y, w, arma::rowvec{1.0}, m, A, type,
                                                             VLT::CV_Y_Original, 0, 1, folds, CP::Center_Mean, scale,
                                                             VLT::PLS1::PLS_NIPALS, control, cb, u);
                       headline(m, h);
                       return r;
                   }});
    out.push_back({"OPLS-DA", [=](const VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb, void* u,
                                  arma::vec* h) {
                       VLT::PLS1::OPLS1_LDA m;
                       // The argument list differs from plslda's: here a 0 stands right after A,
                       // there it follows scale. Both positions take plain numbers or enumerators,
                       // so take care when copying a call from one to the other.
                       const VLT::Result r = VLT::PLS1::oplslda(X, twoCodes, w, m, A, 0, type, VLT::CV_Y_Original,
                                                                0, 1, folds, CP::Center_Mean, scale,
                                                                VLT::PLS1::PLS_NIPALS, control, cb, u);
                       headline(m, h);
                       return r;
                   }});
    out.push_back({"OPLS2", [=](const VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb, void* u,
                                arma::vec* h) {
                       VLT::PLS2::OPLS2_Model m;
                       // Takes the single response y, unlike PLS2 above, hence one response
                       // weight.
                       const VLT::Result r = VLT::PLS2::opls(X, y, w, arma::rowvec{1.0}, m, A, type,
                                                             VLT::CV_Y_Original, 0, 1, folds, CP::Center_Mean, scale,
                                                             VLT::PLS2::PLS_NIPALS, control, cb, u);
                       headline(m, h);
                       return r;
                   }});
    out.push_back({"OPLS2-DA", [=](const VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb, void* u,
                                   arma::vec* h) {
                       VLT::PLS2::OPLS2_LDA m;
                       // Uses the two-class codes, where PLS2-DA uses the three-class ones.
                       const VLT::Result r = VLT::PLS2::oplslda(X, twoCodes, w, m, A, 0, type, VLT::CV_Y_Original,
                                                                0, 1, folds, CP::Center_Mean, scale,
                                                                VLT::PLS2::PLS_NIPALS, control, cb, u);
                       headline(m, h);
                       return r;
                   }});
    if (withOthers)
        out.push_back({"MLR", [=](const VLT_VeltraneDLL_Control_Data& control, ProgressCallback cb, void* u,
                                  arma::vec*) {
                           VLT::MLR::MLR_Model m;
                           // Only the first five variables enter, so that the regression has fewer
                           // coefficients than samples even for a wide X, such as 36 samples by
                           // 150 variables. The weights are cut alike to keep one per variable. X
                           // needs at least five columns.
                           return VLT::MLR::mlr(X.cols(0, 4), y, w.cols(0, 4), arma::rowvec{1.0}, m, true, type,
                                                VLT::CV_Y_Original, 0, 1, folds, CP::Center_Mean, scale, control, cb,
                                                u);
                       }});
    return out;
}

} // namespace foldengine
