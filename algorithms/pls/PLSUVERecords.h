#pragma once
// Result records of uninformative-variable elimination (UVE, calibration
// models from cross-validation folds) and its Monte-Carlo variant (MC-UVE,
// models from random calibration subsets) for the PLS family. PCR's MC-UVE
// record lives with the other PCR records (pcr/PCRRecords.h).
//
// Every coefficient vector has p + pZ entries: the p real variables in the
// column order of X, then the pZ appended noise variables. A is the number
// of model sizes evaluated; row a of a per-size table is for a + 1
// components. t-values are mean / (standard deviation + machine epsilon),
// element by element. The records are written only by a successful run.

#include <armadillo>

namespace VLT {
namespace PLS1 {

// UVE layout. mean_b, std_b and t_values are the last rows of the per-size
// tables and var_retain the last element of var_retain_all.
struct PLS1_UVE
{
    int CentMethod = 0;            // VLT::CDataPretreat::CenterMethod
    int ScaleMethod = 0;           // VLT::CDataPretreat::ScaleMethod
    int cvType = 0;                // VLT::CV_Type, recorded only
    int A = 0;                     // min(n - 1, p + pZ - 1, requested)
    int kFold = 0;
    int startSample = 0;           // recorded only
    arma::Col<unsigned int> cvIndex;  // n  fold label of every sample
    int PLS_Algorithm = 0;         // recorded only
    int pZ = 0;                    // noise variables appended
    double cutoff = 0.0;           // threshold on |t|
    arma::mat mean_b;              // 1 x (p + pZ)  over the folds, model size A
    arma::mat std_b;               // 1 x (p + pZ)  divisor folds - 1
    arma::mat t_values;            // 1 x (p + pZ)
    arma::Col<unsigned int> var_retain;  // real variables with |t| > cutoff, ascending
    arma::mat mean_b_all;          // A x (p + pZ)
    arma::mat std_b_all;           // A x (p + pZ)
    arma::mat t_values_all;        // A x (p + pZ)
    arma::field<arma::Col<unsigned int>> var_retain_all; // A x 1
    double crit = 0.0;             // same value as cutoff
};

struct OPLS1_UVE
{
    int CentMethod = 0;
    int ScaleMethod = 0;
    int cvType = 0;
    int A = 0;
    int kFold = 0;
    int startSample = 0;
    arma::Col<unsigned int> cvIndex;
    int PLS_Algorithm = 0;
    int pZ = 0;
    double cutoff = 0.0;
    arma::mat mean_b;
    arma::mat std_b;
    arma::mat t_values;
    arma::Col<unsigned int> var_retain;
    arma::mat mean_b_all;
    arma::mat std_b_all;
    arma::mat t_values_all;
    arma::field<arma::Col<unsigned int>> var_retain_all;
    double crit = 0.0;
};

// The PLS-DA variant carries the class-weighting value, recorded only.
struct PLS1_LDA_UVE
{
    int CentMethod = 0;
    int ScaleMethod = 0;
    int cvType = 0;
    int A = 0;
    int kFold = 0;
    int startSample = 0;
    arma::Col<unsigned int> cvIndex;
    int PLS_Algorithm = 0;
    int pZ = 0;
    int weight = 0;
    double cutoff = 0.0;
    arma::mat mean_b;
    arma::mat std_b;
    arma::mat t_values;
    arma::Col<unsigned int> var_retain;
    arma::mat mean_b_all;
    arma::mat std_b_all;
    arma::mat t_values_all;
    arma::field<arma::Col<unsigned int>> var_retain_all;
    double crit = 0.0;
};

// Same members, crit ahead of the per-size tables, no weight.
struct OPLS1_LDA_UVE
{
    int CentMethod = 0;
    int ScaleMethod = 0;
    int cvType = 0;
    int A = 0;
    int kFold = 0;
    int startSample = 0;
    arma::Col<unsigned int> cvIndex;
    int PLS_Algorithm = 0;
    int pZ = 0;
    double cutoff = 0.0;
    arma::mat mean_b;
    arma::mat std_b;
    arma::mat t_values;
    arma::Col<unsigned int> var_retain;
    double crit = 0.0;
    arma::mat mean_b_all;
    arma::mat std_b_all;
    arma::mat t_values_all;
    arma::field<arma::Col<unsigned int>> var_retain_all;
};

// MC-UVE layout. MEAN, SD and t_values are the last rows of the per-size
// tables; MEAN is the mean of the columns of regcoef.
struct PLS1_MCUVE
{
    int CentMethod = 0;
    int ScaleMethod = 0;
    int PLS_Algorithm = 0;         // recorded only
    int pZ = 0;
    arma::Mat<unsigned int> A;     // 1 x 1
    arma::Mat<unsigned int> N;     // 1 x 1  Monte-Carlo runs
    arma::mat ratio;               // 1 x 1  calibration fraction
    arma::mat t_values;            // 1 x (p + pZ)  model size A
    arma::Mat<unsigned int> SortedVariable; // 1 x (p + pZ)  descending |t|, ties by index
    arma::mat regcoef;             // (p + pZ) x N  coefficient vector of every run
    arma::mat MEAN;                // 1 x (p + pZ)
    arma::mat SD;                  // 1 x (p + pZ)  divisor N - 1
    arma::mat mean_b_all;          // A x (p + pZ)
    arma::mat std_b_all;           // A x (p + pZ)
    arma::mat t_values_all;        // A x (p + pZ)
    arma::field<arma::Col<unsigned int>> var_retain_all; // A entries, left empty
};

struct OPLS1_MCUVE
{
    int CentMethod = 0;
    int ScaleMethod = 0;
    int PLS_Algorithm = 0;
    int pZ = 0;
    arma::Mat<unsigned int> A;
    arma::Mat<unsigned int> N;
    arma::mat ratio;
    arma::mat t_values;
    arma::Mat<unsigned int> SortedVariable;
    arma::mat regcoef;
    arma::mat MEAN;
    arma::mat SD;
    arma::mat mean_b_all;
    arma::mat std_b_all;
    arma::mat t_values_all;
    arma::field<arma::Col<unsigned int>> var_retain_all;
};

// The discriminant variants carry a class-weighting value no run sets.
struct PLS1_LDA_MCUVE
{
    int CentMethod = 0;
    int ScaleMethod = 0;
    int PLS_Algorithm = 0;
    int pZ = 0;
    arma::Mat<unsigned int> A;
    arma::Mat<unsigned int> N;
    arma::mat ratio;
    int weight = 0;
    arma::mat t_values;
    arma::Mat<unsigned int> SortedVariable;
    arma::mat regcoef;
    arma::mat MEAN;
    arma::mat SD;
    arma::mat mean_b_all;
    arma::mat std_b_all;
    arma::mat t_values_all;
    arma::field<arma::Col<unsigned int>> var_retain_all;
};

struct OPLS1_LDA_MCUVE
{
    int CentMethod = 0;
    int ScaleMethod = 0;
    int PLS_Algorithm = 0;
    int pZ = 0;
    arma::Mat<unsigned int> A;
    arma::Mat<unsigned int> N;
    arma::mat ratio;
    int weight = 0;
    arma::mat t_values;
    arma::Mat<unsigned int> SortedVariable;
    arma::mat regcoef;
    arma::mat MEAN;
    arma::mat SD;
    arma::mat mean_b_all;
    arma::mat std_b_all;
    arma::mat t_values_all;
    arma::field<arma::Col<unsigned int>> var_retain_all;
};

} // namespace PLS1
} // namespace VLT
