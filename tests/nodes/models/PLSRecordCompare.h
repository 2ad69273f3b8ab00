/*
 * Flattens two model records into lists of named double arrays and compares these item by item. An
 * overload of collect picks the member list that fits the record type, and collectWith runs
 * Collect over it as a visitor. expectSameRecord then checks the settings directly and the
 * collected items for key, shape and values. A new record type needs a collect overload before it
 * can be compared.
 */
#pragma once
// Member-by-member comparison of two PLS1 (PLS-DA, PCR, OPLS, OPLS-DA) records through the record's own
// member list (whose names and count the record-element test pins down).

#include "io/ModelRecordXml.h"
#include "opls/OPLSDARecords.h"
#include "opls/OPLSRecords.h"
#include "pcr/PCRRecords.h"
#include "pls/PLS1Model.h"
#include "pls/PLSDARecords.h"
#include "pls2/PLS2Records.h"

#include <armadillo>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace plsmodeltest {

// Collects every member of a record in visiting order, as doubles.
struct Collect
{
    // One visited member. The slices count is 1 for a matrix and 0 for the header of a field;
    // values are in column-major order.
    struct Item
    {
        std::string key;
        arma::uword rows, cols, slices;
        std::vector<double> values;
    };
    std::vector<Item> items;

    // Row and column vectors land here too, because they derive from arma::Mat; integer elements
    // become doubles.
    template <typename eT>
    void operator()(const char* key, const arma::Mat<eT>& m)
    {
        items.push_back({key, m.n_rows, m.n_cols, 1, arma::conv_to<std::vector<double>>::from(arma::vectorise(m))});
    }
    void operator()(const char* key, const arma::cube& c)
    {
        items.push_back({key, c.n_rows, c.n_cols, c.n_slices, std::vector<double>(c.begin(), c.end())});
    }
    void operator()(const char* key, const arma::field<arma::mat>& f)
    {
        // The field first adds an item with its shape and no values, then one item per element. A
        // field "W" of two matrices gives "W", "W[0]" and "W[1]", so fields of different length
        // already differ in the number of items.
        items.push_back({key, f.n_rows, f.n_cols, 0, {}});
        for (arma::uword i = 0; i < f.n_elem; ++i)
            (*this)((std::string(key) + "[" + std::to_string(i) + "]").c_str(), f(i));
    }
};

template <typename Members, typename Record>
Collect collectWith(const Record& r)
{
    Collect c;
    // cvIndex is added by hand, ahead of what the member list visits.
    c("cvIndex", r.cvIndex);
    Members()(r, c);
    return c;
}
inline Collect collect(const VLT::PLS1::PLS1_Model& r)
{
    return collectWith<VLT::Interfaces::ModelRecordXml::PLS1Members>(r);
}
inline Collect collect(const VLT::PLS1::PLS1_LDA& r)
{
    return collectWith<VLT::Interfaces::ModelRecordXml::PLSDAMembers>(r);
}
inline Collect collect(const VLT::PCR1::PCR1_Model& r)
{
    return collectWith<VLT::Interfaces::ModelRecordXml::PCR1Members>(r);
}
inline Collect collect(const VLT::PLS2::PLS2_Model& r)
{
    return collectWith<VLT::Interfaces::ModelRecordXml::PLS2Members>(r);
}
inline Collect collect(const VLT::PLS2::PLS2_LDA& r)
{
    Collect c = collectWith<VLT::Interfaces::ModelRecordXml::PLS2DAMembers>(r);
    // As with cvIndex, yUnique is added beside the member list so that it takes part in the
    // comparison.
    c("yUnique", r.yUnique);
    return c;
}
inline Collect collect(const VLT::PLS1::OPLS1_Model& r)
{
    return collectWith<VLT::Interfaces::ModelRecordXml::OPLS1Members>(r);
}
inline Collect collect(const VLT::PLS1::OPLS1_LDA& r)
{
    return collectWith<VLT::Interfaces::ModelRecordXml::OPLSDAMembers>(r);
}

// Equal shapes and values within rel relative to each member's largest magnitude
// (0 asks for bit equality); the seven settings exactly.
template <typename Record>
void expectSameRecord(const Record& a, const Record& b, double rel = 0.0)
{
    EXPECT_EQ(a.CenterMethod, b.CenterMethod);
    EXPECT_EQ(a.ScaleMethod, b.ScaleMethod);
    EXPECT_EQ(a.CVType, b.CVType);
    EXPECT_EQ(a.KFold, b.KFold);
    EXPECT_EQ(a.StartSample, b.StartSample);
    EXPECT_EQ(a.MaxPC, b.MaxPC);
    EXPECT_EQ(a.Algorithm, b.Algorithm);
    const Collect ca = collect(a), cb = collect(b);
    // This must be an ASSERT: the loop indexes both lists by the length of the first.
    ASSERT_EQ(ca.items.size(), cb.items.size());
    for (std::size_t i = 0; i < ca.items.size(); ++i) {
        const auto& x = ca.items[i];
        const auto& y = cb.items[i];
        ASSERT_EQ(x.key, y.key);
        EXPECT_EQ(x.rows, y.rows) << x.key;
        EXPECT_EQ(x.cols, y.cols) << x.key;
        EXPECT_EQ(x.slices, y.slices) << x.key;
        // Different lengths come from different shapes, which the expectations above have
        // reported; going on would read past the shorter array.
        if (x.values.size() != y.values.size())
            continue;
        double scale = 0.0, err = 0.0;
        for (std::size_t k = 0; k < x.values.size(); ++k) {
            if (std::isnan(x.values[k]) && std::isnan(y.values[k]))
                continue;
            // The scale comes from b, so b is the reference. With a largest magnitude of 200 and
            // rel = 1e-6 the allowed error is 2e-4; a member of b that is all zeros allows none.
            scale = std::max(scale, std::abs(y.values[k]));
            err = std::max(err, std::abs(x.values[k] - y.values[k]));
        }
        // NaN (a studentized residual of a sample with leverage one) equals NaN here.
        bool same = true;
        for (std::size_t k = 0; k < x.values.size(); ++k)
            same = same && (x.values[k] == y.values[k] || (std::isnan(x.values[k]) && std::isnan(y.values[k])));
        if (rel == 0.0)
            EXPECT_TRUE(same) << x.key;
        else
            EXPECT_LE(err, rel * scale) << x.key;
    }
}

} // namespace plsmodeltest
