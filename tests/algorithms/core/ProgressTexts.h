#pragma once
// What the tests of the progress texts share: a collector of every text a run
// sends, the Latin-1 check, a small data set and the runs themselves.

#include "core/CVIndex.h"
#include "core/Progress.h"
#include "core/Result.h"
#include "../svm/SvmTestData.h"

#include <armadillo>

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace progresstexts {

// Collects every title and message, from any thread; answers a pause once.
struct Texts
{
    std::mutex lock;
    std::vector<std::string> seen;
    VLT_VeltraneDLL_Control_Data* control = nullptr;

    static void callback(void* user, const VLT_VeltraneDLL_CallBackFun_Data* data)
    {
        auto* self = static_cast<Texts*>(user);
        std::lock_guard<std::mutex> guard(self->lock);
        self->seen.push_back(data->title);
        self->seen.push_back(data->message);
        // The pause has been shown: go on.
        if (self->control && self->control->pause.load())
            self->control->pause = false;
    }
};

// The first byte sequence of s that is not UTF-8 of a Latin-1 character, or
// an empty string.
inline std::string firstBeyondLatin1(const std::string& s)
{
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80)
            continue;
        // U+0080..U+00FF are C2 or C3 and one continuation byte.
        const bool twoByte = (c == 0xC2 || c == 0xC3) && i + 1 < s.size()
                             && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80;
        if (!twoByte)
            return s.substr(i, 4);
        ++i;
    }
    return std::string();
}

struct Data
{
    arma::mat X, y, classes;
    arma::Col<int> classInts;
    arma::Col<unsigned int> folds;
    arma::Col<arma::uword> wideFolds;
    arma::rowvec xOnes, yOne;

    Data()
    {
        arma::arma_rng::set_seed(74);
        X = arma::randn(24, 6);
        y = 2.0 * X.col(0) - X.col(3) + 0.1 * arma::randn(24, 1);
        classes = arma::conv_to<arma::mat>::from(X.col(1) > 0) + 1.0;
        X.col(1) += 2.0 * classes;
        classInts = arma::conv_to<arma::Col<int>>::from(classes);
        VLT::Gfun::makeCVindex(VLT::CV_Systematic123123, 4, 1, 24, folds);
        wideFolds = arma::conv_to<arma::Col<arma::uword>>::from(folds);
        xOnes = arma::ones<arma::rowvec>(6);
        yOne = arma::ones<arma::rowvec>(1);
    }
};

using AlgorithmRun = std::function<VLT::Result(const VLT_VeltraneDLL_Control_Data&, ProgressCallback, void*)>;
using NamedRun = std::pair<const char*, AlgorithmRun>;

// The runs of the PLS UVE and MCUVE selections (ProgressTextsUVE.cpp).
std::vector<NamedRun> plsUveRuns(const Data& d);

} // namespace progresstexts
