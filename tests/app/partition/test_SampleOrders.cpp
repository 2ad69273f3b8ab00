// Sample orders of the partitions: Kennard-Stone and SPXY against orders of an
// independent implementation (tests/reference/kennard_stone.py), and the hand
// cases of the start pair, the ties and the refusals.
#include "partition/SampleOrders.h"

#include <gtest/gtest.h>

#include <armadillo>

#include <initializer_list>
#include <string>
#include <vector>

using namespace SamplePartition;
using VLT::Gfun::Distance_Type;

namespace {

using Order = arma::Col<unsigned int>;

arma::mat fixture(const std::string& name)
{
    arma::mat m;
    if (!m.load(std::string(VELTRANE_TEST_DATA_DIR) + "/partition/" + name, arma::raw_ascii))
        ADD_FAILURE() << "cannot read " << name;
    return m;
}

std::vector<unsigned int> asVector(const Order& order)
{
    return {order.begin(), order.end()};
}

std::vector<unsigned int> expectedOrder(const std::string& name)
{
    const arma::mat m = fixture(name);
    std::vector<unsigned int> v;
    for (double d : m)
        v.push_back(static_cast<unsigned int>(d));
    return v;
}

// One variable: sample i has the value values[i].
arma::mat column(std::initializer_list<double> values)
{
    return arma::mat(arma::vec(values));
}

arma::Col<int> ones(arma::uword n)
{
    return arma::Col<int>(n, arma::fill::ones);
}

std::vector<unsigned int> ks(const arma::mat& X, Distance_Type type = VLT::Gfun::Euclidean)
{
    Order order;
    EXPECT_EQ(kennardStone(order, X, ones(X.n_rows), type, 2, 1), 0);
    return asVector(order);
}

std::vector<unsigned int> joint(const arma::mat& X, const arma::mat& y)
{
    Order order;
    EXPECT_EQ(spxy(order, X, y, ones(X.n_rows), VLT::Gfun::Euclidean, 2, 1), 0);
    return asVector(order);
}

} // namespace

TEST(SampleOrders, MatchTheReferenceOrders)
{
    const arma::mat X = fixture("X.txt");
    const arma::mat y = fixture("y.txt");
    ASSERT_EQ(X.n_rows, 30u);
    ASSERT_EQ(y.n_rows, 30u);
    const std::pair<const char*, Distance_Type> measures[] = {
        {"euclidean", VLT::Gfun::Euclidean}, {"cityblock", VLT::Gfun::CityBlock},
        {"correlation", VLT::Gfun::Correlation}};
    for (const auto& [name, type] : measures) {
        Order order;
        ASSERT_EQ(kennardStone(order, X, ones(30), type, 2, 1), 0);
        EXPECT_EQ(asVector(order), expectedOrder(std::string("ks_") + name + ".txt")) << name;
        ASSERT_EQ(spxy(order, X, y, ones(30), type, 2, 1), 0);
        EXPECT_EQ(asVector(order), expectedOrder(std::string("spxy_") + name + ".txt")) << name;
    }
}

TEST(SampleOrders, KennardStoneHandCases)
{
    using V = std::vector<unsigned int>;
    // Two samples: the higher index first.
    EXPECT_EQ(ks(column({0.0, 2.0})), (V{1, 0}));
    // The farthest pair, then the sample farthest from its nearest chosen one.
    EXPECT_EQ(ks(column({0.0, 1.0, 3.0, 10.0})), (V{3, 0, 2, 1}));
    EXPECT_EQ(ks(column({0.0, 10.0, 4.0})), (V{1, 0, 2}));
    // The corners of a square: both diagonals tie and the pair met first (0, 3)
    // wins; 1 and 2 then tie and the lower index goes first.
    EXPECT_EQ(ks(arma::mat{{0, 0}, {1, 0}, {0, 1}, {1, 1}}), (V{3, 0, 1, 2}));
    // No two samples apart: index order.
    EXPECT_EQ(ks(arma::mat(4, 3, arma::fill::ones)), (V{0, 1, 2, 3}));
    // A missing value makes every distance of its sample undefined: it never wins and comes last.
    EXPECT_EQ(ks(column({0.0, 1.0, arma::datum::nan, 10.0, 4.0})), (V{3, 0, 4, 1, 2}));
}

TEST(SampleOrders, SpxyHandCases)
{
    using V = std::vector<unsigned int>;
    const arma::mat X = column({0.0, 1.0, 3.0, 10.0});
    // Equal responses: the y term is left out and the order is Kennard-Stone's.
    EXPECT_EQ(joint(X, arma::mat(4, 1, arma::fill::value(2.0))), ks(X));
    // Equal samples: the order follows the responses alone.
    EXPECT_EQ(joint(arma::mat(4, 2, arma::fill::ones), column({0.0, 1.0, 3.0, 10.0})), (V{3, 0, 2, 1}));
    // Each term is divided by its largest value: x spread 0..100 weighs as much
    // as y spread 0..1. Sample 2 is then farther from 0 and 1 than sample 3 is
    // (1 against 0.5); unscaled sums would take 3 first (50 against 1).
    EXPECT_EQ(joint(column({0.0, 100.0, 0.0, 50.0}), column({0.0, 1.0, 1.0, 0.0})),
              (V{1, 0, 2, 3}));
}

TEST(SampleOrders, RefusalsLeaveTheOrderAsItWas)
{
    const Order before{7, 8, 9};
    const arma::mat X(5, 3, arma::fill::randu);
    struct Case
    {
        const char* what;
        int code;
    };
    Order order = before;
    const Case cases[] = {
        {"one sample", kennardStone(order, arma::mat(1, 3, arma::fill::ones), ones(1), VLT::Gfun::Euclidean, 2, 1)},
        {"no column", kennardStone(order, arma::mat(5, 0), ones(5), VLT::Gfun::Euclidean, 2, 1)},
        {"unknown measure", kennardStone(order, X, ones(5), Distance_Type(16), 2, 1)},
        {"labels of another count", kennardStone(order, X, ones(4), VLT::Gfun::Euclidean, 2, 1)},
        {"SPXY with one sample", spxy(order, X.head_rows(1), arma::mat(1, 1), ones(1), VLT::Gfun::Euclidean, 2, 1)},
        {"SPXY with two response columns", spxy(order, X, arma::mat(5, 2), ones(5), VLT::Gfun::Euclidean, 2, 1)},
        {"SPXY with responses of another row count",
         spxy(order, X, arma::mat(4, 1), ones(5), VLT::Gfun::Euclidean, 2, 1)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.code, -2) << c.what;
        EXPECT_EQ(asVector(order), asVector(before)) << c.what;
    }
}

TEST(SampleOrders, YUniformTakesEvenlySpacedRanks)
{
    // Responses 1..10 shuffled; N = 4 takes ranks 0, 3, 6, 9 (responses 1, 4, 7, 10).
    const arma::vec y{7, 3, 10, 1, 5, 9, 2, 8, 4, 6};
    Order order;
    ASSERT_EQ(yUniformOrder(order, y, 4), 0);
    std::vector<double> responses;
    for (unsigned int i : order)
        responses.push_back(y(i));
    EXPECT_EQ(responses, (std::vector<double>{1, 4, 7, 10, 2, 3, 5, 6, 8, 9}));
    // Equal responses keep their row order.
    ASSERT_EQ(yUniformOrder(order, arma::vec{2, 1, 2, 1, 2}, 2), 0);
    EXPECT_EQ(asVector(order), (std::vector<unsigned int>{1, 4, 3, 0, 2}));

    const Order before{5};
    const std::pair<arma::vec, int> refused[] = {
        {arma::vec(), 0}, {arma::vec{1, 2, 3}, 4}, {arma::vec{1, 2, 3}, -1}, {arma::vec{1, arma::datum::nan, 3}, 2}};
    for (const auto& [responses, count] : refused) {
        order = before;
        EXPECT_EQ(yUniformOrder(order, responses, count), -2) << count;
        EXPECT_EQ(asVector(order), asVector(before));
    }
}
