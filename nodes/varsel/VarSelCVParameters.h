#pragma once
// The folds of the cross-validated selection commands (UVE, CARS, random
// frog), on top of their model parameters.

#include "core/CVIndex.h"
#include "core/VeltraneQTNodes_global.h"
#include "varsel/VarSelModelParameters.h"

#include <armadillo>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT VarSelCVParameters : public VarSelModelParameters
{
public:
    VLT::CV_Type getCVType() const { return VLT::CV_Type(m_cvType); }
    VLT::CV_Y_Order getCVYOrder() const { return VLT::CV_Y_Order(m_cvYOrder); }
    int getFold() const { return nFold; }
    int getStartIndex() const { return nStartIndex; }
    const arma::Col<unsigned int>& getCVIndex() const { return cvIndex; }

protected:
    // storeModel, and the folds as given except, with startFloor, a start
    // below 1 (stored as 1).
    void storeCV(int algorithm, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int fold, int maxPC, int startIndex,
                 const arma::Col<unsigned int>& cvIndex, const arma::Row<double>& xWeights,
                 const arma::Row<double>& yWeights, VLT::CDataPretreat::CenterMethod centerMethod,
                 VLT::CDataPretreat::ScaleMethod scaleMethod, bool startFloor);
    // Weights of ones for empty rows, and fold labels made afresh unless
    // there is one per sample (a scheme they cannot be made for leaves them
    // empty, and the algorithm refuses).
    void prepareRun(const arma::mat& x, const arma::mat& y);
    // The file members before the method's own ones.
    void cvHeadFields(VarSelFields& f, const char* algorithmKey);

    int m_cvType = VLT::CV_Systematic123123;
    int m_cvYOrder = VLT::CV_Y_Original;
    int nFold = 7;
    int nStartIndex = 1;
    arma::Col<unsigned int> cvIndex;
};

} // namespace Interfaces
} // namespace VLT
