#!/usr/bin/python3
"""Reference numbers for the Savitzky-Golay and spline tests (run once; the
output is pasted into tests/algorithms/core/test_SavitzkyGolay.cpp and
test_Interpolation.cpp)."""
import math
import numpy as np
from scipy.signal import savgol_coeffs
from scipy.interpolate import CubicSpline

np.set_printoptions(precision=17)

# (nl, nr, order, derivative). Weights w_k for offsets -nl..nr that give the
# polynomial coefficient a_ld, i.e. scipy's derivative weights divided by ld!.
cases = [(2, 2, 2, 0), (3, 3, 2, 1), (4, 4, 4, 2), (5, 3, 3, 1), (2, 4, 3, 0), (6, 6, 3, 3)]
for nl, nr, m, ld in cases:
    w = savgol_coeffs(nl + nr + 1, m, deriv=ld, pos=nl, use='dot') / math.factorial(ld)
    print(f"{{{nl}, {nr}, {m}, {ld}, {{" + ", ".join(repr(float(v)) for v in w) + "}},")

# Natural cubic spline through a small table, evaluated inside and outside it.
x = np.array([0.0, 1.0, 2.5, 3.0, 4.5, 6.0])
y = np.array([1.0, 2.0, 0.5, -1.0, 0.0, 3.0])
xq = np.array([-1.0, 0.3, 1.7, 2.75, 4.0, 5.2, 7.0])
s = CubicSpline(x, y, bc_type='natural', extrapolate=True)
print("spline", ", ".join(repr(float(v)) for v in s(xq)))
# Same table descending.
s2 = CubicSpline(x[::-1] * -1.0, y[::-1], bc_type='natural', extrapolate=True)
print("spline mirrored", ", ".join(repr(float(v)) for v in s2(-xq)))
