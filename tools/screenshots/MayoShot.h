#pragma once
// The mayonnaise spectra of tests/data/pls2da that screenshot programs share:
// six oil types coded 1 to 6 in the response "Oil".

#include "Shot.h"

#include "matrix/NodeMatrix.h"

#include <armadillo>

namespace MayoShot {

class Mayonnaise : public VLT::Interfaces::NodeMatrix
{
public:
    Mayonnaise(const arma::mat& x, const arma::vec& oil) : NodeMatrix(QStringLiteral("Mayonnaise"), x, true, true)
    {
        X = arma::regspace<arma::rowvec>(1100, 4, 1100 + 4 * (double(x.n_cols) - 1));
        X_Titles = {QStringLiteral("Wavelength")};
        Y = oil;
        Y_Titles = {QStringLiteral("Oil")};
    }
};

// The spectra and their oil types; false when the files cannot be read or do not match.
inline bool load(const Shot::Paths& paths, arma::mat& x, arma::vec& oil)
{
    arma::mat y;
    if (!x.load(paths.data(QStringLiteral("pls2da/mayo_X.txt")).toStdString(), arma::raw_ascii)
        || !y.load(paths.data(QStringLiteral("pls2da/mayo_class.txt")).toStdString(), arma::raw_ascii)
        || y.n_rows != x.n_rows || y.n_cols == 0)
        return false;
    oil = y.col(0);
    return true;
}

} // namespace MayoShot
