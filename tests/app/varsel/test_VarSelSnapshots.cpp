/*
 * Pins down which differences between two parameter snapshots operator!= reports as a change. The
 * first test is a table of record pairs, each alike except for the one thing its name states, or
 * alike throughout. The second takes two SVM records that differ in several fields and shows that
 * the classification snapshot ignores those differences, while the regression snapshot built from
 * the same two records reports a change.
 */
#include "varsel/VarSelSnapshots.h"

#include <gtest/gtest.h>

namespace {

const QStringList yFirst{"yFirst"};
const QStringList ySecond{"ySecond"};
// Three segment assignments for the CV argument. The second differs from the first only in its
// last sample, which moves from segment 2 to segment 1 at the same length; the third lacks that
// sample.
const arma::Col<unsigned int> cv{0, 1, 2, 0, 1, 2};
const arma::Col<unsigned int> moved{0, 1, 2, 0, 1, 1};
const arma::Col<unsigned int> shorter{0, 1, 2, 0, 1};

svm_parameter svmRecord(int type, double c)
{
    // The empty braces zero every field that is not set below, including the weight pointers, so
    // two records made with the same arguments hold no indeterminate values.
    svm_parameter s{};
    s.svm_type = type;
    s.kernel_type = 2;
    s.degree = 3;
    s.gamma = 0.5;
    s.C = c;
    s.nu = 0.5;
    s.p = 0.1;
    return s;
}

} // namespace

TEST(VarSelSnapshots, WhatCountsAsAChangeForEveryRecord)
{
    struct Case
    {
        const char* name;
        bool differ;
        bool actual;
    };
    // Each comparison runs while the table is being initialised; the loop below only checks the
    // stored results. Ratios are compared with a tolerance: 0.5 against 0.500000005 is no change,
    // 0.5 against 0.50000002 is one. The case with CV vectors of 6 and 5 elements matters because
    // an element-wise Armadillo comparison of unequal sizes throws, so the lengths have to be
    // dealt with first. C counts even for nu-SVC.
    const Case cases[] = {
        {"ratio 5e-9 apart", false, OtherPara_MCUVE(10, 100, 0.5, yFirst, 5, 0, -1) != OtherPara_MCUVE(10, 100, 0.500000005, yFirst, 5, 0, -1)},
        {"ratio 2e-8 apart", true, OtherPara_MCUVE(10, 100, 0.5, yFirst, 5, 0, -1) != OtherPara_MCUVE(10, 100, 0.50000002, yFirst, 5, 0, -1)},
        {"CARS ratio 5e-9 apart", false, OtherPara_CarsPLS(true, 0.9, 50, yFirst, 5, 0, -1, 3, 7, cv) != OtherPara_CarsPLS(true, 0.900000005, 50, yFirst, 5, 0, -1, 3, 7, cv)},
        {"y only, same y", false, OtherPara_Y(yFirst) != OtherPara_Y(yFirst)},
        {"y only, other y", true, OtherPara_Y(yFirst) != OtherPara_Y(ySecond)},
        {"basic, other y", true, OtherPara_Basic(yFirst, 5, 0, -1) != OtherPara_Basic(ySecond, 5, 0, -1)},
        {"basic, other scaling", true, OtherPara_Basic(yFirst, 5, 0, -1) != OtherPara_Basic(yFirst, 5, 0, 1)},
        {"MWPLS, other y", true, OtherPara_MWPLS(9, yFirst, 5, 0, -1) != OtherPara_MWPLS(9, ySecond, 5, 0, -1)},
        {"MWPLS, other window", true, OtherPara_MWPLS(9, yFirst, 5, 0, -1) != OtherPara_MWPLS(11, yFirst, 5, 0, -1)},
        {"UVE, moved sample", true, OtherPara_UVE(100, yFirst, 5, 0, -1, 4, 3, cv) != OtherPara_UVE(100, yFirst, 5, 0, -1, 4, 3, moved)},
        {"UVE, other y", true, OtherPara_UVE(100, yFirst, 5, 0, -1, 4, 3, cv) != OtherPara_UVE(100, ySecond, 5, 0, -1, 4, 3, cv)},
        {"UVE, CV of other length", true, OtherPara_UVE(100, yFirst, 5, 0, -1, 4, 3, cv) != OtherPara_UVE(100, yFirst, 5, 0, -1, 4, 3, shorter)},
        {"UVE, both CV empty", false, OtherPara_UVE() != OtherPara_UVE()},
        {"random frog, moved sample", true, OtherPara_RandomFrog(2000, 10, 0, yFirst, 5, 0, -1, 4, 3, cv) != OtherPara_RandomFrog(2000, 10, 0, yFirst, 5, 0, -1, 4, 3, moved)},
        {"random frog, other y", true, OtherPara_RandomFrog(2000, 10, 0, yFirst, 5, 0, -1, 4, 3, cv) != OtherPara_RandomFrog(2000, 10, 0, ySecond, 5, 0, -1, 4, 3, cv)},
        {"CARS, moved sample", true, OtherPara_CarsPLS(true, 0.9, 50, yFirst, 5, 0, -1, 4, 3, cv) != OtherPara_CarsPLS(true, 0.9, 50, yFirst, 5, 0, -1, 4, 3, moved)},
        {"CARS, other y", true, OtherPara_CarsPLS(true, 0.9, 50, yFirst, 5, 0, -1, 4, 3, cv) != OtherPara_CarsPLS(true, 0.9, 50, ySecond, 5, 0, -1, 4, 3, cv)},
        {"MC-UVE, other y", true, OtherPara_MCUVE(10, 100, 0.5, yFirst, 5, 0, -1) != OtherPara_MCUVE(10, 100, 0.5, ySecond, 5, 0, -1)},
        {"MIA-SVC, moved sample", true, OtherPara_MIASVC(svmRecord(0, 1), 2, 100, 0, yFirst, 0, -1, 4, 3, cv) != OtherPara_MIASVC(svmRecord(0, 1), 2, 100, 0, yFirst, 0, -1, 4, 3, moved)},
        {"MIA-SVC, other y", true, OtherPara_MIASVC(svmRecord(0, 1), 2, 100, 0, yFirst, 0, -1, 4, 3, cv) != OtherPara_MIASVC(svmRecord(0, 1), 2, 100, 0, ySecond, 0, -1, 4, 3, cv)},
        {"MIA-SVC, C with nu-SVC", true, OtherPara_MIASVC(svmRecord(1, 1), 2, 100, 0, yFirst, 0, -1, 4, 3, cv) != OtherPara_MIASVC(svmRecord(1, 2), 2, 100, 0, yFirst, 0, -1, 4, 3, cv)},
        {"MIA-SVR, other y", true, OtherPara_MIASVR(svmRecord(3, 1), 2, 100, 0, yFirst, 0, -1, 4, 3, cv) != OtherPara_MIASVR(svmRecord(3, 1), 2, 100, 0, ySecond, 0, -1, 4, 3, cv)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.differ) << c.name;
}

TEST(VarSelSnapshots, SvmEpsilonOfSvcAndUnusedFieldsTakeNoPart)
{
    svm_parameter a = svmRecord(0, 1);
    // b starts as a copy of a, so the assignments below are the only differences between the two.
    svm_parameter b = a;
    b.p = 0.7;
    b.eps = 1;
    b.cache_size = 7;
    b.coef0 = 3;
    // The weights live in locals of this test. The snapshot clears both pointers, so it never
    // refers to memory that it does not own, while the count stays 1 as given.
    double weight = 2;
    int label = 1;
    b.nr_weight = 1;
    b.weight = &weight;
    b.weight_label = &label;
    const OtherPara_MIASVC svc(b, 2, 100, 0, yFirst, 0, -1, 4, 3, cv);
    EXPECT_EQ(svc.svm.weight, nullptr);
    EXPECT_EQ(svc.svm.weight_label, nullptr);
    EXPECT_EQ(svc.svm.nr_weight, 1);
    // p is 0.1 in one record and 0.7 in the other, and eps, cache_size, coef0 and the weights
    // differ too, yet the classification snapshots count as equal.
    EXPECT_FALSE(OtherPara_MIASVC(a, 2, 100, 0, yFirst, 0, -1, 4, 3, cv) != svc);
    // The same a and b do count as a change in the regression snapshot.
    EXPECT_TRUE(OtherPara_MIASVR(a, 2, 100, 0, yFirst, 0, -1, 4, 3, cv) != OtherPara_MIASVR(b, 2, 100, 0, yFirst, 0, -1, 4, 3, cv));
}
