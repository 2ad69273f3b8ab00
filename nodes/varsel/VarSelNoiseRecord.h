#pragma once
// The result record of a UVE-type algorithm as a command keeps it: copied,
// saved and read whole, member by member under the record's key prefix, and
// read for one reliability per column of X followed by the noise columns
// the algorithm appended.

#include "core/VeltraneQTNodes_global.h"
#include "varsel/VarSelFields.h"

#include <armadillo>

#include <memory>
#include <type_traits>

namespace VLT {
namespace Interfaces {

class VELTRANEQTNODES_EXPORT VarSelNoiseRecord
{
public:
    virtual ~VarSelNoiseRecord();
    virtual std::unique_ptr<VarSelNoiseRecord> clone() const = 0;
    // allMembers false leaves out the per-model-size members of a UVE record.
    virtual void fields(VarSelFields& f, bool allMembers) = 0;
    // The reliabilities of the variables, then of the noise columns: the
    // t-values of the largest model (of the strongest response for several).
    virtual arma::rowvec scores() const = 0;
    // The number of noise columns of the run that filled the record.
    virtual int noise() const = 0;
};

namespace detail {

template<class R, class = void> struct HasWeight : std::false_type {};
template<class R> struct HasWeight<R, std::void_t<decltype(R::weight)>> : std::true_type {};
template<class R, class = void> struct IsPcr : std::false_type {};
template<class R> struct IsPcr<R, std::void_t<decltype(R::PCR_Algorithm)>> : std::true_type {};
template<class R, class = void> struct IsMonteCarlo : std::false_type {};
template<class R> struct IsMonteCarlo<R, std::void_t<decltype(R::SortedVariable)>> : std::true_type {};
template<class R, class = void> struct IsMultiResponse : std::false_type {};
template<class R> struct IsMultiResponse<R, std::void_t<decltype(R::t_values_all_max)>> : std::true_type {};

template<class R>
void algorithmField(R& r, VarSelFields& f)
{
    if constexpr (IsPcr<R>::value)
        f.integer("PCR_Algorithm", r.PCR_Algorithm);
    else
        f.integer("PLS_Algorithm", r.PLS_Algorithm);
}

template<class R>
void weightField(R& r, VarSelFields& f)
{
    if constexpr (HasWeight<R>::value)
        f.integer("weight", r.weight);
}

// The members of a UVE, MC-UVE or multi-response UVE record in their file
// order.
template<class R>
void recordFields(R& r, VarSelFields& f, bool allMembers)
{
    f.integer("CentMethod", r.CentMethod);
    f.integer("ScaleMethod", r.ScaleMethod);
    if constexpr (IsMonteCarlo<R>::value) {
        algorithmField(r, f);
        f.integer("pZ", r.pZ);
        f.index("A", r.A);
        f.index("N", r.N);
        f.matrix("ratio", r.ratio);
        weightField(r, f);
        f.matrix("t_values", r.t_values);
        f.index("SortedVariable", r.SortedVariable);
        f.matrix("regcoef", r.regcoef);
        f.matrix("MEAN", r.MEAN);
        f.matrix("SD", r.SD);
        f.matrix("mean_b_all", r.mean_b_all);
        f.matrix("std_b_all", r.std_b_all);
        f.matrix("t_values_all", r.t_values_all);
        f.indexField("var_retain_all", r.var_retain_all);
    } else {
        f.integer("cvType", r.cvType);
        f.integer("A", r.A);
        f.integer("kFold", r.kFold);
        f.integer("startSample", r.startSample);
        f.index("cvIndex", r.cvIndex);
        algorithmField(r, f);
        f.integer("pZ", r.pZ);
        weightField(r, f);
        f.real("cutoff", r.cutoff);
        f.matrix("mean_b", r.mean_b);
        f.matrix("std_b", r.std_b);
        f.matrix("t_values", r.t_values);
        f.index("var_retain", r.var_retain);
        if constexpr (IsMultiResponse<R>::value) {
            f.cube("mean_b_all", r.mean_b_all);
            f.cube("std_b_all", r.std_b_all);
            f.cube("t_values_all", r.t_values_all);
            f.cube("t_values_all_max", r.t_values_all_max);
            f.indexField("var_retain_all", r.var_retain_all);
        } else if (allMembers) {
            f.matrix("mean_b_all", r.mean_b_all);
            f.matrix("std_b_all", r.std_b_all);
            f.matrix("t_values_all", r.t_values_all);
            f.indexField("var_retain_all", r.var_retain_all);
        }
        f.real("crit", r.crit);
    }
}

} // namespace detail

template<class R>
class VarSelNoiseRecordOf final : public VarSelNoiseRecord
{
public:
    std::unique_ptr<VarSelNoiseRecord> clone() const override
    {
        return std::make_unique<VarSelNoiseRecordOf>(*this);
    }
    void fields(VarSelFields& f, bool allMembers) override { detail::recordFields(value, f, allMembers); }
    arma::rowvec scores() const override
    {
        if constexpr (detail::IsMultiResponse<R>::value) {
            const arma::cube& t = value.t_values_all_max;
            return t.n_slices == 0 || t.n_rows == 0 ? arma::rowvec() : arma::rowvec(t.slice(t.n_slices - 1).row(0));
        } else {
            const arma::mat& t = value.t_values;
            return t.n_rows == 0 ? arma::rowvec() : arma::rowvec(t.row(t.n_rows - 1));
        }
    }
    int noise() const override { return value.pZ; }

    R value;
};

template<class R>
std::unique_ptr<VarSelNoiseRecord> makeNoiseRecord()
{
    return std::make_unique<VarSelNoiseRecordOf<R>>();
}

} // namespace Interfaces
} // namespace VLT
