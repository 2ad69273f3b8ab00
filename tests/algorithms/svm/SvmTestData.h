#pragma once
// Fixtures of the SVM tests (tests/reference/svm_reference.sh).

#include "svm/SVMRecords.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <string>

namespace svmtest {

inline arma::mat load(const std::string& name)
{
    arma::mat m;
    const std::string path = std::string(VELTRANE_TEST_DATA_DIR) + "/svm/" + name;
    if (!m.load(path, arma::raw_ascii))
        ADD_FAILURE() << "cannot read fixture " << path;
    return m;
}

// 48 calibration and 12 new samples of 6 variables on very different scales;
// labels 1, 2, 3 and a continuous response.
struct Data
{
    arma::mat X = load("x.txt");
    arma::mat labels = load("labels.txt");
    arma::mat y = load("y.txt");
    arma::mat Xnew = load("x_new.txt");
    arma::mat labelsNew = load("labels_new.txt");
    arma::mat yNew = load("y_new.txt");
    arma::Col<unsigned int> cvIndex = arma::conv_to<arma::Col<unsigned int>>::from(load("cvindex.txt"));
    arma::rowvec ones = arma::ones<arma::rowvec>(6);
    arma::rowvec one = arma::ones<arma::rowvec>(1);
};

// libsvm's defaults, as svm-train uses them.
inline svm_parameter param(int type, int kernel, double C, double gamma, double nu = 0.5, double p = 0.1)
{
    svm_parameter s{};
    s.svm_type = type;
    s.kernel_type = kernel;
    s.degree = 3;
    s.gamma = gamma;
    s.coef0 = 0;
    s.cache_size = 100;
    s.eps = 1e-3;
    s.C = C;
    s.nr_weight = 0;
    s.weight_label = nullptr;
    s.weight = nullptr;
    s.nu = nu;
    s.p = p;
    s.shrinking = 1;
    s.probability = 0;
    return s;
}

} // namespace svmtest
