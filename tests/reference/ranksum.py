#!/usr/bin/python3
"""Reference p-values for the rank-sum tests (run once; numbers are pasted into
tests/algorithms/core/test_Ranks.cpp)."""
from scipy.stats import mannwhitneyu

x = [0.5, 2.1, 3.3, 4.8]
y = [1.2, 5.5, 6.1, 7.3, 8.0, 9.9]
for alt in ("two-sided", "less", "greater"):
    r = mannwhitneyu(x, y, alternative=alt, method="exact")
    print("exact", alt, repr(r.pvalue))

x = list(range(1, 11))
y = list(range(11, 21))
for alt in ("two-sided", "less", "greater"):
    r = mannwhitneyu(x, y, alternative=alt, method="asymptotic", use_continuity=True)
    print("normal", alt, repr(r.pvalue))

# With ties: tie-corrected normal approximation.
x = [1, 2, 2, 3, 5, 5, 7, 8, 8, 8, 9, 10]
y = [2, 4, 5, 6, 8, 11, 12, 12]
for alt in ("two-sided", "less", "greater"):
    r = mannwhitneyu(x, y, alternative=alt, method="asymptotic", use_continuity=True)
    print("ties", alt, repr(r.pvalue))
