/*
 * Holds the shared model settings from storing through summary to saving; the same field walk
 * writes and reads them.
 */
#include "varsel/VarSelModelParameters.h"

#include "commands/ModelCommandSummary.h"

namespace VLT {
namespace Interfaces {

void VarSelModelParameters::fillWeights(arma::Row<double>& weights, arma::uword columns)
{
    // An empty row with 6 columns becomes six ones; a row that has elements is kept as it is.
    if (weights.is_empty())
        weights.ones(columns);
}

void VarSelModelParameters::storeModel(int algorithm, int maxPC, const arma::Row<double>& xWeights_,
                                       const arma::Row<double>& yWeights_,
                                       VLT::CDataPretreat::CenterMethod centerMethod,
                                       VLT::CDataPretreat::ScaleMethod scaleMethod)
{
    PLS_Algorithm = algorithm;
    nMaxPC = maxPC >= 1 ? maxPC : 2;
    xWeights = xWeights_;
    yWeights = yWeights_;
    // The enum is kept as an int, so the field walk can bind it by reference.
    CenterMethod = centerMethod;
    ScaleMethod = scaleMethod;
}

QString VarSelModelParameters::modelSummary(const char* context, bool pcr) const
{
    using S = ModelCommandSummary;
    return S::varSelLines(context,
                          pcr ? S::pcrAlgorithmLine(context, 1, PLS_Algorithm)
                              : S::plsAlgorithmLine(context, 1, PLS_Algorithm),
                          nMaxPC, CenterMethod, ScaleMethod);
}

// withY has to be the same for writing and reading, since without it the y weights are neither
// saved nor touched.
void VarSelModelParameters::weightFields(VarSelFields& f, bool withY)
{
    f.row("xWeights", xWeights);
    if (withY)
        f.row("yWeights", yWeights);
    f.integer("CenterMethod", CenterMethod);
    f.integer("ScaleMethod", ScaleMethod);
}

} // namespace Interfaces
} // namespace VLT
