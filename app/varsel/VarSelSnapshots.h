/*
 * Holds plain value records of settings, one per family of selection methods, and the comparisons
 * that tell two of them apart. A record is filled through its constructor and compared with a
 * later one by operator!=, which is true as soon as one compared field differs. Larger records are
 * built from OtherPara_Basic and OtherPara_CV, so their comparisons delegate to those parts.
 * Floating-point fields and index vectors go through VarSelSnapshot::differ, the other fields
 * through their own inequality. There is no operator==, so callers ask whether something changed.
 */
#pragma once
// What a variable-selection dialog remembers of the settings of its last
// run, to tell at OK whether the results shown still belong to the current
// settings. The threshold, the maximum count and the forced lists are in no
// record: they re-select without a run.

#include <QStringList>

#include <armadillo>
#include <libsvm/svm.h>

namespace VarSelSnapshot {

// Ratios closer than this count as equal.
bool differ(double a, double b);
// Element by element; sets of different lengths differ.
bool differ(const arma::Col<unsigned int>& a, const arma::Col<unsigned int>& b);

} // namespace VarSelSnapshot

struct OtherPara_Y
{
    QStringList yNames;

    OtherPara_Y() = default;
    // explicit keeps a bare list of names from turning into a record by itself in a comparison.
    explicit OtherPara_Y(const QStringList& y) : yNames(y) {}
    bool operator!=(const OtherPara_Y& o) const;
};

// The names are compared as a list, so their order counts as well as their content.
struct OtherPara_Basic
{
    QStringList yNames;
    int maxLV = 0;
    int center = 0;
    int scale = 0;

    OtherPara_Basic() = default;
    OtherPara_Basic(const QStringList& y, int lv, int c, int s) : yNames(y), maxLV(lv), center(c), scale(s) {}
    bool operator!=(const OtherPara_Basic& o) const;
};

struct OtherPara_MWPLS
{
    // A new field in one of these records has to be added to the constructor and to operator!= as
    // well; left out of the comparison, a change in it would go unnoticed.
    int windowSize = 0;
    OtherPara_Basic basic;

    OtherPara_MWPLS() = default;
    OtherPara_MWPLS(int window, const QStringList& y, int lv, int c, int s) : windowSize(window), basic(y, lv, c, s) {}
    bool operator!=(const OtherPara_MWPLS& o) const;
};

struct OtherPara_MCUVE
{
    int noiseNum = 0;
    int runTimes = 0;
    double ratio = 0.0;
    OtherPara_Basic basic;

    OtherPara_MCUVE() = default;
    OtherPara_MCUVE(int noise, int runs, double r, const QStringList& y, int lv, int c, int s)
        : noiseNum(noise), runTimes(runs), ratio(r), basic(y, lv, c, s)
    {
    }
    bool operator!=(const OtherPara_MCUVE& o) const;
};

// The cross-validation part the records with segments share.
struct OtherPara_CV
{
    int cvMethod = 0;
    int segments = 0;
    // Held by value, so the record keeps the split as it was even if the vector it was built from
    // changes later.
    arma::Col<unsigned int> cvIndex;

    OtherPara_CV() = default;
    OtherPara_CV(int method, int segs, const arma::Col<unsigned int>& index)
        : cvMethod(method), segments(segs), cvIndex(index)
    {
    }
    bool operator!=(const OtherPara_CV& o) const;
};

struct OtherPara_UVE
{
    int noiseNum = 0;
    OtherPara_Basic basic;
    OtherPara_CV cv;

    OtherPara_UVE() = default;
    OtherPara_UVE(int noise, const QStringList& y, int lv, int c, int s, int method, int segs,
                  const arma::Col<unsigned int>& index)
        : noiseNum(noise), basic(y, lv, c, s), cv(method, segs, index)
    {
    }
    bool operator!=(const OtherPara_UVE& o) const;
};

struct OtherPara_RandomFrog
{
    int runTimes = 0;
    int initVarNum = 0;
    int evaluation = 0;
    OtherPara_Basic basic;
    OtherPara_CV cv;

    OtherPara_RandomFrog() = default;
    OtherPara_RandomFrog(int runs, int init, int eval, const QStringList& y, int lv, int c, int s, int method,
                         int segs, const arma::Col<unsigned int>& index)
        : runTimes(runs), initVarNum(init), evaluation(eval), basic(y, lv, c, s), cv(method, segs, index)
    {
    }
    bool operator!=(const OtherPara_RandomFrog& o) const;
};

struct OtherPara_CarsPLS
{
    bool randSampling = false;
    // Compared whether or not randSampling is set, so a new ratio alone makes two records differ.
    double ratio = 0.0;
    int runTimes = 0;
    OtherPara_Basic basic;
    OtherPara_CV cv;

    OtherPara_CarsPLS() = default;
    OtherPara_CarsPLS(bool rand, double r, int runs, const QStringList& y, int lv, int c, int s, int method,
                      int segs, const arma::Col<unsigned int>& index)
        : randSampling(rand), ratio(r), runTimes(runs), basic(y, lv, c, s), cv(method, segs, index)
    {
    }
    bool operator!=(const OtherPara_CarsPLS& o) const;
};

// MIA for classification and regression: the same fields; SVR also compares p.
template<bool Regression>
struct OtherPara_MIA
{
    // The braces zero the whole libsvm record, including its pointers, in a default-constructed
    // object.
    svm_parameter svm{};
    int varNumEachTime = 0;
    int runTimes = 0;
    int criterion = 0;
    QStringList yNames;
    int center = 0;
    int scale = 0;
    OtherPara_CV cv;

    OtherPara_MIA() = default;
    OtherPara_MIA(svm_parameter param, int vars, int runs, int crit, const QStringList& y, int c, int s, int method,
                  int segs, const arma::Col<unsigned int>& index)
        : svm(param), varNumEachTime(vars), runTimes(runs), criterion(crit), yNames(y), center(c), scale(s),
          cv(method, segs, index)
    {
        // The class-weight arrays belong to whoever filled the record.
        svm.weight_label = nullptr;
        // param is a shallow copy, so without these resets the record could outlive the arrays it
        // points to. The comparison does not look at them.
        svm.weight = nullptr;
    }
    // Compares the libsvm fields that have an editor and skips the rest, such as eps and
    // cache_size. Fields that the chosen type or kernel does not use still count: a new degree
    // makes two records differ even with a linear kernel. Regression is a compile-time constant,
    // so a classification record ignores p.
    bool operator!=(const OtherPara_MIA& o) const
    {
        using VarSelSnapshot::differ;
        return svm.svm_type != o.svm.svm_type || svm.kernel_type != o.svm.kernel_type || svm.degree != o.svm.degree
               || differ(svm.gamma, o.svm.gamma) || differ(svm.C, o.svm.C) || differ(svm.nu, o.svm.nu)
               || (Regression && differ(svm.p, o.svm.p)) || varNumEachTime != o.varNumEachTime
               || runTimes != o.runTimes || criterion != o.criterion || yNames != o.yNames || center != o.center
               || scale != o.scale || cv != o.cv;
    }
};
using OtherPara_MIASVC = OtherPara_MIA<false>;
using OtherPara_MIASVR = OtherPara_MIA<true>;
