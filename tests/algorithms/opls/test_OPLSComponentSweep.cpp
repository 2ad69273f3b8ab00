// Cross-validated OPLS and OPLS-DA over every component count the model
// dialogs accept, against each fold's own fit: the same result code, and the
// same left-out predictions of the first stages within the rounding of the
// fold's filter.
#include "OplsSweepCases.h"

#include "opls/OPLSCrossValidation.h"
#include "opls/OPLSDACrossValidation.h"

#include <gtest/gtest.h>

using namespace oplstest;

TEST(OPLSComponentSweep, CrossValidationFollowsThePerFoldRoute)
{
    sweep("OPLS", false, [](const SweepData& d, const SweepCase& c, const arma::vec& y, int ncomp, arma::mat& pred) {
        const VLT_VeltraneDLL_Control_Data control;
        VLT::PLS1::OPLS1_Model m;
        const VLT::Result r = VLT::PLS1::opls(d.X, arma::mat(y), arma::ones<arma::rowvec>(c.p), arma::rowvec{1.0}, m,
                                              ncomp, VLT::CV_Custom, VLT::CV_Y_Original, d.folds, 1, d.index,
                                              CP::Center_Mean, c.scale, VLT::PLS1::PLS_NIPALS, control, nullptr,
                                              nullptr);
        pred = slices(m.YPredictedValidation);
        return r;
    });
}

TEST(OPLSComponentSweep, DiscriminantFollowsThePerFoldRoute)
{
    sweep("OPLS-DA", true, [](const SweepData& d, const SweepCase& c, const arma::vec& y, int ncomp, arma::mat& pred) {
        const VLT_VeltraneDLL_Control_Data control;
        VLT::PLS1::OPLS1_LDA m;
        const VLT::Result r = VLT::PLS1::oplslda(d.X, arma::mat(y), arma::ones<arma::rowvec>(c.p), m, ncomp, 0,
                                                 VLT::CV_Custom, VLT::CV_Y_Original, d.folds, 1, d.index,
                                                 CP::Center_Mean, c.scale, VLT::PLS1::PLS_NIPALS, control, nullptr,
                                                 nullptr);
        pred = slices(m.YPredictedValidation);
        return r;
    });
}
