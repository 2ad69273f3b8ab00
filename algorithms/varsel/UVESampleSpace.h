#pragma once
// Internal: the PLS sub-models of MC-UVE on wide data in sample space. One
// Gram matrix of all samples serves every calibration subset: a subset's
// kernel is its block of it, centred, so each component costs products of
// subset-sized matrices instead of passes over the subset's columns, and the
// coefficients follow from one product with the samples at the end.

#include "core/VeltraneDLL_global.h"
#include "pretreat/CenterScale.h"

#include <armadillo>

namespace VLT {
namespace PLS1 {
namespace detail {

class VELTRANEDLL_EXPORT UVESampleSpace
{
public:
    // Whether subsets of ns rows of an n x cols working matrix are cheaper in
    // sample space: mean centring without scaling (the form the Gram matrix
    // serves), at least twice as many columns as rows, and Gram matrices that
    // stay small.
    static bool handles(arma::uword n, arma::uword cols, arma::uword ns, CDataPretreat::CenterMethod center,
                        CDataPretreat::ScaleMethod scale);

    // X: the weighted variables (the first p columns) followed by the noise
    // columns, which the sub-models take raw.
    UVESampleSpace(const arma::mat& X, arma::uword p);

    // A x cols coefficient rows of NIPALS with 1..A components on the rows
    // `rows` of X (variables centred on those rows, noise raw) and y centred
    // on them, up to rounding; from a component whose fit is rounding on
    // (ComponentFit::Spent) the rows repeat the last. Empty where the
    // response does not vary or the form cannot decide a component (see
    // judgeComponent): NIPALS on a copy of the rows then decides. Throws
    // std::runtime_error when the rows cannot hold A components.
    arma::mat coefficients(const arma::uvec& rows, const arma::vec& y, arma::uword A) const;

private:
    arma::mat m_Z;   // n x cols  variables centred on all samples, noise raw
    arma::mat m_G;   // n x n     Gram matrix of the centred variables
    arma::mat m_N;   // n x n     Gram matrix of the noise
    arma::uword m_p;
};

} // namespace detail
} // namespace PLS1
} // namespace VLT
