/*
 * Pins the default values of the parameter records and the limits their setters enforce. The first
 * test goes through the singleton store, to show both what a fresh store holds and that changes
 * live until it is released. The second builds records directly and feeds them values at or beyond
 * their limits, then reads back what was kept. Since the records correct bad input silently, the
 * getters are the only way to see the outcome here.
 */
#include "prefs/NodeDefultValue.h"

#include <gtest/gtest.h>

using namespace VLT::Interfaces;
using D = NodeDefultValue;

namespace {
// These short names stand for the enum arguments that the setter calls repeat; they are valid
// values, so only the numbers beside them are under test.
const auto Mean = VLT::CDataPretreat::Center_Mean;
const auto NoScale = VLT::CDataPretreat::Scale_None;
const auto Nipals = VLT::PLS1::PLS_NIPALS;
const auto Cv = VLT::CV_Systematic123123;
const auto Kept = VLT::CV_Y_Original;
} // namespace

TEST(DefaultParameterRecords, FreshStoreHoldsTheMethodDefaults)
{
    // A test that ran earlier in the same program may have changed the store, so it is dropped
    // before the defaults are read.
    D::releaseInstance();
    D* store = D::Instance();
    EXPECT_EQ(D::Instance(), store);

    // The plain variant starts at 10 components while its relatives start at 3, so they cannot
    // share one default.
    EXPECT_EQ(store->getVarSelMWPLS().getMaxPC(), 10);
    for (int maxPC : {store->getVarSelMWPLSDA().getMaxPC(), store->getVarSelMWOPLS().getMaxPC(),
                      store->getVarSelMWPLS2().getMaxPC(), store->getVarSelMWPLS2DA().getMaxPC(),
                      store->getVarSelMWPCR().getMaxPC()})
        EXPECT_EQ(maxPC, 3);
    EXPECT_EQ(store->getVarSelSplot_OPLS().getThreShold(), 0.2);
    EXPECT_EQ(store->getVarSelSplot_OPLSDA().getThreShold(), 0.2);
    EXPECT_EQ(store->getVarSelRandomfrogPLS().getThreShold(), 0.1);
    EXPECT_EQ(store->getVarSelRandomfrogPLSDA().getThreShold(), 0.1);
    EXPECT_EQ(store->getVarSelStepMLR().getThreShold(), 0.1);
    for (double t : {store->getVarSelFisherCoefficient().getThreShold(), store->getVarSelWeightedW().getThreShold(),
                     store->getVarSelUnweightedW().getThreShold(), store->getVarSelSR_PCR().getThreShold(),
                     store->getVarSelVIP_PLS().getThreShold(), store->getVarSelPLS2UVE().getThreShold(),
                     store->getVarSelPCRMCUVE().getThreShold(), store->getVarSelMWPCR().getThreShold()})
        EXPECT_EQ(t, 1.0);

    // The structure is held by value, but a copy of svm_parameter copies its pointers and not the
    // arrays behind them. With nr_weight 0 and a null weight there is no array to share.
    const svm_parameter svc = store->getVarSelMIA_SVC().getSVMParameter();
    EXPECT_EQ(svc.svm_type, C_SVC);
    EXPECT_EQ(svc.kernel_type, RBF);
    EXPECT_EQ(svc.degree, 2);
    EXPECT_EQ(svc.gamma, 0.01);
    EXPECT_EQ(svc.C, 1000.0);
    EXPECT_EQ(svc.p, 0.1);
    EXPECT_EQ(svc.nr_weight, 0);
    EXPECT_EQ(svc.weight, nullptr);
    // The regression defaults differ from the classification ones in more than the type: p is 0.01
    // here and 0.1 there.
    const svm_parameter svr = store->getVarSelMIA_SVR().getSVMParameter();
    EXPECT_EQ(svr.svm_type, EPSILON_SVR);
    EXPECT_EQ(svr.degree, 2);
    EXPECT_EQ(svr.p, 0.01);
    EXPECT_EQ(store->getVarSelMIA_SVR().getMaginOrRMSE(), 1);
    // Temporaries show the default of the record type itself, without passing through the store.
    EXPECT_EQ(D::CommandModel_SVR().getMaxPCPara(), 1);
    EXPECT_EQ(D::CommandModel_SVC().getMaxPCPara(), 7);

    const auto& pls = store->getModelPLS();
    EXPECT_EQ(pls.getAlgorithmPara(), Nipals);
    EXPECT_EQ(pls.getCVTypePara(), Cv);
    EXPECT_EQ(pls.getCVYOrderPara(), Kept);
    EXPECT_EQ(pls.getFoldPara(), 7);
    EXPECT_EQ(pls.getMaxPCPara(), 7);
    EXPECT_EQ(pls.getStartIndexPara(), 1);
    EXPECT_EQ(pls.getCenterMethodPara(), Mean);
    EXPECT_EQ(pls.getScaleMethodPara(), NoScale);
    EXPECT_EQ(store->getModelPCA().getPCA_AlgorithmPara(), VLT::PCA::PCA_NIPALS);
    EXPECT_EQ(store->getModelPCR().getAlgorithmPara(), VLT::PCR1::PCR_NIPALS);
    EXPECT_EQ(store->getCenterScale().getScaleMethodDefaultPara(), NoScale);
    EXPECT_EQ(store->getQuantileNorm().getMethodDefaultPara(), VLT::CDataPretreat::QuantileNorm_Mean);
    EXPECT_EQ(store->getOSC().getdMSCMethodDefaultPara(), 1);
    EXPECT_EQ(store->getOSC().getCompDefaultPara(), 1.0);
    EXPECT_EQ(store->getInterpolate().getOldNameDefaultPara(), QStringLiteral("WL"));
    EXPECT_EQ(store->getNoise().getSTDDefaultPara(), 0.003);
    EXPECT_EQ(store->getAirPLS().getMaxIterDefaultPara(), 100);
    EXPECT_EQ(store->getDerivativeSG().getDerivativeDefaultPara(), 2);
    EXPECT_EQ(store->getSmoothingPLS().getLambda(), 100.0);
    EXPECT_EQ(store->getVarSelCarsPLS().getMaxRunTimes(), 200);
    EXPECT_EQ(store->getVarSelRandomfrogPLS().getRunTimes(), 2000);
    EXPECT_EQ(store->getVarSelPLSMCUVE().getTimes(), 1000);
    EXPECT_EQ(D::CommandModel_HCA().getDistanceTypeParm(), 1);
    EXPECT_EQ(D::CommandPretreat_Smoothing_FFT().getRightWindowPointsDefaultPara(), 5);

    // Values changed through a getter survive until the store is released.
    store->getGap().setDefaultPara(9, 2);
    // The value is seen through a second Instance() call, which proves that the getter gave access
    // to the stored record and not to a copy.
    EXPECT_EQ(D::Instance()->getGap().getGapDefaultPara(), 9);
    // The second call runs when there is no store left and has to do nothing. The earlier store
    // pointer and the pls reference must not be used after this, and the next line asks for the
    // instance again.
    D::releaseInstance();
    D::releaseInstance();
    EXPECT_EQ(D::Instance()->getGap().getGapDefaultPara(), 5);
}

TEST(DefaultParameterRecords, SettersApplyFloorsAndCaps)
{
    D::CommandPretreat_Derivative_SG sg;
    // A window of 5 + 5 + 1 = 11 points allows a degree of at most 9, so 12 is cut to 9. The
    // derivative of 3 is below that and stays.
    sg.setDefaultPara(5, 5, 12, 3);
    EXPECT_EQ(sg.getDegreeDefaultPara(), 9);
    EXPECT_EQ(sg.getDerivativeDefaultPara(), 3);
    // With 7 points the degree of 2 is accepted, and it then becomes the cap for the derivative,
    // cutting 4 to 2.
    sg.setDefaultPara(3, 3, 2, 4);
    EXPECT_EQ(sg.getDerivativeDefaultPara(), 2);
    // The sides rise to 1 each, giving 3 points, which leaves 1 as the only degree between floor
    // and cap.
    sg.setDefaultPara(0, 0, 0, 0);
    EXPECT_EQ(sg.getWndSize_LDefaultPara(), 1);
    EXPECT_EQ(sg.getWndSize_RDefaultPara(), 1);
    EXPECT_EQ(sg.getDegreeDefaultPara(), 1);
    EXPECT_EQ(sg.getDerivativeDefaultPara(), 1);

    D::CommandVarSel_MWPLS mw;
    // A negative component limit is replaced by 5, and an even window moves up to the next odd
    // number, from 20 to 21.
    mw.setDefaultParm(-1, 20, Nipals, Mean, NoScale);
    EXPECT_EQ(mw.getMaxPC(), 5);
    EXPECT_EQ(mw.getWndSize(), 21);
    // Zero is not handled like a negative number: the component limit keeps 0, and the window
    // counts as even and becomes 1.
    mw.setDefaultParm(0, 0, Nipals, Mean, NoScale);
    EXPECT_EQ(mw.getMaxPC(), 0);
    EXPECT_EQ(mw.getWndSize(), 1);
    // A negative window falls back to 15 instead of being rounded to an odd number.
    mw.setDefaultParm(4, -2, Nipals, Mean, NoScale);
    EXPECT_EQ(mw.getWndSize(), 15);

    D::CommandPretreat_Interpolate in;
    // The step of 0 becomes 1 first. The end of 1000 lies before the start of 2000, so it is set
    // to 2000 + 1 = 2001.
    in.setDefaultParm(QStringLiteral("WL"), 2000, 0, 1000);
    EXPECT_EQ(in.getNewInterpDefaultPara(), 1.0);
    EXPECT_EQ(in.getNewEndDefaultPara(), 2001.0);

    D::CommandPretreat_Noise noise;
    // Both limits are hit in one call: 150 is capped at 100 and -1 is raised to 0.
    noise.setDefaultPara(150, -1);
    EXPECT_EQ(noise.getProportionalDefaultPara(), 100.0);
    EXPECT_EQ(noise.getSTDDefaultPara(), 0.0);

    D::CommandPretreat_BaseLineRemove_AirPLS air;
    // Here 0.6 and 2.0 exceed their upper limits and become 0.49 and 1.0, while the zeros and the
    // -5 meet the floors.
    air.setDefaultPara(0, 0.6, 2.0, 0, -5, 0);
    EXPECT_EQ(air.getLambdalDefaultPara(), 1.0);
    EXPECT_EQ(air.getWEPDefaultPara(), 0.49);
    EXPECT_EQ(air.getdPDefaultPara(), 1.0);
    EXPECT_EQ(air.getDiffOrderDefaultPara(), 1);
    EXPECT_EQ(air.getNoiseLeveDefaultPara(), 0.0);
    EXPECT_EQ(air.getMaxIterDefaultPara(), 1);
    // The second call hits the lower side of the same two ranges. Zero becomes 0.01 in one and
    // 0.05 in the other, and the valid noise level of 2 is left as given.
    air.setDefaultPara(7, 0, 0, 3, 2, 9);
    EXPECT_EQ(air.getWEPDefaultPara(), 0.01);
    EXPECT_EQ(air.getdPDefaultPara(), 0.05);
    EXPECT_EQ(air.getNoiseLeveDefaultPara(), 2.0);

    D::CommandVarSel_Cars_PLS cars;
    // The 1, 0, 1 before the flag are all too low, yet each has its own replacement: 2, 1 and 100.
    cars.setDefaultParm(Nipals, Cv, Kept, 7, 1, 0, 1, true, 0.5, Mean, NoScale);
    EXPECT_EQ(cars.getMaxPC(), 2);
    EXPECT_EQ(cars.getStartIndex(), 1);
    EXPECT_EQ(cars.getMaxRunTimes(), 100);
    EXPECT_TRUE(cars.getRandSampling());

    D::CommandVarSel_PLS_UVE uve;
    uve.setDefaultParm(Nipals, Cv, Kept, 7, 7, 1, 0, Mean, NoScale);
    EXPECT_EQ(uve.getNoisVarNum(), 1);
    D::CommandVarSel_PLS_MCUVE mc;
    mc.setDefaultParm(Nipals, 1, 1, 0.5, 10, Mean, NoScale);
    EXPECT_EQ(mc.getMaxPC(), 2);
    EXPECT_EQ(mc.getTimes(), 100);

    // Largest number of components: PLS and PCA floor below 1, OPLS below 2,
    // PCA-MD keeps what it is given.
    const struct
    {
        // The first number goes into the setters and the rest are the expected results. In the row
        // for 0, PLS and PCA store 2 and not 1: a value below the floor is replaced by a default,
        // although 1 itself would be accepted.
        int given, pls, opls, pca, pcamd;
    } pcs[] = {{1, 1, 2, 1, 1}, {0, 2, 2, 2, 0}, {-3, 2, 2, 2, -3}, {5, 5, 5, 5, 5}};
    // New records are built for each row, so no result can depend on the row before it.
    for (const auto& c : pcs) {
        D::CommandModel_PLS p;
        p.setDefaultParm(Nipals, Cv, Kept, 7, c.given, 1, Mean, NoScale);
        D::CommandModel_OPLS o;
        o.setDefaultParm(Nipals, Cv, Kept, 7, c.given, 1, Mean, NoScale);
        D::CommandModel_PCR r;
        r.setDefaultParm(VLT::PCR1::PCR_SVD, Cv, Kept, 7, c.given, 1, Mean, NoScale);
        D::CommandModel_PCA a;
        a.setDefaultPara(VLT::PCA::PCA_SVD, Cv, 7, c.given, 1);
        D::CommandModel_PCAMD m;
        m.setDefaultPara(VLT::PCA::PCA_SVD, Cv, Kept, 7, c.given, 1);
        EXPECT_EQ(p.getMaxPCPara(), c.pls) << c.given;
        EXPECT_EQ(o.getMaxPCPara(), c.opls) << c.given;
        // The PCR record follows the same rule as OPLS and shares its column.
        EXPECT_EQ(r.getMaxPCPara(), c.opls) << c.given;
        EXPECT_EQ(a.getMaxPCPara(), c.pca) << c.given;
        EXPECT_EQ(m.getMaxPCPara(), c.pcamd) << c.given;
    }

    D::CommandPretreat_Smoothing_GaussiaFilter g;
    g.setDefaultPar(0, -4, 0.0);
    EXPECT_EQ(g.getWndSize_LDefaultPar(), 1);
    EXPECT_EQ(g.getWndSize_RDefaultPar(), 1);
    EXPECT_EQ(g.getSTDDefaultPar(), 1.0);
    D::CommandPretreat_ReduceAverage ra;
    ra.setDefaultPara(1, 1);
    EXPECT_EQ(ra.getReduceFactorDefaultPara(), 2);
    D::CommandPretreat_Normalize_PeakNorm peak;
    peak.setDefaultPara(-3);
    EXPECT_EQ(peak.getPara(), 0);
    D::CommandPretreat_Smoothing_FFT fft;
    // The cast makes an enum value outside the usual ones, to show that a negative method is
    // stored as 0. The valid 3 sits between the two bad cutoffs, and each of those becomes 1.0.
    fft.setDefaultPara(0, 0.0, 3, -1.0, VLT::FFT::FilterMethod(-2));
    EXPECT_EQ(fft.getLeftWindowPointsDefaultPara(), 1);
    EXPECT_EQ(fft.getLeftCutoffFrequencyDefaultPara(), 1.0);
    EXPECT_EQ(fft.getRightCutoffFrequencyDefaultPara(), 1.0);
    EXPECT_EQ(fft.getFilterMethodDefaultPara(), 0);
    D::CommandPretreat_MSC msc;
    msc.setDefaultPara2(3);
    EXPECT_EQ(msc.getMeanDefaultPara(), 3.0);

    // Starting from the default structure leaves all other fields filled in, so that only C
    // differs when the whole structure is handed over.
    svm_parameter custom = D::defaultSvrParameter();
    custom.C = 5.0;
    D::CommandModel_SVR svr;
    svr.setDefaultParm2(custom, 4);
    EXPECT_EQ(svr.getSVMParameter().C, 5.0);
    EXPECT_EQ(svr.getMaxPCPara(), 4);
}
