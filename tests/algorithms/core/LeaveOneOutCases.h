/*
 * Builds the leave-one-out inputs by giving makeCase a fold vector in which every sample has its
 * own label. The centring method travels beside the case, since Case has no field for it.
 */
#pragma once
// Leave-one-out cases of the fold engine's data: tall, square, wide, scaled,
// weighted, badly centred, a column only one sample carries, and no centring.
#include "FoldEngineCases.h"

#include <string>
#include <vector>

namespace foldengine {

struct LooCase
{
    Case c;
    VLT::CDataPretreat::CenterMethod centre;
};

// Labels 0 to n - 1, so n = 4 gives 0, 1, 2, 3. n must be at least 1, as n - 1 is unsigned and
// would wrap.
inline arma::Col<unsigned int> eachAlone(arma::uword n) { return arma::regspace<arma::Col<unsigned int>>(0, n - 1); }

inline LooCase looCase(const std::string& name, arma::mat X, VLT::CDataPretreat::ScaleMethod s, bool weighted,
                       VLT::CDataPretreat::CenterMethod centre = VLT::CDataPretreat::Center_Mean)
{
    // Read before X is moved from, since the order in which the arguments below are evaluated is
    // not fixed.
    const arma::uword n = X.n_rows;
    return {makeCase(name, std::move(X), s, eachAlone(n), weighted), centre};
}

inline arma::mat farFromOrigin(arma::uword n, arma::uword p, arma::uword seed)
{
    arma::mat X = structured(n, p, seed);
    arma::arma_rng::set_seed(seed + 1);
    // Moves each column by one to two million times its own spread: a spread of 3 shifts the mean
    // by 3e6 to 6e6.
    X.each_row() += 1e6 * arma::stddev(X, 0, 0) % (1.0 + arma::randu<arma::rowvec>(p));
    return X;
}

// A column that only one sample carries: without that sample it is constant.
inline arma::mat oneSampleColumn(arma::uword n, arma::uword p, arma::uword seed)
{
    arma::mat X = structured(n, p, seed);
    X.col(p - 1).zeros();
    // Integer division picks the row: 70 samples put the 4.0 in row 23, and the fold that leaves
    // out sample 23 trains on zeros alone.
    X(n / 3, p - 1) = 4.0;
    return X;
}

inline std::vector<LooCase> looCases()
{
    namespace CP = VLT::CDataPretreat;
    // Each generator sets its own seed, so adding or reordering cases leaves the data of the
    // others unchanged.
    return {
        looCase("tall", structured(120, 14, 1), CP::Scale_None, false),
        looCase("tall autoscaled weighted", structured(100, 14, 2), CP::Scale_Std, true),
        looCase("square", structured(40, 40, 3), CP::Scale_None, false),
        looCase("square autoscaled", structured(40, 40, 4), CP::Scale_Std, false),
        looCase("wide weighted", structured(36, 150, 5), CP::Scale_None, true),
        looCase("wide square-root scaled", structured(36, 120, 6), CP::Scale_SqrtStd, false),
        looCase("badly centred", farFromOrigin(80, 12, 8), CP::Scale_None, false),
        looCase("badly centred autoscaled weighted", farFromOrigin(80, 12, 10), CP::Scale_SqrtStd, true),
        looCase("one sample carries a column, autoscaled", oneSampleColumn(70, 10, 12), CP::Scale_Std, false),
        looCase("no centring", structured(90, 12, 14), CP::Scale_None, true, CP::Center_None),
        looCase("no centring, autoscaled", structured(90, 12, 15), CP::Scale_Std, false, CP::Center_None),
    };
}

} // namespace foldengine
