#!/usr/bin/python3
# Reference values of the distribution functions, generated once with scipy;
# the numbers are pasted into tests/algorithms/core/test_Distributions.cpp.
from scipy import stats

def show(name, values):
    print(name, " ".join(repr(float(v)) for v in values))

show("Fcdf", [stats.f.cdf(0.5, 2, 10), stats.f.cdf(1.7, 2, 10), stats.f.cdf(4.1028, 2, 10), stats.f.cdf(3.3, 5, 7)])
show("Finv", [stats.f.ppf(0.95, 2, 10), stats.f.ppf(0.999, 3, 20), stats.f.ppf(0.75, 7, 4)])
show("Fpdf", [stats.f.pdf(0.5, 2, 10), stats.f.pdf(1.7, 5, 7), stats.f.pdf(0.2, 1, 3)])
show("Ncdf", [stats.norm.cdf(1.3, 0.5, 2), stats.norm.cdf(-2.1)])
show("Ninv", [stats.norm.ppf(0.975), stats.norm.ppf(0.01, 3, 0.5)])
show("Npdf", [stats.norm.pdf(1.3, 0.5, 2)])
show("Tcdf", [stats.t.cdf(2.228, 10), stats.t.cdf(-1.5, 3), stats.t.cdf(0.3, 1)])
show("Tinv", [stats.t.ppf(0.975, 10), stats.t.ppf(0.1, 4), stats.t.ppf(0.6, 30)])
show("Tpdf", [stats.t.pdf(0.7, 5), stats.t.pdf(-2, 2)])
show("T2cdf", [1 - 2 * stats.t.cdf(-2.228, 10), 1 - 2 * stats.t.cdf(-0.8, 6)])
show("T2inv", [stats.t.ppf(0.975, 10), stats.t.ppf(0.995, 17)])
# Upper tails, taken directly: as 1 - cdf the small ones are lost.
show("Fsf", [stats.f.sf(1.7, 2, 10), stats.f.sf(386.9, 40, 79), stats.f.sf(2301.9, 6, 63), stats.f.sf(5e3, 3, 200)])
show("T2sf", [2 * stats.t.sf(0.8, 6), 2 * stats.t.sf(26.37, 45), 2 * stats.t.sf(60.0, 10), 2 * stats.t.sf(40.0, 120)])
