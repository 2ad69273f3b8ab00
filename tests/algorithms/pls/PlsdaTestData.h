#pragma once
// Fixture access shared by the PLS-DA tests: the mayonnaise NIR spectra of two
// oil types, coded -1 and +1.

#include "PlsTestData.h"

#include <armadillo>

#include <string>

namespace plsdatest {

inline arma::mat load(const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/plsda/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

inline arma::Col<unsigned int> labels(const std::string& scheme)
{
    return arma::conv_to<arma::Col<unsigned int>>::from(load("cvindex_" + scheme + ".txt"));
}

struct Mayonnaise
{
    arma::mat X = load("mayo_X.txt");     // 66 x 351
    arma::mat y = load("mayo_y.txt");     // -1 / +1
    arma::uvec train = arma::find(load("mayo_train.txt") == 1.0);
    arma::uvec test = arma::find(load("mayo_train.txt") == 0.0);
};

inline arma::mat slices(const arma::cube& c) { return arma::reshape(arma::vectorise(c), c.n_rows, c.n_slices); }

// Rates counted directly: errors of sign(pred - c) against sign(y - c), and
// the fractions of each class (above / below c) called correctly.
struct Counts
{
    double error, sensitivity, specificity;
};

inline Counts countRates(const arma::vec& pred, const arma::vec& y, double c)
{
    double wrong = 0, pos = 0, tp = 0, neg = 0, tn = 0;
    for (arma::uword i = 0; i < y.n_elem; ++i) {
        const bool isPos = y(i) > c, calledPos = pred(i) > c;
        if (isPos != calledPos) wrong += 1;
        if (isPos) { pos += 1; if (calledPos) tp += 1; }
        else { neg += 1; if (!calledPos) tn += 1; }
    }
    return {wrong / y.n_elem, tp / pos, tn / neg};
}

// Restores a global switch or the thread cap when the test ends.
template <typename T>
struct GlobalGuard
{
    std::atomic<T>& g;
    T saved;
    GlobalGuard(std::atomic<T>& global, T value) : g(global), saved(global.load()) { g = value; }
    ~GlobalGuard() { g = saved; }
};

} // namespace plsdatest
