#pragma once
// The model parameters the PLS-type selection commands share (algorithm,
// components, weights, centring and scaling): this part of a command holds,
// stores and saves them; the command adds what is its own.

#include "core/VeltraneQTNodes_global.h"
#include "pretreat/CenterScale.h"
#include "varsel/VarSelFields.h"

#include <QString>

#include <armadillo>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT VarSelModelParameters
{
public:
    int getAlgorithm() const { return PLS_Algorithm; }
    int getMaxPC() const { return nMaxPC; }
    const arma::Row<double>& getXWeights() const { return xWeights; }
    const arma::Row<double>& getYWeights() const { return yWeights; }
    VLT::CDataPretreat::CenterMethod getCenterMethod() const
    {
        return VLT::CDataPretreat::CenterMethod(CenterMethod);
    }
    VLT::CDataPretreat::ScaleMethod getScaleMethod() const { return VLT::CDataPretreat::ScaleMethod(ScaleMethod); }

    // Empty weights become ones, one per column.
    static void fillWeights(arma::Row<double>& weights, arma::uword columns);

protected:
    // Stores the values as given, except components below 1 (stored as 2).
    void storeModel(int algorithm, int maxPC, const arma::Row<double>& xWeights, const arma::Row<double>& yWeights,
                    VLT::CDataPretreat::CenterMethod centerMethod, VLT::CDataPretreat::ScaleMethod scaleMethod);
    // 1 algorithm (PCR wording with pcr), 2 components, 3 centring, 4 scaling.
    QString modelSummary(const char* context, bool pcr) const;
    // The weights (y weights only withY), then centring and scaling.
    void weightFields(VarSelFields& f, bool withY);

    int PLS_Algorithm = 1;
    int nMaxPC = 7;
    arma::Row<double> xWeights;
    arma::Row<double> yWeights;
    int CenterMethod = VLT::CDataPretreat::Center_Mean;
    int ScaleMethod = VLT::CDataPretreat::Scale_None;
};

} // namespace Interfaces
} // namespace VLT
