#pragma once
// Competitive adaptive reweighted sampling with PLS: the algorithm chooses
// the variables itself; the command keeps its whole record and its choice.
// Threshold, maximum and forced lists are kept and saved but play no part.

#include "core/VeltraneQTNodes_global.h"
#include "varsel/NodeCommandVarSel.h"
#include "varsel/VarSelCVParameters.h"
#include "varsel/VarSelRecords.h"

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT NodeCommandVarSelCarsPLS : public NodeCommandVarSelXY, public VarSelCVParameters
{
    Q_OBJECT
public:
    explicit NodeCommandVarSelCarsPLS(NodeBase* parent = nullptr);
    ~NodeCommandVarSelCarsPLS() override;

    // The selection is the algorithm's; a failed run leaves it empty.
    int Apply2Matrix(NodeMatrix* matrix, QStringList yNames, bool bReapply,
                     const VLT_VeltraneDLL_Control_Data& control) override;

    // Components below 1 are stored as 2, a start below 1 as 1, runs below 2
    // as 100; the rest as given. Rebuilds the four-line summary.
    bool setParm(int algorithm, VLT::CV_Type cvType, VLT::CV_Y_Order cvYOrder, int fold, int maxPC, int startIndex,
                 const arma::Col<unsigned int>& cvIndex, int runTimes, bool randSampling, double ratio,
                 const arma::Row<double>& xWeights, const arma::Row<double>& yWeights,
                 VLT::CDataPretreat::CenterMethod centerMethod, VLT::CDataPretreat::ScaleMethod scaleMethod);

    int getMaxRunTimes() const { return nRunTimes; }
    bool getRandSampling() const { return bRandSampling; }
    double getRatio() const { return ratio; }
    const VLT::CVariableSelection::VarSel_CARS& getCars() const { return m_cars; }
    void setCars(const VLT::CVariableSelection::VarSel_CARS& cars) { m_cars = cars; }

protected:
    void copyFrom(const NodeCommandVarSel& src, bool withFrame) override;
    QString classElement() const override;
    void classFields(VarSelFields& fields) override;

private:
    int nRunTimes = 200;
    bool bRandSampling = false;
    double ratio = 0.9;
    VLT::CVariableSelection::VarSel_CARS m_cars;
};

} // namespace Interfaces
} // namespace VLT
