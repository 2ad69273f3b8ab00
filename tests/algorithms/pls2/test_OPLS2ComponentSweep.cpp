// The multi-response builders' OPLS and OPLS-DA cross-validations over every
// component count the model dialogs accept, against each fold's own fit:
// the same result code, and the same left-out predictions of the first
// stages within the rounding of the fold's filter.
#include "../opls/OplsSweepCases.h"

#include "pls2/OPLS2CrossValidation.h"
#include "pls2/OPLS2DACrossValidation.h"

#include <gtest/gtest.h>

using namespace oplstest;

TEST(OPLS2ComponentSweep, CrossValidationFollowsThePerFoldRoute)
{
    sweep("OPLS2", false, [](const SweepData& d, const SweepCase& c, const arma::vec& y, int ncomp, arma::mat& pred) {
        const VLT_VeltraneDLL_Control_Data control;
        VLT::PLS2::OPLS2_Model m;
        const VLT::Result r = VLT::PLS2::opls(d.X, arma::mat(y), arma::ones<arma::rowvec>(c.p), arma::rowvec{1.0}, m,
                                              ncomp, VLT::CV_Custom, VLT::CV_Y_Original, d.folds, 1, d.index,
                                              CP::Center_Mean, c.scale, VLT::PLS2::PLS_NIPALS, control, nullptr,
                                              nullptr);
        pred = slices(m.YPredictedValidation);
        return r;
    });
}

TEST(OPLS2ComponentSweep, DiscriminantFollowsThePerFoldRoute)
{
    sweep("OPLS2-DA", true, [](const SweepData& d, const SweepCase& c, const arma::vec& y, int ncomp, arma::mat& pred) {
        const VLT_VeltraneDLL_Control_Data control;
        VLT::PLS2::OPLS2_LDA m;
        const VLT::Result r = VLT::PLS2::oplslda(d.X, arma::mat(y), arma::ones<arma::rowvec>(c.p), m, ncomp, 0,
                                                 VLT::CV_Custom, VLT::CV_Y_Original, d.folds, 1, d.index,
                                                 CP::Center_Mean, c.scale, VLT::PLS2::PLS_NIPALS, control, nullptr,
                                                 nullptr);
        pred = slices(m.YPredictedValidation);
        return r;
    });
}
