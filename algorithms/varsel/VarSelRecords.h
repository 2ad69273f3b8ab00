#pragma once
// Result records of the variable selections of VLT::CVariableSelection.

#include <armadillo>

namespace VLT {
namespace CVariableSelection {

// Competitive adaptive reweighted sampling: R sampling runs kept, p variables.
struct VarSel_CARS
{
    int CentMethod = 0;                 // VLT::CDataPretreat::CenterMethod of the run
    int ScaleMethod = 0;                // VLT::CDataPretreat::ScaleMethod of the run
    arma::mat W;                        // p x R  signed coefficients of run i, 0 at variables it did not use
    arma::mat RMSECV;                   // 1 x R  smallest RMSECV of run i over 1..A latent variables
    arma::mat RMSECV_min;               // 1 x 1
    arma::mat Q2_max;                   // 1 x 1  largest per-run Q2 (may belong to another run)
    arma::Mat<unsigned int> iterOPT;    // 1 x 1  1-based run holding RMSECV_min
    arma::Mat<unsigned int> optLV;      // 1 x 1  latent variables of that run
    arma::mat ratio;                    // 1 x R  retention ratio computed at the end of run i
    arma::Row<unsigned int> vsel;       // variables of run iterOPT, 0-based, ascending
};

} // namespace CVariableSelection
} // namespace VLT
