#pragma once
// Result records of uninformative-variable elimination (UVE) and its
// Monte-Carlo form on the multi-response PLS, PLS-DA, OPLS and OPLS-DA
// models. Plain value types; member names and order are part of the
// interface (the PLS2 and PLS2-DA UVE command nodes keep copies).
//
// p variables, pZ random noise variables added to X, A components.

#include <armadillo>

namespace VLT {
namespace PLS2 {

// Single UVE run: statistics of the regression coefficients of every
// variable over the resamplings, and the variables kept.
struct PLS2_UVE
{
    int CentMethod = 0;
    int ScaleMethod = 0;
    int cvType = 0;
    int A = 0;
    int kFold = 0;
    int startSample = 0;
    arma::Col<arma::uword> cvIndex;
    int PLS_Algorithm = 0;
    int pZ = 0;
    double cutoff = 0.0;
    arma::mat mean_b;
    arma::mat std_b;
    arma::mat t_values;
    arma::Col<arma::uword> var_retain;
    arma::cube mean_b_all;
    arma::cube std_b_all;
    arma::cube t_values_all;
    arma::cube t_values_all_max;
    arma::field<arma::Col<arma::uword>> var_retain_all;
    double crit = 0.0;
};

struct OPLS2_UVE
{
    int CentMethod = 0;
    int ScaleMethod = 0;
    int cvType = 0;
    int A = 0;
    int kFold = 0;
    int startSample = 0;
    arma::Col<arma::uword> cvIndex;
    int PLS_Algorithm = 0;
    int pZ = 0;
    double cutoff = 0.0;
    arma::mat mean_b;
    arma::mat std_b;
    arma::mat t_values;
    arma::Col<arma::uword> var_retain;
    arma::cube mean_b_all;
    arma::cube std_b_all;
    arma::cube t_values_all;
    arma::cube t_values_all_max;
    arma::field<arma::Col<arma::uword>> var_retain_all;
    double crit = 0.0;
};

// No class-weighting member, although its function takes that argument.
struct OPLS2_LDA_UVE
{
    int CentMethod = 0;
    int ScaleMethod = 0;
    int cvType = 0;
    int A = 0;
    int kFold = 0;
    int startSample = 0;
    arma::Col<arma::uword> cvIndex;
    int PLS_Algorithm = 0;
    int pZ = 0;
    double cutoff = 0.0;
    arma::mat mean_b;
    arma::mat std_b;
    arma::mat t_values;
    arma::Col<arma::uword> var_retain;
    arma::cube mean_b_all;
    arma::cube std_b_all;
    arma::cube t_values_all;
    arma::cube t_values_all_max;
    arma::field<arma::Col<arma::uword>> var_retain_all;
    double crit = 0.0;
};

struct PLS2_LDA_UVE
{
    int CentMethod = 0;
    int ScaleMethod = 0;
    int cvType = 0;
    int A = 0;
    int kFold = 0;
    int startSample = 0;
    arma::Col<arma::uword> cvIndex;
    int PLS_Algorithm = 0;
    int pZ = 0;
    int weight = 0;                  // class weighting of the discriminant
    double cutoff = 0.0;
    arma::mat mean_b;
    arma::mat std_b;
    arma::mat t_values;
    arma::Col<arma::uword> var_retain;
    arma::cube mean_b_all;
    arma::cube std_b_all;
    arma::cube t_values_all;
    arma::cube t_values_all_max;
    arma::field<arma::Col<arma::uword>> var_retain_all;
    double crit = 0.0;
};

// Monte-Carlo UVE.
struct PLS2_MCUVE
{
    int CentMethod = 0;
    int ScaleMethod = 0;
    int PLS_Algorithm = 0;
    int pZ = 0;
    arma::Mat<arma::uword> A;        // 1 x 1
    arma::Mat<arma::uword> N;        // 1 x 1  Monte-Carlo runs
    arma::mat ratio;                 // 1 x 1  fraction of samples drawn per run
    arma::mat t_values;
    arma::Mat<arma::uword> SortedVariable;
    arma::mat regcoef;
    arma::mat MEAN;
    arma::mat SD;
    arma::cube mean_b_all;
    arma::cube std_b_all;
    arma::cube t_values_all;
    arma::cube t_values_all_max;
    arma::field<arma::Col<arma::uword>> var_retain_all;
};

struct OPLS2_MCUVE
{
    int CentMethod = 0;
    int ScaleMethod = 0;
    int PLS_Algorithm = 0;
    int pZ = 0;
    arma::Mat<arma::uword> A;
    arma::Mat<arma::uword> N;
    arma::mat ratio;
    arma::mat t_values;
    arma::Mat<arma::uword> SortedVariable;
    arma::mat regcoef;
    arma::mat MEAN;
    arma::mat SD;
    arma::cube mean_b_all;
    arma::cube std_b_all;
    arma::cube t_values_all;
    arma::cube t_values_all_max;
    arma::field<arma::Col<arma::uword>> var_retain_all;
};

struct PLS2_LDA_MCUVE
{
    int CentMethod = 0;
    int ScaleMethod = 0;
    int PLS_Algorithm = 0;
    int pZ = 0;
    arma::Mat<arma::uword> A;
    arma::Mat<arma::uword> N;
    arma::mat ratio;
    int weight = 0;
    arma::mat t_values;
    arma::Mat<arma::uword> SortedVariable;
    arma::mat regcoef;
    arma::mat MEAN;
    arma::mat SD;
    arma::cube mean_b_all;
    arma::cube std_b_all;
    arma::cube t_values_all;
    arma::cube t_values_all_max;
    arma::field<arma::Col<arma::uword>> var_retain_all;
};

struct OPLS2_LDA_MCUVE
{
    int CentMethod = 0;
    int ScaleMethod = 0;
    int PLS_Algorithm = 0;
    int pZ = 0;
    arma::Mat<arma::uword> A;
    arma::Mat<arma::uword> N;
    arma::mat ratio;
    int weight = 0;
    arma::mat t_values;
    arma::Mat<arma::uword> SortedVariable;
    arma::mat regcoef;
    arma::mat MEAN;
    arma::mat SD;
    arma::cube mean_b_all;
    arma::cube std_b_all;
    arma::cube t_values_all;
    arma::cube t_values_all_max;
    arma::field<arma::Col<arma::uword>> var_retain_all;
};

} // namespace PLS2
} // namespace VLT
