#include "varsel/VarSelCVParameters.h"

namespace VLT {
namespace Interfaces {

void VarSelCVParameters::storeCV(int algorithm, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int fold,
                                 int maxPC, int startIndex, const arma::Col<unsigned int>& cvIndex_,
                                 const arma::Row<double>& xWeights_, const arma::Row<double>& yWeights_,
                                 VLT::CDataPretreat::CenterMethod centerMethod,
                                 VLT::CDataPretreat::ScaleMethod scaleMethod, bool startFloor)
{
    storeModel(algorithm, maxPC, xWeights_, yWeights_, centerMethod, scaleMethod);
    m_cvType = cvType;
    m_cvYOrder = cvYOrder;
    nFold = fold;
    nStartIndex = startFloor && startIndex < 1 ? 1 : startIndex;
    cvIndex = cvIndex_;
}

void VarSelCVParameters::prepareRun(const arma::mat& x, const arma::mat& y)
{
    fillWeights(xWeights, x.n_cols);
    fillWeights(yWeights, y.n_cols);
    // Labels of the right length (a custom set, or those of an earlier run on
    // as many samples) are kept, so random folds stay the same.
    if (cvIndex.n_elem != x.n_rows)
        VLT::Gfun::makeCVindex(VLT::CV_Type(m_cvType), nFold, nStartIndex, int(x.n_rows), cvIndex);
}

void VarSelCVParameters::cvHeadFields(VarSelFields& f, const char* algorithmKey)
{
    f.integer(algorithmKey, PLS_Algorithm);
    f.integer("CV_Type", m_cvType);
    f.integer("CV_Y_Order", m_cvYOrder);
    f.integer("nFold", nFold);
    f.integer("nMaxPC", nMaxPC);
    f.integer("nStartIndex", nStartIndex);
    f.index("cvIndex", cvIndex);
}

} // namespace Interfaces
} // namespace VLT
