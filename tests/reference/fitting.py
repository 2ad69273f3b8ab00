#!/usr/bin/python3
# Reference values of the straight-line and polynomial fits, generated once
# with numpy/scipy; pasted into tests/algorithms/core/test_Fitting.cpp.
import numpy as np
from scipy import stats

def show(name, values):
    print(name, ", ".join(repr(float(v)) for v in np.atleast_1d(values)))

x = np.array([1.0, 2.0, 3.0, 4.0, 5.0, 6.0])
y = np.array([2.1, 3.9, 6.2, 7.8, 10.1, 12.2])
lr = stats.linregress(x, y)
n = len(x)
res = y - (lr.intercept + lr.slope * x)
sse = np.sum(res ** 2)
sst = np.sum((y - y.mean()) ** 2)
mse = sse / (n - 2)
f = (sst - sse) / mse
show("line slope intercept r p stderr interceptStderr",
     [lr.slope, lr.intercept, lr.rvalue, lr.pvalue, lr.stderr, lr.intercept_stderr])
t_int = lr.intercept / lr.intercept_stderr
show("line tIntercept pIntercept", [t_int, 2 * stats.t.sf(abs(t_int), n - 2)])
show("line SSE SST F pF R2adj", [sse, sst, f, stats.f.sf(f, 1, n - 2), 1 - mse / (sst / (n - 1))])

# Quadratic on 7 points.
xq = np.array([-1.0, 0.0, 0.5, 1.5, 2.0, 3.0, 4.0])
yq = np.array([3.2, 1.1, 0.4, 0.9, 2.2, 5.8, 12.1])
V = np.vander(xq, 3, increasing=True)
c, *_ = np.linalg.lstsq(V, yq, rcond=None)
fit = V @ c
sse = np.sum((yq - fit) ** 2)
sst = np.sum((yq - yq.mean()) ** 2)
dof = len(xq) - 3
mse = sse / dof
se = np.sqrt(np.diag(np.linalg.inv(V.T @ V)) * mse)
t = c / se
f = ((sst - sse) / 2) / mse
show("quad coefficients", c)
show("quad stdErrors", se)
show("quad tValues", t)
show("quad pValues", 2 * stats.t.sf(np.abs(t), dof))
show("quad SSE SST F pF R2adj", [sse, sst, f, stats.f.sf(f, 2, dof), 1 - mse / (sst / (len(xq) - 1))])
